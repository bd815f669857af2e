#include "engine/core/error_reporter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/window/message_box.h"

ErrorReporter error_reporter;

namespace {

constexpr const char* BOX_TITLE = "Vantarra";

// Process-wide guards against re-entry from inside an open box.
bool in_report = false;
int open_boxes = 0;
// A fatal report that arrived while a box was open ends the process as soon
// as the outermost box closes.
bool fatal_pending = false;

SystemDialogHooks dialog_hooks;

void* default_owner() { return dialog_hooks.owner_window ? dialog_hooks.owner_window() : nullptr; }

[[noreturn]] void end_process() {
  std::fflush(nullptr);
  std::exit(FATAL_EXIT_CODE);
}

// Called once a box and the hooks around it are done.
void end_if_fatal_pending() {
  if (open_boxes == 0 && fatal_pending) end_process();
}

platform::BoxAnswer show_box(platform::MessageBoxRequest& request) {
  request.title = BOX_TITLE;
  ++open_boxes;
  platform::BoxAnswer answer = platform::show_message_box(request);
  --open_boxes;
  return answer;
}

void format_text(char (&buffer)[REPORT_TEXT_SIZE], const char* format, va_list args) {
  std::vsnprintf(buffer, sizeof buffer, format, args);
}

}  // namespace

ErrorReporter::ErrorReporter() { std::set_new_handler(out_of_memory_handler); }

void ErrorReporter::report(bool is_fatal, const char* text) {
  if (before_box) before_box();
  std::fprintf(stderr, "%s\n", text);

  platform::MessageBoxRequest request;
  request.text = text;
  request.icon = platform::BoxIcon::stop;
  request.owner = default_owner();
  request.show_cursor = true;
  show_box(request);

  if (after_box) after_box();
  if (is_fatal) end_process();
  in_report = false;
  end_if_fatal_pending();
}

void ErrorReporter::fatal(const char* format, ...) {
  // A fatal report inside an open box cannot show its own; it is kept so the
  // process still ends when that box closes.
  if (in_report || open_boxes > 0) {
    fatal_pending = true;
    return;
  }
  in_report = true;
  if (before_report) before_report();
  char text[REPORT_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  format_text(text, format, args);
  va_end(args);
  report(true, text);
}

void ErrorReporter::fatal_at(const char* text, const char* file, int line) {
  if (text)
    fatal("Error : %s\nFile : %s\nLine : %d\n", text, file, line);
  else
    fatal("Error on File : %s\nLine : %d\n", file, line);
}

void ErrorReporter::out_of_memory() { fatal("%s", "Insufficient Memory, execution interrupt."); }

void ErrorReporter::warning(const char* format, ...) {
  if (in_report || open_boxes > 0) return;
  in_report = true;
  char text[REPORT_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  format_text(text, format, args);
  va_end(args);
  report(false, text);
}

void out_of_memory_handler() {
  error_reporter.out_of_memory();
  // Inside an open box the report was only remembered; the allocation cannot
  // succeed on a retry, so the process ends here.
  std::fputs("Insufficient Memory, execution interrupt.\n", stderr);
  end_process();
}

int ask_yes_no(const char* text, void* owner, int style) {
  platform::MessageBoxRequest request;
  request.text = text ? text : "";
  request.owner = owner ? owner : default_owner();
  if (style == BOX_STYLE_OK) {
    request.buttons = platform::BoxButtons::ok;
    request.icon = platform::BoxIcon::question;
  } else {
    request.buttons = platform::BoxButtons::yes_no;
    request.icon = platform::BoxIcon::warning;
  }
  request.task_modal = style == 0 && request.owner == nullptr;
  if (dialog_hooks.begin_dialog) dialog_hooks.begin_dialog();
  platform::BoxAnswer answer = show_box(request);
  if (dialog_hooks.end_dialog) dialog_hooks.end_dialog();
  end_if_fatal_pending();
  return answer == platform::BoxAnswer::ok || answer == platform::BoxAnswer::yes ? 1 : 0;
}

void show_message(const char* text, void* owner, int style) {
  platform::MessageBoxRequest request;
  request.text = text ? text : "";
  request.owner = owner ? owner : default_owner();
  if (style == BOX_STYLE_YES_NO) {
    request.buttons = platform::BoxButtons::yes_no;
    request.icon = platform::BoxIcon::warning;
  } else {
    request.buttons = platform::BoxButtons::ok;
    request.icon = platform::BoxIcon::question;
  }
  request.task_modal = style == 0 && request.owner == nullptr;
  if (dialog_hooks.begin_dialog) dialog_hooks.begin_dialog();
  show_box(request);
  if (dialog_hooks.end_dialog) dialog_hooks.end_dialog();
  end_if_fatal_pending();
}

void set_system_dialog_hooks(const SystemDialogHooks& hooks) { dialog_hooks = hooks; }

bool report_in_progress() { return in_report || open_boxes > 0; }
