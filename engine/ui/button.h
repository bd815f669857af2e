#pragma once
// The push button of every screen: drawn from up to four state pictures of
// an interface layout (up, down, mouse over, disabled), with a rectangular or
// triangular hot area, hot keys, a controller button, push and release
// sounds, a tooltip, an optional caption and an optional custom draw routine.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/ui/widget.h"

class Font2D;
class Input;
struct Point;
class InterfaceLayout;

struct ButtonPicture {
  char picture_name[9] = {};
  Color colour{};
  std::int16_t colour_mode = 0, alpha_mode = 0, filter_mode = 0;
};

class Button : public Widget {
 public:
  using DrawCallback = int (*)(Button&);
  // Picture indices.
  static constexpr int UP = 0, DOWN = 1, OVER = 2, DISABLED = 3;
  // Triggers other than a hot key's character.
  static constexpr std::uint32_t LEFT = 1, RIGHT = 2, CONTROLLER = 5;
  static constexpr std::uint32_t REPEAT_DELAY_MS = 500, REPEAT_INTERVAL_MS = 100;

  int create(std::int16_t x, std::int16_t y, InterfaceLayout* layout, const char* up, const char* down,
             const char* over, const char* disabled, int click_on_release, int pressed, int scale640,
             int enabled, int visible, int sized = 0, std::int16_t width = 0, std::int16_t height = 0);
  int create_custom(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, DrawCallback callback,
                    int click_on_release, int pressed, int scale640, int enabled, int visible);
  // Safe on a button already released or never created.
  int release();

  void set_push_sound(const char* name);
  void set_release_sound(const char* name);
  void set_tooltip(const char* topic);
  void set_disabled_tooltip(const char* topic);
  void set_tooltip_text(const char* title, const char* text);
  void set_disabled_tooltip_text(const char* title, const char* text);
  void set_caption(const char* text, const Font2D* font, Color colour, std::int16_t colour_mode,
                   std::int16_t alpha_mode, std::int16_t filter_mode, std::int16_t press_dx,
                   std::int16_t press_dy);
  void set_state_picture(int index, const char* name, Color colour, std::int16_t colour_mode,
                         std::int16_t alpha_mode, std::int16_t filter_mode);
  void set_draw_callback(DrawCallback callback) { draw_callback = callback; }
  void set_hit_rect(std::int16_t hx1, std::int16_t hy1, std::int16_t hx2, std::int16_t hy2, bool relative);
  void set_triangle_area(std::int16_t ax, std::int16_t ay, std::int16_t bx, std::int16_t by, std::int16_t cx,
                         std::int16_t cy, bool relative);
  void move(std::int16_t x, std::int16_t y, std::int16_t right, std::int16_t bottom, bool relative);
  void set_pressed(int on = 1) { pressed = on ? 1 : 0; }
  void clear_pressed() { pressed = 0; }
  void set_id(std::int32_t n) { id = n; }
  void set_user_data(void* data) { user_data = data; }
  void show() {
    visible = 1;
    drawn = 0;
  }
  void hide() {
    visible = 0;
    drawn = 0;
  }

  int draw();
  int process_input(std::int32_t hot_key1 = 0, std::int32_t hot_key2 = 0, std::int32_t controller_button = -1,
                    int allow_right = 0, int latch = 0, std::int32_t repeat_code = 0);
  int process_click(int allow_right = 0);

  std::uint32_t trigger = 0;
  std::uint8_t created = 0;
  std::int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  std::int16_t tri_x1 = 0, tri_y1 = 0, tri_x2 = 0, tri_y2 = 0, tri_x3 = 0, tri_y3 = 0;
  std::int16_t hit_x1 = 0, hit_y1 = 0, hit_x2 = 0, hit_y2 = 0;
  std::uint8_t click_on_release = 0;
  std::uint8_t pressed = 0;
  std::uint8_t drawn = 0;
  std::uint8_t hot_area = 0;  // 0 rectangle, 1 triangle
  std::uint8_t sized = 0;
  std::uint8_t tooltip_kind = 0;  // 0 none, 1 help topic, 2 title and text
  std::uint8_t disabled_tooltip_kind = 0;
  std::uint32_t press_time = 0;
  InterfaceLayout* layout = nullptr;
  ButtonPicture pictures[4];
  char push_sound[33] = {};
  char release_sound[33] = {};
  char tooltip_topic[9] = {};
  char tooltip_title[81] = {};
  char tooltip_text[201] = {};
  char disabled_tooltip_topic[9] = {};
  char disabled_tooltip_title[81] = {};
  char disabled_tooltip_text[201] = {};
  char caption[257] = {};
  const Font2D* caption_font = nullptr;
  Color caption_colour{};
  std::int16_t caption_colour_mode = 0, caption_alpha_mode = 0, caption_filter_mode = 0;
  std::int16_t caption_press_dx = 0, caption_press_dy = 0;
  DrawCallback draw_callback = nullptr;
  std::int32_t id = 0;
  void* user_data = nullptr;

  // Plays a button sound; sound_man's player, replaced by tests that listen.
  using SoundPlayer = void (*)(const char* name);
  static SoundPlayer sound_player;

 private:
  int finish_create(int click_release, int is_pressed, int scale, int is_enabled, int is_visible);
  bool ready() const { return created && visible && enabled && drawn; }
  // The picture rectangle or hot area on the screen; scale factors through sx, sy.
  void screen_rect(std::int16_t ax1, std::int16_t ay1, std::int16_t ax2, std::int16_t ay2,
                   std::int32_t (&r)[4], float& sx, float& sy) const;
  void screen_triangle(std::int32_t (&t)[6]) const;
  // What an unarmed button's event would arm it with (0 none).
  std::uint32_t arming_trigger(std::int32_t hot_key1, std::int32_t hot_key2, std::int32_t controller_button,
                               int allow_right) const;
  // Press, release and double-click tests of the current event on the hot area.
  using RectQuestion = int (Input::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, int) const;
  using TriangleQuestion = int (Input::*)(const Point (&)[3], int) const;
  int area_event(RectQuestion in_rect, TriangleQuestion in_triangle, int button) const;
  int pressed_in_area(int button) const;
  int released_in_area(int button) const;
  int double_clicked_in_area(int button) const;
  bool mouse_in_area() const;
  bool mouse_over_picture() const;
  int armed_step(std::int32_t controller_button, std::int32_t repeat_code);
  void register_tooltip() const;
  void play(const char* sound) const;
};
