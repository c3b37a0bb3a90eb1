// Runs a fuzz target once over every file it is given (folders are read
// through), as libFuzzer would run its corpus: the ordinary build checks each
// target over its seeds without the fuzzing engine. Exits 1 when a path
// cannot be read; a fault in the target aborts as it would under libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool RunFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
    return false;
  }
  // Its own allocation of the exact size, so that a read past the end is caught by AddressSanitizer.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    if (!fs::is_directory(argv[i], ec)) {
      ok = RunFile(argv[i]) && ok;
      ++runs;
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(argv[i], ec)) {
      if (!entry.is_regular_file()) continue;
      ok = RunFile(entry.path()) && ok;
      ++runs;
    }
    if (ec) {
      std::fprintf(stderr, "replay: cannot list %s\n", argv[i]);
      ok = false;
    }
  }
  std::printf("replay: %d inputs\n", runs);
  return ok && runs > 0 ? 0 : 1;
}
