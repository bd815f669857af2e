#pragma once
// What the game object asks of the screens and the photo album, none of which
// exist yet. Each default does nothing or answers "nothing open".
#include <cstdint>

class GameScreenHooks {
 public:
  virtual ~GameScreenHooks() = default;
  // The scenario panel opens on that page.
  virtual void show_scenario_panel(int /*page*/) {}
  virtual void show_tutorial(std::int16_t /*scenario*/) {}
  virtual void hide_tutorial() {}
  virtual void reset_tips_panel() {}
  // "PHOTO\CURRENT\" emptied and the game's album loaded from it.
  virtual void reset_current_photos() {}
  // A saved game was loaded: "PHOTO\CURRENT\" is emptied, the save's photo
  // folder "PHOTO\" + (its file name without folder and extension) + "\"
  // copied into it and the game's album loaded from it.
  virtual void load_save_photos(const char* /*save_path*/) {}
  // Some photo of the album shows one of the subject bits.
  virtual bool photo_has_subject(std::uint32_t /*subject_bits*/) { return false; }
};

GameScreenHooks& game_screen_hooks();
// nullptr puts the defaults back.
void set_game_screen_hooks(GameScreenHooks* hooks);
