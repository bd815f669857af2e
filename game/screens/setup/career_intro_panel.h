#pragma once
// The campaign introduction: five pages on the career profile, the awards
// and the two kinds of scenario, each with its spoken narration (a title,
// then the page). The map opens it once the figure has walked the route
// past scenario 5; it can be left only from its last page.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class Texture;

class CareerIntroPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 640, HEIGHT = 245;
  static constexpr std::uint8_t LAST_PAGE = 4;
  static constexpr std::int32_t KEY_ENTER = 13;
  static constexpr const char* NARRATION_ARCHIVE = "SOUND\\Wav_cp.res";

  struct PageSize {
    std::int16_t width, height;
  };
  static constexpr PageSize PAGE_SIZES[LAST_PAGE + 1] = {
      {320, 165}, {640, 400}, {640, 300}, {640, 220}, {320, 300}};

  ~CareerIntroPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override {}

  void show();
  void hide();
  // The title's narration once, then the page's once the source has stopped.
  void narrate();
  // The page's size, centred on the screen, with both buttons moved under it.
  void place_page();

  Button next_button;
  Button finish_button;
  std::uint8_t page = 0;
  std::uint8_t title_started = 0;
  std::uint8_t page_started = 0;
  Texture* path_texture = nullptr;  // "SCENPATH", for the page's pictures

 private:
  void draw_page();
  void draw_paragraphs(const char* key, int count);
};
