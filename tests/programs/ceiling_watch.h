#pragma once
// The test's one ceiling in real time ends the program as a closed window
// does (SIGTERM, then SIGKILL 30 s later: game_folder.sh). A program stuck
// where that quit never reaches its loop (a lock never freed, a thread never
// joined) would die to the SIGKILL without a word. The watch names the step
// the player waited on when the quit came and, should the program still not
// have ended GRACE_MS later, ends it itself with that step named.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/app/quit_signals.h"

namespace program_frames {

// The watch's rule, apart from its thread and its clock.
class CeilingWatch {
 public:
  // Well inside the 30 s the ceiling leaves before its SIGKILL.
  static constexpr std::uint32_t GRACE_MS = 15000;
  enum Verdict { GOING_ON, QUIT_CAME, HUNG };

  // One look: whether the quit signal came, whether the program has ended,
  // and a real-time clock in milliseconds.
  Verdict check(bool quit_received, bool ended, std::uint32_t now_ms) {
    if (ended || !quit_received || hung_) return GOING_ON;
    if (!quit_seen_) {
      quit_seen_ = true;
      since_ = now_ms;
      return QUIT_CAME;
    }
    if (now_ms - since_ < GRACE_MS) return GOING_ON;
    hung_ = true;
    return HUNG;
  }

 private:
  bool quit_seen_ = false, hung_ = false;
  std::uint32_t since_ = 0;
};

// The watch on its own thread, looking ten times a second. `step` must not
// block: the program's thread may hold any lock when it hangs.
class CeilingGuard {
 public:
  explicit CeilingGuard(std::function<const char*()> step) : step_(std::move(step)), thread_([this] { run(); }) {}
  ~CeilingGuard() { program_ended(); }
  CeilingGuard(const CeilingGuard&) = delete;
  CeilingGuard& operator=(const CeilingGuard&) = delete;

  // The program and its player have ended: the watch stops.
  void program_ended() {
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void run() {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return ended_; })) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      switch (watch_.check(platform::quit_signal_received(), false, static_cast<std::uint32_t>(ms.count()))) {
        case CeilingWatch::QUIT_CAME:
          std::fprintf(stderr, "the test's ceiling came while the player waited on: %s\n", step_());
          break;
        case CeilingWatch::HUNG:
          std::fprintf(stderr, "FAIL: the program did not end at the test's ceiling; the player waited on: %s\n",
                       step_());
          std::fflush(stderr);
          std::fflush(stdout);
          std::_Exit(1);
        case CeilingWatch::GOING_ON:
          break;
      }
    }
  }

  std::function<const char*()> step_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool ended_ = false;
  CeilingWatch watch_;
  std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace program_frames
