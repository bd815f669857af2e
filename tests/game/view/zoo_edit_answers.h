/*
 * The constructor installs the object as the menu's answerer and the destructor puts null back, so
 * the script holds for the object's lifetime. Each text prompt takes one entry from the front of
 * the queue, while the single choice value answers every list until a test changes it.
 */
#pragma once
// Answers the zoo edit menu's prompts from a script and keeps what was asked
// and reported, for the developer command tests.
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/view/zoo_edit_menu.h"

struct ScriptedAnswers : ZooEditAnswerer {
  ScriptedAnswers() { zoo_edit_menu.set_answerer(this); }
  ~ScriptedAnswers() override { zoo_edit_menu.set_answerer(nullptr); }

  char* ask_text(char* buffer, std::int32_t size, const char* prompt) override {
    prompts.emplace_back(prompt);
    offered.emplace_back(buffer);
    // An empty queue and a queued nullopt both cancel; the buffer then keeps the text that was
    // offered.
    if (texts.empty() || !texts.front()) {
      if (!texts.empty()) texts.pop_front();
      return nullptr;
    }
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", texts.front()->c_str());
    texts.pop_front();
    return buffer;
  }
  std::int32_t ask_choice(const char* title, const char* const* names) override {
    prompts.emplace_back(title);
    // Only the latest list is kept, whereas prompts, offers and messages pile up.
    choices_offered.clear();
    for (const char* const* n = names; *n; ++n) choices_offered.emplace_back(*n);
    return choice;
  }
  void show_message(const char* text) override { messages.emplace_back(text); }

  std::deque<std::optional<std::string>> texts;  // nullopt: cancelled
  std::int32_t choice = 0;
  std::vector<std::string> prompts, offered, messages, choices_offered;
};
