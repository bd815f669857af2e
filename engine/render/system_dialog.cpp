// The hand-over of the screen and the pointer around a box the system shows
// while the game runs. The box is another window: the game's cursor goes, the
// system's pointer shows and may leave the game window (the mouse grab is
// released until the next poll acquires the mouse again), and the primary
// surface is not held locked meanwhile.
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace {

// Where the system's pointer was when the last box closed.
bool pointer_saved = false;
std::int32_t saved_x = 0, saved_y = 0;

void show_system_pointer(bool visible) {
  if (cursor.device) cursor.device->show(visible);
}

bool primary_surface_in_use() { return renderer.state >= 3 && back_buffer_surface.has_surface(); }

}  // namespace

void begin_system_dialog() {
  if (pointer_saved && cursor.device) cursor.device->set_position(saved_x, saved_y);
  input.hide_cursor();
  if (renderer.state >= 2) renderer.flip_to_first_buffer();
  if (primary_surface_in_use()) back_buffer_surface.suspend_lock();
  if (input.devices) input.devices->unacquire_mouse();
  show_system_pointer(true);
}

void end_system_dialog() {
  if (input.devices) {
    input.devices->pointer_position(saved_x, saved_y);
    pointer_saved = true;
  }
  show_system_pointer(false);
  if (renderer.state >= 2) renderer.present_counted();
  if (primary_surface_in_use()) back_buffer_surface.resume_lock();
  input.show_cursor();
  // The press that closed the box is not the game's.
  input.next_event();
  input.next_event();
}
