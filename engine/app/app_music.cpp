// The choice of background music, run once every update tick.
#include "engine/app/app.h"
#include "engine/app/game_hooks.h"
#include "engine/app/screen_hooks.h"
#include "engine/app/sound_hooks.h"

namespace {

constexpr std::uint32_t SILENCE_BETWEEN_PIECES_MS = 6000;


}  // namespace

void App::play_music_of(int use, std::int16_t scenario, std::int16_t avoid) {
  // A pick of 0 means nothing fits: play nothing rather than ask for entry 0.
  std::int16_t entry = sound_hooks().pick_music(use, scenario, avoid);
  if (entry != 0) sound_hooks().play_music(entry);
}

void App::update_music() {
  SoundHooks& sound = sound_hooks();
  if (sound.music_entries() == 0 || sound.music_playing()) return;
  GameHooks& game = game_hooks();
  std::int8_t result = game.result();
  if ((result == 1 || result == -1) && !theme_played) {
    play_music_of(result == 1 ? MUSIC_THEME_WIN : MUSIC_THEME_LOSE, 0, 0);
    music_started = silence_started = 0;
    last_background_piece = 0;
    theme_played = 1;
    return;
  }
  ScreenHooks& screens = screen_hooks();
  if (screens.is_open(Screen::main_menu) || screens.is_open(Screen::demo) ||
      screens.is_open(Screen::free_game) || screens.is_open(Screen::scenario_panel) || result != 0) {
    play_music_of(MUSIC_MAINMENU, 0, 0);
    music_started = silence_started = 0;
    last_background_piece = 0;
    return;
  }
  if (music_started != 0 && silence_started == 0) {
    silence_started = real_time_ms;  // the piece has just ended
    music_started = 0;
  } else if (silence_started == 0 || real_time_ms - silence_started > SILENCE_BETWEEN_PIECES_MS) {
    std::int16_t entry = sound.pick_music(MUSIC_BACKGROUND, game.scenario_number(), last_background_piece);
    if (entry == 0) {
      // Nothing but the piece just played fits: no pick now, and the next
      // tick may choose that piece again.
      last_background_piece = 0;
      return;
    }
    sound.play_music(entry);
    music_started = real_time_ms;
    silence_started = 0;
    last_background_piece = entry;
    theme_played = 0;
  }
}
