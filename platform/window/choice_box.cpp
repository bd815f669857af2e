/*
 * Builds an SDL box with one button per choice and turns the pressed button back into an index. A
 * hook, when set, answers in place of all this, even for an empty list. Otherwise the current
 * display runs through run_box_until_quit, which waits for its answer or a termination request.
 */
#include "platform/window/choice_box.h"

#include <SDL2/SDL.h>

#include "platform/window/box_thread.h"

namespace platform {
namespace {

ChoiceBoxHook choice_hook = nullptr;
int show_system_choice_box(const ChoiceBoxRequest& request);
ChoiceBoxHook system_display = show_system_choice_box;

int show_system_choice_box(const ChoiceBoxRequest& request) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < request.choices.size(); ++i) {
    Uint32 flags = 0;
    if (static_cast<int>(i) == request.default_choice) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (static_cast<int>(i) == request.cancel_choice) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    // The button id is the choice's index. The button borrows the string's characters, so the
    // request must stay alive while the box is up.
    buttons.push_back({flags, static_cast<int>(i), request.choices[i].c_str()});
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = static_cast<SDL_Window*>(request.owner);
  data.title = request.title.c_str();
  data.message = request.text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return CHOICE_BOX_FAILED;
  return pressed >= 0 && pressed < static_cast<int>(buttons.size()) ? pressed : -1;
}

}  // namespace

int show_choice_box(const ChoiceBoxRequest& request) {
  if (choice_hook) return choice_hook(request);
  if (request.choices.empty()) return -1;
  // A termination request closes the box as if closed without a choice.
  const ChoiceBoxHook display = system_display;
  // Both are captured by value, since an abandoned box may still read them after this call has
  // returned.
  return run_box_until_quit([request, display] { return display(request); }, -1);
}

void set_choice_box_hook(ChoiceBoxHook hook) { choice_hook = hook; }

void set_system_choice_display(ChoiceBoxHook display) {
  system_display = display ? display : show_system_choice_box;
}

}  // namespace platform
