// The program's command line: what it refuses before the magazine starts,
// with one line on standard error and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless_run.h"

namespace {

class CommandLine : public testing_support::HeadlessRun {};

TEST_F(CommandLine, RefusesBadArgumentsAtOnceWithOneLine) {
  std::filesystem::create_directories(dir_ / "folder");
  std::ofstream(dir_ / "ok.txt") << "dump early.json\nwait 10\n";
  std::ofstream(dir_ / "forever.txt") << "dump early.json\n# for ever\nwait inf\n";
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--script missing.txt", "dravlek: cannot read the script missing.txt: No such file or directory\n"},
      {"--script folder", "dravlek: cannot read the script folder: Is a directory\n"},
      {"--script forever.txt",
       "dravlek: forever.txt: line 3: 'wait' takes 0 to 86400000 milliseconds (a day), got 'inf'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(RunWith(std::string(c.args) + " --dump-final final.json"), 2);
    EXPECT_EQ(Stderr(), c.message);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "early.json")) << "the run started";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "final.json")) << "the run started";
  }
}

}  // namespace
