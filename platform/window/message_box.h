#pragma once
// Modal message boxes shown by the system, outside the game's own drawing.
// Tests replace the display with a hook that records the boxes.
#include <string>

namespace platform {

enum class BoxButtons { ok, yes_no };
enum class BoxIcon { none, stop, warning, question };
enum class BoxAnswer { ok, yes, no, failed };

struct MessageBoxRequest {
  std::string title;
  std::string text;
  BoxButtons buttons = BoxButtons::ok;
  BoxIcon icon = BoxIcon::none;
  void* owner = nullptr;     // the game window (an SDL_Window), or null
  bool task_modal = false;   // no owner yet: the box stands on its own
  bool show_cursor = false;  // make the system pointer visible while the box is up
};

// Shows the box and waits for the answer. Without a display the text goes to
// the error output and the answer is `failed`. A termination request (SIGTERM,
// SIGINT) while the box is open ends the wait at once with `failed`.
BoxAnswer show_message_box(const MessageBoxRequest& request);

// Replaces the display of boxes; nullptr restores the system's boxes.
using MessageBoxHook = BoxAnswer (*)(const MessageBoxRequest& request);
void set_message_box_hook(MessageBoxHook hook);

// Replaces only the system's own display of a box (a blocking call, run like
// the system's box), for whole-program tests; nullptr restores the system's.
void set_system_box_display(MessageBoxHook display);

}  // namespace platform
