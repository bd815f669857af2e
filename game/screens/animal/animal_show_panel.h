#pragma once
// The animal show panel: a centred window about one animal theatre. It
// lists the animals inside; the chosen one stands in a small preview with its
// name, sex, training potential and level and its show status, and the send
// button hands it to the zoo view's send-to-show mode, in which the player
// picks where it leaves the theatre. Opened from the item detail panel and
// again by the zoo view after that mode.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class ItemAnimalTheater;
class UnitAnimal;

class AnimalShowPanel : public ScreenPanel {
 public:
  static constexpr int ROWS = 10;
  static constexpr std::int16_t WIDTH = 579, HEIGHT = 420;
  // Show status (T_ANSHOW text 11's argument).
  enum Status { TRAINING = 1, READY = 2, WATCHED = 3, PERFORMING = 4 };
  static constexpr std::int32_t BAR_INSIDE = 98;  // a training bar's filled width at 100

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override;

  // Opens on the theatre (an item_array id); nothing for another item or none.
  void open(std::int32_t item);
  void hide();
  // The rows again from the animals inside the theatre.
  void rebuild_rows();
  // The chosen animal; null when none is chosen or it is gone.
  UnitAnimal* selected_animal() const;
  // The theatre shown; when it is gone the panel hides and answers null.
  ItemAnimalTheater* theatre();
  // The panel's own input driver: nothing while an animal is being sent,
  // it runs while sliding, and the wheel over it is left to the view.
  int process_input(bool handled);
  void update_preview();
  void render_preview();

  static Status status_of(ItemAnimalTheater& theatre, UnitAnimal& animal);
  static bool is_male(char sex) { return sex == 'M' || sex == 'm'; }
  static std::int32_t bar_width(float value);

  Button close_button;
  Button rows[ROWS];
  Button send_button;
  VScrollBar row_bar;
  PanelPreview preview;
  CameraState preview_camera;
  std::int32_t theatre_item = 0;
  std::int16_t selected_unit = 0;
  std::int16_t row_count = 0;

 private:
  void create_widgets();
  void draw_details(ItemAnimalTheater& theatre);
  void draw_animal_lines(ItemAnimalTheater& theatre, UnitAnimal& animal);
  void draw_bar(std::int32_t top, const char* label, float value);
  bool click_row();
};

extern AnimalShowPanel animal_show_panel;
