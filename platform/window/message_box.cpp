/*
 * Shows an OK or a Yes/No box through SDL and maps the pressed button to a BoxAnswer. A request
 * goes to the hook if one is set, and otherwise to the current system display, run by
 * run_box_until_quit so that a termination request can end the wait. A failed answer on that
 * second path also prints the title and text to the error output.
 */
#include "platform/window/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/window/box_thread.h"

namespace platform {
namespace {

MessageBoxHook box_hook = nullptr;
BoxAnswer show_system_box(const MessageBoxRequest& request);
MessageBoxHook system_display = show_system_box;

// SDL has no question icon, so a question looks like a plain information box.
Uint32 icon_flags(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::stop:
      return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::warning:
      return SDL_MESSAGEBOX_WARNING;
    case BoxIcon::question:
    case BoxIcon::none:
      break;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

BoxAnswer show_system_box(const MessageBoxRequest& request) {
  // The ids 0, 1 and 2 are what SDL hands back in `pressed`; the tests at the end of this function
  // rely on them.
  const SDL_MessageBoxButtonData ok_buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  const SDL_MessageBoxButtonData yes_no_buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                                     {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
  const bool yes_no = request.buttons == BoxButtons::yes_no;

  SDL_MessageBoxData data{};
  data.flags = icon_flags(request.icon);
  // A task-modal box has no parent window by definition.
  data.window = request.task_modal ? nullptr : static_cast<SDL_Window*>(request.owner);
  data.title = request.title.c_str();
  data.message = request.text.c_str();
  data.numbuttons = yes_no ? 2 : 1;
  data.buttons = yes_no ? yes_no_buttons : ok_buttons;

  // SDL_QUERY reads the pointer's state without changing it, so a hidden pointer is hidden again
  // afterwards, even when the box failed.
  const int previous_cursor = request.show_cursor ? SDL_ShowCursor(SDL_QUERY) : 0;
  if (request.show_cursor) SDL_ShowCursor(SDL_ENABLE);
  int pressed = -1;
  const bool shown = SDL_ShowMessageBox(&data, &pressed) == 0;
  if (request.show_cursor) SDL_ShowCursor(previous_cursor);

  // A box closed without a button leaves -1, which counts as failed just like an SDL error.
  if (!shown || pressed < 0) return BoxAnswer::failed;
  if (pressed == 1) return BoxAnswer::yes;
  if (pressed == 2) return BoxAnswer::no;
  return BoxAnswer::ok;
}

BoxAnswer show_until_answered_or_quit(const MessageBoxRequest& request) {
  const MessageBoxHook display = system_display;
  // run_box_until_quit carries plain ints, so the answer is cast on the way in and back out.
  return static_cast<BoxAnswer>(run_box_until_quit(
      [request, display] { return static_cast<int>(display(request)); }, static_cast<int>(BoxAnswer::failed)));
}

}  // namespace

BoxAnswer show_message_box(const MessageBoxRequest& request) {
  if (box_hook) return box_hook(request);
  BoxAnswer answer = show_until_answered_or_quit(request);
  // With no display at all, the text must still reach someone.
  if (answer == BoxAnswer::failed)
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
  return answer;
}

void set_message_box_hook(MessageBoxHook hook) { box_hook = hook; }

void set_system_box_display(MessageBoxHook display) { system_display = display ? display : show_system_box; }

}  // namespace platform
