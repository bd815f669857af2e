/*
 * Plays the ending as a chain of timed phases driven wholly by drawing. start() loads the pictures
 * and resets the clock; each draw_derived() then paints the background and calls run_phase(),
 * which draws the current phase over it and calls enter_phase() when its time is up. The phases
 * run 0 to 3, then 4 for the normal ending or 5, 6 and 7 for the good one, then 8, 9 and 10.
 * `phase`, `phase_start`, `picture_mode` and `pictures` carry the state between frames, and
 * finish() leaves from phase 9 or on Escape.
 */
#include "game/screens/setup/ending_screen.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/screens/setup/loading_screen.h"

EndingScreen ending_screen;

namespace {

constexpr Color BLACK{0, 0, 0, 255};
constexpr Color ENDING_SCREEN_WHITE{255, 255, 255, 255};

// What differs between 800 x 600 (mode 0) and 1024 x 768 (mode 1).
struct EndingPlaces {
  std::int32_t bar;               // the full height of the black bars
  std::int32_t credit_start;      // the credits start this far above the bottom edge
  std::int32_t text_start;        // the closing texts start this far above it
  std::int32_t letter_x, letter_y;
  std::int32_t picture_overlay;   // the good picture's bottom overlay height, less one
  std::int32_t upper_overlay;     // the normal picture's upper bottom overlay height
  const char* picture_suffix;     // main pictures and the good ending's overlays
  const char* letter_suffix;
  const char* overlay_suffix;     // the normal ending's bottom overlays
};
constexpr EndingPlaces PLACES[2] = {{50, 50, 60, 464, 430, 255, 128, "_800", "8", "_8"},
                                    {75, 75, 85, 609, 565, 511, 256, "", "1", "_1"}};
constexpr std::int32_t LOWER_OVERLAY = 127;  // the normal picture's lower bottom overlay height
constexpr std::int32_t TEXT_WIDTH = 512, CREDIT_X = 16;
// The climb: 1.4 screen heights every 50 seconds; where each picture has left the screen.
constexpr double CLIMB_SCREENS = 1.4, CLIMB_MS = 50000.0;
// Indexed by scroll type, as SCROLL_PARTS is. The values are compared with the picture's top edge,
// so -420 means its top stands 420 pixels above the screen.
constexpr std::int32_t GONE_Y[3] = {-1024, -420, -250};
constexpr const char* SCROLL_PARTS[3] = {"credit", "ending_1", "ending_2"};

// Phase times in ms.
constexpr std::uint32_t VEIL_MS = 1000, SLOW_VEIL_MS = 1500, BARS_MS = 1000, PAUSE_MS = 1500, LONG_PAUSE_MS = 2000;
constexpr std::uint32_t ENDING_1_MS = 60000, ENDING_2_MS = 46000, CREDIT_MS = 90000;

const EndingPlaces& places() { return PLACES[screen_layout.mode() == 1 ? 1 : 0]; }

// Outside the table nothing is added.
std::string reputation_suffix(const EndingScreen::Standing& s) {
  return s.reputation_level >= 1 && s.reputation_level <= 5 ? "_" + std::to_string(s.reputation_level)
                                                           : std::string();
}

std::string grade_suffix(const EndingScreen::Standing& s) {
  for (char g : {'S', 'A', 'B', 'C', 'D'})
    if (s.grade == g) return std::string("_") + g;
  return {};
}

std::string gender_letter(const EndingScreen::Standing& s) {
  return s.gender == 'M' || s.gender == 'F' ? std::string(1, s.gender) : std::string();
}

std::string gender_word(const EndingScreen::Standing& s) {
  if (s.gender == 'M') return "_male";
  if (s.gender == 'F') return "_female";
  return {};
}

// Slots can be null, for instance LETTER in the good ending, and are then skipped.
void draw_picture_at(std::int32_t x, std::int32_t y, Texture* picture) {
  if (picture) view_2d.draw_texture(x, y, picture, ENDING_SCREEN_WHITE);
}

}  // namespace

int EndingScreen::init() {
  return Panel::init(0, 0, static_cast<std::int16_t>(screen_layout.width()),
                     static_cast<std::int16_t>(screen_layout.height()), 0, 1, 0, 0, 1, 0);
}

int EndingScreen::init_derived() {
  layout = &layout_endingin;
  release_pictures();
  picture_mode = DRAW_NOTHING;
  phase = 0;
  return 1;
}

int EndingScreen::deinit_derived() {
  release_pictures();
  return 1;
}

// Setting each slot to null keeps a second call, from load_pictures() or deinit_derived(), from
// releasing the same texture twice.
void EndingScreen::release_pictures() {
  for (Texture*& picture : pictures) {
    if (picture) texture_manager.release(picture);
    picture = nullptr;
  }
}

void EndingScreen::start(int ending_kind) {
  kind = ending_kind == GOOD_ENDING ? GOOD_ENDING : NORMAL_ENDING;
  // Loading comes before the clock is read below, so the time it takes is not counted into the
  // first phase.
  load_pictures(NORMAL_PICTURES);
  picture_mode = DRAW_NOTHING;
  input.show_cursor();
  phase_start = Util::time_ms();
  phase = 0;
  Panel::show();
  if (app.game_speed != 0.0f) app.pause();
}

void EndingScreen::finish() {
  if (!is_open()) return;
  loading_screen.set_phase(7);
  loading_screen.step("");
  loading_screen.step("");
  game.open_main_menu(true);
  Panel::hide();
}

int EndingScreen::process_input_derived(bool handled) {
  if (is_open() && !handled && input.current.kind == EVENT_KEY_PRESS && input.current.character == ESCAPE) finish();
  return 0;
}

EndingScreen::Standing EndingScreen::player_standing() {
  return {player_profile.reputation_level(), player_profile.grade(), player_profile.gender};
}

// At level 5, grade 'S', gender 'F' and mode 0 the normal names are "normal_ending_5_800",
// "letter_S8", "end_top_800", "end_bot_5_8" and "end_bot_S_8"; the good ones are
// "good_end_female_800", "endF_top_800" and "endF_bot_800". Any other variant leaves every name
// empty, which makes load_pictures() a plain release.
EndingScreen::PictureNames EndingScreen::picture_names(int variant, int screen_mode, const Standing& standing) {
  const EndingPlaces& p = PLACES[screen_mode == 1 ? 1 : 0];
  const std::string level = reputation_suffix(standing), grade = grade_suffix(standing);
  const std::string gender = gender_letter(standing);
  PictureNames names;
  if (variant == NORMAL_PICTURES) {
    names[MAIN_PICTURE] = "normal_ending" + level + p.picture_suffix;
    names[LETTER] = "letter" + grade + p.letter_suffix;
    names[TOP_OVERLAY] = std::string("end_top") + p.picture_suffix;
    names[BOTTOM_OVERLAY_1] = "end_bot" + level + p.overlay_suffix;
    names[BOTTOM_OVERLAY_2] = "end_bot" + grade + p.overlay_suffix;
  } else if (variant == GOOD_PICTURES) {
    names[MAIN_PICTURE] = "good_end" + gender_word(standing) + p.picture_suffix;
    names[TOP_OVERLAY] = "end" + gender + "_top" + p.picture_suffix;
    names[BOTTOM_OVERLAY_1] = "end" + gender + "_bot" + p.picture_suffix;
  }
  return names;
}

void EndingScreen::load_pictures(int variant) {
  release_pictures();
  const PictureNames names = picture_names(variant, screen_layout.mode(), player_standing());
  for (int k = 0; k < PICTURE_COUNT; ++k)
    if (!names[k].empty()) pictures[k] = texture_manager.load(names[k].c_str(), TextureManager::LOAD_2D);
}

// Halfway, at 500 of 1000 ms, the opacity is 127 when thickening and 128 when clearing. Past the
// duration it stays at 255 or 0, so a phase can go on calling this through its pause and keep the
// screen black or clear.
bool EndingScreen::fade(std::uint32_t elapsed, std::uint32_t duration, bool clearing) {
  const bool over = elapsed > duration;
  std::int32_t opacity = 255;
  if (!over) opacity = std::clamp(static_cast<std::int32_t>(static_cast<double>(elapsed) / duration * 255.0), 0, 255);
  if (clearing) opacity = 255 - opacity;
  if (opacity > 0)
    view_2d.draw_rect(0, 0, view_2d.screen_width() - 1, view_2d.screen_height() - 1,
                      Color{0, 0, 0, static_cast<std::uint8_t>(opacity)});
  return over;
}

bool EndingScreen::draw_bars(std::uint32_t elapsed, std::uint32_t duration) {
  const std::int32_t full = places().bar;
  const bool over = elapsed > duration;
  // The product is taken in 64 bits so that a long elapsed time cannot overflow it. A full height
  // of 75 at 400 of 1000 ms gives 30 rows.
  const std::int32_t h = over ? full : static_cast<std::int32_t>(static_cast<std::int64_t>(full) * elapsed / duration);
  if (h > 0) {
    const std::int32_t w = view_2d.screen_width(), sh = view_2d.screen_height();
    view_2d.draw_rect(0, 0, w - 1, h - 1, BLACK);
    view_2d.draw_rect(0, sh - h, w - 1, sh - 1, BLACK);
  }
  return over;
}

bool EndingScreen::scroll_picture(std::uint32_t elapsed, std::uint32_t duration, int type) {
  // The type is checked here because it indexes GONE_Y and SCROLL_PARTS below.
  if (elapsed > duration || type < SCROLL_CREDIT || type > SCROLL_ENDING_2) return true;
  const EndingPlaces& p = places();
  const std::int32_t screen_h = view_2d.screen_height(), bottom = screen_h - 1;
  const bool credit = type == SCROLL_CREDIT;
  const std::int32_t x = credit ? CREDIT_X : (view_2d.screen_width() - TEXT_WIDTH) / 2;
  const std::int32_t start_y = bottom - (credit ? p.credit_start : p.text_start);
  // With a height of 768 the climb is 1075.2 pixels in 50 seconds: after 10 seconds a closing text
  // that started at 682 stands at 467.
  const auto y = start_y - static_cast<std::int32_t>(elapsed / CLIMB_MS * (screen_h * CLIMB_SCREENS));
  if (y < GONE_Y[type]) return true;
  view_2d.draw_part(x, y, SCROLL_PARTS[type], layout_endingin, ENDING_SCREEN_WHITE);
  if (picture_mode == DRAW_NOTHING) return false;
  // The overlays are drawn after the text so that it passes behind them at both ends of its climb.
  draw_picture_at(0, p.bar, pictures[TOP_OVERLAY]);
  if (picture_mode == DRAW_PICTURE) {
    // With a height of 768 the top is 767 - 75 - 511 = 181, so a picture 512 high ends on row 692,
    // the last one above the lower bar.
    draw_picture_at(0, bottom - p.bar - p.picture_overlay, pictures[BOTTOM_OVERLAY_1]);
  } else {
    // The two pieces stack: at 768 high the upper one starts at 309 and, being 256 high, ends at
    // 564, and the lower one starts at 565.
    draw_picture_at(0, bottom - p.bar - p.upper_overlay - LOWER_OVERLAY, pictures[BOTTOM_OVERLAY_1]);
    draw_picture_at(0, bottom - p.bar - LOWER_OVERLAY, pictures[BOTTOM_OVERLAY_2]);
  }
  return false;
}

std::uint32_t EndingScreen::phase_elapsed() const {
  // The unsigned subtraction stays right when the millisecond counter wraps past zero: from
  // 0xFFFFFFF0 to 0x10 it gives 32. Read as signed, a clock set back comes out negative and counts
  // as 0.
  const auto since = static_cast<std::int32_t>(Util::time_ms() - phase_start);
  return since > 0 ? static_cast<std::uint32_t>(since) : 0;
}

void EndingScreen::enter_phase(std::uint8_t next) {
  phase = next;
  phase_start = Util::time_ms();
}

void EndingScreen::play(const char* entry) {
  if (Util::file_exists(SOUND_BANK)) sound_man.play_file(SOUND_BANK, entry, true);
}

void EndingScreen::draw_picture() {
  if (picture_mode == DRAW_NOTHING) return;
  draw_picture_at(0, 0, pictures[MAIN_PICTURE]);
  if (picture_mode == DRAW_WITH_LETTER) draw_picture_at(places().letter_x, places().letter_y, pictures[LETTER]);
}

int EndingScreen::draw_derived() {
  if (!texture) texture = texture_manager.load("ENDINGIN", TextureManager::LOAD_2D);
  // The picture goes first because the veil, the bars and the texts of run_phase() lie over it.
  draw_picture();
  // A clock set back counts as no time: the phase goes on from now.
  if (phase_elapsed() == 0) phase_start = Util::time_ms();
  // Phase 0 hands over to phase 1 within the frame.
  const bool first_frame = phase == 0;
  run_phase(phase_elapsed());
  // The elapsed time is read afresh because enter_phase() has just restarted the clock.
  if (first_frame) run_phase(phase_elapsed());
  return 1;
}

void EndingScreen::run_phase(std::uint32_t elapsed) {
  switch (phase) {
    case 0:
      view_2d.draw_rect(0, 0, view_2d.screen_width() - 1, view_2d.screen_height() - 1, BLACK);
      picture_mode = DRAW_WITH_LETTER;
      enter_phase(1);
      return;
    case 1:
      // The fade stands first in the test so that it is drawn on every frame. Both limits count
      // from the phase's start: the veil lifts for 1000 ms and the clear picture stays until 1500,
      // not 2500.
      if (!fade(elapsed, VEIL_MS, true) || elapsed <= PAUSE_MS) return;
      enter_phase(2);
      return;
    case 2:
      if (!draw_bars(elapsed, BARS_MS) || elapsed <= PAUSE_MS) return;
      enter_phase(3);
      play("END01");
      return;
    case 3: {
      const bool done = scroll_picture(elapsed, ENDING_1_MS, SCROLL_ENDING_1);
      // Equal arguments give the bars their full height at once. The result is of no use here,
      // since it turns true only past the duration.
      draw_bars(BARS_MS, BARS_MS);
      if (!done) return;
      if (kind == GOOD_ENDING) {
        enter_phase(5);
      } else {
        enter_phase(4);
        play("END02");
      }
      return;
    }
    // Both phases play the same second text; they differ in the pictures and in `picture_mode`,
    // which phase 6's path has changed by then.
    case 4:
    case 7: {
      const bool done = scroll_picture(elapsed, ENDING_2_MS, SCROLL_ENDING_2);
      draw_bars(BARS_MS, BARS_MS);
      if (!done) return;
      enter_phase(8);
      return;
    }
    case 5: {
      const bool dark = fade(elapsed, VEIL_MS, false);
      draw_bars(BARS_MS, BARS_MS);
      if (!dark || elapsed <= PAUSE_MS) return;
      // The pictures are swapped under a fully black veil, and phase 6 starts its lifting from
      // full black, so the change is not seen.
      load_pictures(GOOD_PICTURES);
      picture_mode = DRAW_PICTURE;
      enter_phase(6);
      return;
    }
    case 6: {
      const bool clear = fade(elapsed, SLOW_VEIL_MS, true);
      draw_bars(BARS_MS, BARS_MS);
      if (!clear || elapsed <= LONG_PAUSE_MS) return;
      enter_phase(7);
      play("END02");
      return;
    }
    case 8: {
      const bool done = scroll_picture(elapsed, CREDIT_MS, SCROLL_CREDIT);
      draw_bars(BARS_MS, BARS_MS);
      if (!done) return;
      enter_phase(9);
      return;
    }
    case 9:
      load_pictures(NO_PICTURES);
      picture_mode = DRAW_NOTHING;
      // LAST_PHASE falls to the default case, so nothing more happens until start() sets the phase
      // back to 0.
      enter_phase(LAST_PHASE);
      finish();
      return;
    default:
      return;
  }
}
