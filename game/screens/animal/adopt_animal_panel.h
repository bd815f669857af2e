#pragma once
// The adoption screen: at the left edge a 3-D preview of the chosen animal
// with the property or preference page of its subspecies and three tools
// (remove an animal, move one, the fact sheet); beside it the catalogue of
// adoptable animals, a grid of picture tiles by sex with the price and the
// tick that hands the choice to the zoo view's animal placement.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/animal/adoption_distribution_panel.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class GameObject;
struct ModelSpeciesRecord;

// One tile of the catalogue: an animal model record and a skin (0 its own).
struct AdoptionEntry : Button {
  std::int16_t record = 0;
  std::int16_t skin = 0;
};

// The catalogue beside the left panel.
class AdoptConfirmPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 279, Y = 31, WIDTH = 489, HEIGHT = 351;
  static constexpr std::int32_t COLUMNS = 4, VISIBLE = 8, TILE_W = 104, TILE_H = 85, GAP_X = 5, GAP_Y = 32;
  static constexpr std::uint8_t MALE = 1, FEMALE = 2;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  void hide();
  // Lists every researched model of the chosen sex with each of its skins,
  // by subspecies name, and selects the entry that was selected (or its
  // nearest match, else the first).
  void rebuild_list();
  void clear_list();
  bool handle_list_click();
  // 1 the subspecies may be adopted now; 2 refused for the lesson's count;
  // 0 not the lesson's animal (tutorial lesson 2 only limits the choice).
  std::uint8_t check_tutorial_choice(std::int16_t subspecies) const;
  void draw_rows();
  // Lays out the visible tiles from top_entry.
  void layout_tiles();
  AdoptionEntry* entry(std::int32_t n) const;
  std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
  // Makes entry n the selection (pressed tile, the left panel's model and skin).
  void select_entry(std::int32_t n);
  static int compare_adoption_entries(const AdoptionEntry& a, const AdoptionEntry& b);

  Button male_button, female_button, tick_button;
  std::uint8_t sex = MALE;
  std::uint8_t map_shown = 0;
  AdoptionDistributionPanel fact_sheet;
  VScrollBar list_bar;
  std::int16_t top_entry = 0;
  std::int16_t selected_entry = 0;
  std::vector<std::unique_ptr<AdoptionEntry>> entries;

 private:
  void confirm();
  void tile_refused(std::uint8_t result, std::int16_t subspecies);
  void draw_background();
};

class AdoptAnimalPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 274, HEIGHT_800 = 534, HEIGHT_1024 = 673;
  static constexpr float PREVIEW_HEADING = 23.0f, PREVIEW_DISTANCE = 120.0f;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  void hide();
  void render_preview();
  void update_preview();
  void release_preview();
  // Moves the selection by one tile (the keys "[" and "]"), here and in the
  // zoo view's placement.
  void step_selection(std::int32_t step);
  // The zoo view's placement takes the chosen record and skin.
  void copy_choice_to_zoo_view() const;

  // --- pages (animal_pages.cpp, preference_page.cpp) ---
  void draw_species_frame();
  void draw_property_page();
  // A range bar: the low value filled, the span up to the high value marked.
  void draw_range_bar(std::int32_t y, float lo, float hi);
  void draw_preference_page();
  void draw_liked_section(const char* category, std::int32_t& row, std::int32_t& index);
  std::int32_t count_liked_of_category(const char* category) const;

  std::int16_t property_rows() const;
  std::int16_t preference_rows() const;

  Button close_button, prop_button, pref_button, del_button, adj_button, sci_button;
  VScrollBar page_bar;
  std::int16_t selected_model = 0;
  std::int16_t selected_skin = 0;
  std::uint8_t page = 0;
  AdoptConfirmPanel confirm;
  PanelPreview preview;
  GameObject* preview_object = nullptr;

 private:
  bool large_screen() const;
  std::int16_t bottom() const { return static_cast<std::int16_t>(height - 1); }
  void place_widgets();
  const ModelSpeciesRecord* selected_record() const;
};

extern AdoptAnimalPanel adopt_animal_panel;
