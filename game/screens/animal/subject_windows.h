#pragma once
// The shared windows that show one unit or item close when the zoo removes
// it: the preference and consultant notes and the rename dialog. The zoo
// calls these directly as it removes a unit or an item, and tells the
// animal panel when its animals come, go or go into an item.
#include <cstdint>

void close_windows_showing_unit(std::int16_t unit_id);
// The rename dialog compares numbers only, whatever its subject's kind.
void close_windows_showing_item(std::int32_t item_id);

// The animal panel's list follows the zoo while the panel is open.
void tell_animal_panel_added();
void tell_animal_panel_removed(std::int16_t unit_id);
void tell_animal_panel_entered_item(std::int32_t unit_id);
// An item went: the open theatre list lists the theatres left.
void refresh_theatre_list();
