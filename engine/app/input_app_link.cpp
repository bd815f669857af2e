/*
 * Forwards calls to the global `input` and `cursor` and keeps no state of its own. Questions about
 * an event concern the one `input` last took from its queue, so next_event comes before them.
 */
#include "engine/app/input_app_link.h"

#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"

InputAppLink input_app_link;

bool InputAppLink::poll() { return input.poll(); }
void InputAppLink::flush() { input.flush(); }
bool InputAppLink::next_event() { return input.next_event(); }
int InputAppLink::pressed(int button) const { return input.pressed(button); }

std::uint32_t InputAppLink::current_character() const {
  // Zero and negative characters both become 0, since a cast would turn a negative one into a huge
  // value.
  return input.current.character > 0 ? static_cast<std::uint32_t>(input.current.character) : 0;
}

bool InputAppLink::chord(char letter, std::uint16_t flags) const {
  if (input.current.kind != EVENT_KEY_PRESS) return false;
  return scan_code_char(input.current.key, input.current.modifiers, static_cast<unsigned char>(letter),
                        flags) != 0;
}

void InputAppLink::end_frame_movement() {
  // Call this once per frame: a second call would overwrite the saved movement with zeros.
  input.last_movement_x = input.movement_x;
  input.last_movement_y = input.movement_y;
  input.last_movement_wheel = input.movement_wheel;
  input.movement_x = input.movement_y = input.movement_wheel = 0;
}

void InputAppLink::suspend() { input.suspend(); }
void InputAppLink::resume() { input.resume(); }
bool InputAppLink::cursor_visible() const { return !cursor.hidden; }
void InputAppLink::hide_cursor() { input.hide_cursor(); }
void InputAppLink::show_cursor() { input.show_cursor(); }
// Passing the present wheel position back leaves the wheel where it was.
void InputAppLink::set_mouse_position(int x, int y) { input.set_mouse_position(x, y, input.wheel_position); }

// The device forgets its cursor when it is reset.
void InputAppLink::reselect_cursor() {
  if (cursor.current_number != 0) cursor.select(cursor.current_number);
}
