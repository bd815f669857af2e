/*
 * Draws a button in the picture that fits its state and turns mouse, keyboard and controller input
 * into click results. Coordinates are stored unscaled, with both ends inclusive, and go through
 * screen_rect or screen_triangle at the moment of use, so drawing, hit tests and tooltips share
 * one conversion. The order is create, then draw, then process_input, because input is ignored
 * until a draw has set drawn. The pressed flag links the two sides: draw picks the down picture
 * from it, and process_input uses it to tell a new press from one it is still following.
 */
#include "engine/ui/button.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/text_fit_probe.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/view2d.h"

namespace {

void play_with_sound_man(const char* name) { sound_man.play(name, nullptr); }

// Copies `text` when it is given and fits; the field keeps its text otherwise.
template <std::size_t N>
void copy_if_fits(char (&field)[N], const char* text) {
  // A name that is too long is dropped whole, not shortened: a 9-byte picture_name takes 8
  // characters, and a longer name leaves the old one in place.
  if (text && std::strlen(text) <= N - 1) std::memcpy(field, text, std::strlen(text) + 1);
}

// Copies at most N - 1 characters, always terminated.
template <std::size_t N>
void copy_cut(char (&field)[N], const char* text) {
  if (!text) return;
  std::strncpy(field, text, N - 1);
  // strncpy writes no terminator when the text fills all N - 1 places, so the last byte is set by
  // hand.
  field[N - 1] = 0;
}

constexpr const char* PUSH_SOUND = "I_BUTPUS";
constexpr const char* RELEASE_SOUND = "I_BUTPOP";

// Buttons are numbered from 1, like LEFT and RIGHT, while the state array starts at 0.
bool button_down(int b) { return input.button_states[b - 1] != 0; }

}  // namespace

Button::SoundPlayer Button::sound_player = play_with_sound_man;

// The state both ways of creating a button end with.
int Button::finish_create(int click_release, int is_pressed, int scale, int is_enabled, int is_visible) {
  click_on_release = click_release ? 1 : 0;
  pressed = is_pressed ? 1 : 0;
  scale640 = scale ? 1 : 0;
  enabled = is_enabled ? 1 : 0;
  visible = is_visible ? 1 : 0;
  // ready() tests this flag, so the button takes no input until draw has shown it.
  drawn = 0;
  // A new button starts with the rectangular hot area; a triangle has to be set after creation.
  hot_area = 0;
  tooltip_kind = 1;
  created = 1;
  copy_if_fits(push_sound, PUSH_SOUND);
  copy_if_fits(release_sound, RELEASE_SOUND);
  return 1;
}

int Button::create(std::int16_t x, std::int16_t y, InterfaceLayout* lay, const char* up, const char* down,
                   const char* over, const char* disabled, int click_release, int is_pressed, int scale,
                   int is_enabled, int is_visible, int is_sized, std::int16_t w, std::int16_t h) {
  if (!lay) return 0;
  const char* names[4] = {up, down, over, disabled};
  const char* size_name = nullptr;
  // The first name given, in the order up, down, over, disabled, supplies the size of the whole
  // button.
  for (const char* n : names)
    if (n && !size_name) size_name = n;
  const LayoutPart* part = size_name ? lay->find_part(size_name) : nullptr;
  if (!is_sized) {
    // Both failing returns come before the first field is written, so a failed create leaves the
    // button as it was.
    if (!part) return 0;
    w = part->width;
    h = part->height;
  }
  layout = lay;
  x1 = hit_x1 = x;
  y1 = hit_y1 = y;
  // The right and bottom edges belong to the button: x = 10 with a width of 20 gives x2 = 29.
  x2 = hit_x2 = static_cast<std::int16_t>(x + w - 1);
  y2 = hit_y2 = static_cast<std::int16_t>(y + h - 1);
  for (int i = 0; i < 4; ++i) {
    // A null name leaves the picture name that is already stored.
    copy_if_fits(pictures[i].picture_name, names[i]);
    pictures[i].filter_mode = 0;
  }
  sized = is_sized ? 1 : 0;
  // The down picture's name doubles as the help topic, and finish_create selects the topic kind,
  // so a new button has a tooltip without a call to set_tooltip.
  copy_if_fits(tooltip_topic, down);
  return finish_create(click_release, is_pressed, scale, is_enabled, is_visible);
}

int Button::create_custom(std::int16_t bx1, std::int16_t by1, std::int16_t bx2, std::int16_t by2,
                          DrawCallback callback, int click_release, int is_pressed, int scale, int is_enabled,
                          int is_visible) {
  // Takes the corners themselves, not a size, and leaves layout and pictures alone, since draw
  // hands the work to the callback.
  x1 = hit_x1 = bx1;
  y1 = hit_y1 = by1;
  x2 = hit_x2 = bx2;
  y2 = hit_y2 = by2;
  draw_callback = callback;
  return finish_create(click_release, is_pressed, scale, is_enabled, is_visible);
}

int Button::release() {
  // The pointers are dropped and nothing is deleted, because the button does not own what they
  // point to. With created at 0 the guarded setters, draw and the input methods do nothing until
  // the next create.
  layout = nullptr;
  caption_font = nullptr;
  draw_callback = nullptr;
  user_data = nullptr;
  created = 0;
  return 1;
}

void Button::set_push_sound(const char* name) {
  // A sound set before creation would be overwritten by the default from finish_create, so the
  // call is ignored.
  if (created) copy_if_fits(push_sound, name);
}

void Button::set_release_sound(const char* name) {
  if (created) copy_if_fits(release_sound, name);
}

void Button::set_tooltip(const char* topic) {
  if (!created) return;
  copy_if_fits(tooltip_topic, topic);
  // Topic and free text are stored side by side, and the later of the two setter calls decides
  // which one is shown.
  tooltip_kind = 1;
}

void Button::set_disabled_tooltip(const char* topic) {
  if (!created) return;
  copy_if_fits(disabled_tooltip_topic, topic);
  disabled_tooltip_kind = 1;
}

void Button::set_tooltip_text(const char* title, const char* text) {
  if (!created) return;
  // Free text is cut to fit, unlike names and topics: 80 characters for the title and 200 for the
  // text.
  copy_cut(tooltip_title, title);
  copy_cut(tooltip_text, text);
  tooltip_kind = 2;
}

void Button::set_disabled_tooltip_text(const char* title, const char* text) {
  if (!created) return;
  copy_cut(disabled_tooltip_title, title);
  copy_cut(disabled_tooltip_text, text);
  disabled_tooltip_kind = 2;
}

void Button::set_caption(const char* text, const Font2D* font, Color colour, std::int16_t colour_mode,
                         std::int16_t alpha_mode, std::int16_t filter_mode, std::int16_t press_dx,
                         std::int16_t press_dy) {
  if (!created) return;
  // A null or overlong text keeps the old caption, but the font, colour and modes below still
  // change.
  copy_if_fits(caption, text);
  // Only the pointer is kept, so the font must outlive its use by draw.
  caption_font = font;
  caption_colour = colour;
  caption_colour_mode = colour_mode;
  caption_alpha_mode = alpha_mode;
  caption_filter_mode = filter_mode;
  caption_press_dx = press_dx;
  caption_press_dy = press_dy;
}

void Button::set_state_picture(int index, const char* name, Color colour, std::int16_t colour_mode,
                               std::int16_t alpha_mode, std::int16_t filter_mode) {
  if (!created || index < 0 || index > 3) return;
  ButtonPicture& p = pictures[index];
  copy_if_fits(p.picture_name, name);
  p.colour = colour;
  p.colour_mode = colour_mode;
  p.alpha_mode = alpha_mode;
  p.filter_mode = filter_mode;
}

void Button::set_hit_rect(std::int16_t hx1, std::int16_t hy1, std::int16_t hx2, std::int16_t hy2,
                          bool relative) {
  if (!created) return;
  // Relative corners are offsets from the top-left corner of the picture, the right and bottom
  // ones too: with the button at 100, 50 the values 5, 5, 20, 10 give 105, 55 to 120, 60.
  const std::int16_t dx = relative ? x1 : 0, dy = relative ? y1 : 0;
  hit_x1 = static_cast<std::int16_t>(hx1 + dx);
  hit_y1 = static_cast<std::int16_t>(hy1 + dy);
  hit_x2 = static_cast<std::int16_t>(hx2 + dx);
  hit_y2 = static_cast<std::int16_t>(hy2 + dy);
  // Switches a button with a triangle back to the rectangle.
  hot_area = 0;
}

void Button::set_triangle_area(std::int16_t ax, std::int16_t ay, std::int16_t bx, std::int16_t by,
                               std::int16_t cx, std::int16_t cy, bool relative) {
  if (!created) return;
  const std::int16_t dx = relative ? x1 : 0, dy = relative ? y1 : 0;
  tri_x1 = static_cast<std::int16_t>(ax + dx);
  tri_y1 = static_cast<std::int16_t>(ay + dy);
  tri_x2 = static_cast<std::int16_t>(bx + dx);
  tri_y2 = static_cast<std::int16_t>(by + dy);
  tri_x3 = static_cast<std::int16_t>(cx + dx);
  tri_y3 = static_cast<std::int16_t>(cy + dy);
  // From here on the hit rectangle is ignored by the area tests, and hover uses the triangle as
  // well.
  hot_area = 1;
}

// An absolute move takes new corners, a relative one takes distances. In both forms -1 for right
// or bottom means that the picture keeps its size, so it cannot be used as a real coordinate or
// distance there.
void Button::move(std::int16_t x, std::int16_t y, std::int16_t right, std::int16_t bottom, bool relative) {
  if (!created) return;
  const std::int16_t old_w = static_cast<std::int16_t>(x2 - x1 + 1),
                     old_h = static_cast<std::int16_t>(y2 - y1 + 1);
  // Saved because the triangle shift at the end needs the corner from before the move.
  const std::int16_t old_x1 = x1, old_y1 = y1;
  if (!relative) {
    // An absolute move also sets the hit rectangle to the picture rectangle, so one made by
    // set_hit_rect has to be set again afterwards.
    x1 = hit_x1 = x;
    y1 = hit_y1 = y;
    x2 = hit_x2 = right != -1 ? right : static_cast<std::int16_t>(x + old_w - 1);
    y2 = hit_y2 = bottom != -1 ? bottom : static_cast<std::int16_t>(y + old_h - 1);
  } else {
    x1 = static_cast<std::int16_t>(x1 + x);
    y1 = static_cast<std::int16_t>(y1 + y);
    hit_x1 = static_cast<std::int16_t>(hit_x1 + x);
    hit_y1 = static_cast<std::int16_t>(hit_y1 + y);
    if (right == -1) {
      // With x1 = 10, x2 = 29 and a move by 5, the picture becomes 15 to 34 and is still 20 wide.
      x2 = static_cast<std::int16_t>(x2 + x);
      hit_x2 = static_cast<std::int16_t>(hit_x1 + old_w - 1);
    } else {
      x2 = static_cast<std::int16_t>(x2 + right);
      hit_x2 = static_cast<std::int16_t>(hit_x2 + right);
    }
    if (bottom == -1) {
      y2 = static_cast<std::int16_t>(y2 + y);
      hit_y2 = static_cast<std::int16_t>(hit_y1 + old_h - 1);
    } else {
      y2 = static_cast<std::int16_t>(y2 + bottom);
      hit_y2 = static_cast<std::int16_t>(hit_y2 + bottom);
    }
  }
  if (hot_area == 1) {
    // The triangle follows the rectangle's top-left corner, absolute moves included.
    const auto dx = static_cast<std::int16_t>(x1 - old_x1), dy = static_cast<std::int16_t>(y1 - old_y1);
    tri_x1 = static_cast<std::int16_t>(tri_x1 + dx);
    tri_x2 = static_cast<std::int16_t>(tri_x2 + dx);
    tri_x3 = static_cast<std::int16_t>(tri_x3 + dx);
    tri_y1 = static_cast<std::int16_t>(tri_y1 + dy);
    tri_y2 = static_cast<std::int16_t>(tri_y2 + dy);
    tri_y3 = static_cast<std::int16_t>(tri_y3 + dy);
  }
}

void Button::screen_rect(std::int16_t ax1, std::int16_t ay1, std::int16_t ax2, std::int16_t ay2,
                         std::int32_t (&r)[4], float& sx, float& sy) const {
  sx = sy = 1.0f;
  // The unscaled values stand when scale640 is off. Otherwise they are replaced by coordinates
  // converted from a 640 by 480 screen, and sx and sy receive the factors.
  r[0] = ax1, r[1] = ay1, r[2] = ax2, r[3] = ay2;
  if (scale640) view_2d.scale_rect_from(ax1, ay1, ax2, ay2, sx, sy, r[0], r[1], r[2], r[3], 640, 480);
}

void Button::screen_triangle(std::int32_t (&t)[6]) const {
  t[0] = tri_x1, t[1] = tri_y1, t[2] = tri_x2, t[3] = tri_y2, t[4] = tri_x3, t[5] = tri_y3;
  if (!scale640) return;
  float sx = 1, sy = 1;
  view_2d.scale_triangle(tri_x1, tri_y1, tri_x2, tri_y2, tri_x3, tri_y3, sx, sy, t[0], t[1], t[2], t[3], t[4],
                         t[5]);
}

// The caller passes one Input test for each shape, and the button's hot area decides which of them
// runs. Press, release and double click therefore cannot disagree about where the button is.
int Button::area_event(RectQuestion in_rect, TriangleQuestion in_triangle, int button) const {
  if (hot_area == 1) {
    std::int32_t t[6];
    screen_triangle(t);
    const Point corners[3] = {{t[0], t[1]}, {t[2], t[3]}, {t[4], t[5]}};
    return (input.*in_triangle)(corners, button);
  }
  std::int32_t r[4];
  float sx, sy;
  screen_rect(hit_x1, hit_y1, hit_x2, hit_y2, r, sx, sy);
  return (input.*in_rect)(r[0], r[1], r[2], r[3], button);
}

int Button::pressed_in_area(int button) const {
  return area_event(&Input::press_count_in, &Input::press_count_in_triangle, button);
}

int Button::released_in_area(int button) const {
  return area_event(&Input::released_in, &Input::released_in_triangle, button);
}

int Button::double_clicked_in_area(int button) const {
  return area_event(&Input::double_clicked_in, &Input::double_clicked_in_triangle, button);
}

bool Button::mouse_in_area() const {
  // Asks for the pointer position and not for an event, which is why it does not go through
  // area_event.
  if (hot_area == 1) {
    std::int32_t t[6];
    screen_triangle(t);
    return point_in_triangle(t[0], t[1], t[2], t[3], t[4], t[5], input.mouse_x, input.mouse_y);
  }
  std::int32_t r[4];
  float sx, sy;
  screen_rect(hit_x1, hit_y1, hit_x2, hit_y2, r, sx, sy);
  return input.mouse_in_rect(r[0], r[1], r[2], r[3]);
}

bool Button::mouse_over_picture() const {
  // The over picture follows the visible rectangle even where the hit rectangle differs; a
  // triangle serves for both.
  if (hot_area == 1) return mouse_in_area();
  std::int32_t r[4];
  float sx, sy;
  screen_rect(x1, y1, x2, y2, r, sx, sy);
  return input.mouse_in_rect(r[0], r[1], r[2], r[3]);
}

void Button::play(const char* sound) const {
  // An empty name or a null player means silence.
  if (sound[0] && sound_player) sound_player(sound);
}

std::uint32_t Button::arming_trigger(std::int32_t hot_key1, std::int32_t hot_key2,
                                     std::int32_t controller_button, int allow_right) const {
  // The order sets the priority when several sources fire together: left, right, controller, then
  // hot key.
  if (pressed_in_area(1)) return LEFT;
  if (allow_right && pressed_in_area(2)) return RIGHT;
  if (controller_button >= 0 && input.controller_states[0].virtual_button(controller_button))
    return CONTROLLER;
  const std::int32_t c = input.current.kind == EVENT_KEY_PRESS ? input.current.character : 0;
  if (c != 0) {
    // Letters are compared in upper case, so a typed a (97) matches hot key 65 and callers must
    // pass letter keys in upper case. The range test keeps toupper within the values it accepts.
    const std::int32_t upper = (c > 0 && c < 256) ? std::toupper(c) : c;
    if ((hot_key1 && upper == hot_key1) || (hot_key2 && upper == hot_key2))
      return static_cast<std::uint32_t>(c);
  }
  return 0;
}

int Button::process_input(std::int32_t hot_key1, std::int32_t hot_key2, std::int32_t controller_button,
                          int allow_right, int latch, std::int32_t repeat_code) {
  if (!ready()) return 0;
  if (click_on_release) {
    // With click_on_release the first call arms the button and returns 0. Later calls follow the
    // held trigger in armed_step, and the click is reported when it ends.
    if (pressed) return armed_step(controller_button, repeat_code);
    const std::uint32_t t = arming_trigger(hot_key1, hot_key2, controller_button, allow_right);
    if (t == 0) return 0;
    trigger = t;
    pressed = 1;
    play(push_sound);
    // The repeat delay in armed_step is counted from this moment.
    press_time = Util::time_ms();
    return 0;
  }
  const std::uint32_t t = arming_trigger(hot_key1, hot_key2, controller_button, allow_right);
  if (t == 0) return 0;
  trigger = t;
  // Result codes are 1 left, 2 right, 3 hot key and 4 controller; armed_step uses the same ones.
  const int result = t == LEFT ? 1 : t == RIGHT ? 2 : t == CONTROLLER ? 4 : 3;
  // Without latch each press flips the button between down and up. With latch it stays down until
  // the owner clears it.
  pressed = latch ? 1 : static_cast<std::uint8_t>(!pressed);
  play(pressed ? push_sound : release_sound);
  return result;
}

int Button::armed_step(std::int32_t controller_button, std::int32_t repeat_code) {
  int result = 0;
  bool repeat = false;
  if (trigger == LEFT || trigger == RIGHT) {
    // LEFT and RIGHT have the values of the mouse button numbers, so the trigger can be used as
    // one.
    const int b = static_cast<int>(trigger);
    // A release on the hot area is a click. A release elsewhere, or a button found up without a
    // release event, gives a negative result, which ends the press below without reporting a
    // click.
    if (released_in_area(b))
      result = b;
    else if (input.released(b) || !button_down(b))
      result = -b;
    else if (mouse_in_area() && repeat_code) {
      // Held on the hot area with a repeat code, the button reports the negated product: a code of
      // 10 returns -10 for left and -20 for right.
      result = b * repeat_code;
      repeat = true;
    }
  } else if (trigger == CONTROLLER) {
    const ControllerState& pad = input.controller_states[0];
    // The controller has no position, so letting go of its button always counts as a click.
    if (controller_button < 0 || !pad.virtual_button(controller_button)) result = 4;
  } else if (static_cast<std::uint32_t>(input.last_key_character) != trigger) {
    result = 3;
  }
  if (repeat) {
    const std::uint32_t now = Util::time_ms();
    // The unsigned difference stays right when the millisecond counter wraps round.
    if (now - press_time < REPEAT_DELAY_MS) return 0;
    // Setting the time back by 400 ms leaves 100 ms to wait: the first repeat comes after 500 ms,
    // the next ones at 100 ms intervals.
    press_time = now - (REPEAT_DELAY_MS - REPEAT_INTERVAL_MS);
    return -result;
  }
  if (result == 0) return 0;
  // Cancelled presses come through here too, so they also raise the button and play the release
  // sound.
  pressed = 0;
  play(release_sound);
  return result > 0 ? result : 0;
}

// Reports a double click at once, 1 for left and 2 for right. It leaves pressed set, so the button
// shows its down picture until something clears it.
int Button::process_click(int allow_right) {
  if (!ready()) return 0;
  int result = 0;
  if (double_clicked_in_area(1))
    result = 1;
  else if (allow_right && double_clicked_in_area(2))
    result = 2;
  if (result == 0) return 0;
  trigger = static_cast<std::uint32_t>(result);
  pressed = 1;
  play(push_sound);
  return result;
}

void Button::register_tooltip() const {
  // A disabled button has its own tooltip, and its kind starts at 0, so it shows none until one is
  // set.
  const std::uint8_t kind = enabled ? tooltip_kind : disabled_tooltip_kind;
  const char* topic = enabled ? tooltip_topic : disabled_tooltip_topic;
  const char* title = enabled ? tooltip_title : disabled_tooltip_title;
  const char* text = enabled ? tooltip_text : disabled_tooltip_text;
  if (kind != 1 && kind != 2) return;
  if (hot_area == 1) {
    std::int32_t t[6];
    screen_triangle(t);
    // The third corner goes last, after the texts; the rectangle calls below leave it out.
    if (kind == 1)
      help_text.hover_topic(t[0], t[1], t[2], t[3], topic, t[4], t[5]);
    else
      help_text.hover_text(t[0], t[1], t[2], t[3], title, text, t[4], t[5]);
    return;
  }
  std::int32_t r[4];
  float sx, sy;
  screen_rect(x1, y1, x2, y2, r, sx, sy);
  if (kind == 1)
    help_text.hover_topic(r[0], r[1], r[2], r[3], topic);
  else
    help_text.hover_text(r[0], r[1], r[2], r[3], title, text);
}

int Button::draw() {
  if (!created) return 0;
  if (!visible) {
    drawn = 0;
    return 0;
  }
  // Tooltip and probe come before the callback, so custom-drawn buttons get them as well.
  register_tooltip();
  if (text_fit_probe) {
    std::int32_t r[4];
    float sx, sy;
    screen_rect(x1, y1, x2, y2, r, sx, sy);
    text_fit_probe->button_drawn(r[0], r[1], r[2], r[3], pictures[UP].picture_name);
  }
  if (draw_callback) {
    // A callback that returns 0 leaves drawn as it was, so a button that has not been drawn yet
    // still takes no input.
    if (!draw_callback(*this)) return 0;
    drawn = 1;
    return 1;
  }
  // Disabled wins over pressed, and pressed over hover.
  const int state = !enabled ? DISABLED : pressed ? DOWN : mouse_over_picture() ? OVER : UP;
  const ButtonPicture& p = pictures[state];
  std::int32_t r[4];
  float sx, sy;
  screen_rect(x1, y1, x2, y2, r, sx, sy);
  int shown = 0;
  // A state without a picture name draws no picture; the up picture does not step in.
  if (p.picture_name[0] && layout) {
    if (sized)
      shown = view_2d.draw_frame(r[0], r[1], r[2], r[3], p.picture_name, *layout, p.colour, p.colour_mode,
                                 p.alpha_mode, p.filter_mode) > 0;
    else
      shown = view_2d.draw_part(r[0], r[1], p.picture_name, *layout, p.colour, p.colour_mode, p.alpha_mode,
                                p.filter_mode, -1, -1, -1, -1, 0, r[2], r[3]) > 0;
    // Set for a shown picture only: a caption alone does not make the button ready for input.
    if (shown) drawn = 1;
  }
  if (caption[0] && caption_font) {
    std::int32_t dx = 0, dy = 0;
    // The caption moves with the pressed picture, by distances scaled like the button: a shift of
    // 1 at a factor of 2 is 2 pixels.
    if (pressed) {
      dx = static_cast<std::int32_t>(std::lround(caption_press_dx * sx));
      dy = static_cast<std::int32_t>(std::lround(caption_press_dy * sy));
    }
    caption_font->draw_text_box(r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy, caption, caption_colour, 2, 0,
                                caption_colour_mode, caption_alpha_mode, caption_filter_mode, sx, sy, 2);
  }
  return shown ? 1 : 0;
}
