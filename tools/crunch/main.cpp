// crunch SOURCE OUTPUT [--fit N | --raw]
// Crunches a page source into a screen stream, at its shortest or fitted to
// exactly N bytes, and always reports the shortest length. --raw writes the
// 4000 bytes of the page itself instead, for pictures that are copied.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/crunch/cruncher.h"
#include "tools/page/page.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: crunch SOURCE OUTPUT [--fit N | --raw]\n");
  return 2;
}

// Writes beside the target first, so a failed write leaves the old file whole.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool raw = args.size() == 3 && args[2] == "--raw";
  const bool fitting = args.size() == 4 && args[2] == "--fit";
  if (args.size() != 2 && !raw && !fitting) return Usage();
  long fit = -1;
  if (fitting) {
    char* end = nullptr;
    fit = std::strtol(args[3].c_str(), &end, 10);
    if (*end != '\0' || fit < 1 || fit > 0xFFFF) {
      std::fprintf(stderr, "crunch: --fit wants a length of 1 to 65535 bytes, got %s\n", args[3].c_str());
      return 2;
    }
  }
  try {
    const auto rows = page::ParseFile(args[0], crunch::kRows);
    if (raw) {
      const auto bytes = crunch::RawPage(rows);
      if (!WriteFile(args[1], bytes)) {
        std::fprintf(stderr, "crunch: cannot write %s\n", args[1].c_str());
        return 1;
      }
      std::printf("%s: raw page, %zu bytes\n", args[1].c_str(), bytes.size());
      return 0;
    }
    const auto shortest = crunch::Crunch(rows);
    std::printf("%s: shortest stream %zu bytes\n", args[0].c_str(), shortest.size());
    const auto stream = fit < 0 ? shortest : crunch::CrunchToLength(rows, static_cast<std::size_t>(fit));
    if (!WriteFile(args[1], stream)) {
      std::fprintf(stderr, "crunch: cannot write %s\n", args[1].c_str());
      return 1;
    }
    std::printf("%s: %zu bytes\n", args[1].c_str(), stream.size());
  } catch (const page::ParseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const crunch::CrunchError& e) {
    std::fprintf(stderr, "crunch: %s: %s\n", args[0].c_str(), e.what());
    return 1;
  }
  return 0;
}
