#pragma once
// The report's management tab: where the player runs the zoo on view as a
// business. Four pages under four page buttons: policy (admission fee,
// opening and closing, the zoo's name), staff training (a budget per
// worker), advertising (a budget per medium, and a second page with a
// budget per animal and the auto-advertise toggle) and loan (borrowing and
// repaying for the company). The training and animal advertising pages
// share a scrollable list of units rebuilt every tick and a small 3-D
// preview of the selected worker or animal.
// One file per page: report_management_{policy,advert,training,loan}.cpp;
// the unit list and the preview in report_management_list.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/text_field.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class Firm;
class Unit;
class UnitStaff;
class Zoo;

// One advertising medium's row of the advertising page.
struct AdvertEntry {
  float budget = 0.0f;   // the page's copy of the firm's budget
  float maximum = 0.0f;  // the medium's value in the media table
  Button plus_button, minus_button;
};

// A row of a unit list: the unit's id in the button's id, looked up on use.
using UnitRows = std::vector<std::unique_ptr<Button>>;

// A unit about to be listed, with its display name in lower case to sort by.
struct UnitRowEntry {
  std::string sort_name;
  Unit* unit = nullptr;
};
UnitRowEntry unit_row_entry(Unit& u);

class ReportManagementPanel : public ScreenPanel {
 public:
  enum : std::int16_t { PAGE_POLICY = 0, PAGE_TRAINING = 1, PAGE_ADVERT = 2, PAGE_LOAN = 3, PAGE_COUNT = 4 };
  static constexpr int MEDIA_ROWS = 3;
  static constexpr std::int32_t VISIBLE_ROWS = 8;
  static constexpr std::int32_t NAME_LENGTH = 64;
  static constexpr float LOAN_STEP = 5000.0f, MEDIUM_STEP = 50.0f, TRAINING_STEP = 100.0f,
                         TRAINING_ROW_STEP = 10.0f;
  static constexpr float FEE_FACTOR = 5.0f;  // the slider's step in money, whatever FEESTEP says

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens the tab (at once inside an open report, else sliding in with it),
  // marks the page copies for a reload and builds the preview.
  void show();
  // Drops the preview and the name field's focus, then closes.
  void hide();
  // The selected worker or animal, drawn after the panels.
  void render_preview();
  void build_preview();
  void release_preview();
  void reset_preview_scene();

  // The firm of the zoo the report names; null for none.
  Firm* firm() const;
  Zoo* shown_zoo_map() const;

  // --- policy page (report_management_policy.cpp) ---
  // True when the copies were loaded from the firm.
  bool reload_copies();
  void draw_policy_page();
  void draw_policy_texts();
  bool process_policy_input();
  void apply_policy();
  static bool draw_fee_slider(HScrollBar& slider);

  // --- advertising pages (report_management_advert.cpp) ---
  void load_advert_budgets();
  void apply_advert_budgets();
  void draw_advert_page();
  void draw_advert_texts();
  void draw_animal_advert_page();
  bool process_advert_input();
  bool process_animal_advert_input();
  void rebuild_animal_list();
  void free_animal_list();
  void sum_animal_budgets();
  // add: +1 raise, -1 lower every listed animal's budget by amount, held to 0..MAXADVER.
  void change_all_animal_budgets(int add, float amount);

  // --- staff training page (report_management_training.cpp) ---
  void rebuild_staff_list();
  void free_staff_list();
  void sum_training_budgets();
  void change_all_training_budgets(int add, float amount);
  void draw_training_page();
  bool process_training_input();

  // --- loan page (report_management_loan.cpp) ---
  void draw_loan_page();
  void draw_loan_texts();
  void draw_loan_graph();
  // First and last month slot the graph covers (last 119).
  void loan_graph_range(std::int32_t& first, std::int32_t& last) const;
  bool process_loan_input();

  // --- the unit lists (report_management_list.cpp) ---
  // By display name, ignoring case.
  static bool compare_staff_rows(const UnitRowEntry& a, const UnitRowEntry& b);
  static bool compare_animal_rows(const UnitRowEntry& a, const UnitRowEntry& b);
  // The unit of a row button, or of the selection; null when it has gone.
  static Unit* row_unit(const Button& row);
  Unit* selected_unit() const;
  // A value of 0..100 as the part "Power" cut to it at (x, y + 19) on the
  // tab, with the value as its hover text.
  void draw_value_bar(std::int32_t x, std::int32_t y, float value);

  Button page_buttons[PAGE_COUNT];
  std::int16_t page = PAGE_POLICY;
  std::uint8_t animal_page = 0;
  std::uint8_t reload_pending = 0;
  std::int16_t shown_zoo = 0;
  VScrollBar list_bar, detail_bar;
  UnitRows staff_rows, animal_rows;
  std::int16_t staff_row = 0, staff_unit = 0;
  std::int16_t animal_row = 0, animal_unit = 0;
  Button row_plus, row_minus, all_plus, all_minus;
  PanelPreview preview;  // its model is the preview object
  CameraState preview_camera;

  // policy
  float admission_fee = -1.0f;
  std::uint8_t want_open = 0;
  TextField name_field;
  HScrollBar fee_slider;
  Button rename_button, open_button, close_button;

  // advertising
  std::vector<std::unique_ptr<AdvertEntry>> advert_entries;
  Button next_button, back_button, auto_advertise;
  float animal_advert_total = 0.0f;

  // training
  float training_total = 0.0f;

  // loan
  float borrow_amount = 0.0f, repay_amount = 0.0f;
  Button borrow_plus, borrow_minus, borrow_confirm, repay_plus, repay_minus, repay_confirm;

 private:
  void create_widgets();
  void create_page_widgets();
  bool process_page_buttons();
  void check_selection(UnitRows& rows, std::int16_t& row, std::int16_t& unit);
  void set_list_tooltips(const char* all_up, const char* all_down, const char* row_up, const char* row_down);
  // The shared list: rebuilt rows sorted and striped, the bar's range.
  void fill_rows(UnitRows& rows, std::vector<UnitRowEntry>& units, const char* tooltip,
                 bool (*compare)(const UnitRowEntry&, const UnitRowEntry&));
  // Rows placed, shown or disabled by the bar, with name and budget; the row
  // plus and minus beside the selection.
  void draw_rows(UnitRows& rows, std::int16_t selected, float (*budget)(Unit&));
  // The row that reports a press becomes the selection; true when one did.
  bool pick_row(UnitRows& rows, std::int16_t& row, std::int16_t& unit);
  void draw_preview_frames(std::int32_t inner_x1, std::int32_t inner_x2, const char* background,
                           std::int32_t background_x);
  void build_worker_preview();
  void build_animal_preview();
};

extern ReportManagementPanel report_management_panel;
