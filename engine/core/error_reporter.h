#pragma once
// The one place failures are reported. A fatal report shows its box and ends
// the process with exit code -2; a warning shows its box and returns.
#include <cstddef>
#include <cstdint>

// Exit code of every fatal report (254 as the shell shows it).
constexpr int FATAL_EXIT_CODE = -2;

// The texts are formatted into a buffer of this size (terminator included).
constexpr std::size_t REPORT_TEXT_SIZE = 500;

class ErrorReporter {
 public:
  using Hook = void (*)();

  // Installs the out-of-memory handler and clears the hooks.
  ErrorReporter();

  void set_before_report_hook(Hook hook) { before_report = hook; }
  void set_box_hooks(Hook before_box_hook, Hook after_box_hook) {
    before_box = before_box_hook;
    after_box = after_box_hook;
  }

  [[gnu::format(printf, 2, 3)]] void fatal(const char* format, ...);
  void fatal_at(const char* text, const char* file, int line);
  void out_of_memory();
  [[gnu::format(printf, 2, 3)]] void warning(const char* format, ...);

  Hook before_report = nullptr;
  Hook before_box = nullptr;
  Hook after_box = nullptr;

 private:
  void report(bool is_fatal, const char* text);
};

extern ErrorReporter error_reporter;

// The allocator's new-handler: reports the lack of memory and never retries.
void out_of_memory_handler();

// Plain boxes that end nothing. Owner 0 is the game window; style 0 the default.
// ask_yes_no gives 1 for OK or Yes, 0 for anything else.
int ask_yes_no(const char* text, void* owner = nullptr, int style = 0);
void show_message(const char* text, void* owner = nullptr, int style = 0);

// Box styles for ask_yes_no and show_message (0 picks the default).
constexpr int BOX_STYLE_OK = 1;
constexpr int BOX_STYLE_YES_NO = 2;

// Upward hooks registered by higher layers: the game window that owns boxes
// (the application) and the hand-over of the screen around plain boxes (the
// renderer's begin and end of a system dialog).
struct SystemDialogHooks {
  void* (*owner_window)() = nullptr;
  void (*begin_dialog)() = nullptr;
  void (*end_dialog)() = nullptr;
};
void set_system_dialog_hooks(const SystemDialogHooks& hooks);

// True while a report's box or a plain box is open.
bool report_in_progress();
