#pragma once
// The exhibit designs' save and load screen: the designs of EXHIBIT\ and
// (for loading) EXHIBIT\UNLOCKED\, the selected design's name, thumbnail,
// game date, save time, price and the items of it the zoo has not
// researched. It writes and reads nothing itself: saving hands over to the
// zoo view's exhibit pick (mode 26) and loading reads the design into the
// zoo view's buffer for placing (mode 25). Remove deletes a design.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/scroll_bar.h"
#include "game/screens/setup/save_list_panel.h"

class ExhibitDesign;
class ExhibitFile;

class SaveLoadExhibitPanel : public SaveListPanel {
 public:
  static constexpr std::int32_t TEXT_ROWS = 3;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void relayout() override;

  // Mode SAVE or LOAD; other panels stay open.
  void open(std::int32_t new_mode);
  void hide() {
    Panel::hide();
    release_thumbnail();  // a closed screen holds no thumbnail
  }
  void clear_selection();
  // Rebuilds the rows in the design list's order, the design with that index (0 none) selected.
  void fill_list(std::int32_t select);
  void draw_details();
  void act_on_row() override;
  static void on_remove_answer(std::uint8_t answer);

  // What the design at that list index costs: fences and doors their "_P"
  // piece's price per tile of their size, anything else its own price.
  // Entries of item types outside the item table add nothing; 0 for a design
  // that cannot be read.
  static float design_price(ExhibitFile& file);
  // The details box text: the price line, then the design's item types not
  // researched (fences and doors never), by their shown names.
  using Researched = std::function<bool(std::int16_t item_type)>;
  static std::string price_text(const ExhibitFile& file, float price, const Researched& researched);

  // The selected row's design; null for none or the new-design row.
  ExhibitFile* selected_design() const;

  float design_price_value = 0.0f;
  std::string box_text;  // the price line and the unresearched items
  VScrollBar text_bar;

 protected:
  const char* row_label(std::int32_t id) const override;
  void on_row_selected(std::int32_t id) override;

 private:
  void choose_design(ExhibitFile& file);
};

extern SaveLoadExhibitPanel save_load_exhibit_panel;
