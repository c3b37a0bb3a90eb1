#pragma once
// DOS as the program sees it: drive C: is a folder of the host, files are
// opened, read and closed by handle with DOS error codes, and the current
// directory reads like "C:\" or "C:\MAGS". No name ever reaches outside the
// mounted folder.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pc {

namespace dos_error {
inline constexpr int kNone = 0, kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4,
                     kAccessDenied = 5, kInvalidHandle = 6, kInvalidAccess = 12;
}

class Dos {
 public:
  Dos() = default;
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;
  ~Dos();

  // Mounts C: on `root`; `directory` is the current directory, e.g. "\MAGS" or "".
  void mount(std::filesystem::path root, std::string_view directory);
  const std::filesystem::path& root() const { return root_; }

  // "C:\" at the root, "C:\MAGS" below it.
  std::string current_directory() const;

  // Open modes 0 (read), 1 (write), 2 (read and write). Returns 0 or a DOS error code.
  int open(std::string_view name, int mode, std::uint16_t& handle);
  int read(std::uint16_t handle, void* buffer, std::uint16_t count, std::uint16_t& done);
  int close(std::uint16_t handle);

  // The host file a DOS name stands for, or a DOS error (2 or 3) when it cannot.
  int resolve(std::string_view name, std::filesystem::path& host_path) const;

 private:
  std::filesystem::path root_;
  std::string directory_;  // components below the root, joined by '\', no leading '\'
  std::map<std::uint16_t, std::FILE*> files_;
  std::uint16_t next_handle_ = 5;  // 0-4 are the standard devices
};

}  // namespace pc
