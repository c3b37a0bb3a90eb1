#include "pc/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>
#include <vector>

namespace pc {
namespace fs = std::filesystem;

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of `dir` whose name equals `name` without regard to case, as DOS
// sees names; exact matches win.
bool FindEntry(const fs::path& dir, const std::string& name, fs::path& found) {
  std::error_code ec;
  if (fs::exists(dir / name, ec)) {
    found = dir / name;
    return true;
  }
  const std::string wanted = Upper(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (Upper(it->path().filename().string()) == wanted) {
      found = it->path();
      return true;
    }
  }
  return false;
}

}  // namespace

Dos::~Dos() {
  for (auto& [handle, file] : files_) std::fclose(file);
}

void Dos::mount(fs::path root, std::string_view directory) {
  std::error_code ec;
  root_ = fs::weakly_canonical(fs::absolute(root), ec);
  directory_.clear();
  for (const std::string& part : SplitPath(directory)) {
    if (part == ".") continue;
    if (part == "..") {
      const auto cut = directory_.rfind('\\');
      directory_ = cut == std::string::npos ? std::string() : directory_.substr(0, cut);
      continue;
    }
    directory_ += (directory_.empty() ? "" : "\\") + Upper(part);
  }
}

std::string Dos::current_directory() const { return "C:\\" + directory_; }

int Dos::resolve(std::string_view name, fs::path& host_path) const {
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (std::toupper(static_cast<unsigned char>(rest[0])) != 'C') return dos_error::kPathNotFound;
    rest.remove_prefix(2);
  }
  std::vector<std::string> parts;
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) parts = SplitPath(directory_);
  for (const std::string& part : SplitPath(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      // DOS refuses to climb above the root; so do we.
      if (parts.empty()) return dos_error::kPathNotFound;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return dos_error::kFileNotFound;

  fs::path at = root_;
  std::error_code ec;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    fs::path next;
    if (!FindEntry(at, parts[i], next) || !fs::is_directory(next, ec)) return dos_error::kPathNotFound;
    at = next;
  }
  fs::path file;
  if (!FindEntry(at, parts.back(), file)) return dos_error::kFileNotFound;

  // A link may point anywhere on the host; only what lies inside C: counts.
  const fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return dos_error::kFileNotFound;
  const auto [root_end, unused] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
  if (root_end != root_.end()) return dos_error::kAccessDenied;
  host_path = real;
  return dos_error::kNone;
}

int Dos::open(std::string_view name, int mode, std::uint16_t& handle) {
  if (mode < 0 || mode > 2) return dos_error::kInvalidAccess;
  fs::path path;
  if (const int error = resolve(name, path)) return error;
  // A host file nobody may write carries DOS's read-only attribute: DOS refuses
  // to open it for writing, whoever asks.
  std::error_code ec;
  const auto perms = fs::status(path, ec).permissions();
  const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (mode != 0 && (perms & writable) == fs::perms::none) return dos_error::kAccessDenied;
  // Only regular files are DOS files: a folder, FIFO, socket or device is
  // refused. Opening without blocking (a FIFO would wait for a writer) and
  // asking the opened file what it is leaves no gap for the name to change.
  const int fd = ::open(path.c_str(), (mode == 0 ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? dos_error::kFileNotFound : dos_error::kAccessDenied;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
    ::close(fd);
    return dos_error::kAccessDenied;
  }
  std::FILE* file = ::fdopen(fd, mode == 0 ? "rb" : "r+b");
  if (!file) {
    ::close(fd);
    return dos_error::kAccessDenied;
  }
  if (files_.size() >= 15) {
    std::fclose(file);
    return dos_error::kTooManyOpenFiles;
  }
  handle = next_handle_++;
  files_[handle] = file;
  return dos_error::kNone;
}

int Dos::read(std::uint16_t handle, void* buffer, std::uint16_t count, std::uint16_t& done) {
  const auto it = files_.find(handle);
  if (it == files_.end()) return dos_error::kInvalidHandle;
  const std::size_t got = std::fread(buffer, 1, count, it->second);
  done = static_cast<std::uint16_t>(got);
  if (got < count && std::ferror(it->second)) return dos_error::kAccessDenied;
  return dos_error::kNone;
}

int Dos::close(std::uint16_t handle) {
  const auto it = files_.find(handle);
  if (it == files_.end()) return dos_error::kInvalidHandle;
  const int failed = std::fclose(it->second);
  files_.erase(it);
  return failed ? dos_error::kAccessDenied : dos_error::kNone;
}

}  // namespace pc
