/*
 * Sets up, lays out, draws and runs the management tab, and hands the work inside a page to that
 * page's own methods. The member page selects what is drawn, and input goes to the page buttons
 * before the page methods. Start-up creates the widgets without a place and relayout then
 * positions them from the tab's corner, so a new fixed widget needs an entry in both. On a tick
 * the unit lists are rebuilt before the selection is checked against them. Opening sets
 * reload_pending, which makes the policy page fetch its copies from the firm again.
 */
#include "game/screens/report/report_management_panel.h"

#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/data/media_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/zoo/zoo.h"

ReportManagementPanel report_management_panel;

namespace {

constexpr Color MANAGEMENT_WHITE{255, 255, 255, 255};

struct ReportManagementPageSpec {
  const char* pictures[4];
  const char* tooltip;
};
// Indexed by the PAGE_ constants, so the order must match them: entry 2 is the advertising page
// because PAGE_ADVERT is 2. The pictures run up, down, over, disabled.
constexpr ReportManagementPageSpec REPORT_MANAGEMENT_PAGES[ReportManagementPanel::PAGE_COUNT] = {
    {{"policyU", "policyD", "policyO", "policyDi"}, "RePolicy"},
    {{"StaffTU", "StaffTD", "StaffTO", "StaffTDi"}, "ReTrain"},
    {{"advertU", "advertD", "advertO", "advertDi"}, "ReAdvert"},
    {{"loanU", "loanD", "loanO", "loanDi"}, "ReLoan"},
};
constexpr std::int16_t PAGE_X = 76, PAGE_Y = 43, PAGE_STEP = 50;

// A button of the pages at its place on the tab.
struct Place {
  // A pointer to member keeps the table constant; relayout applies it to the panel with this->*.
  Button ReportManagementPanel::*button;
  std::int16_t x, y;
};
// The offsets are from the tab's top left corner. row_plus and row_minus are absent because they
// stand beside the selected row, which moves.
constexpr Place PLACES[] = {
    {&ReportManagementPanel::all_plus, 185, 351},       {&ReportManagementPanel::all_minus, 235, 351},
    {&ReportManagementPanel::rename_button, 295, 131},  {&ReportManagementPanel::open_button, 93, 190},
    {&ReportManagementPanel::close_button, 143, 190},   {&ReportManagementPanel::next_button, 448, 331},
    {&ReportManagementPanel::back_button, 331, 351},    {&ReportManagementPanel::auto_advertise, 86, 351},
    {&ReportManagementPanel::borrow_plus, 277, 295},    {&ReportManagementPanel::borrow_minus, 84, 295},
    {&ReportManagementPanel::borrow_confirm, 301, 285}, {&ReportManagementPanel::repay_plus, 277, 337},
    {&ReportManagementPanel::repay_minus, 84, 337},     {&ReportManagementPanel::repay_confirm, 301, 326},
};

// The bars: where they stand and where their wheel acts.
constexpr std::int16_t LIST_BAR[8] = {373, 155, 382, 315, 81, 155, 368, 315};
// Left, top, right and bottom of the bar, then the same four for its wheel area. Here the wheel
// area runs from 402 to 582 and takes in the skill rows as well as the bar.
constexpr std::int16_t DETAIL_BAR[8] = {572, 237, 582, 381, 402, 237, 582, 381};
constexpr std::int16_t SLIDER[4] = {227, 252, 323, 306};
constexpr std::int16_t REPORT_MANAGEMENT_NAME_X = 102, NAME_Y = 140, REPORT_MANAGEMENT_NAME_RIGHT = 280,
                       NAME_BOTTOM = 156;
constexpr std::int16_t FEE_THUMB = 10;

std::int16_t report_management_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Up, down, over and disabled pictures named base + "U", "D", "O", "Di".
void create_stepped(Button& b, const char* base, int on_release, const char* tooltip) {
  const std::string n = base;
  // The joined names are temporaries that die at the end of this statement, so their pointers are
  // valid only while create runs.
  b.create(0, 0, &layout_repomana, (n + "U").c_str(), (n + "D").c_str(), (n + "O").c_str(),
           (n + "Di").c_str(), on_release, 0, 0, 1, 1);
  if (tooltip) b.set_tooltip(tooltip);
}

void report_management_create_bar(VScrollBar& bar, std::int32_t visible) {
  bar.create_list(0, 0, 0, 0, visible, draw_list_scrollbar, 0, 1, 1);
  bar.layout = &layout_repomana;
  bar.enable_wheel(1);
}

void report_management_place_bar(VScrollBar& bar, const std::int16_t (&p)[8], std::int16_t x,
                                 std::int16_t y) {
  bar.move(report_management_s16(x + p[0]), report_management_s16(y + p[1]), report_management_s16(x + p[2]),
           report_management_s16(y + p[3]));
  bar.set_bounds(report_management_s16(x + p[4]), report_management_s16(y + p[5]),
                 report_management_s16(x + p[6]), report_management_s16(y + p[7]));
}

}  // namespace

// ---- start-up and release ----

int ReportManagementPanel::init_derived() {
  place_report_tab(*this);
  slide_mode = 2;
  layout = &layout_repomana;
  page = PAGE_POLICY;
  animal_page = 0;
  // -1 stands for "no fee loaded"; draw_policy_texts leaves the figure out while it holds.
  admission_fee = -1.0f;
  want_open = 0;
  shown_zoo = 0;
  reload_pending = 0;
  // The widgets must exist before relayout below moves them, and the advertising rows it loops
  // over are made here too.
  create_widgets();
  preview.create_view(x1 + 409, y1 + 110, x1 + 574, y1 + 208, 160.0f);
  preview_camera = CameraState{};
  preview_camera.heading = 23.0f;
  preview_camera.distance = 160.0f;
  // The same camera is stored as the saved one and set on the view, so both start from heading 23
  // and distance 160.
  preview.saved_camera = preview_camera;
  preview.set_camera(preview_camera);
  // Comes after create_view because relayout also sets the viewport, and skips that step while
  // there is no view.
  relayout();
  return 1;
}

void ReportManagementPanel::create_widgets() {
  for (int p = 0; p < PAGE_COUNT; ++p) {
    const ReportManagementPageSpec& s = REPORT_MANAGEMENT_PAGES[p];
    page_buttons[p].create(0, 0, &layout_repomana, s.pictures[0], s.pictures[1], s.pictures[2], s.pictures[3],
                           0, 0, 0, 1, 1);
    page_buttons[p].set_tooltip(s.tooltip);
  }
  // These four get no tooltip here: the training and animal advertising pages share them, and
  // process_derived sets the wording for the page on view.
  create_stepped(all_plus, "AAdd", 1, nullptr);
  create_stepped(all_minus, "ARem", 1, nullptr);
  create_stepped(row_plus, "plus", 1, nullptr);
  create_stepped(row_minus, "minus", 1, nullptr);
  report_management_create_bar(list_bar, 2);
  list_bar.set_range(0, 0, 0);
  report_management_create_bar(detail_bar, 4);
  // The value starts at 1, which selects the first set of zoo keeper skill rows; 2 or more selects
  // the second.
  detail_bar.set_range(1, 5, 1);
  create_page_widgets();
}

void ReportManagementPanel::create_page_widgets() {
  name_field.create(0, 0, REPORT_MANAGEMENT_NAME_RIGHT - REPORT_MANAGEMENT_NAME_X, "", NAME_LENGTH,
                    &font_verdana_10_bold, Color{232, 216, 78, 255}, 1, 2, 0, TextField::ALIGN_LEFT, 0);
  create_stepped(rename_button, "rename", 1, "ReMaRena");
  create_stepped(open_button, "Dopen", 1, "ROpenZoo");
  create_stepped(close_button, "Dclose", 1, "RClosZoo");
  fee_slider.create_slider(0, 0, 0, 0, FEE_THUMB, draw_fee_slider, 0, 1, 1);
  fee_slider.layout = &layout_repomana;
  // Emptied first so that running start-up again does not add a second set of rows.
  advert_entries.clear();
  // Media are numbered from 1 but the entries from 0, so medium 1 is advert_entries[0]. Holding
  // entries by pointer keeps their buttons at one address while the vector grows.
  for (int m = 1; m <= media_res.count(); ++m) {
    auto entry = std::make_unique<AdvertEntry>();
    entry->maximum = media_res.record(static_cast<std::uint8_t>(m)).daily_cost;
    create_stepped(entry->plus_button, "plus", 1, "AdvertP");
    create_stepped(entry->minus_button, "minus", 1, "AdvertM");
    advert_entries.push_back(std::move(entry));
  }
  next_button.create(0, 0, &layout_repomana, "next_U", "next_D", "next_O", "next_Di", 1, 0, 0, 1, 1);
  next_button.set_tooltip("AnimAdve");
  back_button.create(0, 0, &layout_repomana, "ok_u", "ok_d", "ok_o", "ok_di", 1, 0, 0, 1, 1);
  back_button.set_tooltip("AnimAdvY");
  create_stepped(auto_advertise, "tickA", 0, "AniAddA");
  // The loan buttons are created directly because they pass no disabled picture, which
  // create_stepped would always name.
  for (Button* b : {&borrow_plus, &repay_plus})
    b->create(0, 0, &layout_repomana, "plusU", "plusD", "plusO", nullptr, 1, 0, 0, 1, 1);
  for (Button* b : {&borrow_minus, &repay_minus})
    b->create(0, 0, &layout_repomana, "minusU", "minusD", "minusO", nullptr, 1, 0, 0, 1, 1);
  for (Button* b : {&borrow_confirm, &repay_confirm}) {
    b->create(0, 0, &layout_repomana, "yesU", "yesD", "yesO", nullptr, 1, 0, 0, 1, 1);
    b->set_tooltip("LoanConf");
  }
  borrow_plus.set_tooltip("BorrowP");
  borrow_minus.set_tooltip("BorowM");
  repay_plus.set_tooltip("RepayP");
  repay_minus.set_tooltip("RepayM");
}

int ReportManagementPanel::deinit_derived() {
  preview.release_model();
  preview.release_view();
  if (texture) texture_manager.release(texture);
  // Cleared so that show or draw_derived loads the texture again instead of using a released one.
  texture = nullptr;
  for (Button& b : page_buttons) b.release();
  for (Button* b : {&row_plus, &row_minus, &all_plus, &all_minus, &rename_button, &open_button, &close_button,
                    &next_button, &back_button, &auto_advertise, &borrow_plus, &borrow_minus, &borrow_confirm,
                    &repay_plus, &repay_minus, &repay_confirm})
    b->release();
  list_bar.release();
  detail_bar.release();
  fee_slider.release();
  name_field.release();
  // The buttons are released by hand before clear destroys the entries that own them.
  for (auto& e : advert_entries) {
    e->plus_button.release();
    e->minus_button.release();
  }
  advert_entries.clear();
  free_staff_list();
  free_animal_list();
  return 1;
}

// Recomputes positions from x1 and y1 rather than shifting old ones, so repeated calls do not add
// up.
void ReportManagementPanel::relayout() {
  // With a step of 50 the four buttons start at 76, 126, 176 and 226 from the tab's left edge.
  for (int p = 0; p < PAGE_COUNT; ++p)
    page_buttons[p].move(report_management_s16(x1 + PAGE_X + PAGE_STEP * p),
                         report_management_s16(y1 + PAGE_Y), -1, -1, false);
  for (const Place& p : PLACES)
    (this->*p.button).move(report_management_s16(x1 + p.x), report_management_s16(y1 + p.y), -1, -1, false);
  for (std::size_t i = 0; i < advert_entries.size(); ++i) {
    // Rows are 59 apart: entries 0, 1 and 2 fall at 151, 210 and 269 below the tab's top.
    const auto y = report_management_s16(y1 + 151 + 59 * static_cast<std::int32_t>(i));
    advert_entries[i]->plus_button.move(report_management_s16(x1 + 448), y, -1, -1, false);
    advert_entries[i]->minus_button.move(report_management_s16(x1 + 278), y, -1, -1, false);
  }
  report_management_place_bar(list_bar, LIST_BAR, x1, y1);
  report_management_place_bar(detail_bar, DETAIL_BAR, x1, y1);
  fee_slider.move(report_management_s16(x1 + SLIDER[0]), report_management_s16(y1 + SLIDER[1]),
                  report_management_s16(x1 + SLIDER[2]), report_management_s16(y1 + SLIDER[3]));
  name_field.move(report_management_s16(x1 + REPORT_MANAGEMENT_NAME_X), report_management_s16(y1 + NAME_Y),
                  report_management_s16(x1 + REPORT_MANAGEMENT_NAME_RIGHT),
                  report_management_s16(y1 + NAME_BOTTOM), false);
  // The preview's viewport follows the slide; it is measured from the tab's origin.
  if (View3D* v = preview.view) {
    // A worker gets a narrow viewport, 74 wide (402 to 476), which leaves room for the person data
    // from 483 on; otherwise it is 165 wide (409 to 574).
    const bool worker = page == PAGE_TRAINING;
    v->set_viewport(v->target, v->depth, x1 + (worker ? 402 : 409), y1 + 110, x1 + (worker ? 476 : 574),
                    y1 + 208);
  }
}

// ---- opening and closing ----

Firm* ReportManagementPanel::firm() const { return firm_array.get(report_panel.zoo_index); }

// Null when there is no firm, and also when the firm has no zoo, so callers must test the result.
Zoo* ReportManagementPanel::shown_zoo_map() const {
  Firm* f = firm();
  return f ? f->zoo() : nullptr;
}

void ReportManagementPanel::show() {
  if (is_open()) return;
  if (!texture) texture = texture_manager.load("REPOMANA", TextureManager::LOAD_2D);
  // Forces the next reload_copies to read the firm even if the zoo index is unchanged, which drops
  // edits left over from the last opening.
  reload_pending = 1;
  reset_preview_scene();
  show_report_tab(*this);
  // Follows show_report_tab so that the widgets are placed from the coordinates the opened tab
  // has.
  relayout();
  build_preview();
}

void ReportManagementPanel::hide() {
  if (!is_open()) return;
  release_preview();
  // Nothing is applied here: a name still being typed is not written to the firm, and reopening
  // loads the firm's name again.
  name_field.unfocus();
  hide_report_tab(*this);
}

// ---- input ----

int ReportManagementPanel::process_input_derived(bool /*handled*/) {
  if (!is_open()) return 0;
  // Noted before any control runs. A press or release of button 1 on the tab counts as handled
  // even if no control took it.
  const bool inside = input.pressed_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1);
  // A page change ends input handling at once, so the new page's controls do not also act on the
  // same click.
  if (process_page_buttons()) return 1;
  // Stops at the first handler that reports something. The policy and training handlers return
  // false unless their page is showing.
  if (process_policy_input() || process_advert_input() || process_animal_advert_input() ||
      process_loan_input() || process_training_input())
    return 1;
  return inside ? 1 : 0;
}

bool ReportManagementPanel::process_page_buttons() {
  for (int p = 0; p < PAGE_COUNT; ++p) {
    if (page_buttons[p].process_input() <= 0) continue;
    switch (p) {
      case PAGE_POLICY:
        page = PAGE_POLICY;
        break;
      case PAGE_TRAINING:
        // Clicking the button of the page already showing skips the rebuild, so the current
        // preview is kept.
        if (page != PAGE_TRAINING) {
          page = PAGE_TRAINING;
          build_preview();
        }
        break;
      case PAGE_ADVERT:
        if (page != PAGE_ADVERT) {
          page = PAGE_ADVERT;
          load_advert_budgets();
          // animal_page survives a visit to another page, so returning can land on the animal
          // list, whose preview may have been replaced by a worker's.
          if (animal_page == 1) build_preview();
        }
        break;
      default:
        page = PAGE_LOAN;
        break;
    }
    return true;
  }
  return false;
}

// ---- drawing ----

int ReportManagementPanel::draw_derived() {
  // Covers a draw that comes before show has loaded the texture, or after it was released.
  if (!texture) texture = texture_manager.load("REPOMANA", TextureManager::LOAD_2D);
  if (page == PAGE_LOAN)
    view_2d.draw_line(x1 + 336, y1 + 104, x1 + 336, y1 + 364, MANAGEMENT_WHITE, MANAGEMENT_WHITE);
  switch (page) {
    case PAGE_POLICY:
      draw_policy_page();
      draw_policy_texts();
      break;
    case PAGE_TRAINING:
      draw_training_page();
      break;
    case PAGE_ADVERT:
      if (animal_page == 1) {
        draw_animal_advert_page();
      } else {
        draw_advert_page();
        draw_advert_texts();
      }
      break;
    default:
      draw_loan_page();
      draw_loan_texts();
      break;
  }
  // Drawn last so that the page's frames cannot cover them.
  for (Button& b : page_buttons) b.draw();
  return 1;
}

// ---- the tick ----

void ReportManagementPanel::process_derived() {
  if (!is_open()) return;
  // Set on every tick, so the button of the current page stays down whatever state the click left
  // it in.
  for (int p = 0; p < PAGE_COUNT; ++p) page_buttons[p].set_pressed(p == page);
  rebuild_animal_list();
  sum_animal_budgets();
  rebuild_staff_list();
  sum_training_budgets();
  if (page == PAGE_ADVERT && animal_page == 1) {
    set_list_tooltips("AniAdvAU", "AniAdvAD", "AAup", "AAdown");
    // Needs the rows rebuilt above; checked earlier, the selection would be compared with the
    // previous tick's list.
    check_selection(animal_rows, animal_row, animal_unit);
  } else if (page == PAGE_TRAINING) {
    set_list_tooltips("StaTraAU", "StaTraAD", "TTup", "TTdown");
    check_selection(staff_rows, staff_row, staff_unit);
  }
}

// Takes the texts in the order all up, all down, row up, row down. The caller supplies the set
// that fits its page, since the four buttons are shared.
void ReportManagementPanel::set_list_tooltips(const char* all_up, const char* all_down, const char* row_up,
                                              const char* row_down) {
  all_plus.set_tooltip(all_up);
  all_minus.set_tooltip(all_down);
  row_plus.set_tooltip(row_up);
  row_minus.set_tooltip(row_down);
}
