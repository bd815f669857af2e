/*
 * Shows the campaign introduction page by page and plays the narration that belongs to each page.
 * Drawing drives it all: each draw_derived() call lets narrate() advance the sound, sizes the
 * window for the current page and only then paints. Input changes just the page number and clears
 * the two started flags, which the next draw picks up. The next button serves the pages before the
 * last and the finish button the last one, so just one of them is enabled and drawn at a time.
 */
#include "game/screens/setup/career_intro_panel.h"

#include <cstdio>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_source.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/screens/setup/tutorial_window_kit.h"

namespace {

constexpr Color INTRO_WHITE{255, 255, 255, 255};
constexpr std::uint8_t NARRATION_STOPPED = 4;

void play_intro_narration(const char* format, int page) {
  char entry[16];
  // Entries count from 1 while pages count from 0, so page 2 asks for "CP_03T" as its title and
  // "CP_03" as its text.
  std::snprintf(entry, sizeof entry, format, page + 1);
  if (Util::file_exists(CareerIntroPanel::NARRATION_ARCHIVE))
    sound_man.play_file(CareerIntroPanel::NARRATION_ARCHIVE, entry, true);
}

}  // namespace

int CareerIntroPanel::init_derived() {
  centre_window(*this, WIDTH, HEIGHT);
  slide_mode = 3;
  layout = &layout_tutorin;
  page = 0;
  create_tutorin_step_button(next_button);
  create_tutorin_step_button(finish_button);
  next_button.set_tooltip("CIntNext");
  finish_button.set_tooltip("CIntDone");
  place_step_button(*this, next_button);
  place_step_button(*this, finish_button);
  return 1;
}

int CareerIntroPanel::deinit_derived() {
  release_window_textures(*this, path_texture);
  finish_button.release();
  next_button.release();
  return 1;
}

void CareerIntroPanel::show() {
  page = 0;
  // A reopened introduction starts over from its first page, and with the flags down its narration
  // plays again.
  title_started = page_started = 0;
  Panel::show();
}

void CareerIntroPanel::hide() {
  sound_man.stop_file();
  Panel::hide();
}

void CareerIntroPanel::narrate() {
  // Runs on each draw while the panel is open, so the flags are what keep a narration from
  // restarting every frame. Stopping the file first cuts off whatever the previous page was still
  // saying.
  if (!title_started) {
    sound_man.stop_file();
    // The first page has no title narration, so its flag is set without playing anything.
    if (page != 0) play_intro_narration("CP_%02dT", page);
    title_started = 1;
  }
  SoundSource* source = sound_man.file_source;
  // The page's text waits until the title has run out. Without a file source there is no state to
  // read, and the flag stays down so that a later draw tries again.
  if (!page_started && source && source->state() == NARRATION_STOPPED) {
    sound_man.stop_file();
    play_intro_narration("CP_%02d", page);
    page_started = 1;
  }
}

void CareerIntroPanel::place_page() {
  // The cap keeps the index inside PAGE_SIZES, in step with draw_page(), whose default case also
  // takes any page from the last one on.
  const PageSize size = PAGE_SIZES[page <= LAST_PAGE ? page : LAST_PAGE];
  centre_window(*this, size.width, size.height);
  place_step_button(*this, next_button);
  place_step_button(*this, finish_button);
}

int CareerIntroPanel::draw_derived() {
  load_window_textures(*this, path_texture);
  if (is_open()) narrate();
  // Has to come before the drawing below, which measures from the x1, y1 and width set here.
  place_page();
  const bool last = page >= LAST_PAGE;
  draw_window_frame(*this, x1 + width / 2, last ? t_tutor.text_3() : t_tutor.text_2());
  next_button.enabled = last ? 0 : 1;
  finish_button.enabled = last ? 1 : 0;
  if (last)
    finish_button.draw();
  else
    next_button.draw();
  draw_page();
  return 1;
}

void CareerIntroPanel::draw_paragraphs(const char* key, int count) {
  std::int32_t top = y1 + 72;
  for (int n = 1; n <= count; ++n) {
    // The line count used below belongs to the text just drawn, so drawing must come first. Three
    // lines of a font 14 high would move the next paragraph down by 3 * 14 + 20 = 62. A draw that
    // returns false ends the list.
    if (!font_verdana_12.draw_text_wrapped(x1 + 24, top, x1 + 584, y1 + 372, t_scenar.keyed_text(key, n),
                                           INTRO_WHITE))
      return;
    top += wrap_line_count * font_verdana_12.height + 20;
  }
}

void CareerIntroPanel::draw_page() {
  const Font2D& title = font_verdana_12_bold;
  const Font2D& body = font_verdana_12;
  switch (page) {
    case 0:
      body.draw_text_wrapped(x1 + 24, y1 + 32, x1 + 284, y1 + 332, t_scenar.text_34(), INTRO_WHITE);
      break;
    case 1:
      title.draw_text(x1 + 24, y1 + 32, t_scenar.text_48(), INTRO_WHITE);
      draw_paragraphs("PROFILE", 4);
      break;
    case 2:
      title.draw_text(x1 + 24, y1 + 32, t_scenar.text_53(), INTRO_WHITE);
      draw_paragraphs("AWARDS", 3);
      break;
    case 3:
      title.draw_text(x1 + 24, y1 + 32, t_scenar.text_57(), INTRO_WHITE);
      view_2d.draw_part(x1 + 24, y1 + 68, "animal", layout_scenpath, INTRO_WHITE);
      body.draw_text_wrapped(x1 + 60, y1 + 68, x1 + 600, y1 + 108, t_scenar.text_35(), INTRO_WHITE);
      view_2d.draw_part(x1 + 24, y1 + 108, "econ", layout_scenpath, INTRO_WHITE);
      body.draw_text_wrapped(x1 + 60, y1 + 108, x1 + 600, y1 + 148, t_scenar.text_36(), INTRO_WHITE);
      break;
    default:
      title.draw_text(x1 + 24, y1 + 32, t_scenar.text_58(), INTRO_WHITE);
      body.draw_text_wrapped(x1 + 23, y1 + 60, x1 + 283, y1 + 360, t_scenar.text_37(), INTRO_WHITE);
      break;
  }
}

int CareerIntroPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // A press or release inside the window counts as used even if no button takes it, so it doesn't
  // pass on to what lies behind.
  const int used = input.pressed_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1) ? 1 : 0;
  if (page < LAST_PAGE && next_button.process_input() != 0) {
    ++page;
    title_started = page_started = 0;  // the new page's narrations start
    return 1;
  }
  // The branch above returns once it has turned a page, so the press that reaches the last page
  // can't also close it. Enter works only here and doesn't turn the earlier pages.
  if (page >= LAST_PAGE && (finish_button.process_input() != 0 || input.key_pressed(KEY_ENTER))) {
    hide();
    return 1;
  }
  return used;
}
