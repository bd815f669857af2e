#pragma once
// Scroll bars of lists and sliders of option screens. A bar maps an integer
// range onto a track; the player drags the thumb, presses the track to jump
// or turns the wheel over an area. The owner's draw callback paints the bar.
// VScrollBar is the twin along y, with the wheel turning the other way.
#include <cstdint>

#include "engine/ui/widget.h"

class InterfaceLayout;

class HScrollBar : public Widget {
 public:
  using DrawCallback = bool (*)(HScrollBar&);

  HScrollBar() = default;
  ~HScrollBar() = default;

  int create_list(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                  std::int32_t visible_rows, DrawCallback callback, int scale640, int enabled, int visible);
  int create_slider(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t thumb,
                    DrawCallback callback, int scale640, int enabled, int visible);
  // Safe on a bar already released.
  int release();
  int draw();
  // 0 not touched, 1 value changed (or a press or wheel turn taken), 2 dragged without a change.
  int process_input();
  std::int32_t set_value(std::int32_t v);
  void set_value_and_notify(std::int32_t v);
  void set_min(std::int32_t v);
  void set_max(std::int32_t v);
  void set_range(std::int32_t min_v, std::int32_t max_v, std::int32_t v);
  void move(std::int16_t x, std::int16_t y, std::int16_t right, std::int16_t bottom);
  void set_bounds(std::int16_t x, std::int16_t y, std::int16_t right, std::int16_t bottom);

  bool is_empty() const { return range() <= 0; }
  std::int32_t max_value() const;
  // Screen position of the thumb's first and last pixel along the track.
  std::int32_t thumb_start() const;
  std::int32_t thumb_end() const;
  std::int32_t value_at(std::int32_t p) const;

  std::uint8_t created = 0;
  std::int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  std::int16_t thumb_length = 0;
  std::uint8_t drawn = 0;
  std::uint8_t wheel_enabled = 0;
  std::uint8_t wheel_scale640 = 1;
  std::int16_t wheel_x1 = 1, wheel_y1 = 1, wheel_x2 = 0, wheel_y2 = 0;
  std::int8_t range_extra = -1;
  std::int32_t minimum = 0, maximum = 0;
  std::int32_t visible_count = 0;
  std::int32_t value = 0;
  std::uint8_t dragging = 0;
  std::int16_t drag_press_x = 0;
  std::int16_t drag_thumb_x = 0;
  std::int32_t previous_value = 0;
  DrawCallback draw_callback = nullptr;
  // The pictures the draw callback takes; set by the screen that creates the
  // bar, none for the callback's own default.
  const InterfaceLayout* layout = nullptr;

 protected:
  explicit HScrollBar(bool vertical) : vertical_(vertical) {}

 private:
  std::int32_t range() const { return maximum + range_extra - minimum; }
  // The track (X1, X2 or Y1, Y2), the cross extent and the thumb length L on the screen.
  struct Track {
    std::int32_t start, end, cross1, cross2, thumb;
  };
  Track track() const;
  void create(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2, DrawCallback callback,
              int scale, int is_enabled, int is_visible);
  void clamp();
  std::int32_t mouse_along() const;

  bool vertical_ = false;
};

class VScrollBar : public HScrollBar {
 public:
  VScrollBar() : HScrollBar(true) {}
  void enable_wheel(int on) { wheel_enabled = on ? 1 : 0; }
  void hide() {
    visible = 0;
    drawn = 0;
  }
  void show() {
    visible = 1;
    drawn = 0;
  }
};
