#pragma once
// The game-date line counts game years from the year the running game
// began, which the game's calendar holds. Until the game registers its
// calendar, the answer is 2000.
#include <cstdint>

class TextDateHooks {
 public:
  static constexpr std::int32_t DEFAULT_START_YEAR = 2000;
  virtual ~TextDateHooks() = default;
  virtual std::int32_t calendar_start_year() { return DEFAULT_START_YEAR; }
};

TextDateHooks& text_date_hooks();
// Null restores the default.
void set_text_date_hooks(TextDateHooks* hooks);
