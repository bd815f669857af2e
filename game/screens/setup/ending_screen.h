#pragma once
// The career's full-screen finale: a picture chosen by the player's standing
// with the grade's letter over it, the closing texts climbing up between
// black bars to the ending's music, for the good ending a second picture of
// the player's character, then the credits, and back to the main menu. It
// runs on the system clock whatever the game speed; the game is paused while
// it plays and Escape ends it at any moment.
#include <array>
#include <cstdint>
#include <string>

#include "game/screens/screen_panel.h"

class Texture;

class EndingScreen : public ScreenPanel {
 public:
  static constexpr int PICTURE_COUNT = 5;
  enum Picture { MAIN_PICTURE, LETTER, TOP_OVERLAY, BOTTOM_OVERLAY_1, BOTTOM_OVERLAY_2 };
  // Kinds: the normal ending and the good one (grade "S" at reputation level 5).
  static constexpr std::uint8_t NORMAL_ENDING = 0, GOOD_ENDING = 1;
  // Variants of the pictures: none, the normal ending's, the good ending's.
  static constexpr int NO_PICTURES = 0, NORMAL_PICTURES = 1, GOOD_PICTURES = 2;
  // Picture modes: nothing, the main picture with the letter, the main picture alone.
  static constexpr std::uint8_t DRAW_NOTHING = 0, DRAW_WITH_LETTER = 1, DRAW_PICTURE = 2;
  // Scroll types: the credits, the first and the second closing text.
  static constexpr int SCROLL_CREDIT = 0, SCROLL_ENDING_1 = 1, SCROLL_ENDING_2 = 2;
  static constexpr std::uint8_t LAST_PHASE = 10;
  static constexpr const char* SOUND_BANK = "SOUND\\ENDING.RES";
  static constexpr std::int32_t ESCAPE = 27;

  using PictureNames = std::array<std::string, PICTURE_COUNT>;

  ~EndingScreen() override { deinit(); }

  // The whole screen, layout "ENDINGIN", no slide.
  int init();
  int init_derived() override;
  int deinit_derived() override;
  // Escape ends the sequence; the input is never reported handled.
  int process_input_derived(bool handled) override;
  // The picture, then the phase machine's drawing and steps.
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override {}

  // A fresh run of that kind: the normal pictures, phase 0, the cursor
  // shown, the screen open, a running game paused.
  void start(int ending_kind);
  // To the main menu behind the loading screen; nothing while closed.
  void finish();
  // Gives back the five pictures and loads those of the variant.
  void load_pictures(int variant);
  // What the pictures are chosen by: the player's reputation level (1-5),
  // grade letter ('S', 'A' to 'D') and gender ('M' or 'F'); anything else
  // adds nothing to a name.
  struct Standing {
    int reputation_level = 0;
    char grade = 0;
    char gender = 0;
  };
  static Standing player_standing();
  // The names of the variant's pictures in a screen mode (0 for 800 x 600,
  // 1 for 1024 x 768); empty where the variant has none.
  static PictureNames picture_names(int variant, int screen_mode, const Standing& standing);
  // A black veil over the screen for `elapsed` of `duration` ms, thickening,
  // or lifting when `clearing`; true once the time is over.
  bool fade(std::uint32_t elapsed, std::uint32_t duration, bool clearing);
  // The black bars at the top and bottom edges growing; true when full.
  bool draw_bars(std::uint32_t elapsed, std::uint32_t duration);
  // One of the climbing pictures with the overlays of the picture mode;
  // true, and nothing drawn, once it has left the screen or the time is over.
  bool scroll_picture(std::uint32_t elapsed, std::uint32_t duration, int type);
  // Milliseconds since the phase began; a clock set back counts as none.
  std::uint32_t phase_elapsed() const;

  std::uint8_t picture_mode = DRAW_NOTHING;
  std::uint8_t kind = NORMAL_ENDING;
  std::uint8_t phase = 0;  // 0 to 10
  Texture* pictures[PICTURE_COUNT] = {};
  std::uint32_t phase_start = 0;  // Util::time_ms

 private:
  void draw_picture();
  // The phase's drawing, and its step to the next phase when it is due.
  void run_phase(std::uint32_t elapsed);
  void enter_phase(std::uint8_t next);
  // The sound bank's entry over the one playing, when the bank is there.
  static void play(const char* entry);
  void release_pictures();
};

extern EndingScreen ending_screen;
