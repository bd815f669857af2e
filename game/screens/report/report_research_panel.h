#pragma once
// The report's research tab: every project the managers of the zoo on view
// run or have finished, two to a page, with the subject's picture, the
// manager's portrait, the funding (raised and lowered in steps of 50 between
// the subject's minimum and full funding) and the progress. A description
// window shows a subject's text; the remove button drops a project after a
// question; the add button opens the research centre. Nine filters narrow
// the list. The drawing is in report_research_draw.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/report/research_filter.h"
#include "game/screens/screen_panel.h"

class Texture;
class UnitManager;

// One listed project: its manager's unit id and its place in that manager's
// project list (looked up on use), with the row's three buttons.
struct ProjectRow {
  std::int16_t manager_id = 0;
  std::int16_t project_index = 0;  // from 0
  Button description_button, raise_button, lower_button;

  // Null when the unit is gone or no manager.
  UnitManager* manager() const;
  // Null without a manager or outside its list.
  ResearchProject* project() const;
};

class ReportResearchPanel : public ScreenPanel {
 public:
  static constexpr std::int32_t ROWS_SHOWN = 2, DESCRIPTION_LINES = 5;
  static constexpr float FUNDING_STEP = 50.0f;
  static constexpr std::int16_t DESCRIPTION_WIDTH = 378, DESCRIPTION_HEIGHT = 183;
  // The tutorial's research lesson waits for both: funding raised, lowered.
  static constexpr std::uint8_t TUTORIAL_RAISED = 0x02, TUTORIAL_LOWERED = 0x04;
  static constexpr std::uint8_t RESEARCH_TUTORIAL = 3;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens the tab (at once inside an open report, else sliding in with it)
  // with filter 0, the list and the window closed, the list rebuilt.
  void show();
  // Closes the tab; the list stays built.
  void hide();
  // The rows of the zoo on view's managers, from the last staff member down,
  // active projects passing the filter, least progress first; nothing selected.
  void rebuild_list();
  // An open tab rebuilds and selects the same manager's same project again.
  void refresh();
  // The selected row; null for none.
  ProjectRow* selected_row() const;
  void clear_list();
  static bool compare_rows(const std::unique_ptr<ProjectRow>& a, const std::unique_ptr<ProjectRow>& b);

  // The description window, drawn after the panels; modal while open.
  void draw_description();
  int process_description_input(bool handled);
  // The filter's drop-down list, drawn after the panels.
  void draw_filter_list();
  int process_filter_list_input();
  static int draw_filter_entry(Button& entry);
  // The removal question's answer: 1 clears the project noted when asked.
  static void on_remove_answer(std::uint8_t answer);

  // A funding button's report: 1 / -1 a step, 2 / -2 to the limit.
  void raise_funding(ProjectRow& row, int code);
  void lower_funding(ProjectRow& row, int code);

  Button add_button, remove_button;
  VScrollBar list_bar;
  Button description_ok;
  VScrollBar description_bar;
  ResearchFilterButtons filter_buttons;
  std::uint8_t filter = 0;
  std::uint8_t filter_list_open = 0;
  std::int16_t selected = 0;  // 1-based row of the selection, 0 none
  std::uint8_t description_open = 0;
  Texture* picture_texture = nullptr;
  std::vector<std::unique_ptr<ProjectRow>> rows;
  // The project the removal question asks about, noted when it opened.
  std::int16_t removal_manager = 0, removal_project = -1;

 private:
  void create_widgets();
  void place_description_widgets();
  void open_description(std::int16_t row);
  void ask_removal();
  bool process_row_input(ProjectRow& row, std::int32_t rx, std::int32_t ry, std::int16_t index);
  // Drawing (report_research_draw.cpp).
  void draw_row(ProjectRow& row, std::int16_t index, std::int32_t rx, std::int32_t ry);
  void draw_row_funding(ProjectRow& row, const ResearchProject& project, std::int32_t ry);
  void draw_row_tooltips(const ProjectRow& row, const ResearchProject& project, std::int32_t ry);
};

// The remaining months of a project: D - D x progress / 100 with D the whole
// project's game minutes at its funding in months of 1440; negative when the
// project cannot progress.
float research_months_left(const UnitManager& manager, const ResearchProject& project);

extern ReportResearchPanel report_research_panel;
