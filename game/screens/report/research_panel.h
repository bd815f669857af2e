#pragma once
// The research centre, opened by the research tab's add button: every
// subject one of the zoo's managers could start and nobody researches yet,
// one row per subject with all its candidate managers (stepped through on
// the row), with the subject's picture, description and property, its time
// at full funding and the chosen manager's skills. OK or a double click
// starts the project at the subject's minimum funding, unless the manager
// already runs as many projects as its kind allows. The drawing is in
// research_panel_draw.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/report/research_filter.h"
#include "game/screens/screen_panel.h"

class Texture;
class UnitManager;

// One subject with the managers who could start it.
struct SubjectRow {
  std::int32_t kind = 0, id = 0;
  std::vector<std::int16_t> candidates;  // unit ids, in the order found
  std::int16_t chosen = 0;               // index into candidates
  Button next_manager, previous_manager;
  VScrollBar description_bar;

  ResearchSubject subject() const { return {kind, id}; }
  // The chosen candidate; null when it is gone or no manager.
  UnitManager* manager() const;
  // That manager's project on the row's subject; null for none.
  ResearchProject* project() const;
};

class ResearchPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 660, HEIGHT = 455;
  static constexpr std::int32_t ROWS_SHOWN = 2, DESCRIPTION_LINES = 5;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  // Opens with filter 0 and the list closed, the list rebuilt.
  void show();
  // Frees the rows and closes.
  void hide();
  // An open centre rebuilds, keeping the subject and its chosen manager.
  void refresh();
  void rebuild_list();
  // The slowest subject by the least skilled manager at minimum funding, in
  // game minutes; 0 when no subject can be researched.
  void compute_longest_time();
  void clear_list();
  static bool compare_rows(const std::unique_ptr<SubjectRow>& a, const std::unique_ptr<SubjectRow>& b);
  // The filter bar and its open list, drawn after the panels.
  void draw_filter_bar();
  int process_filter_list_input();
  static int draw_filter_entry(Button& entry);

  // The most active, unfinished projects the manager's kind may run (0 for
  // a kind without a limit), and whether the manager has reached it.
  static std::int32_t project_limit(const UnitManager& manager);
  static bool at_limit(const UnitManager& manager);
  // Starts the row's subject with its chosen manager; the limit's message
  // instead when reached. True when a project started (the centre closed).
  bool start_project(SubjectRow& row);

  Button ok_button, back_button, close_button;
  ResearchFilterButtons filter_buttons;
  std::uint8_t filter = 0;
  VScrollBar list_bar;
  Texture* picture_texture = nullptr;
  std::uint8_t filter_list_open = 0;
  std::int16_t selected = 0;  // 1-based row of the selection, 0 none
  std::vector<std::unique_ptr<SubjectRow>> rows;
  float longest_time = 0.0f;

 private:
  void create_widgets();
  void place_widgets();
  SubjectRow* selected_subject_row() const;
  SubjectRow* find_row(std::int32_t kind, std::int32_t id) const;
  bool taken_by_other(const UnitManager& manager, const ResearchProject& project) const;
  bool process_row_input(SubjectRow& row, std::int16_t index, std::int32_t rx, std::int32_t ry);
  // Drawing (research_panel_draw.cpp).
  void draw_row(SubjectRow& row, std::int16_t index, std::int32_t rx, std::int32_t ry);
  void draw_property(const ResearchSubject& subject, std::int32_t ry);
  void draw_time(const UnitManager& manager, const ResearchProject& project, std::int32_t ry);
  void draw_manager(UnitManager& manager, std::int32_t ry);
};

extern ResearchPanel research_panel;
