#pragma once
// The list of the zoo's animal theatres beside the animal panel: one row per
// theatre (full ones in red); a double click on a row or OK sends the panel's
// animal into that theatre, cancel closes the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class ItemAnimalTheater;

class AnimalTheatrePanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 240, HEIGHT = 300, GAP = 20;
  static constexpr std::int32_t SHOWN_ROWS = 20, ROW_HEIGHT = 20;
  static constexpr std::int16_t ITEM_KIND_ANIMAL_THEATER = 90;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  void hide();
  void rebuild_list();
  void clear_list();
  // Sends the animal panel's animal into the row's theatre; `held` makes the
  // move one undo step, else the animal panel shows its list.
  void send(std::int32_t item_id, bool held);
  std::int32_t row_count() const { return static_cast<std::int32_t>(rows.size()); }
  // The height the list opens with for n rows (at most 20 shown).
  static std::int16_t height_for(std::int32_t n);

  Button ok_button, cancel_button;
  VScrollBar row_bar;
  std::vector<std::unique_ptr<Button>> rows;  // id: the theatre's item number

 private:
  void place_buttons(std::int16_t from_bottom);
  std::int32_t first_shown() const;
  std::int32_t last_shown() const;
};
