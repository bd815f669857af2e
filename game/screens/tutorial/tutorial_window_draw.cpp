// The tutorial window's drawing: the page's narration, the frame or the
// minimised bar, the page text with its highlighted words, the buttons with
// their labels and the creeping arrows the lessons point with.
#include <cstdio>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/tutorial/tutorial_panel.h"

namespace {

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color HIGHLIGHT{255, 204, 0, 255};
constexpr std::int32_t ARROW_SIZE = 26;
constexpr std::int32_t TEXT_SIDE = 25, TEXT_TOP = 30, TEXT_BOTTOM = 50;
constexpr std::int32_t LABEL_GAP = 5;
constexpr std::int32_t TUTORIAL_WINDOW_DRAW_BAR_EXTRA = 80, TUTORIAL_WINDOW_DRAW_BAR_TOP = 32,
                       TUTORIAL_WINDOW_DRAW_RESTORE_LEFT = 20, TUTORIAL_WINDOW_DRAW_RESTORE_TOP = 43,
                       TUTORIAL_WINDOW_DRAW_RESTORE_BOTTOM = 58,
                       TUTORIAL_WINDOW_DRAW_RESTORE_RIGHT_EXTRA = 40;
constexpr std::int32_t TITLE_X = 20;

// A label's top, centred between the button's top and its bottom - 2.
std::int32_t label_top(const Button& b, const Font2D& font) {
  // With a button from y 100 to 120 and text 12 high, (100 + 120 - 2) / 2 - 6 puts the label's top
  // at 103.
  return (b.y1 + b.y2 - 2) / 2 - font.text_height() / 2;
}

// The button and, while it shows, its label: before it (ending 5 pixels
// left of it) or after it.
void draw_labelled(Button& b, const char* label, bool label_before) {
  b.draw();
  // The label goes only with a visible button; without this check a hidden button would leave its
  // text standing alone on the page.
  if (!b.is_visible()) return;
  const Font2D& font = font_verdana_10_bold;
  const std::int32_t x = label_before ? b.x1 - font.text_width(label) - LABEL_GAP : b.x2 + LABEL_GAP;
  font.draw_text(x, label_top(b, font), label, WHITE);
}

}  // namespace

// Meant to run once per drawn frame. The first call after a page change only moves the state from
// 0 to 1, the second starts the sound, and later calls return at once. A new page is read aloud
// only if narration_state has been put back to 0.
void TutorialPanel::step_narration() {
  if (narration_state == 0) {
    narration_state = 1;
    return;
  }
  if (narration_state != 1) return;
  // The previous page's narration stops here even when the new page turns out to have no archive
  // to play from.
  sound_man.stop_file();
  const int number = tutorial_state.tutorial_number();
  char entry[16], archive[32];
  // The entry pads both numbers to two digits and counts pages from 1, while the archive name does
  // not pad: tutorial 2 at step 0 plays TUT02_01 from SOUND\Wav_tut2.res.
  std::snprintf(entry, sizeof entry, "TUT%02d_%02d", number, tutorial_state.step() + 1);
  std::snprintf(archive, sizeof archive, "SOUND\\Wav_tut%d.res", number);
  // Without the tutorial's narration archive the page is shown silently.
  if (Util::file_exists(archive)) sound_man.play_file(archive, entry, true);
  // Set even when no archive was found, so the file check is not repeated on every frame.
  narration_state = 2;
}

// Expanded, the frame fills the window's rectangle. Minimised, the bar's place is worked out anew
// on each draw from the screen's and the title's width, and the restore button is moved along with
// it. On a screen 1024 wide with a title of 100, the bar starts at 1024 - 180 = 844 and the button
// runs from 864 to 984.
void TutorialPanel::draw_background() {
  if (!texture) texture = texture_manager.load("TUTORIN", TextureManager::LOAD_2D);
  if (is_expanded()) {
    view_2d.draw_frame(x1, y1, x2, y2, "TuBg", layout_tutorin, WHITE);
    return;
  }
  const std::int32_t x = view_2d.screen_width() - (title_width() + TUTORIAL_WINDOW_DRAW_BAR_EXTRA);
  restore_button.move(static_cast<std::int16_t>(x + TUTORIAL_WINDOW_DRAW_RESTORE_LEFT),
                      TUTORIAL_WINDOW_DRAW_RESTORE_TOP,
                      static_cast<std::int16_t>(x + title_width() + TUTORIAL_WINDOW_DRAW_RESTORE_RIGHT_EXTRA),
                      TUTORIAL_WINDOW_DRAW_RESTORE_BOTTOM, false);
  view_2d.draw_part(x, TUTORIAL_WINDOW_DRAW_BAR_TOP, "TMBg", layout_tutorin, WHITE);
}

void TutorialPanel::draw_page() {
  const TutorialPage& page = tutorial_state.current_page();
  font_verdana_12.draw_text_wrapped(x1 + TEXT_SIDE, y1 + TEXT_TOP, x2 - TEXT_SIDE, y2 - TEXT_BOTTOM,
                                    page.text.c_str(), WHITE, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1, HIGHLIGHT);
  // The restore button belongs to the minimised bar, so it is put away while the full page shows.
  restore_button.hide();
  minimise_button.draw();
  draw_labelled(next_button, t_tutor.text_2(), true);
  draw_labelled(complete_button, t_tutor.text_3(), true);
  draw_labelled(skip_button, t_tutor.text_5(), false);
}

// Gets all its state from the button and the mouse, being static. The order of the tests matters:
// disabled wins over pressed, and pressed over the pointer resting on it.
int TutorialPanel::draw_restore_button(Button& button) {
  const bool over = input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2);
  const char* picture = !button.enabled ? "maxDi" : button.pressed ? "maxD" : over ? "maxO" : "maxU";
  view_2d.draw_part(button.x1, button.y1, picture, layout_tutorin, WHITE);
  const Font2D& font = font_verdana_10_bold;
  font.draw_text(button.x1 + TITLE_X, (button.y1 + button.y2) / 2 - font.text_height() / 2, t_tutor.text_4(), WHITE);
  return 1;
}

void TutorialPanel::draw_arrows(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  // The pulse of 1 to 10 becomes an inset of 0 to 9 pixels. For a left edge at 200, the left
  // arrows start at 174, where their 26 pixels end at the edge, and creep to 183; for a right edge
  // at 300, the right ones go from 300 to 291. Drawing does not advance the pulse.
  const std::int32_t o = arrow_pulse - 1;
  view_2d.draw_part(left - ARROW_SIZE + o, top - ARROW_SIZE + o, "ArrDR", layout_tutorin, WHITE);
  view_2d.draw_part(right - o, top - ARROW_SIZE + o, "ArrDL", layout_tutorin, WHITE);
  view_2d.draw_part(left - ARROW_SIZE + o, bottom - o, "ArrUR", layout_tutorin, WHITE);
  view_2d.draw_part(right - o, bottom - o, "ArrUL", layout_tutorin, WHITE);
}

void TutorialPanel::draw_arrows_at(const Button& button) { draw_arrows(button.x1, button.y1, button.x2, button.y2); }
