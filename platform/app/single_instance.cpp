#include "platform/app/single_instance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <string>

namespace platform {
namespace {

volatile std::sig_atomic_t raise_requested = 0;

void on_raise_signal(int) { raise_requested = 1; }

void install_raise_handler() {
  struct sigaction sa {};
  sa.sa_handler = on_raise_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &sa, nullptr);
}

std::string exe_of(pid_t pid) {
  std::string link = pid == 0 ? "/proc/self/exe" : "/proc/" + std::to_string(pid) + "/exe";
  char buf[PATH_MAX];
  ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

SingleInstance::~SingleInstance() { release(); }

InstanceResult SingleInstance::acquire(const std::string& lock_path) {
  release();
  fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return InstanceResult::failed;
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? InstanceResult::other_running : InstanceResult::failed;
  }
  holder_ = true;
  // The holder's process id lets a later copy ask for the window.
  install_raise_handler();
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t n = pwrite(fd_, pid.data(), pid.size(), 0);
  }
  return InstanceResult::first;
}

bool SingleInstance::ask_holder_to_raise() const {
  if (fd_ < 0 || holder_) return false;
  char buf[32] = {};
  ssize_t n = pread(fd_, buf, sizeof buf - 1, 0);
  if (n <= 0) return false;
  long pid = 0;
  auto [end, ec] = std::from_chars(buf, buf + n, pid);
  if (ec != std::errc() || pid <= 1 || pid == getpid() || pid > INT_MAX) return false;
  // The file may still hold a number from an earlier run: signal the process
  // only when it is a copy of this very program.
  std::string self = exe_of(0);
  if (self.empty() || exe_of(static_cast<pid_t>(pid)) != self) return false;
  return kill(static_cast<pid_t>(pid), SIGUSR1) == 0;
}

void SingleInstance::release() {
  if (fd_ >= 0) close(fd_);  // closing drops the lock
  fd_ = -1;
  holder_ = false;
}

bool take_raise_request() {
  if (!raise_requested) return false;
  raise_requested = 0;
  return true;
}

}  // namespace platform
