#include "platform/app/quit_signals.h"

#include <signal.h>

namespace platform {
namespace {

sigset_t quit_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

void hold_quit_signals() {
  sigset_t set = quit_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void release_quit_signals() {
  sigset_t set = quit_set();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace platform
