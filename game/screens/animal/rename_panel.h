#pragma once
// The small centred dialog in which the player names an animal, a person or
// an item anew: the current name in a text field, a drop-down list of
// proposed names (the animal name table, or random first and last names of
// the person's country), a tick to confirm and a cross to cancel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/text_field.h"
#include "game/screens/screen_panel.h"

class RenamePanel : public ScreenPanel {
 public:
  enum SubjectKind : std::int8_t { ANIMAL = 0, STAFF = 1, PERSON = 2, ITEM = 3 };
  static constexpr std::int16_t WIDTH = 333, HEIGHT = 144;
  static constexpr std::int32_t PERSON_ROWS = 20, SHOWN_ROWS = 6, ROW_HEIGHT = 21;
  // Draws per proposal row before the country is let go, and again before the row is left out.
  static constexpr std::int32_t DRAWS_PER_ROW = 200;
  static constexpr std::int32_t KEY_ENTER = 13;

  // One proposed name: its caption, and the name records it stands for.
  struct Proposal : Button {
    std::int16_t animal_name = 0, first_name = 0, last_name = 0;
  };

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on the subject (kind 0-2 a unit, 3 an item), which must exist.
  void open(std::int8_t kind, std::int16_t number);
  void hide();
  void load_current_name();
  // The name field and the tick (Enter); true when the input was taken.
  bool handle_text_and_confirm();
  void build_proposals();
  void clear_proposals();
  void add_animal_name_proposals();
  void add_person_name_proposals();
  bool handle_proposal_click();
  void draw_proposals();
  static int draw_name_proposal(Button& row);

  // The subject's shown name; null when it is gone or of the wrong type.
  const char* subject_name() const;
  std::int32_t proposal_count() const { return static_cast<std::int32_t>(proposals.size()); }
  // The bar's maximum over `rows` proposals (visible count 2).
  static std::int32_t proposal_bar_maximum(std::int32_t rows) { return rows < SHOWN_ROWS + 1 ? 0 : rows - 5; }

  Button drop_button, tick_button, close_button;
  std::int8_t subject_kind = ANIMAL;
  std::uint8_t proposals_open = 0;
  std::int16_t subject_id = 0;
  std::int16_t animal_name_choice = 0, first_name_choice = 0, last_name_choice = 0;
  VScrollBar proposal_bar;
  TextField name_field;
  std::vector<std::unique_ptr<Proposal>> proposals;

 private:
  void confirm();
  void focus_at_end();
  Proposal& add_row(const char* caption);
  std::int16_t max_name_length() const;
};

extern RenamePanel rename_panel;
