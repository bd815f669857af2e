#pragma once
// The shared windows that show one unit or item close when the zoo removes
// it: the preference and consultant notes and the rename dialog. The zoo
// calls these directly as it removes a unit or an item.
#include <cstdint>

void close_windows_showing_unit(std::int16_t unit_id);
// The rename dialog compares numbers only, whatever its subject's kind.
void close_windows_showing_item(std::int32_t item_id);
