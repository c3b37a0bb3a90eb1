#pragma once
// An OpenSSH server of the test's own on a free loopback port: its own
// configuration, host key and client key in a temporary folder, stopped when
// the object goes.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace terminal_test {

class Sshd {
 public:
  Sshd();
  ~Sshd();
  Sshd(const Sshd&) = delete;
  Sshd& operator=(const Sshd&) = delete;

  // Empty when the server is up and takes our key; else why it is not.
  const std::string& failure() const { return failure_; }
  // The ssh command that runs `remote` on it as root, with a terminal (-t).
  std::string ssh(const std::string& remote) const;

 private:
  std::string start();
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string failure_;
};

}  // namespace terminal_test
