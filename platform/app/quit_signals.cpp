#include "platform/app/quit_signals.h"

#include <signal.h>

namespace platform {
namespace {

volatile sig_atomic_t quit_received = 0;
struct sigaction previous[2];
constexpr int QUIT_SIGNALS[2] = {SIGTERM, SIGINT};

sigset_t quit_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : QUIT_SIGNALS) sigaddset(&set, s);
  return set;
}

// Notes the request, then hands the signal to the handling installed
// before (the window system's, which queues the quit event).
void note_quit(int sig, siginfo_t* info, void* context) {
  quit_received = 1;
  const struct sigaction& before = previous[sig == SIGTERM ? 0 : 1];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler == SIG_DFL) {
    signal(sig, SIG_DFL);  // nobody else handles it: it ends the process as before
    raise(sig);
  } else if (before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  }
}

}  // namespace

void hold_quit_signals() {
  sigset_t set = quit_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void release_quit_signals() {
  static bool noted = false;
  if (!noted) {
    noted = true;
    struct sigaction action {};
    action.sa_sigaction = note_quit;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(QUIT_SIGNALS[i], &action, &previous[i]);
  }
  sigset_t set = quit_set();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool quit_signal_received() { return quit_received != 0; }

}  // namespace platform
