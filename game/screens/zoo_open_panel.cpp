/*
 * Puts one question at a time to the player and passes the answer to a callback. ask() stores the
 * text, the picture choice and the callback and opens the window. While it is open, each input
 * pass not already handled elsewhere becomes one answer code, which goes to the callback first and
 * then decides whether the window closes. Drawing reads the same stored choices and also settles
 * where the Yes button stands, so the button layout follows the latest ask().
 */
#include "game/screens/zoo_open_panel.h"

#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/view/zoo_view.h"

ZooOpenPanel zoo_open_panel;

namespace {

constexpr std::int32_t ENTER = 13, ESCAPE = 27;
constexpr Color TEXT_YELLOW{232, 216, 78, 255};
// Places inside the window.
constexpr std::int16_t BUTTON_Y = 366, NO_X = 329, YES_BESIDE_NO_X = 294, YES_ALONE_X = 329;
// Offsets from the window's top left corner, like the button places and both boxes.
constexpr std::int16_t PICTURE_X = 30, PICTURE_Y = 43;
struct Box {
  std::int16_t x1, y1, x2, y2;
};
constexpr Box PICTURE_FRAME = {22, 35, 359, 294}, TEXT_BOX = {22, 298, 359, 357};

bool key_is(std::int32_t character) {
  return input.current.kind == EVENT_KEY_PRESS && input.current.character == character;
}

}  // namespace

int ZooOpenPanel::init_derived() {
  // Centred on the screen, not scaled; it slides in from the left edge.
  x1 = home_x = rest_x = static_cast<std::int16_t>((screen_layout.width() - 386) / 2);
  y1 = home_y = rest_y = static_cast<std::int16_t>((screen_layout.height() - 414) / 2);
  width = WIDTH;
  height = HEIGHT;
  // The right and bottom edges are inclusive: with x1 = 100 the 385 pixels end at x2 = 484.
  x2 = static_cast<std::int16_t>(x1 + WIDTH - 1);
  y2 = static_cast<std::int16_t>(y1 + HEIGHT - 1);
  slide_mode = 1;
  layout = &layout_zoopenin;
  no_button.create(static_cast<std::int16_t>(x1 + NO_X), static_cast<std::int16_t>(y1 + BUTTON_Y), &layout_zoopenin,
                   "No_U", "No_D", "No_O", "No_Di", 1, 0, 0, 1, 1);
  yes_button.create(static_cast<std::int16_t>(x1 + YES_BESIDE_NO_X), static_cast<std::int16_t>(y1 + BUTTON_Y),
                    &layout_zoopenin, "Yes_U", "Yes_D", "Yes_O", "Yes_Di", 1, 0, 0, 1, 1);
  no_button.set_tooltip("WrongD");
  yes_button.set_tooltip("TickD");
  return 1;
}

int ZooOpenPanel::deinit_derived() {
  text.clear();
  text.shrink_to_fit();
  no_button.release();
  yes_button.release();
  answer_callback = nullptr;
  return 1;
}

void ZooOpenPanel::ask(int picture, int with_no, const char* question, AnswerCallback callback) {
  answer_callback = callback;
  // A std::string must not be assigned a null pointer, so a null question becomes an empty text.
  text = question ? question : "";
  picture_choice = picture == 1 ? PICTURE_OPEN : PICTURE_CLOSE;
  with_no_button = with_no ? 1 : 0;
  zoo_view.close_panels(false, false);
  Panel::show();
}

void ZooOpenPanel::hide() { Panel::hide(); }

void ZooOpenPanel::relayout() {
  no_button.move(static_cast<std::int16_t>(x1 + NO_X), static_cast<std::int16_t>(y1 + BUTTON_Y), -1, -1, false);
  yes_button.move(static_cast<std::int16_t>(x1 + YES_BESIDE_NO_X), static_cast<std::int16_t>(y1 + BUTTON_Y), -1, -1,
                  false);
}

// The answer code of this pass; a button armed by the key has taken it.
int ZooOpenPanel::answer() {
  // The button sees the key first. Only when it gives no answer and is not held pressed does the
  // bare key count, as a code of its own. Yes is tested before No, so it wins if both would answer
  // in one pass.
  if (yes_button.process_input(ENTER) > 0) return ANSWER_YES;
  if (key_is(ENTER) && !yes_button.pressed) return ANSWER_ENTER;
  if (no_button.process_input(ESCAPE) > 0) return ANSWER_NO;
  if (key_is(ESCAPE) && !no_button.pressed) return ANSWER_ESCAPE;
  return ANSWER_NONE;
}

int ZooOpenPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  const int code = answer();
  // The callback also hears ANSWER_NONE on idle passes, so it has to ignore 0. It runs before
  // hide(), while the window is still open.
  if (answer_callback) answer_callback(code);
  // ANSWER_ENTER and ANSWER_ESCAPE do not close the window here; they are only reported.
  if (code == ANSWER_YES || code == ANSWER_NO) hide();
  return code;
}

int ZooOpenPanel::draw_derived() {
  // Loaded at the first draw and kept for the later ones.
  if (!texture) texture = texture_manager.load("ZOOPENIN", TextureManager::LOAD_2D);
  view_2d.draw_frame(x1, y1, x1 + WIDTH - 1, y1 + HEIGHT - 1, "TuBg", layout_zoopenin);
  view_2d.draw_frame(x1 + PICTURE_FRAME.x1, y1 + PICTURE_FRAME.y1, x1 + PICTURE_FRAME.x2, y1 + PICTURE_FRAME.y2,
                     "PreBg", layout_common);
  view_2d.draw_part(x1 + PICTURE_X, y1 + PICTURE_Y, picture_choice == PICTURE_OPEN ? "open" : "close",
                    layout_zoopenin);
  font_verdana10_bold_outline.draw_text_box(x1 + TEXT_BOX.x1, y1 + TEXT_BOX.y1, x1 + TEXT_BOX.x2, y1 + TEXT_BOX.y2,
                                            text.c_str(), TEXT_YELLOW, 0, 0, 1, 2, 0, 1.0f, 1.0f, 2);
  // Without No, the Yes button takes No's place at 329; with No it moves left to 294.
  const std::int16_t yes_x = with_no_button ? YES_BESIDE_NO_X : YES_ALONE_X;
  if (with_no_button) {
    no_button.enable();
    no_button.draw();
  } else {
    no_button.disable();  // not drawn either
  }
  // Placed on every draw because relayout() puts Yes beside No whatever the question offers.
  yes_button.move(static_cast<std::int16_t>(x1 + yes_x), static_cast<std::int16_t>(y1 + BUTTON_Y), -1, -1, false);
  yes_button.draw();
  return 1;
}
