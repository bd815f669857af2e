/*
 * Gathers the projects of the current zoo's managers into sorted rows and turns clicks on them
 * into funding changes, removals and description windows. A row keeps a manager's id and a slot
 * number instead of pointers, so each use looks the project up again and has to cope with null.
 * The selection is a 1-based position in the sorted list; rebuilding resets it, and refresh finds
 * the same project again by its id and slot. Removal runs in two steps, a question and a later
 * answer, with the project noted in between. Widgets are created once at start-up and placed by
 * relayout, while the rows' own buttons come and go with the list.
 */
#include "game/screens/report/report_research_panel.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/flow/calendar.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_manager.h"
#include "game/screens/kit/scroll_skins.h"
#include "game/screens/report/report_tab.h"
#include "game/screens/report/research_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

// The tab's one shared instance. on_remove_answer is static and reaches the tab through this name.
ReportResearchPanel report_research_panel;

namespace {

constexpr std::uint32_t REPORT_RESEARCH_SLIDE_FROM_BOTTOM = 2;
// These must agree with the 140, 130 and 100 that draw_derived uses, so that a click reaches the
// row drawn under it. The two rows start at 130 and 230 from the tab's top.
constexpr std::int16_t REPORT_RESEARCH_ROW_X = 140, ROW_Y = 130, ROW_PITCH = 100, ROW_W = 400, ROW_H = 100;
// The filter bar and its list, from the tab's origin.
constexpr std::int16_t BAR_X1 = 375, BAR_Y1 = 100, BAR_X2 = 552, BAR_Y2 = 119;
// The box has to match the one draw_filter_list draws. It reaches down to 294 and so covers the
// first row and part of the second.
constexpr std::int16_t REPORT_RESEARCH_LIST_X1 = 375, REPORT_RESEARCH_LIST_Y1 = 109,
                       REPORT_RESEARCH_LIST_X2 = 553, REPORT_RESEARCH_LIST_Y2 = 294, ENTRIES_Y = 116;
// The description text's box inside the window.
constexpr std::int16_t TEXT_X1 = 120, TEXT_Y1 = 52, TEXT_X2 = 325, TEXT_Y2 = 125;
constexpr std::int32_t KEY_ENTER = 13;

std::int16_t report_research_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// The description window's corner: centred on the screen.
std::int32_t window_x() { return (screen_layout.width() - ReportResearchPanel::DESCRIPTION_WIDTH) / 2; }
std::int32_t window_y() { return (screen_layout.height() - ReportResearchPanel::DESCRIPTION_HEIGHT) / 2; }

bool research_tutorial_runs() {
  return tutorial_state.running_tutorial() == ReportResearchPanel::RESEARCH_TUTORIAL;
}

// Held between the subject's minimum and full funding (the minimum wins
// should a record give them the wrong way round).
float held_funding(const ResearchSubject& subject, float funding) {
  // With limits of 100 and 500, 480 + 50 = 530 is held to 500 and 120 - 50 = 70 to 100. Taking the
  // maximum last is what lets the minimum win when the limits are swapped.
  return std::max(std::min(funding, subject.max_funding()), subject.min_funding());
}

}  // namespace

// ---- rows ----

UnitManager* ProjectRow::manager() const {
  // Looked up on each call, because the unit can go while its row is still listed. Ids of 0 and
  // below mean no manager and skip the lookup.
  Unit* unit = manager_id > 0 ? unit_array.get(manager_id) : nullptr;
  return unit ? unit->as_manager() : nullptr;
}

ResearchProject* ProjectRow::project() const {
  UnitManager* m = manager();
  // The manager numbers its projects from 1 here while project_index counts from 0, so index 0
  // asks for project 1.
  return m ? m->project(project_index + 1) : nullptr;
}

// Takes the whole duration at the present funding and subtracts the share already done. A duration
// of 14400 minutes is 10 months; at 25 percent progress 10 - 2.5 = 7.5 months remain. A duration
// of zero or less returns -1, which callers must test for before showing the number.
float research_months_left(const UnitManager& manager, const ResearchProject& project) {
  const float whole = project.minutes_to_complete(manager, project.funding);
  if (whole <= 0.0f) return -1.0f;
  const float months = whole / Calendar::MONTH_MINUTES;
  return months - months * project.progress / 100.0f;
}

// ---- start-up and release ----

int ReportResearchPanel::init_derived() {
  // The tab is placed first, since create_widgets and relayout both work from x1 and y1.
  place_report_tab(*this);
  slide_mode = REPORT_RESEARCH_SLIDE_FROM_BOTTOM;
  layout = &layout_resecent;
  filter = filter_list_open = description_open = 0;
  selected = 0;
  removal_manager = 0;
  // Slot 0 is a real project, so -1 stands for none.
  removal_project = -1;
  rows.clear();
  create_widgets();
  relayout();
  return 1;
}

// Most widgets start at 0, 0 and get their real place from relayout, which has to follow. What is
// created here needs a matching release in deinit_derived.
void ReportResearchPanel::create_widgets() {
  add_button.create(0, 0, &layout_resecent, "add_u", "add_d", "add_o", "add_di", 1, 0, 0, 1, 1);
  add_button.set_tooltip("ReReAdd");
  remove_button.create(0, 0, &layout_resecent, "remove_u", "remove_d", "remove_o", "removeDs", 1, 0, 0, 1, 1);
  remove_button.set_tooltip("ReReRemo");
  remove_button.set_disabled_tooltip("ReReReDs");
  list_bar.create_list(0, 0, 0, 0, ROWS_SHOWN, draw_research_vscroll_skin, 0, 1, 1);
  list_bar.layout = &layout_resecent;
  list_bar.enable_wheel(1);
  // Range 1 to 0 stands for the empty list; rebuild_list sets the real one.
  list_bar.set_range(1, 0, 1);
  description_ok.create(0, 0, &layout_resecent, "ok_u", "ok_d", "ok_o", nullptr, 1, 0, 0, 1, 1);
  description_bar.create_list(0, 0, 0, 0, DESCRIPTION_LINES, draw_research_vscroll_skin, 0, 1, 1);
  description_bar.layout = &layout_resecent;
  description_bar.enable_wheel(1);
  description_bar.set_range(1, 1, 1);
  filter_buttons.create(report_research_s16(x1 + REPORT_RESEARCH_LIST_X1),
                        report_research_s16(y1 + ENTRIES_Y), draw_filter_entry);
}

int ReportResearchPanel::deinit_derived() {
  // The rows own buttons of their own, which clear_list releases before dropping the rows.
  clear_list();
  release_research_pictures(picture_texture);
  add_button.release();
  remove_button.release();
  list_bar.release();
  description_ok.release();
  description_bar.release();
  filter_buttons.release();
  return 1;
}

// Moves the tab's fixed widgets. The rows' buttons are missing here because draw_row places them
// while drawing.
void ReportResearchPanel::relayout() {
  add_button.move(report_research_s16(x1 + 242), report_research_s16(y1 + 345), -1, -1, false);
  remove_button.move(report_research_s16(x1 + 314), report_research_s16(y1 + 345), -1, -1, false);
  list_bar.move(report_research_s16(x1 + 545), report_research_s16(y1 + 130), report_research_s16(x1 + 555),
                report_research_s16(y1 + 330));
  // The bounds are the whole list frame, the same rectangle draw_derived draws, and not just the
  // narrow bar.
  list_bar.set_bounds(report_research_s16(x1 + 135), report_research_s16(y1 + 125),
                      report_research_s16(x1 + 560), report_research_s16(y1 + 335));
  filter_buttons.next.move(report_research_s16(x1 + 532), report_research_s16(y1 + 102), -1, -1, false);
  filter_buttons.previous.move(report_research_s16(x1 + 378), report_research_s16(y1 + 102), -1, -1, false);
  place_description_widgets();
}

void ReportResearchPanel::place_description_widgets() {
  // The corner depends on the screen's size, so open_description calls this again before the
  // window shows.
  const std::int32_t bx = window_x(), by = window_y();
  description_ok.move(report_research_s16(bx + 176), report_research_s16(by + 135), -1, -1, false);
  description_bar.move(report_research_s16(bx + 330), report_research_s16(by + 50),
                       report_research_s16(bx + 340), report_research_s16(by + 126));
  description_bar.set_bounds(report_research_s16(bx), report_research_s16(by),
                             report_research_s16(bx + DESCRIPTION_WIDTH - 1),
                             report_research_s16(by + DESCRIPTION_HEIGHT - 1));
}

// ---- opening and closing ----

void ReportResearchPanel::show() {
  // A second call on an open tab changes nothing, so the filter and the selection survive it.
  if (is_open()) return;
  show_report_tab(*this);
  filter_list_open = 0;
  // Must be reset before rebuild_list, which reads it to choose the rows.
  filter = 0;
  description_open = 0;
  rebuild_list();
  relayout();
}

// The flags for the list and the window keep their values; their drawing and the window's input
// check is_open first, and show clears them.
void ReportResearchPanel::hide() { hide_report_tab(*this); }

// ---- the list ----

void ReportResearchPanel::clear_list() {
  // The buttons are released before their rows are destroyed. The selection is left alone here,
  // but selected_row gives null for an empty list whatever its value.
  for (auto& row : rows) {
    row->description_button.release();
    row->raise_button.release();
    row->lower_button.release();
  }
  rows.clear();
}

// A row whose project is gone counts as 0 progress and sorts to the front. The comparison is
// strict, as stable_sort requires.
bool ReportResearchPanel::compare_rows(const std::unique_ptr<ProjectRow>& a, const std::unique_ptr<ProjectRow>& b) {
  const ResearchProject* pa = a->project();
  const ResearchProject* pb = b->project();
  return (pa ? pa->progress : 0.0f) < (pb ? pb->progress : 0.0f);
}

// Destroys the old rows, so pointers and references to them must not be used afterwards. Without a
// current zoo the list ends up empty.
void ReportResearchPanel::rebuild_list() {
  clear_list();
  if (Zoo* zoo = zoo_view.current_zoo()) {
    for (std::int32_t n = zoo->staff_count(); n >= 1; --n) {
      UnitStaff* staff = zoo->staff(n);
      UnitManager* manager = staff ? staff->as_manager() : nullptr;
      if (!manager) continue;
      for (std::int32_t i = 0; i < manager->project_count(); ++i) {
        const ResearchProject& p = manager->projects[static_cast<std::size_t>(i)];
        // Skipped slots still count in i. With slots 0 and 2 listed, the rows store 0 and 2, not 0
        // and 1.
        if (!p.active || !passes_research_filter(filter, p.subject())) continue;
        // Held by pointer, so growing and sorting the vector moves the pointers while the buttons
        // stay where they are in memory.
        auto row = std::make_unique<ProjectRow>();
        row->manager_id = manager->id;
        row->project_index = static_cast<std::int16_t>(i);
        row->description_button.create(0, 0, &layout_resecent, "ReDescU", "ReDescD", "ReDescO", "ReDescDi", 1, 0, 0,
                                       1, 1);
        row->description_button.set_tooltip("ReReDesc");
        row->raise_button.create(0, 0, &layout_resecent, "NextBuU", "NextBuD", "NextBuO", "NextBuDi", 1, 0, 0, 1, 1);
        row->raise_button.set_tooltip("ReReIncF");
        row->lower_button.create(0, 0, &layout_resecent, "PrevBuU", "PrevBuD", "PrevBuO", "PrevBuDi", 1, 0, 0, 1, 1);
        row->lower_button.set_tooltip("ReReDecF");
        rows.push_back(std::move(row));
      }
    }
  }
  // Stable, so equal progress keeps the order of gathering: 40, 0, 40 becomes 0 followed by the
  // two 40s as they stood.
  std::stable_sort(rows.begin(), rows.end(), compare_rows);
  // The old number could now point at another project.
  selected = 0;
  list_bar.set_range(1, static_cast<std::int32_t>(rows.size()), 1);
}

void ReportResearchPanel::refresh() {
  if (!is_open()) return;
  const ProjectRow* row = selected_row();
  if (!row) {
    rebuild_list();
    return;
  }
  // Copied out first, because the rebuild destroys the row they are read from.
  const std::int16_t manager_id = row->manager_id, project_index = row->project_index;
  rebuild_list();
  // Counts n down to 1 and indexes with n - 1, so the unsigned counter cannot wrap on an empty
  // list. If the project is no longer listed, the selection stays at 0.
  for (std::size_t n = rows.size(); n >= 1; --n)
    if (rows[n - 1]->manager_id == manager_id && rows[n - 1]->project_index == project_index) {
      selected = static_cast<std::int16_t>(n);
      break;
    }
}

ProjectRow* ReportResearchPanel::selected_row() const {
  // Turns the 1-based number into an index after checking both ends: 0, or 3 in a list of two,
  // gives null.
  if (selected < 1 || static_cast<std::size_t>(selected) > rows.size()) return nullptr;
  return rows[static_cast<std::size_t>(selected - 1)].get();
}

// ---- funding ----

void ReportResearchPanel::raise_funding(ProjectRow& row, int code) {
  ResearchProject* p = row.project();
  if (!p || code == 0) return;
  const ResearchSubject subject = p->subject();
  // The sign of the code plays no part: 1 and -1 both add a step, 2 and -2 both go to full
  // funding. With a maximum of 1000, 980 becomes 1000 and not 1030.
  p->funding = code == 2 || code == -2 ? subject.max_funding() : held_funding(subject, p->funding + FUNDING_STEP);
  // Set for a press on an existing project even when the funding was already at its limit.
  if (research_tutorial_runs()) tutorial_panel.action_flags2 |= TUTORIAL_RAISED;
}

void ReportResearchPanel::lower_funding(ProjectRow& row, int code) {
  ResearchProject* p = row.project();
  if (!p || code == 0) return;
  const ResearchSubject subject = p->subject();
  // The mirror of raise_funding: with a minimum of 40, a step down from 70 gives 20 and is held at
  // 40.
  p->funding = code == 2 || code == -2 ? subject.min_funding() : held_funding(subject, p->funding - FUNDING_STEP);
  if (research_tutorial_runs()) tutorial_panel.action_flags2 |= TUTORIAL_LOWERED;
}

// ---- removal ----

void ReportResearchPanel::ask_removal() {
  const ProjectRow* row = selected_row();
  if (!row) return;
  // Nothing is removed yet. Ids are noted instead of the row itself, because the row may be
  // destroyed before the answer arrives.
  removal_manager = row->manager_id;
  removal_project = row->project_index;
  popup_box.open(&font_verdana_10, t_resear.text_4(), on_remove_answer, 2, 0, 0, OPAQUE_WHITE_COLOUR);
}

void ReportResearchPanel::on_remove_answer(std::uint8_t answer) {
  ReportResearchPanel& tab = report_research_panel;
  const std::int16_t manager_id = tab.removal_manager, index = tab.removal_project;
  // Forgotten before the answer is looked at, so a refusal leaves nothing noted either.
  tab.removal_manager = 0;
  tab.removal_project = -1;
  if (answer != 1) return;
  // The project noted when the question opened, only while its manager still
  // runs it: a list rebuilt meanwhile cannot turn the answer on another.
  Unit* unit = manager_id > 0 ? unit_array.get(manager_id) : nullptr;
  UnitManager* manager = unit ? unit->as_manager() : nullptr;
  ResearchProject* project = manager ? manager->project(index + 1) : nullptr;
  if (!project || !project->active) return;
  project->clear();
  // The row is searched for afresh and may be absent, for instance when the filter has changed
  // since; the project is cleared all the same.
  const auto it = std::find_if(tab.rows.begin(), tab.rows.end(), [&](const std::unique_ptr<ProjectRow>& r) {
    return r->manager_id == manager_id && r->project_index == index;
  });
  if (it != tab.rows.end()) {
    (*it)->description_button.release();
    (*it)->raise_button.release();
    (*it)->lower_button.release();
    tab.rows.erase(it);
  }
  // The rows after the erased one have moved up, so an old number could name a different project.
  tab.selected = 0;
  tab.list_bar.set_max(static_cast<std::int32_t>(tab.rows.size()));
}

// ---- input ----

int ReportResearchPanel::process_input_derived(bool handled) {
  // Input goes to the first part that uses it, in the order filter bar, open filter list, buttons,
  // scroll bar, rows. The result is 1 once something has used it, and 0 lets it pass on.
  if (handled) return 0;
  bool changed = false;
  if (process_research_filter_bar(filter_buttons, filter, filter_list_open, x1 + BAR_X1, y1 + BAR_Y1, x1 + BAR_X2,
                                  y1 + BAR_Y2, changed)) {
    if (changed) rebuild_list();
    return 1;
  }
  // The open list lies over the rows, so nothing below this line gets input until it closes.
  if (filter_list_open) return process_filter_list_input();
  if (add_button.process_input() > 0) {
    research_panel.show();
    return 1;
  }
  if (remove_button.process_input() > 0) {
    ask_removal();
    return 1;
  }
  if (list_bar.process_input() != 0) return 1;
  // Numbers the rows as draw_derived does, so the ones tested are the ones on the screen.
  const std::int32_t first = list_bar.value;
  for (std::int32_t k = 0; k < ROWS_SHOWN; ++k) {
    const std::int32_t n = first + k;
    if (n < 1 || n > static_cast<std::int32_t>(rows.size())) break;
    if (process_row_input(*rows[static_cast<std::size_t>(n - 1)], x1 + REPORT_RESEARCH_ROW_X,
                          y1 + ROW_Y + ROW_PITCH * k, static_cast<std::int16_t>(n)))
      return 1;
  }
  return 0;
}

bool ReportResearchPanel::process_row_input(ProjectRow& row, std::int32_t rx, std::int32_t ry, std::int16_t index) {
  constexpr int ALLOW_RIGHT = 1, REPEAT = 1;
  // The buttons lie inside the row's rectangle and are tested before it, so changing the funding
  // does not also select the row. Any non-zero code counts, negative ones included.
  if (const int code = row.raise_button.process_input(0, 0, -1, ALLOW_RIGHT, 0, REPEAT); code != 0) {
    raise_funding(row, code);
    return true;
  }
  if (const int code = row.lower_button.process_input(0, 0, -1, ALLOW_RIGHT, 0, REPEAT); code != 0) {
    lower_funding(row, code);
    return true;
  }
  if (row.description_button.process_input() > 0) {
    selected = index;
    open_description(index);
    return true;
  }
  if (input.pressed_in(rx, ry, rx + ROW_W, ry + ROW_H, 1)) {
    selected = index;
    return true;
  }
  const auto on = [](const Button& b) { return b.visible && input.mouse_in_rect(b.x1, b.y1, b.x2, b.y2); };
  // A press of button 2 clears the selection, whichever row it lands on. The funding buttons
  // accept that button too, so their area is left out while they are visible.
  if (!on(row.raise_button) && !on(row.lower_button) && input.pressed_in(rx, ry, rx + ROW_W, ry + ROW_H, 2)) {
    selected = 0;
    return true;
  }
  return false;
}

int ReportResearchPanel::process_filter_list_input() {
  bool changed = false;
  const int used = process_research_filter_list(
      filter_buttons, filter, filter_list_open, x1 + REPORT_RESEARCH_LIST_X1, y1 + REPORT_RESEARCH_LIST_Y1,
      x1 + REPORT_RESEARCH_LIST_X2, y1 + REPORT_RESEARCH_LIST_Y2, changed);
  // A new filter means a new list, which also drops the selection.
  if (changed) rebuild_list();
  return used;
}

int ReportResearchPanel::draw_filter_entry(Button& entry) { return draw_research_filter_entry(entry); }

// ---- the description window ----

void ReportResearchPanel::open_description(std::int16_t row) {
  // Set before selected_row is called, which reads it.
  selected = row;
  description_open = 1;
  const ProjectRow* r = selected_row();
  const ResearchProject* p = r ? r->project() : nullptr;
  const char* text = p ? p->subject().description() : nullptr;
  std::int32_t first_page = 0, total = 0;
  // The measuring uses the box without the window's corner, since wrapping depends on its size,
  // 205 by 73, and not on its place. Without text the total stays 0.
  if (text)
    font_verdana_10.measure_wrapped(TEXT_X1, TEXT_Y1, TEXT_X2, TEXT_Y2, text, 0, first_page, total);
  place_description_widgets();
  // The bar goes from 1 to the number of lines, starting again at the top; the maximum turns a
  // total of 0 into the range 1 to 1.
  description_bar.set_range(1, std::max(total, 1), 1);
}

int ReportResearchPanel::process_description_input(bool handled) {
  if (handled) return 1;
  if (!is_open() || !description_open) return 0;
  // A rebuilt list may have dropped the selection. The window then closes and the input passes on
  // to others.
  if (!selected_row()) {
    description_open = 0;
    return 0;
  }
  if (input.key_pressed(KEY_ENTER) || description_ok.process_input() > 0) {
    description_open = 0;
    return 1;
  }
  // The bar's own result is not needed: the open window is modal and reports the input as used in
  // either case.
  description_bar.process_input();
  return 1;
}

// ---- the tick ----

void ReportResearchPanel::process_derived() {
  // The pictures go with the tab's own texture, 10 s after its last use.
  if (!is_open() && closed_time != 0 && app.real_time_ms - closed_time > TEXTURE_KEEP_MS)
    release_research_pictures(picture_texture);
}
