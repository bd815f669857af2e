#pragma once
// The developer menu of the zoo view: a menu holder, three spare buttons and
// the free-building flag, and the prompts through which the developer
// commands ask for a line of text or a choice and report what they did. No
// menu is built and the prompts stay inert: the text prompt answers
// "cancelled", the choice prompt the first name, and the reports show
// nothing. Nothing sets the free-building flag, so the item table's limits on
// moving and removing and the zoo's outside-the-zoo refusals always apply.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/popup_menu.h"

class Zoo;

class ZooEditMenu : public PopupMenuHolder {
 public:
  // Start-up and shut-down: nothing to do.
  void init() {}
  void release() {}

  // Offers the buffer's content and returns the buffer with the answer, or
  // null when cancelled: always null.
  char* ask_text(char* buffer, std::int32_t size, const char* prompt);
  // The 0-based index of the chosen name of a null-terminated list: always 0.
  std::int32_t ask_choice(const char* title, const char* const* names);
  // A one-line report: shows nothing.
  void show_message(const char* text);
  // The data of a cage: shows nothing.
  void show_cage_info(Zoo* zoo, std::int32_t cage_id);

  // While set, the item table's player limits and some of the zoo's refusals do not apply.
  std::uint8_t free_building = 0;
  // Constructed and destroyed with the menu; never created, drawn or read.
  Button spare_buttons[3];
};

extern ZooEditMenu zoo_edit_menu;
