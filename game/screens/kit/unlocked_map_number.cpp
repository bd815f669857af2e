/*
 * Builds a number digit by digit from a fixed place in a name: in "LEVEL12" 1 comes first, then 1
 * * 10 + 2 = 12.
 */
#include "game/screens/kit/unlocked_map_number.h"

#include <cctype>

int unlocked_map_number(std::string_view name) {
  constexpr std::size_t MAX_DIGITS = 4;
  int number = 0;
  for (std::size_t i = UNLOCKED_MAP_NUMBER_AT; i < name.size() && i < UNLOCKED_MAP_NUMBER_AT + MAX_DIGITS; ++i) {
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) break;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}
