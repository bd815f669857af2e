/*
 * Runs the shared life of a panel: input and dragging, slides in and out, and the delayed return
 * of its texture. The flag bits and slide_state link the steps: show() and hide() set them, draw()
 * advances the slide from the real-time clock, and process_input() answers only once a draw has
 * succeeded and no slide is running. A slide-out that ends stamps closed_time, from which
 * process() counts down to the texture's release. Derived classes fill in each step through the
 * virtual operations, and init() must succeed before input or drawing does anything.
 */
#include "engine/ui/panel.h"

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"

float Panel::slide_seconds_ = 0.0f;

namespace {

bool left_down() { return input.button_states[0] != 0; }

}  // namespace

// Corners are inclusive: x = 10 with w = 100 gives x2 = 109. Home is where slides end and where
// show() can return the panel; rest is where the last drag left it.
int Panel::init(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, int scale640,
                int accepts_input, int open, int draggable, int return_home, std::uint32_t mode) {
  x1 = home_x = rest_x = x;
  y1 = home_y = rest_y = y;
  x2 = static_cast<std::int16_t>(x + w - 1);
  y2 = static_cast<std::int16_t>(y + h - 1);
  width = w;
  height = h;
  set_flag(SCALE640, scale640 & 1);
  set_flag(ACCEPTS_INPUT, accepts_input & 1);
  set_flag(OPEN, open & 1);
  set_flag(DRAGGABLE, draggable & 1);
  set_flag(RETURN_HOME, return_home & 1);
  set_flag(DRAWN, false);
  set_flag(DRAGGING, false);
  slide_mode = mode;
  slide_start = 0;
  closed_time = 0;
  // The derived part runs after the rectangle is set, so it can place widgets from it. If it
  // fails, initialised is not set, and draw() and process_input() keep refusing the panel.
  if (!init_derived()) return 0;
  initialised = 1;
  return 1;
}

int Panel::deinit() {
  layout = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  // Released at shut-down and again by its destructor: the second time has
  // nothing left to let go of.
  if (!initialised) return 1;
  if (!deinit_derived()) return 0;
  initialised = 0;
  return 1;
}

// The panel must be open, drawn since it was last shown, and not sliding, so a click cannot land
// on something not yet on screen.
int Panel::process_input(bool handled) {
  if (!initialised || !has(OPEN) || !has(DRAWN) || slide_state != 0 || handled || !has(ACCEPTS_INPUT))
    return 0;
  std::int32_t wx1 = x1, wy1 = y1, wx2 = x2, wy2 = y2;
  if (has(SCALE640)) {
    float sx = 1, sy = 1;
    view_2d.scale_rect_from(x1, y1, x2, y2, sx, sy, wx1, wy1, wx2, wy2, 640, 480);
  }
  int used =
      (input.press_count_in(wx1, wy1, wx2, wy2, 1) || input.released_in(wx1, wy1, wx2, wy2, 1)) ? 1 : 0;
  // Wheel turns over a panel must not zoom the view underneath; a reversal is left to it.
  if (input.mouse_in_rect(x1, y1, x2, y2) && input.movement_wheel != 0 &&
      static_cast<std::int64_t>(input.movement_wheel) * input.last_movement_wheel >= 0)
    used = 1;
  // Widgets go before dragging: a non-zero derived result holds back the drag step for this frame.
  int derived = process_input_derived(false);
  if (check_drag_start() && derived == 0) {
    if (drag_step()) used = 1;
  }
  return (used || derived) ? 1 : 0;
}

// Moves the panel by the pointer's change since the previous step, then re-anchors. With the
// anchor at 100 and the pointer at 107, the panel moves 7 and the anchor becomes 107.
bool Panel::drag_step() {
  bool used = false;
  if (input.pressed_in(x1, y1, x2, y2, 1)) {
    used = true;
    drag_x = static_cast<std::int16_t>(input.mouse_x);
    drag_y = static_cast<std::int16_t>(input.mouse_y);
    set_flag(DRAGGING, true);
  }
  // Rest is updated only when the drag ends, so during a drag it still holds the starting place.
  if (input.released(1) || !left_down()) {
    set_flag(DRAGGING, false);
    rest_x = x1;
    rest_y = y1;
  }
  if (has(DRAGGING) && input.button_held(1)) {
    auto dx = static_cast<std::int16_t>(input.mouse_x - drag_x);
    auto dy = static_cast<std::int16_t>(input.mouse_y - drag_y);
    drag_x = static_cast<std::int16_t>(input.mouse_x);
    drag_y = static_cast<std::int16_t>(input.mouse_y);
    x1 = static_cast<std::int16_t>(x1 + dx);
    x2 = static_cast<std::int16_t>(x2 + dx);
    y1 = static_cast<std::int16_t>(y1 + dy);
    y2 = static_cast<std::int16_t>(y2 + dy);
    keep_on_screen();
    on_moved();
    used = true;
  }
  return used;
}

// Left and top are corrected first, so right and bottom win when the panel is larger than the
// screen: 700 wide on a 640 screen ends with x2 = 639 and x1 = -60.
void Panel::keep_on_screen() {
  const std::int32_t sw = view_2d.screen_width(), sh = view_2d.screen_height();
  if (x1 < 0) {
    x1 = 0;
    x2 = static_cast<std::int16_t>(width - 1);
  }
  if (y1 < 0) {
    y1 = 0;
    y2 = static_cast<std::int16_t>(height - 1);
  }
  if (x2 > sw - 1) {
    x2 = static_cast<std::int16_t>(sw - 1);
    x1 = static_cast<std::int16_t>(x2 - width + 1);
  }
  if (y2 > sh - 1) {
    y2 = static_cast<std::int16_t>(sh - 1);
    y1 = static_cast<std::int16_t>(y2 - height + 1);
  }
}

// A running drag goes on wherever the pointer is. A new one needs the button's press point, not
// just the present pointer, to lie on the resting panel; a press begun elsewhere and moved over it
// starts nothing.
bool Panel::check_drag_start() {
  if (!has(DRAGGABLE)) return false;
  if (has(DRAGGING)) return true;
  if (!input.button_held(1)) return false;
  const std::int32_t px = input.press_x(1), py = input.press_y(1);
  if (px < rest_x || px > rest_x + width || py < rest_y || py > rest_y + height) return false;
  return is_on_drag_area();
}

int Panel::draw() {
  if (!initialised) return 0;
  // A closed panel is still drawn while slide_state is set, which is what makes the slide-out
  // visible.
  if (!has(OPEN) && slide_state == 0) {
    set_flag(DRAWN, false);
    return 0;
  }
  if (!update_slide()) {
    set_flag(DRAWN, false);
    return 0;
  }
  if (!draw_derived()) return 0;
  set_flag(DRAWN, true);
  return 1;
}

bool Panel::update_slide() {
  if (slide_mode == 0 || slide_state == 0) return true;
  const float T = slide_seconds_;
  // A clock behind the start counts as the start.
  const auto elapsed = static_cast<std::int32_t>(app.real_time_ms - slide_start);
  const float t = static_cast<float>(elapsed > 0 ? elapsed : 0) / 1000.0f;
  if (slide_state == 1) return slide_in_step(t, T);
  if (slide_state == 2) return slide_out_step(t, T);
  // A state of the panel's own (a drawer moving inside it): its relayout steps it.
  relayout();
  return true;
}

// Eases out: the panel starts fast and slows towards home. At half time u = 0.5 gives way = 0.75,
// so in mode 1 with width 200 and home_x 0, x1 is -50. A zero slide time gives u = 1 and ends on
// the first step.
bool Panel::slide_in_step(float t, float T) {
  const std::int32_t sw = view_2d.screen_width(), sh = view_2d.screen_height();
  const float u = T > 0 && t < T ? t / T : 1.0f;
  const float way = 2 * u - u * u;
  // The time limit also ends the slide when truncation to whole pixels leaves the position just
  // short of home.
  const bool over = t >= T;
  switch (slide_mode) {
    case 1:
      x1 = static_cast<std::int16_t>(static_cast<float>(-width) + static_cast<float>(width + home_x) * way);
      if (over || x1 >= home_x) slide_state = 0, x1 = home_x;
      break;
    case 2:
      y1 = static_cast<std::int16_t>(static_cast<float>(sh) - static_cast<float>(sh - home_y) * way);
      if (over || y1 <= home_y) slide_state = 0, y1 = home_y;
      break;
    case 3:
      x1 = static_cast<std::int16_t>(static_cast<float>(sw) - static_cast<float>(sw - home_x) * way);
      if (over || x1 <= home_x) slide_state = 0, x1 = home_x;
      break;
    case 4:
      y1 = static_cast<std::int16_t>(static_cast<float>(-height) + static_cast<float>(height + home_y) * way);
      if (over || y1 >= home_y) slide_state = 0, y1 = home_y;
      break;
    default:
      return false;
  }
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  relayout();
  return true;
}

// Eases in, covering a quarter of the way at half time. It ends when time is up or the panel has
// left the screen, whichever is first.
bool Panel::slide_out_step(float t, float T) {
  const std::int32_t sw = view_2d.screen_width(), sh = view_2d.screen_height();
  const float u = T > 0 && t < T ? t / T : 1.0f;
  const float way = u * u;
  bool ended = t >= T;
  switch (slide_mode) {
    case 1:
      x1 = static_cast<std::int16_t>(static_cast<float>(home_x) - static_cast<float>(width + home_x) * way);
      ended = ended || x1 + width - 1 < 0;
      if (ended) x1 = home_x;
      break;
    case 2:
      y1 = static_cast<std::int16_t>(static_cast<float>(home_y) + static_cast<float>(sh - home_y) * way);
      ended = ended || y1 > sh - 1;
      if (ended) y1 = home_y;
      break;
    case 3:
      x1 = static_cast<std::int16_t>(static_cast<float>(home_x) + static_cast<float>(sw - home_x) * way);
      ended = ended || x1 > sw - 1;
      if (ended) x1 = static_cast<std::int16_t>(sw - 1);
      break;
    case 4:
      y1 = static_cast<std::int16_t>(static_cast<float>(home_y) - static_cast<float>(height + home_y) * way);
      ended = ended || y1 + height - 1 < 0;
      if (ended) y1 = home_y;
      break;
    default:
      return false;
  }
  x2 = static_cast<std::int16_t>(x1 + width - 1);
  y2 = static_cast<std::int16_t>(y1 + height - 1);
  // Returning false makes draw() skip the panel in this very frame; otherwise it would flash at
  // the position just restored.
  if (ended) {
    slide_state = 0;
    closed_time = app.real_time_ms;
    return false;
  }
  relayout();
  return true;
}

void Panel::process() {
  process_derived();
  // A zero closed_time means no release is pending. Closed at 50000, the panel keeps its texture
  // up to 60000 and gives it back on the first call after that.
  if (is_open() || closed_time == 0) return;
  if (app.real_time_ms - closed_time <= TEXTURE_KEEP_MS) return;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  closed_time = 0;
}

// Reversing a slide mirrors its elapsed time. With a span of 1000 ms, turning back after 300 ms
// sets the start 700 ms in the past, leaving 300 ms to run. The two easing curves mirror each
// other too, so the panel does not jump.
void Panel::start_slide(std::uint8_t state) {
  const std::uint32_t now = app.real_time_ms;
  const auto span = static_cast<std::uint32_t>(slide_seconds_ * 1000.0f);
  // A slide whose time is over (the panel was not drawn since) is not continued:
  // its remaining time would wrap round and the new slide never end.
  if (slide_state != 0 && now - slide_start < span) {
    slide_start = now - (span - (now - slide_start));
  } else {
    slide_start = now;
  }
  slide_state = state;
}

// Clearing DRAWN holds input back until the next successful draw.
void Panel::show() {
  if (slide_mode != 0) start_slide(1);
  set_flag(OPEN, true);
  set_flag(DRAWN, false);
  if (has(DRAGGABLE) && has(RETURN_HOME)) {
    rest_x = home_x;
    rest_y = home_y;
    x1 = home_x;
    y1 = home_y;
    x2 = static_cast<std::int16_t>(x1 + width - 1);
    y2 = static_cast<std::int16_t>(y1 + height - 1);
    set_flag(DRAGGING, false);
  }
}

// OPEN is cleared at once, so is_open() is false during the whole slide-out.
void Panel::hide() {
  if (!is_open()) return;
  set_flag(DRAWN, false);
  set_flag(OPEN, false);
  if (slide_mode != 0) start_slide(2);
}
