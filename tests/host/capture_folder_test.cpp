// Where screenshots go by default: the pictures folder of the XDG user dirs.
#include <gtest/gtest.h>

#include "host/window/capture.h"

namespace {

TEST(CaptureFolder, PicturesFolderFollowsUserDirs) {
  struct Case {
    const char* user_dirs;
    const char* expected;
  };
  const Case cases[] = {
      {"", "/home/r/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/r/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/My Pictures\"\n",
       "/home/r/My Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/r"},
      {"  XDG_PICTURES_DIR=\"$HOME/Pics\"", "/home/r/Pics"},
      {"#XDG_PICTURES_DIR=\"$HOME/Off\"", "/home/r/Pictures"},
      {"XDG_PICTURES_DIR=\"relative/path\"", "/home/r/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOMEWORK\"", "/home/r/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/unterminated", "/home/r/Pictures"},
      {"XDG_PICTURES_DIR=$HOME/Unquoted", "/home/r/Pictures"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::PicturesFolder(c.user_dirs, "/home/r"), std::filesystem::path(c.expected)) << c.user_dirs;
}

}  // namespace
