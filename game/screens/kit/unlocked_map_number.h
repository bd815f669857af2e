#pragma once
// The special free-game map an unlocked zoo map's name stands for: the
// number written after the name's first five characters ("LEVEL05" is 5,
// "LEVEL12" is 12); 0 when no digit follows there. Only the digits within
// the name are read, at most four of them.
#include <string_view>

inline constexpr std::size_t UNLOCKED_MAP_NUMBER_AT = 5;

int unlocked_map_number(std::string_view name);
