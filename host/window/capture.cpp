#include "host/window/capture.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "host/render/display.h"
#include "host/render/renderer.h"
#include "host/render/scale.h"

namespace host {
namespace fs = std::filesystem;

fs::path PicturesFolder(const std::string& user_dirs, const fs::path& home) {
  std::istringstream lines(user_dirs);
  for (std::string line; std::getline(lines, line);) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 17, "XDG_PICTURES_DIR=") != 0) continue;
    std::string value = line.substr(start + 17);
    if (value.size() < 2 || value.front() != '"' || value.find('"', 1) == std::string::npos) continue;
    value = value.substr(1, value.find('"', 1) - 1);
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      return value.size() > 6 ? home / value.substr(6) : home;
    if (!value.empty() && value[0] == '/') return value;
  }
  return home / "Pictures";
}

fs::path DefaultCaptureFolder() {
  fs::path home;
  if (const char* h = std::getenv("HOME"); h && *h)
    home = h;
  else if (const passwd* pw = ::getpwuid(::getuid()))
    home = pw->pw_dir;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path dirs = (config && config[0] == '/' ? fs::path(config) : home / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return PicturesFolder(text, home) / "dravlek";
}

std::string SaveScreenshot(const fs::path& folder, const std::uint32_t* pixels, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder.string() + ": " + ec.message();
    return {};
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "dravlek-%Y%m%d-%H%M%S", &local);
  std::string name = stamp;
  for (int n = 2; fs::exists(folder / (name + ".png"), ec) || fs::exists(folder / (name + "-4x3.png"), ec);
       ++n)
    name = std::string(stamp) + "-" + std::to_string(n);

  const std::vector<std::uint32_t> wide =
      Scale(pixels, kScreenWidth, kScreenHeight, kCaptureWideWidth, kCaptureWideHeight);
  if (!WritePng((folder / (name + ".png")).string(), pixels, kScreenWidth, kScreenHeight) ||
      !WritePng((folder / (name + "-4x3.png")).string(), wide.data(), kCaptureWideWidth,
                kCaptureWideHeight)) {
    error = "cannot write " + (folder / name).string() + ".png";
    return {};
  }
  return name + ".png";
}

}  // namespace host
