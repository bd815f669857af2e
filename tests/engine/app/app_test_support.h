/*
 * The fixture ties the global application to fakes whose hooks write into one shared log, so a
 * test can check the order of calls across engine, game, sound and zoo view as well as their
 * number. Its constructor rebuilds the application and installs the hooks before a test can start
 * it; its destructor detaches them and rebuilds the application again. Tests then supply time
 * through app.frame and input through the key and click helpers.
 */
#pragma once
// A fresh global `app` on a fake window and clock, with recording hooks.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_input.h"
#include "engine/app/basic_input.h"
#include "engine/app/config.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/game_hooks.h"
#include "engine/app/screen_hooks.h"
#include "engine/app/sound_hooks.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/text_tables.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/temp_root.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/text_table_files.h"

struct CallLog {
  std::vector<std::string> calls;
  // Compares whole entries, arguments included: "video 3" does not count "video 33".
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

struct LoggingZooView : ZooViewHooks {
  explicit LoggingZooView(CallLog& l) : log(l) {}
  void render() override { log.calls.push_back("render"); }
  void render_ordered() override { log.calls.push_back("render_ordered"); }
  void process() override { log.calls.push_back("process"); }
  void detect() override { log.calls.push_back("detect"); }
  void enter() override { log.calls.push_back("enter"); }
  void leave() override { log.calls.push_back("leave"); }
  CallLog& log;
};

// The game's facts are plain fields that a test sets directly. Recording a scenario only adds to
// the log; the result changes through set_result alone.
struct LoggingGame : GameHooks {
  explicit LoggingGame(CallLog& l) : log(l) {}
  void end_game() override { log.calls.push_back("end_game"); }
  void deinit() override { log.calls.push_back("deinit"); }
  // Group 1 is the one group that can exist, and only while `company` is set.
  bool has_group(int id) override { return id == 1 && company; }
  void add_to_balance(int group, int account, double amount) override {
    // The cast drops the decimals, so 100000.0 is logged as "100000"; std::to_string on the double
    // would give "100000.000000".
    log.calls.push_back("balance " + std::to_string(group) + " " + std::to_string(account) + " " +
                        std::to_string(static_cast<long>(amount)));
  }
  std::int16_t scenario_number() override { return scenario; }
  std::int8_t result() override { return game_result; }
  void set_result(std::int8_t r) override { game_result = r; }
  void record_scenario_result(std::int16_t n) override { log.calls.push_back("won " + std::to_string(n)); }
  CallLog& log;
  bool company = false;
  std::int16_t scenario = 0;
  std::int8_t game_result = 0;
};

struct LoggingEngine : EngineHooks {
  explicit LoggingEngine(CallLog& l) : log(l) {}
  void shutdown() override { log.calls.push_back("engine_shutdown"); }
  void present() override { log.calls.push_back("present"); }
  void save_screenshot() override { log.calls.push_back("screenshot"); }
  bool capture_video_frame(std::uint32_t ms) override {
    log.calls.push_back("video " + std::to_string(ms));
    return true;
  }
  CallLog& log;
};

struct LoggingSound : SoundHooks {
  explicit LoggingSound(CallLog& l) : log(l) {}
  void close_music_player() override { log.calls.push_back("close_music"); }
  CallLog& log;
};

class AppTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t T0 = 100000;

  AppTest() : clock(T0), zoo(log), game(log), engine(log), sound(log) {
    // Destroying and rebuilding in place resets the fields but keeps the address, so other code
    // can go on using the same global. The recording flag and the video frame count live outside
    // the object and need their own reset.
    app.~App();
    new (&app) App();
    recording_active = 0;
    video_frame_count = 0;
    set_app_input(&input);
    set_zoo_view_hooks(&zoo);
    set_game_hooks(&game);
    set_engine_hooks(&engine);
    set_sound_hooks(&sound);
    app.window_system = &window;
    write_empty_text_tables(root);
    write_interface_resources(root);
    saved_texture_level = config.texture_level;
    config.texture_level = 1;  // the font pictures lie in TEXTURE\, the normal level's folder
  }
  ~AppTest() override {
    // The hooks point at members of this fixture, which die after this body, so they are detached
    // first. The screen hooks are cleared too, because tests install local objects there.
    set_app_input(nullptr);
    set_zoo_view_hooks(nullptr);
    set_game_hooks(nullptr);
    set_engine_hooks(nullptr);
    set_sound_hooks(nullptr);
    set_screen_hooks(nullptr);
    // The application as the program starts it, not as this test left it
    // (a quit requested, zoo mode): later tests of other suites read it.
    app.~App();
    new (&app) App();
    recording_active = 0;
    free_text_tables();  // a test that never shut the application down
    help_text.free();
    release_fonts();  // before the device goes
    // The configuration is a global shared by the whole test process, so the changed level must
    // not outlast the test.
    config.texture_level = saved_texture_level;
  }

  // Started and running at speed 1, the loop begun at T0, the window active.
  void start_running() {
    // A failed assertion returns from this helper only. Called from SetUp it still keeps the test
    // body from running, but a test body that calls it directly carries on.
    ASSERT_TRUE(app.start());
    platform::WindowEvent e;
    while (window.take_event(e)) app.window_proc(e);
    // The loop begins only after the events queued by the start have been delivered.
    app.begin_loop(0);
  }

  // Sends a typed character as the two events a window gives, the key press and then its text,
  // which BasicInput joins into one input event.
  void key_text(char c, std::uint16_t modifiers = 0) {
    platform::WindowEvent e;
    e.kind = platform::WindowEventKind::key_down;
    // Going through unsigned char keeps a character above 127 from turning negative where char is
    // signed.
    e.key = static_cast<unsigned char>(c);
    e.modifiers = modifiers;
    input.window_event(e);
    e.kind = platform::WindowEventKind::text;
    e.character = static_cast<unsigned char>(c);
    input.window_event(e);
  }
  // With no text event the press carries no character, which suits chords and a lone Shift.
  void key_only(std::int32_t key, std::uint16_t modifiers) {
    platform::WindowEvent e;
    e.kind = platform::WindowEventKind::key_down;
    e.key = key;
    e.modifiers = modifiers;
    input.window_event(e);
  }
  void click() {
    platform::WindowEvent e;
    e.kind = platform::WindowEventKind::mouse_down;
    e.button = 1;
    input.window_event(e);
  }

  // Declared first and therefore destroyed last, after the members that may still use it.
  FakeRenderDevice device;  // the fonts' pictures load on it
  std::uint8_t saved_texture_level = 0;
  TempRoot root;  // CONFIG.DAT of the shut-down lands here
  FakeClock clock;
  FakeWindowSystem window;
  BasicInput input;
  // Must stand before the four hook objects: they hold references to it, so it is built before
  // them and destroyed after them.
  CallLog log;
  LoggingZooView zoo;
  LoggingGame game;
  LoggingEngine engine;
  LoggingSound sound;
};
