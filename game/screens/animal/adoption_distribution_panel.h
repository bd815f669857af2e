#pragma once
// The subspecies fact sheet: where the subspecies lives in the wild (a map),
// its name and species type, a column of short facts, icons of its native
// habitats and a scrolling description. Stand-alone beside the animal panel
// (its own background and close button, sliding in from the left), or
// embedded in the adoption panel below its catalogue.
#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class InterfaceLayout;
class Texture;
struct Subspecies;

class AdoptionDistributionPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 515, EMBEDDED_WIDTH = 489, HEIGHT = 351;
  static constexpr std::int32_t ICON_STEP = 13, ICON_SIZE = 12, DESCRIPTION_LINES = 6;
  static constexpr std::int32_t HABITAT_COUNT = 11;
  // The habitat flags' icons (and tooltip topics), in flag order.
  static constexpr const char* HABITATS[HABITAT_COUNT] = {"H_arid", "H_coast", "H_conif", "H_high",
                                                          "H_ocean", "H_open", "H_polar", "H_temp",
                                                          "H_tropic", "H_water", "H_wet"};

  // The animal panel's form: its own background, sliding in from the left.
  int init_stand_alone() { return Panel::init(279, 31, WIDTH, HEIGHT, 0, 1, 0, 1, 1, 1); }
  // The adoption panel's form, placed by its owner before each draw.
  int init_embedded() { return Panel::init(279, 347, EMBEDDED_WIDTH, HEIGHT, 0, 1, 0, 1, 1, 0); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show_subspecies(std::int16_t subspecies_number);
  void hide();
  // Moves the corner (and the far corner with it); home stays.
  void set_position(std::int16_t x, std::int16_t y);
  // The icons of the subspecies' habitats from (x, y), 13 pixels apart; the x after them.
  std::int32_t draw_habitat_icons(const Subspecies& s, std::int32_t x, std::int32_t y);

  // The habitats a subspecies' flags name, in their order.
  static std::vector<const char*> habitat_icons(std::uint8_t flags1, std::uint8_t flags2);
  // The map layout of a subspecies code: DISTRIB1 before "M", else DISTRIB2.
  static bool in_first_map(const char* code);

  Button close_button;
  VScrollBar description_bar;
  Texture* map_texture1 = nullptr;
  Texture* map_texture2 = nullptr;
  std::int16_t subspecies = 0;
  std::uint8_t stand_alone = 1;

 private:
  void draw_background();
  void draw_facts(const Subspecies& s);
  void draw_description(const Subspecies& s);
  void release_maps();
};
