#pragma once
// Giving an animal, a person or an item a new name, as the rename dialog
// confirms it: a name taken from the name tables' proposals, or the typed
// text. Names are not undone and need not be unique.
#include <cstdint>

struct RenameRequest {
  std::int8_t kind = 0;    // 0 animal, 1 or 2 person, 3 item
  std::int16_t id = 0;     // the unit's or the item's number
  const char* text = "";   // the typed name (an argument, never a format)
  std::int16_t animal_name = 0, first_name = 0, last_name = 0;  // chosen proposals; 0 none
};

// The subject's shown name; null when the subject is gone or not of the kind.
const char* rename_subject_name(std::int8_t kind, std::int16_t id);
// Applies the new name unless it equals the shown one (letter case ignored);
// false when nothing changed.
bool apply_rename(const RenameRequest& request);
