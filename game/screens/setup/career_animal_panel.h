#pragma once
// The career panel's animals page: the animals the career keeps from
// scenario to scenario (the animal profile), filtered by type, the chosen
// one's gender and reputation and a walking 3-D preview of it, and the place
// button that puts it into the zoo on view through the zoo view's
// place-animal mode (or straight in while the scenario screen is open).
#include <cstdint>
#include <vector>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/career_page_kit.h"

class Zoo;

class CareerAnimalPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 242, Y = 208, WIDTH = 515, HEIGHT = 351;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  void show();
  void hide();
  void render_preview();
  int draw_type_menu();

  void rebuild_type_list();
  void rebuild_record_list();
  bool record_list_stale() const;
  void previous_type();
  void next_type();
  // The press on the open type menu; false when the menu took nothing.
  bool type_menu_hit();
  void draw_list();
  void draw_details();
  void update_preview();
  // The chosen record into the zoo on view: the place-animal mode, or
  // straight in while the scenario screen is open (`from_place_button`).
  void place_selected(bool from_place_button);
  // Straight in: at the first cell, row by row, whose footprint the zoo
  // accepts; nothing when none does. True when the animal was created.
  bool place_directly(Zoo& zoo);

  Button close_button, previous_type_button, next_type_button, place_button;
  CareerPageList list;
  PanelPreview preview;
  CameraState preview_camera;
  std::int16_t type_filter = 0;
  std::int16_t selected_record = 0;  // 1-based in animal_profile, 0 none
  std::vector<std::int16_t> type_list;
  std::uint8_t type_list_dirty = 0;
  std::vector<std::int16_t> record_list;
  std::uint8_t record_list_stale_flag = 0;
  CareerFilterMenu type_menu;

 private:
  void create_widgets();
  int count_matching() const;
  int selected_position() const;
};
