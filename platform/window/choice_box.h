#pragma once
// A modal box that offers one button per choice (the display-mode chooser).
// Tests replace the display with a hook.
#include <string>
#include <vector>

namespace platform {

struct ChoiceBoxRequest {
  std::string title;
  std::string text;
  std::vector<std::string> choices;  // one button each, in this order
  int default_choice = 0;            // taken by Return
  int cancel_choice = -1;            // taken by Escape; -1 none
  void* owner = nullptr;             // an SDL_Window, or null
};

constexpr int CHOICE_BOX_FAILED = -2;  // no box could be shown

// The index of the chosen button, -1 when the box was closed without one
// (also by a termination request, SIGTERM or SIGINT, while it is open),
// CHOICE_BOX_FAILED when there is no display to show it on.
int show_choice_box(const ChoiceBoxRequest& request);

using ChoiceBoxHook = int (*)(const ChoiceBoxRequest& request);
void set_choice_box_hook(ChoiceBoxHook hook);  // nullptr restores SDL's box

// Replaces only the system's own display of the box (a blocking call, run
// like the system's box), for whole-program tests; nullptr restores SDL's.
void set_system_choice_display(ChoiceBoxHook display);

}  // namespace platform
