#include "sshd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tmux.h"

namespace terminal_test {
namespace {

constexpr char kSshd[] = "/usr/sbin/sshd";

int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
    port = ntohs(addr.sin_port);
  ::close(s);
  return port;
}

bool Listening(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(s);
  return ok;
}

}  // namespace

Sshd::Sshd() {
  dir_ = std::filesystem::temp_directory_path() / ("dravlek-sshd-" + std::to_string(::getpid()));
  failure_ = start();
}

Sshd::~Sshd() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string Sshd::start() {
  if (::geteuid() != 0) return "not root: sshd must run as root to log in";
  if (::access(kSshd, X_OK) != 0) return "no sshd (Debian's openssh-server)";
  if (std::system("command -v ssh >/dev/null 2>&1 && command -v ssh-keygen >/dev/null 2>&1") != 0)
    return "no ssh client (Debian's openssh-client)";
  std::filesystem::create_directories(dir_);
  // sshd insists on its privilege separation folder, which the service would make.
  std::error_code ec;
  std::filesystem::create_directories("/run/sshd", ec);
  int status = 0;
  const std::string d = Quote(dir_.string());
  Run("ssh-keygen -q -t ed25519 -N '' -f " + d + "/host_key && ssh-keygen -q -t ed25519 -N '' -f " + d +
          "/client_key && cp " + d + "/client_key.pub " + d + "/authorized_keys",
      &status);
  if (status != 0) return "ssh-keygen failed";
  port_ = FreeLoopbackPort();
  {
    std::ofstream config(dir_ / "sshd_config");
    config
        << "Port " << port_ << "\nListenAddress 127.0.0.1\n"
        << "HostKey " << (dir_ / "host_key").string() << "\n"
        << "AuthorizedKeysFile " << (dir_ / "authorized_keys").string() << "\n"
        << "PidFile " << (dir_ / "sshd.pid").string() << "\n"
        << "PermitRootLogin prohibit-password\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
        << "UsePAM no\nStrictModes no\nPrintMotd no\nPrintLastLog no\n";
  }
  const std::string config = (dir_ / "sshd_config").string(), log = (dir_ / "sshd.log").string();
  pid_ = ::fork();
  if (pid_ == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::execl(kSshd, kSshd, "-D", "-e", "-f", config.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (!WaitUntil([&] { return Listening(port_) || ::waitpid(pid_, nullptr, WNOHANG) == pid_; }, 30) ||
      !Listening(port_)) {
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    return "sshd did not start: " + first;
  }
  Run(ssh("true") + " </dev/null >/dev/null 2>&1", &status);
  if (status != 0) return "ssh to the test's sshd failed";
  return "";
}

std::string Sshd::ssh(const std::string& remote) const {
  return "ssh -t -F /dev/null -p " + std::to_string(port_) + " -i " + Quote((dir_ / "client_key").string()) +
         " -o IdentitiesOnly=yes -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null"
         " -o LogLevel=ERROR root@127.0.0.1 " +
         Quote(remote);
}

}  // namespace terminal_test
