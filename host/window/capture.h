#pragma once
// Screenshots from the window: the 720 x 400 picture and the same picture at
// 4:3 as the window shows it, as PNG files in the capture folder.
#include <cstdint>
#include <filesystem>
#include <string>

namespace host {

inline constexpr int kCaptureWideWidth = 1440;  // 720 x 400 at 4:3: twice as wide, 2.7 times as tall
inline constexpr int kCaptureWideHeight = 1080;

// The pictures folder by the XDG rules: XDG_PICTURES_DIR from the text of
// user-dirs.dirs ("$HOME/..." or an absolute path), else HOME/Pictures.
std::filesystem::path PicturesFolder(const std::string& user_dirs, const std::filesystem::path& home);
// dravlek/ in the user's pictures folder.
std::filesystem::path DefaultCaptureFolder();

// Writes NAME.png and NAME-4x3.png into `folder` (made if missing), NAME from
// the local time and unused so far. Returns the first file's name, or an
// empty string with `error` set.
std::string SaveScreenshot(const std::filesystem::path& folder, const std::uint32_t* pixels,
                           std::string& error);

}  // namespace host
