/*
 * Lets window code be tested without a real window or real time. A test queues events with push,
 * and the code under test takes them back in the order they were pushed. The window system and the
 * clock meet in the static FakeClock::now, so a FakeClock has to be alive for the platform clock
 * to see the waits pass.
 */
#pragma once
// A scripted window system on an injected clock: waiting advances the clock
// by the time-out instead of sleeping.
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/clock/clock.h"
#include "platform/window/window_system.h"

class FakeClock {
 public:
  // The lambda captures nothing, so the time lives in a static; two clocks alive at once would
  // share it, and ending either one drops the source.
  FakeClock(std::uint32_t start) {
    now = start;
    platform::set_clock_source([] { return now; });
  }
  ~FakeClock() { platform::set_clock_source(nullptr); }
  static inline std::uint32_t now = 0;
};

class FakeWindowSystem : public platform::WindowSystem {
 public:
  bool create_window(const std::string&, int w, int h) override {
    width = w;
    height = h;
    exists = true;
    push(platform::WindowEventKind::focus_gained);
    return create_ok;
  }
  void destroy_window() override {
    exists = false;
    ++destroyed;
  }
  bool has_window() const override { return exists; }
  void* native_handle() const override { return nullptr; }
  void set_title(const std::string&) override {}
  void minimize() override {}
  void raise() override {}
  bool peek_event() override { return !events.empty(); }
  bool take_event(platform::WindowEvent& e) override {
    if (events.empty()) return false;
    e = events.front();
    events.pop_front();
    return true;
  }
  // With an empty queue, a wait of 100 ms moves now from 0 to 100 and returns false at once. With
  // an event queued no time passes, and the event stays there for take_event.
  bool wait_event(std::uint32_t timeout_ms) override {
    if (!events.empty()) return true;
    FakeClock::now += timeout_ms;
    return false;
  }
  void post_quit() override { push(platform::WindowEventKind::quit); }

  void push(platform::WindowEventKind kind) {
    platform::WindowEvent e;
    e.kind = kind;
    events.push_back(e);
  }

  std::deque<platform::WindowEvent> events;
  bool exists = false;
  bool create_ok = true;
  int destroyed = 0;
  int width = 0, height = 0;
};
