/*
 * Tells callers, from the shared focus pointers and input state, whether the keyboard comes first.
 */
#include "engine/ui/keyboard_focus.h"

#include "engine/app/input.h"
#include "engine/ui/text_box.h"
#include "engine/ui/text_field.h"

bool text_entry_focused() { return focused_text_field != nullptr || focused_text_box != nullptr; }

bool keyboard_frame() {
  const std::int32_t kind = input.current.kind;
  if (kind == EVENT_KEY_PRESS || kind == EVENT_KEY_RELEASE) return true;
  // Any other event outranks a held key; only an eventless frame can count as a repeat.
  if (kind != EVENT_NONE || input.last_key_character == 0) return false;
  for (const std::int32_t held : input.button_states)
    if (held != 0) return false;
  return true;
}
