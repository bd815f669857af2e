#include "game/view/zoo_edit_menu.h"

ZooEditMenu zoo_edit_menu;

char* ZooEditMenu::ask_text(char* /*buffer*/, std::int32_t /*size*/, const char* /*prompt*/) {
  return nullptr;
}

std::int32_t ZooEditMenu::ask_choice(const char* /*title*/, const char* const* /*names*/) { return 0; }

void ZooEditMenu::show_message(const char* /*text*/) {}

void ZooEditMenu::show_cage_info(Zoo* /*zoo*/, std::int32_t /*cage_id*/) {}
