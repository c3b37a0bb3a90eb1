#pragma once
// The virtual PC the fuzz targets that need one share: on virtual time, with
// drive C: on an empty folder of its own that is removed when the process
// ends. Booted once, and again whenever the program on it has exited.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "pc/machine.h"
#include "screen/console.h"

namespace fuzz {

class FuzzMachine {
 public:
  FuzzMachine() {
    std::string folder = (std::filesystem::temp_directory_path() / "dravlek-fuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    drive_ = folder;
    Boot();
  }
  ~FuzzMachine() {
    installed_.reset();
    machine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(drive_, ec);
  }
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;

  // A machine as fresh as at power-on: what an exited program left (open files) is gone.
  void Boot() {
    installed_.reset();
    machine_.reset();
    pc::MachineConfig config;
    config.drive = drive_;
    config.time_of_day_s = 0;
    machine_ = std::make_unique<pc::Machine>(config, clock_);
    installed_ = std::make_unique<pc::Installed>(*machine_);
    InitConsole();
  }

  pc::Machine& machine() { return *machine_; }
  const std::filesystem::path& drive() const { return drive_; }

 private:
  std::filesystem::path drive_;
  pc::VirtualClock clock_;
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<pc::Installed> installed_;
};

// The one machine of this process.
inline FuzzMachine& Machine() {
  static FuzzMachine machine;
  return machine;
}

}  // namespace fuzz
