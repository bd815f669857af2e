/*
 * Shows the single shared message box, with up to three buttons, and hands the user's answer to a
 * callback. open() sets text, buttons and size for the standard drawing, while open_custom()
 * leaves the drawing to a callback. The visible buttons record which set is in use, so they must
 * be arranged before the box is sized or moved. Each input frame passes an answer to the callback,
 * and a button's answer then closes the box unless the callback opened it again.
 */
#include "engine/ui/popup_box.h"

#include <algorithm>

#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"

PopupBox popup_box;

namespace {

constexpr Color WHITE = OPAQUE_WHITE_COLOUR;
// The size sets 1 and 2 give ok_button back after set 3 has stretched it over a caption.
constexpr std::int16_t MARK_W = 16, MARK_H = 15;

std::int16_t i16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Shows a button at (x, y), keeping its size or taking w x h when given.
void place(Button& b, std::int32_t x, std::int32_t y, std::int32_t w = -1, std::int32_t h = -1) {
  b.move(i16(x), i16(y), w < 0 ? -1 : i16(x + w - 1), h < 0 ? -1 : i16(y + h - 1), false);
}

void reveal(Button& b) {
  if (!b.visible) b.show();
}

}  // namespace

int PopupBox::init() {
  const std::int16_t h = alt_button.visible ? HEIGHT + ALT_HEIGHT : HEIGHT;
  const std::int32_t sw = view_2d.screen_width(), sh = view_2d.screen_height();
  // The base goes first because the buttons below are placed from x2 and y2. The box starts
  // closed, draggable, returning home on show, and with slide mode 0, so it appears and vanishes
  // at once.
  if (!Panel::init(i16((sw - WIDTH) / 2), i16((sh - h) / 2), WIDTH, h, 0, 1, 0, 1, 1, 0)) return 0;
  layout = &layout_popupbox;
  ok_button.create(i16(x2 - 97), i16(y2 - 33), layout, "TickU", "TickD", "TickO", "TickDi", 1, 0, 0, 1, 1);
  ok_button.set_id(1);
  alt_button.create(i16(x2 - 75), i16(y2 - 33), layout, "WrongU", "WrongD", "WrongO", "WrongDi", 1, 0, 0, 1,
                    1);
  alt_button.set_tooltip("PopUpNo");
  alt_button.set_id(2);
  cancel_button.create(i16(x2 - 53), i16(y2 - 33), layout, "WrongU", "WrongD", "WrongO", "WrongDi", 1, 0, 0,
                       1, 1);
  answer_callback = nullptr;
  font = nullptr;
  message.clear();
  return 1;
}

int PopupBox::deinit_derived() {
  ok_button.release();
  alt_button.release();
  cancel_button.release();
  answer_callback = nullptr;
  font = nullptr;
  message.clear();
  return 1;
}

// Centres the box and makes that place its home, so a later show() returns here. At 300 wide on an
// 800 screen, x1 is 250 and x2 is 549. The corners must be set before on_moved(), which places the
// buttons from them.
void PopupBox::size_box(std::int32_t w, std::int32_t h) {
  width = i16(w);
  height = i16(h);
  x1 = home_x = rest_x = i16((view_2d.screen_width() - w) / 2);
  y1 = home_y = rest_y = i16((view_2d.screen_height() - h) / 2);
  x2 = i16(x1 + w - 1);
  y2 = i16(y1 + h - 1);
  on_moved();
}

// The font is stored before set_message(), which measures with it, and the buttons are arranged
// before alt_rows() is read for the final size. That size comes from the extra sizes, not from the
// height set_message() found: an extra_width of 400 gives 460, one of 200 gives the minimum 300,
// and both stay below the screen size.
void PopupBox::open(const Font2D* message_font, const char* text, AnswerCallback answer, int button_set,
                    std::int16_t extra_width, std::int16_t extra_height, Color colour) {
  show();
  ++openings;
  font = message_font;
  set_message(text);
  answer_callback = answer;
  draw_callback = nullptr;
  arrange_buttons(button_set);
  const std::int32_t v = alt_rows();
  const std::int32_t w = std::clamp(std::max(extra_width + 60, 300), 0, view_2d.screen_width() - 1);
  const std::int32_t h =
      std::clamp(std::max(extra_height + 70 + 20 * v, 150 + 20 * v), 0, view_2d.screen_height() - 1);
  size_box(w, h);
  text_colour = colour;
}

// Keeps the present size, font, message and answer callback; only the drawing and the buttons
// change.
void PopupBox::open_custom(DrawCallback draw, int button_set) {
  show();
  ++openings;
  draw_callback = draw;
  arrange_buttons(button_set);
  on_moved();
}

void PopupBox::set_message(const char* text) {
  message = text ? text : "";
  const std::int32_t v = alt_rows();
  std::int32_t text_h = 0;
  if (font) {
    // The width result is dropped on purpose: text_height() is given no text, so it depends on
    // this measuring call coming first.
    font->text_width(message.c_str(), -1, width - 40);
    text_h = font->text_height(2, 1.0f);
  }
  // The 70 is the 30 pixels above and 40 below the text in draw_derived(). A text 100 high without
  // extra rows gives 170; a short one gets the minimum 150.
  height = i16(std::max(text_h + 70 + 20 * v, 150 + 20 * v));
  y1 = home_y = rest_y = i16((view_2d.screen_height() - height) / 2);
  y2 = i16(y1 + height - 1);
  place(ok_button, x2 - 97, y2 - 33);
  place(cancel_button, x2 - 53, y2 - 33);
}

// Wipes the callbacks, user values and message, so an answer routine must read what it needs
// before this runs.
void PopupBox::close() {
  hide();
  draw_callback = nullptr;
  answer_callback = nullptr;
  user_value1 = user_value2 = 0;
  font = nullptr;
  message.clear();
  message.shrink_to_fit();
  size_box(WIDTH, HEIGHT + ALT_HEIGHT * alt_rows());
}

// The 52 is the 22 pixels from a button's left edge to its caption plus the 30 kept free at the
// right. With x2 = 500 and a caption 100 wide, the button starts at 348 and the text runs from 370
// to 470.
std::int16_t PopupBox::caption_left() const {
  return i16(x2 - 52 - font_verdana_10.text_width(t_basic.popupbox_1(), -1, 0, 0, 1.0f));
}

void PopupBox::arrange_buttons(int button_set) {
  switch (button_set) {
    case 0:
      ok_button.hide();
      cancel_button.hide();
      break;
    case 1:
      reveal(ok_button);
      place(ok_button, x2 - 53, y2 - 33, MARK_W, MARK_H);
      cancel_button.hide();
      alt_button.hide();
      break;
    case 2:
      reveal(ok_button);
      place(ok_button, x2 - 75, y2 - 33, MARK_W, MARK_H);
      reveal(cancel_button);
      place(cancel_button, x2 - 53, y2 - 33);
      alt_button.hide();
      break;
    case 3: {
      reveal(ok_button);
      reveal(alt_button);
      reveal(cancel_button);
      const std::int16_t g = caption_left();
      // Both rows are 15 pixels high and start 20 apart, matching the 20 pixels added to the box
      // per extra row.
      ok_button.move(g, i16(y2 - 53), i16(x2 - 30), i16(y2 - 39), false);
      alt_button.move(g, i16(y2 - 33), i16(x2 - 30), i16(y2 - 19), false);
      place(cancel_button, x2 - 23, y1 + 3);
      ok_button.set_draw_callback(popup_button_draw);
      alt_button.set_draw_callback(popup_button_draw);
      // Leaves early so that the draw callbacks just set are not cleared below.
      return;
    }
    default:
      return;
  }
  if (button_set != 0) {
    ok_button.set_draw_callback(nullptr);
    alt_button.set_draw_callback(nullptr);
  }
}

// Works out the button set from what is visible: alt and cancel together mean set 3, cancel alone
// set 2, anything else the place of a single OK. Sizes are kept.
void PopupBox::on_moved() {
  if (alt_button.visible && cancel_button.visible) {
    const std::int16_t g = caption_left();
    place(ok_button, g, y2 - 53);
    place(alt_button, g, y2 - 33);
    place(cancel_button, x2 - 23, y1 + 3);
  } else if (cancel_button.visible) {
    place(ok_button, x2 - 75, y2 - 33);
    place(cancel_button, x2 - 53, y2 - 33);
  } else {
    place(ok_button, x2 - 53, y2 - 33);
  }
}

bool PopupBox::is_on_drag_area() {
  for (const Button* b : {&ok_button, &alt_button, &cancel_button})
    if (input.mouse_in_rect(b->x1, b->y1, b->x2, b->y2)) return false;
  return true;
}

// Returns at the first match, so a button's own answer wins over its bare key, and later buttons
// are not processed in that frame.
std::uint8_t PopupBox::button_answer() {
  if (ok_button.process_input(KEY_ENTER, 0, -1) != 0) return OK;
  if (input.key_pressed(KEY_ENTER)) return ENTER;
  if (cancel_button.process_input(KEY_ESCAPE, 0, -1) != 0) return CANCEL;
  if (input.key_pressed(KEY_ESCAPE)) return ESCAPE;
  if (alt_button.process_input() != 0) return ALT;
  return NONE;
}

int PopupBox::process_input_derived(bool handled) {
  if (handled) return 0;
  const std::uint8_t answer = button_answer();
  // Taken before the callback runs: if openings was 4 and the callback calls open(), it becomes 5
  // and the new message is not closed.
  const std::uint32_t before = openings;
  // Called on frames without an answer too, with NONE. ENTER and ESCAPE also reach it but do not
  // close the box by themselves.
  if (answer_callback) answer_callback(answer);
  // An answer routine that opened the box again (its next message) keeps it open.
  if ((answer == OK || answer == CANCEL || answer == ALT) && openings == before) close();
  return answer;
}

void PopupBox::load_texture() {
  // Checked on every draw, so a texture given back while the box was closed is loaded again.
  if (!texture) texture = texture_manager.load(TEXTURE_NAME, TextureManager::LOAD_2D);
}

// Draws the frame down to bottom, the optional strip behind the extra button row, then the button
// row from y2 - 36. With one extra row bottom is y2 - 56, and the strip fills the 20 rows down to
// y2 - 37.
void PopupBox::draw_background(std::int32_t bottom, bool strip) {
  const InterfaceLayout& l = layout_popupbox;
  view_2d.draw_frame(x1, y1, x2, bottom, "PBg", l, WHITE);
  if (strip) {
    view_2d.draw_part(x1, bottom, "PBg9", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, -1, y2 - 37);
    view_2d.draw_part(x1 + 36, bottom, "PBg10", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x2 - 36, y2 - 37);
    view_2d.draw_part(x2 - 35, bottom, "PBg11", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, -1, y2 - 37);
  }
  const std::int32_t row = y2 - 36;
  view_2d.draw_part(x1, row, "PBg12", l, WHITE);
  view_2d.draw_part(x1 + 36, row, "PBg13", l, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x2 - 36, -1);
  view_2d.draw_part(x2 - 35, row, "PBg14", l, WHITE);
  // No tooltip of what lies underneath shows through the box.
  help_text.hover_topic(x1, y1, x2, y2, "");
}

int PopupBox::draw_derived() {
  load_texture();
  // The callback replaces everything below, background and buttons included. Its result becomes
  // that of draw(), so after a show the box takes no input until it returns non-zero.
  if (draw_callback) return draw_callback();
  const std::int32_t v = alt_rows();
  draw_background(y2 - 36 - 20 * v, v != 0);
  ok_button.draw();
  cancel_button.draw();
  alt_button.draw();
  if (font && !message.empty())
    font->draw_text_box(x1 + 30, y1 + 30, x2 - 30, y2 - 40 - 20 * v, message.c_str(), text_colour, 2, 0, 1, 2,
                        0, 1.0f, 1.0f, 2);
  return 1;
}

// Disabled wins over pressed, and pressed over hover. The ids given in PopupBox::init() choose the
// caption; any other id gets the picture alone.
int popup_button_draw(Button& button) {
  const int state = !button.enabled                                                   ? Button::DISABLED
                    : button.pressed                                                  ? Button::DOWN
                    : input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2) ? Button::OVER
                                                                                      : Button::UP;
  view_2d.draw_part(button.x1, button.y1, button.pictures[state].picture_name, layout_popupbox, WHITE);
  const char* caption = button.id == 1   ? t_basic.popupbox_1()
                        : button.id == 2 ? t_basic.popupbox_2()
                                         : nullptr;
  if (!caption) return 1;
  constexpr Color DISABLED{150, 150, 150, 255}, PRESSED{159, 110, 34, 255}, OVER{232, 216, 78, 255};
  constexpr Color HIGHLIGHT{255, 204, 0, 255};
  const Color c = state == Button::DISABLED ? DISABLED
                  : state == Button::DOWN   ? PRESSED
                  : state == Button::OVER   ? OVER
                                            : WHITE;
  const bool down = state == Button::DOWN;
  const Font2D& f = down ? font_verdana10_bold_outline : font_verdana_10_bold;
  // The offset of 22 must agree with the 52 in caption_left(), or the captions lose their right
  // margin.
  f.draw_text(button.x1 + 22, button.y1, caption, c, -1, 0, down ? 2 : 1, 2, 0, 1.0f, 1.0f, -1, 0, 1,
              HIGHLIGHT);
  return 1;
}
