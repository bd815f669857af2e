/*
 * Converts between a value in an integer range and a thumb on a pixel track, and feeds drags,
 * track presses and wheel turns back into the value. Both directions go through track(), which
 * turns the rectangle into screen pixels along one axis, so horizontal and vertical bars share the
 * arithmetic. Lists and sliders differ only in range_extra, visible_count and thumb_length, set at
 * creation. Input is ignored until the draw callback has reported success once, because
 * process_input requires drawn.
 */
#include "engine/ui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/app/input.h"
#include "engine/ui/view2d.h"

void HScrollBar::create(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2,
                        DrawCallback callback, int scale, int is_enabled, int is_visible) {
  x1 = bx1;
  y1 = by1;
  x2 = bx2;
  y2 = by2;
  scale640 = scale ? 1 : 0;
  enabled = is_enabled ? 1 : 0;
  visible = is_visible ? 1 : 0;
  drawn = 0;
  wheel_enabled = 0;
  // The wheel area starts as the whole screen, in the same coordinate system as the bar, until
  // set_bounds narrows it; the wheel itself stays off until wheel_enabled is set.
  wheel_scale640 = scale640;
  wheel_x1 = wheel_y1 = 0;
  wheel_x2 = static_cast<std::int16_t>(scale640 ? 639 : view_2d.screen_width() - 1);
  wheel_y2 = static_cast<std::int16_t>(scale640 ? 479 : view_2d.screen_height() - 1);
  dragging = 0;
  draw_callback = callback;
  created = 1;
}

int HScrollBar::create_list(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2,
                            std::int32_t visible_rows, DrawCallback callback, int scale, int is_enabled,
                            int is_visible) {
  create(bx1, by1, bx2, by2, callback, scale, is_enabled, is_visible);
  thumb_length = 0;
  // Both ends of a list's range count as rows, so the range is one more than maximum - minimum:
  // rows 0 to 9 make 10.
  range_extra = 1;
  visible_count = visible_rows;
  return 1;
}

int HScrollBar::create_slider(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2,
                              std::int16_t thumb, DrawCallback callback, int scale, int is_enabled,
                              int is_visible) {
  create(bx1, by1, bx2, by2, callback, scale, is_enabled, is_visible);
  thumb_length = thumb;
  // With no extra and no visible rows, a slider can reach maximum itself.
  range_extra = 0;
  visible_count = 0;
  return 1;
}

int HScrollBar::release() {
  draw_callback = nullptr;
  created = 0;
  return 1;
}

HScrollBar::Track HScrollBar::track() const {
  std::int32_t r[4] = {x1, y1, x2, y2};
  float sx = 1.0f, sy = 1.0f;
  if (scale640) view_2d.scale_rect_from(x1, y1, x2, y2, sx, sy, r[0], r[1], r[2], r[3], 640, 480);
  const auto thumb = static_cast<std::int32_t>(std::lround(thumb_length * (vertical_ ? sy : sx)));
  if (vertical_) return {r[1], r[3], r[0], r[2], thumb};
  return {r[0], r[2], r[1], r[3], thumb};
}

// The highest value that still fills the view. Rows 0 to 9 with 4 visible give 9 + 1 - 4 = 6.
std::int32_t HScrollBar::max_value() const {
  if (is_empty()) return minimum;
  return std::clamp(maximum + range_extra - visible_count, minimum, std::max(minimum, maximum));
}

std::int32_t HScrollBar::thumb_start() const {
  const Track t = track();
  if (is_empty()) return t.start;
  // Multiplied in 64 bits before dividing, to keep precision without overflow. With a 100-pixel
  // track from 0, rows 0 to 9 and value 3, the thumb starts at 3 * 100 / 10 = 30.
  const std::int64_t way = std::int64_t{value - minimum} * (t.end - t.start + 1 - t.thumb) / range();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(t.start + way, t.start, t.end));
}

std::int32_t HScrollBar::thumb_end() const {
  const Track t = track();
  if (is_empty()) return t.end;
  // A list's thumb length comes from visible_count: 4 rows in the same example end it at 7 * 100 /
  // 10 - 1 = 69. A slider has none, so its end is its start plus the fixed thumb length, less one.
  const std::int64_t way =
      std::int64_t{value + visible_count - minimum} * (t.end - t.start + 1 - t.thumb) / range();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(t.start + t.thumb + way - 1, t.start, t.end));
}

std::int32_t HScrollBar::value_at(std::int32_t p) const {
  const Track t = track();
  const std::int64_t T = t.end - t.start - t.thumb + 1;
  // A thumb as long as the track leaves no way to move: the minimum.
  if (T <= 0) return minimum;
  const std::int64_t N = std::int64_t{p - t.start} * range();
  // Rounds to the nearest value in integers. With T = 100 and a range of 10, pixel 34 gives (100 +
  // 680) / 100 / 2 = 3 and pixel 36 gives (100 + 720) / 100 / 2 = 4.
  const std::int64_t v = ((T + 2 * N) / T) / 2;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(minimum + v, minimum, max_value()));
}

// The lower limit is applied last and wins: rows 0 to 2 with 4 visible have an upper limit of -1,
// and the value ends at 0.
void HScrollBar::clamp() {
  if (value > maximum + range_extra - visible_count) value = maximum + range_extra - visible_count;
  if (value < minimum) value = minimum;
}

std::int32_t HScrollBar::set_value(std::int32_t v) {
  value = v;
  clamp();
  return value;
}

void HScrollBar::set_value_and_notify(std::int32_t v) {
  set_value(v);
  draw();
}

void HScrollBar::set_min(std::int32_t v) {
  minimum = v;
  clamp();
}

void HScrollBar::set_max(std::int32_t v) {
  maximum = v;
  clamp();
}

void HScrollBar::set_range(std::int32_t min_v, std::int32_t max_v, std::int32_t v) {
  set_max(max_v);
  set_min(min_v);
  set_value(v);
}

void HScrollBar::move(std::int16_t x, std::int16_t y, std::int16_t right, std::int16_t bottom) {
  // The size is taken before the corner is overwritten, because -1 for right or bottom means
  // keeping the old width or height.
  const std::int16_t w = static_cast<std::int16_t>(x2 - x1), h = static_cast<std::int16_t>(y2 - y1);
  x1 = x;
  y1 = y;
  x2 = right == -1 ? static_cast<std::int16_t>(x + w) : right;
  y2 = bottom == -1 ? static_cast<std::int16_t>(y + h) : bottom;
}

void HScrollBar::set_bounds(std::int16_t x, std::int16_t y, std::int16_t right, std::int16_t bottom) {
  const std::int16_t w = static_cast<std::int16_t>(wheel_x2 - wheel_x1),
                     h = static_cast<std::int16_t>(wheel_y2 - wheel_y1);
  wheel_x1 = x;
  wheel_y1 = y;
  wheel_x2 = right == -1 ? static_cast<std::int16_t>(x + w) : right;
  wheel_y2 = bottom == -1 ? static_cast<std::int16_t>(y + h) : bottom;
}

int HScrollBar::draw() {
  if (!created) return 0;
  if (!visible) {
    drawn = 0;
    return 0;
  }
  if (draw_callback && draw_callback(*this)) {
    drawn = 1;
    return 1;
  }
  return 0;
}

std::int32_t HScrollBar::mouse_along() const { return vertical_ ? input.mouse_y : input.mouse_x; }

int HScrollBar::process_input() {
  if (!created || !is_active() || !drawn) return 0;
  if (dragging) {
    // The frame of the release still applies the mouse position below, so the last stretch of the
    // drag counts.
    if (!input.button_states[0]) dragging = 0;
    previous_value = value;
    value = value_at(mouse_along() - drag_press_x + drag_thumb_x);
    return value != previous_value ? 1 : 2;
  }
  const Track t = track();
  const bool pressed = vertical_ ? input.pressed_in(t.cross1, t.start, t.cross2, t.end, 1) != 0
                                 : input.pressed_in(t.start, t.cross1, t.end, t.cross2, 1) != 0;
  if (pressed) {
    const std::int32_t p = vertical_ ? input.press_y(1) : input.press_x(1);
    const std::int32_t start = thumb_start(), end = thumb_end();
    // A press beside the thumb jumps so that the thumb is centred on the pointer; a press on the
    // thumb leaves the value alone.
    if (p < start || p > end) value = value_at(p - (end - start) / 2);
    dragging = 1;
    drag_press_x = static_cast<std::int16_t>(p);
    // Read again because the jump may have moved the thumb. Later drag frames add the mouse travel
    // to this start, so the thumb keeps its grip point and rounding does not build up.
    drag_thumb_x = static_cast<std::int16_t>(thumb_start());
    previous_value = value;
    return 1;
  }
  const std::int32_t delta = input.movement_wheel;
  // A turn against the sign of last_movement_wheel is dropped; the product is taken in 64 bits so
  // that it cannot overflow.
  if (!wheel_enabled || delta == 0 || std::int64_t{delta} * input.last_movement_wheel < 0) return 0;
  std::int32_t w[4] = {wheel_x1, wheel_y1, wheel_x2, wheel_y2};
  if (wheel_scale640) {
    float sx, sy;
    view_2d.scale_rect_from(wheel_x1, wheel_y1, wheel_x2, wheel_y2, sx, sy, w[0], w[1], w[2], w[3], 640, 480);
  }
  if (!input.mouse_in_rect(w[0], w[1], w[2], w[3])) return 0;
  // A turn smaller than wheel_step gives 0 steps, yet it is still reported as taken.
  const std::int32_t steps = input.wheel_step ? delta / static_cast<std::int32_t>(input.wheel_step) : 0;
  set_value(vertical_ ? value - steps : value + steps);
  return 1;
}
