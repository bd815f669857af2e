/*
 * Forwards text, choice and message prompts to the answerer if one is set; with none, the text is
 * null, the choice 0 and messages do nothing.
 */
#include "game/view/zoo_edit_menu.h"

ZooEditMenu zoo_edit_menu;

char* ZooEditMenu::ask_text(char* buffer, std::int32_t size, const char* prompt) {
  return answerer ? answerer->ask_text(buffer, size, prompt) : nullptr;
}

std::int32_t ZooEditMenu::ask_choice(const char* title, const char* const* names) {
  return answerer ? answerer->ask_choice(title, names) : 0;
}

void ZooEditMenu::show_message(const char* text) {
  if (answerer) answerer->show_message(text);
}

void ZooEditMenu::show_cage_info(Zoo* /*zoo*/, std::int32_t /*cage_id*/) {}
