#include "game/screens/setup/loading_screen.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/app/engine_startup.h"
#include "engine/app/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/music_player.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "platform/clock/clock.h"

LoadingScreen loading_screen;
LoadingScreen::FrameWatcher LoadingScreen::frame_watcher = nullptr;
std::uint32_t LoadingScreen::frame_gap_ms = 0;

namespace {

enum class Background { START_UP, LOADING, EXIT };

struct PhaseLook {
  const char* title;
  std::int16_t title_width[2];  // 800 x 600, 1024 x 768: only to centre the title
  Background background;
  std::int16_t expected_steps;
};

// Phases 1 to 7.
constexpr PhaseLook PHASES[LoadingScreen::PHASE_COUNT] = {
    {"TLoQv", {257, 341}, Background::START_UP, 210}, {"TLoGa", {254, 338}, Background::LOADING, 79},
    {"TStGa", {318, 421}, Background::LOADING, 49},    {"TLoGa", {254, 338}, Background::LOADING, 79},
    {"TStGa", {318, 421}, Background::LOADING, 104},   {"TLeQv", {283, 374}, Background::EXIT, 201},
    {"TLeGa", {306, 406}, Background::LOADING, 6}};

// Per screen mode (800 x 600, 1024 x 768): the title's line and the bar.
struct ModePlace {
  const char* suffix;
  std::int32_t title_y, bar_x, bar_y, bar_length;
};
constexpr ModePlace LOADING_SCREEN_PLACES[2] = {{"8x6", 570, 634, 573, 150}, {"1x7", 729, 807, 732, 200}};

int mode_index() { return screen_layout.mode() == 1 ? 1 : 0; }
const ModePlace& place() { return LOADING_SCREEN_PLACES[mode_index()]; }
const PhaseLook& look(int phase) { return PHASES[phase - 1]; }

// A picture or part name: its stem and the screen mode's suffix.
std::string with_suffix(const char* stem) { return std::string(stem) + place().suffix; }

const char* background_stem(Background b) {
  switch (b) {
    case Background::START_UP:
      return "QQv";
    case Background::EXIT:
      return "exit";
    case Background::LOADING:
      break;
  }
  return "load";
}

// Still a texture of the manager's: a device's end releases them all, and a
// picture held across it is gone.
bool listed(const Texture* picture) {
  return std::find(texture_manager.named.begin(), texture_manager.named.end(), picture) !=
         texture_manager.named.end();
}

void give_back(Texture*& picture) {
  if (picture && listed(picture)) texture_manager.release(picture);
  picture = nullptr;
}

}  // namespace

std::int16_t LoadingScreen::expected_steps(int phase) {
  return phase >= 1 && phase <= PHASE_COUNT ? look(phase).expected_steps : 0;
}

void LoadingScreen::init() {
  layout = &layout_progress;
  progress_texture = start_up_background = loading_background = exit_background = nullptr;
  step_count = 0;
  set_phase(1);
}

void LoadingScreen::release() {
  layout = nullptr;
  for (Texture** picture : {&progress_texture, &start_up_background, &loading_background, &exit_background})
    give_back(*picture);
}

void LoadingScreen::set_phase(int new_phase) {
  phase = static_cast<std::int8_t>(new_phase >= 0 && new_phase <= PHASE_COUNT ? new_phase : 0);
  step_count = 0;
  shown_in_phase = 0;
}

void LoadingScreen::step(const char* /*name*/) {
  if (phase == 0) return;
  const bool due = !shown_in_phase || frame_gap_ms == 0 || platform::time_ms() - shown_at_ms >= frame_gap_ms;
  if (due) present_frame();
  count_step();
}

void LoadingScreen::present_frame() {
  start_drawing();
  load_pictures();
  draw_frame();
  if (frame_watcher) frame_watcher(*this);
  if (view_2d.can_render())
    view_2d.render();
  else
    view_2d.clear_batch();
  draw_cursor_and_present();
  shown_in_phase = 1;
  shown_at_ms = platform::time_ms();
}

// The k-th step shows k - 1 done; the count stops at its type's end.
void LoadingScreen::count_step() {
  if (step_count < std::numeric_limits<std::int16_t>::max()) ++step_count;
  music_player.update();
}

void LoadingScreen::begin() {
  if (phase != 0) {
    step_count = expected_steps(phase);
    for (int final_frame = 0; final_frame < 2; ++final_frame) {
      present_frame();
      count_step();
    }
  }
  phase = 0;
  stop_drawing();
}

void LoadingScreen::start_drawing() {
  active = 1;
  input.show_cursor();
}

void LoadingScreen::stop_drawing() {
  active = 0;
  input.hide_cursor();
}

void LoadingScreen::draw_bar() {
  if (!layout) return;
  const ModePlace& p = place();
  const float expected = expected_steps(phase);
  float fraction = expected > 0 ? static_cast<float>(step_count) / expected : 1.0f;
  if (fraction > 1.0f) fraction = 1.0f;
  view_2d.draw_part(p.bar_x, p.bar_y, with_suffix("barbg").c_str(), *layout);
  // The fill is stretched to its right edge; before it reaches its own left
  // edge (the first steps of a phase) there is nothing to fill.
  const std::int32_t right = p.bar_x + static_cast<std::int32_t>(static_cast<float>(p.bar_length) * fraction);
  if (right < p.bar_x + 2) return;
  view_2d.draw_part(p.bar_x + 2, p.bar_y + 2, with_suffix("bar1p").c_str(), *layout, OPAQUE_WHITE_COLOUR, 0, 0,
                    0, -1, -1, -1, -1, 0, right, -1);
}

// Without a device (a headless run) nothing is loaded: there is nothing to
// draw on. A picture the texture manager no longer lists went with its
// device: it is loaded again.
void LoadingScreen::load_pictures() {
  for (Texture** held : {&progress_texture, &start_up_background, &loading_background, &exit_background})
    if (*held && (!renderer.device || !listed(*held))) *held = nullptr;
  if (!renderer.device) return;
  if (!progress_texture) progress_texture = texture_manager.load("Progress", TextureManager::LOAD_2D);
  Texture*& picture = background();
  if (!picture)
    picture = texture_manager.load(with_suffix(background_stem(look(phase).background)).c_str(),
                                   TextureManager::LOAD_2D);
}

Texture*& LoadingScreen::background() {
  switch (look(phase).background) {
    case Background::START_UP:
      return start_up_background;
    case Background::EXIT:
      return exit_background;
    case Background::LOADING:
      break;
  }
  return loading_background;
}

// Steps 5 to 7: the background over the screen, the title centred, the bar.
void LoadingScreen::draw_frame() {
  const std::int32_t w = screen_layout.width(), h = screen_layout.height();
  if (Texture* picture = background())
    view_2d.draw_texture(0, 0, picture, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, w - 1, h - 1);
  if (!layout) return;
  const PhaseLook& l = look(phase);
  view_2d.draw_part((w - l.title_width[mode_index()]) / 2, place().title_y, with_suffix(l.title).c_str(), *layout);
  if (phase <= LAST_PHASE_WITH_BAR) draw_bar();
}
