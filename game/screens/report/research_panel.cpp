/*
 * Lists the projects that the current zoo's managers could start, lets the player pick a subject
 * and a manager, and starts the project. show(), a filter change and refresh() all go through
 * rebuild_list(), which walks the staff, merges equal subjects into one row and sorts the rows. A
 * row keeps ids only and looks up its manager and project on each use. Rebuilding or hiding frees
 * all rows and resets the selection, so no row pointer or reference may be used after either.
 */
#include "game/screens/report/research_panel.h"

#include <algorithm>
#include <limits>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/objects/item_res.h"
#include "game/people/unit_manager.h"
#include "game/screens/kit/scroll_skins.h"
#include "game/screens/report/report_research_panel.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

ResearchPanel research_panel;

namespace {

// The filter bar and its list, from the centre's origin.
constexpr std::int16_t CENTRE_BAR_X1 = 405, CENTRE_BAR_Y1 = 40, CENTRE_BAR_X2 = 582, CENTRE_BAR_Y2 = 59;
// Nine entries of 19 pixels from y 56 end at 56 + 171 - 1 = 226, inside the list frame's 49 to
// 234. Another filter or a taller entry needs a larger frame.
constexpr std::int16_t CENTRE_LIST_X1 = 405, CENTRE_LIST_Y1 = 49, CENTRE_LIST_X2 = 583, CENTRE_LIST_Y2 = 234;
constexpr std::int16_t CENTRE_ENTRIES_Y = 56;
// With a pitch of 164 the two rows start at y 69 and 233, measured from the centre's origin.
constexpr std::int32_t RESEARCH_ROW_X = 40, RESEARCH_ROW_Y = 69, RESEARCH_ROW_PITCH = 164, ROW_RIGHT = 566,
                       ROW_FOOT = 158;
// A row's description box, 168 x 74.
constexpr std::int32_t DESCRIPTION_BOX_W = 168, DESCRIPTION_BOX_H = 74;

std::int16_t c16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Gives null for an id of 0 or below, for no unit, and for a unit that is not a manager; callers
// must check.
UnitManager* manager_of(std::int16_t unit_id) {
  Unit* unit = unit_id > 0 ? unit_array.get(unit_id) : nullptr;
  return unit ? unit->as_manager() : nullptr;
}

// A row's full-funding time by its manager; no progress counts as endless.
float row_time(const SubjectRow& row) {
  const UnitManager* m = row.manager();
  const ResearchProject* p = row.project();
  const float t = m && p ? p->minutes_to_complete(*m, row.subject().max_funding()) : 0.0f;
  // The comparison also turns a NaN into infinity, which compare_rows needs for a consistent
  // order. Such rows sort to the end of their group.
  return t > 0.0f ? t : std::numeric_limits<float>::infinity();
}

}  // namespace

// ---- rows ----

UnitManager* SubjectRow::manager() const {
  // An index outside the candidates counts as no manager, so a row without candidates gives null
  // as well.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= candidates.size()) return nullptr;
  return manager_of(candidates[static_cast<std::size_t>(chosen)]);
}

ResearchProject* SubjectRow::project() const {
  UnitManager* m = manager();
  if (!m) return nullptr;
  // The result points into the manager's own projects; the row does not own it.
  for (ResearchProject& p : m->projects)
    if (p.subject_kind == kind && p.subject_id == id) return &p;
  return nullptr;
}

// ---- start-up and release ----

int ResearchPanel::init_derived() {
  // The origin must be set before create_widgets(), which places the filter entries from x1 and
  // y1. place_widgets() then moves the widgets that were created at 0, 0.
  x1 = home_x = rest_x = c16((screen_layout.width() - WIDTH) / 2);
  y1 = home_y = rest_y = c16((screen_layout.height() - HEIGHT) / 2);
  width = WIDTH;
  height = HEIGHT;
  x2 = c16(x1 + WIDTH - 1);
  y2 = c16(y1 + HEIGHT - 1);
  slide_mode = 0;
  layout = &layout_resecent;
  filter = filter_list_open = 0;
  selected = 0;
  rows.clear();
  create_widgets();
  place_widgets();
  compute_longest_time();
  return 1;
}

void ResearchPanel::create_widgets() {
  ok_button.create(0, 0, &layout_resecent, "ok_u", "ok_d", "ok_o", nullptr, 1, 0, 0, 1, 1);
  ok_button.set_tooltip("AddRese");
  back_button.create(0, 0, &layout_resecent, "bnbackU", "bnbackD", "bnbackO", "bnbackDi", 1, 0, 0, 1, 1);
  back_button.set_tooltip("CLoRese");
  close_button.create(0, 0, &layout_resecent, "CloseU", "CloseD", "CloseO", "CloseDi", 1, 0, 0, 1, 1);
  close_button.tooltip_kind = 0;
  // These entries get their final position here; place_widgets() moves only the two arrows of the
  // filter.
  filter_buttons.create(c16(x1 + CENTRE_LIST_X1), c16(y1 + CENTRE_ENTRIES_Y), draw_filter_entry);
  list_bar.create_list(0, 0, 0, 0, ROWS_SHOWN, draw_research_vscroll_skin, 0, 1, 1);
  list_bar.layout = &layout_resecent;
  list_bar.enable_wheel(1);
  list_bar.set_range(1, 2, 1);
}

void ResearchPanel::place_widgets() {
  ok_button.move(c16(x1 + 293), c16(y1 + 399), -1, -1, false);
  back_button.move(c16(x1 + 343), c16(y1 + 399), -1, -1, false);
  close_button.move(c16(x1 + 634), c16(y1 + 2), -1, -1, false);
  filter_buttons.next.move(c16(x1 + 562), c16(y1 + 42), -1, -1, false);
  filter_buttons.previous.move(c16(x1 + 408), c16(y1 + 42), -1, -1, false);
  list_bar.move(c16(x1 + 610), c16(y1 + 69), c16(x1 + 620), c16(y1 + 392));
  list_bar.set_bounds(c16(x1 + 35), c16(y1 + 62), c16(x1 + 625), c16(y1 + 398));
}

int ResearchPanel::deinit_derived() {
  // Rows own widgets of their own, which have to be released along with the centre's.
  clear_list();
  release_research_pictures(picture_texture);
  for (Button* b : {&ok_button, &back_button, &close_button}) b->release();
  filter_buttons.release();
  list_bar.release();
  return 1;
}

// Runs once from init_derived(), so the resource tables and unit_constants must be filled by then.
// For each subject it works out the time from the weakest skills, and it keeps the largest.
void ResearchPanel::compute_longest_time() {
  // The least skilled manager of the five kinds: the lowest lower bounds.
  float diligence = 100.0f, knowledge = 100.0f;
  for (const std::int16_t type : {PERSON_EDUCATION_DIRECTOR, PERSON_FACILITY_MANAGER, PERSON_VETERINARIAN,
                                  PERSON_SERVICE_MANAGER, PERSON_CURATOR}) {
    // A kind without a record is skipped; if all were, both skills would stay at 100.
    if (type > human_res.count()) continue;
    const PersonType& p = human_res.record(type);
    diligence = std::min(diligence, p.skills[SKILL_DILIGENCE].min);
    knowledge = std::min(knowledge, p.skills[SKILL_KNOWLEDGE].min);
  }
  const ManagerSettings& m = unit_constants.manager;
  const float skill = m.rsrchcna * diligence + m.rsrchcnb * knowledge;
  // Indexed by subject kind, so the order must match the numbering from RESEARCH_SUBSPECIES to
  // RESEARCH_ITEM.
  const int counts[] = {species_res.subspecies_count(), disease_res.count(), education_res.count(), goods_res.count(),
                        item_res.count()};
  longest_time = 0.0f;
  for (std::int32_t kind = RESEARCH_SUBSPECIES; kind <= RESEARCH_ITEM; ++kind)
    for (std::int32_t id = 1; id <= counts[kind]; ++id) {
      const ResearchSubject subject{kind, id};
      const float rate = subject.research_factor() * skill * subject.min_funding();
      // Also keeps both divisions below from dividing by zero.
      if (!subject.researchable() || rate <= 0.0f || subject.max_funding() <= 0.0f) continue;
      // With a rate of 50 and a maximum funding of 200, progress is 0.25 an hour: 100 / 0.25 = 400
      // hours, times 60 = 24000 minutes.
      longest_time = std::max(longest_time, 100.0f / (rate / subject.max_funding()) * 60.0f);
    }
}

// ---- opening and closing ----

void ResearchPanel::show() {
  Panel::show();
  filter_list_open = 0;
  // The filter is reset before the rebuild, which reads it; the other way round the list would
  // still show the old choice.
  filter = 0;
  rebuild_list();
}

void ResearchPanel::hide() {
  clear_list();
  Panel::hide();
}

// ---- the list ----

void ResearchPanel::clear_list() {
  // The widgets are released while their rows still exist; rows.clear() then frees the rows.
  for (auto& row : rows) {
    row->description_bar.release();
    row->next_manager.release();
    row->previous_manager.release();
  }
  rows.clear();
  selected = 0;
}

SubjectRow* ResearchPanel::find_row(std::int32_t kind, std::int32_t id) const {
  for (const auto& row : rows)
    if (row->kind == kind && row->id == id) return row.get();
  return nullptr;
}

SubjectRow* ResearchPanel::selected_subject_row() const {
  // The selection is 1-based and may be 0, so it is checked before 1 is taken off for the index.
  if (selected < 1 || static_cast<std::size_t>(selected) > rows.size()) return nullptr;
  return rows[static_cast<std::size_t>(selected - 1)].get();
}

bool ResearchPanel::taken_by_other(const UnitManager& manager, const ResearchProject& project) const {
  // Staff numbers run from staff_count() down to 1; without a zoo the loop does not start and
  // nothing counts as taken.
  const Zoo* zoo = zoo_view.current_zoo();
  for (std::int32_t n = zoo ? zoo->staff_count() : 0; n >= 1; --n) {
    UnitStaff* staff = zoo->staff(n);
    const UnitManager* other = staff ? staff->as_manager() : nullptr;
    // The manager's own projects are left out here; rebuild_list() tests their active flag itself.
    if (!other || other->id == manager.id) continue;
    for (const ResearchProject& p : other->projects)
      if (p.active == 1 && p.subject_kind == project.subject_kind && p.subject_id == project.subject_id) return true;
  }
  return false;
}

// Sorts by group, then by the chosen manager's time at full funding. During a rebuild that is the
// first candidate found; stepping to another manager later does not sort the rows again.
bool ResearchPanel::compare_rows(const std::unique_ptr<SubjectRow>& a, const std::unique_ptr<SubjectRow>& b) {
  const int ga = research_subject_group(a->subject()), gb = research_subject_group(b->subject());
  if (ga != gb) return ga < gb;
  return row_time(*a) < row_time(*b);
}

void ResearchPanel::rebuild_list() {
  clear_list();
  Zoo* zoo = zoo_view.current_zoo();
  for (std::int32_t n = zoo ? zoo->staff_count() : 0; n >= 1; --n) {
    UnitStaff* staff = zoo->staff(n);
    UnitManager* manager = staff ? staff->as_manager() : nullptr;
    if (!manager) continue;
    for (const ResearchProject& p : manager->projects) {
      // The checks run from cheap to dear: taken_by_other() walks the whole staff for each project
      // that gets that far.
      if (p.active == 1 || !passes_research_filter(filter, p.subject()) || taken_by_other(*manager, p)) continue;
      // The subject already has a row from an earlier manager, so this one only joins its
      // candidates. With two to choose from, the arrows now have a use and are shown.
      if (SubjectRow* row = find_row(p.subject_kind, p.subject_id)) {
        row->candidates.push_back(manager->id);
        row->next_manager.show();
        row->previous_manager.show();
        continue;
      }
      // Held by pointer, so growing and sorting the vector moves pointers only, while the row's
      // buttons and scroll bar stay at their address.
      auto row = std::make_unique<SubjectRow>();
      row->kind = p.subject_kind;
      row->id = p.subject_id;
      row->candidates.push_back(manager->id);
      row->next_manager.create(0, 0, &layout_resecent, "NextBuU", "NextBuD", "NextBuO", "NextBuDi", 1, 0, 0, 1, 0);
      row->next_manager.set_tooltip("NextRese");
      row->previous_manager.create(0, 0, &layout_resecent, "PrevBuU", "PrevBuD", "PrevBuO", "PrevBuDi", 1, 0, 0, 1,
                                   0);
      row->previous_manager.set_tooltip("PrevRese");
      row->description_bar.create_list(0, 0, 0, 0, DESCRIPTION_LINES, draw_research_vscroll_skin, 0, 1, 1);
      row->description_bar.layout = &layout_resecent;
      std::int32_t first_page = 0, total = 0;
      // Measured against the description box to learn the number of wrapped lines. Without a text
      // the total stays 0 and the range becomes 1 to 1.
      if (const char* text = row->subject().description())
        font_verdana_10.measure_wrapped(0, 0, DESCRIPTION_BOX_W - 1, DESCRIPTION_BOX_H - 1, text, 0, first_page,
                                        total);
      row->description_bar.set_range(1, std::max(total, 1), 1);
      rows.push_back(std::move(row));
    }
  }
  // Stable, so rows of equal group and time keep the order in which the staff walk found them.
  std::stable_sort(rows.begin(), rows.end(), compare_rows);
  list_bar.set_range(1, static_cast<std::int32_t>(rows.size()), 1);
}

void ResearchPanel::refresh() {
  if (!is_open()) return;
  const SubjectRow* row = selected_subject_row();
  // With nothing selected there is nothing to restore: the rebuild puts each row back on its first
  // candidate.
  if (!row) {
    rebuild_list();
    return;
  }
  // Copied out first, because rebuild_list() frees the row they are read from.
  const std::int32_t kind = row->kind, id = row->id;
  // A manager that can be looked up proves that `chosen` is in range; otherwise 0 stands for no
  // unit.
  const std::int16_t unit = row->manager() ? row->candidates[static_cast<std::size_t>(row->chosen)] : 0;
  rebuild_list();
  for (std::size_t n = rows.size(); n >= 1; --n) {
    SubjectRow& r = *rows[n - 1];
    if (r.kind != kind || r.id != id) continue;
    // Rows may have moved in the sort, so the selection follows the subject and not its old
    // position. If the subject has left the list, the 0 set by clear_list() remains.
    selected = static_cast<std::int16_t>(n);
    const auto at = std::find(r.candidates.begin(), r.candidates.end(), unit);
    // If the manager is no longer a candidate, the row falls back to the first one.
    r.chosen = at == r.candidates.end() ? 0 : static_cast<std::int16_t>(at - r.candidates.begin());
    break;
  }
}

// ---- starting a project ----

std::int32_t ResearchPanel::project_limit(const UnitManager& manager) {
  switch (manager.person_type()) {
    case PERSON_FACILITY_MANAGER:
    case PERSON_CURATOR:
    case PERSON_VETERINARIAN:
    case PERSON_SERVICE_MANAGER:
    case PERSON_EDUCATION_DIRECTOR:
      return static_cast<std::int32_t>(manager.project_limit());
    default:
      // A limit of 0 makes at_limit() true even for a manager with no open project, so other kinds
      // cannot start any.
      return 0;
  }
}

bool ResearchPanel::at_limit(const UnitManager& manager) {
  return manager.open_project_count() >= project_limit(manager);
}

bool ResearchPanel::start_project(SubjectRow& row) {
  UnitManager* manager = row.manager();
  if (!manager) return false;
  // Checked before anything changes: at the limit only the message opens, and the centre stays
  // open with its rows and selection.
  if (at_limit(*manager)) {
    popup_box.open(&font_verdana_10, t_resear.research_11(manager->display_name()), nullptr, 1, 0, 0,
                   OPAQUE_WHITE_COLOUR);
    return false;
  }
  ResearchProject* project = row.project();
  if (!project) return false;
  project->start(project->subject().min_funding());
  report_research_panel.rebuild_list();
  // Frees `row`, so the function returns at once and callers must not touch their reference after
  // a true result. The project itself belongs to the manager and stays.
  hide();
  return true;
}

// ---- input ----

int ResearchPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  bool changed = false;
  // Asked before the open list, so a press on the bar can close the list again.
  if (process_research_filter_bar(filter_buttons, filter, filter_list_open, x1 + CENTRE_BAR_X1,
                                  y1 + CENTRE_BAR_Y1, x1 + CENTRE_BAR_X2, y1 + CENTRE_BAR_Y2, changed)) {
    if (changed) rebuild_list();
    return 1;
  }
  // While the list is open it takes the input alone: the buttons and rows get none, even when this
  // returns 0.
  if (filter_list_open) return process_filter_list_input();
  if (ok_button.process_input() > 0) {
    // OK without a selection just closes the centre. With one, the input is used up whether or not
    // the project starts.
    if (SubjectRow* row = selected_subject_row())
      start_project(*row);
    else
      hide();
    return 1;
  }
  if (back_button.process_input() > 0 || close_button.process_input() > 0) {
    hide();
    return 1;
  }
  if (list_bar.process_input() != 0) return 1;
  // The scroll bar's value is the 1-based number of the top row. At value 3 with 3 rows, k = 0
  // handles row 3 and k = 1 stops at 4.
  const std::int32_t first = list_bar.value;
  for (std::int32_t k = 0; k < ROWS_SHOWN; ++k) {
    const std::int32_t n = first + k;
    if (n < 1 || n > static_cast<std::int32_t>(rows.size())) break;
    if (process_row_input(*rows[static_cast<std::size_t>(n - 1)], static_cast<std::int16_t>(n),
                          x1 + RESEARCH_ROW_X, y1 + RESEARCH_ROW_Y + RESEARCH_ROW_PITCH * k))
      return 1;
  }
  // The centre lies over the research tab: a press or release on it goes no further.
  return input.pressed_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1) ? 1 : 0;
}

bool ResearchPanel::process_row_input(SubjectRow& row, std::int16_t index, std::int32_t rx, std::int32_t ry) {
  // The row's own widgets come before the row itself, so using them does not change the selection.
  if (row.description_bar.process_input() != 0) return true;
  const auto count = static_cast<std::int16_t>(row.candidates.size());
  if (row.next_manager.process_input() > 0) {
    // Wraps at both ends: of 3 candidates, next from index 2 gives 0, and previous from 0 gives 2.
    row.chosen = static_cast<std::int16_t>(row.chosen + 1 >= count ? 0 : row.chosen + 1);
    return true;
  }
  if (row.previous_manager.process_input() > 0) {
    row.chosen = static_cast<std::int16_t>(row.chosen - 1 < 0 ? count - 1 : row.chosen - 1);
    return true;
  }
  const auto on = [](const Button& b) { return b.visible && input.mouse_in_rect(b.x1, b.y1, b.x2, b.y2); };
  // A press on a visible arrow that has not fired must not select the row. Hidden arrows are left
  // out, so their area acts as part of the row.
  if (on(row.next_manager) || on(row.previous_manager)) return false;
  // Asked before the single press, which would only toggle the selection.
  if (input.double_clicked_in(rx, ry, rx + ROW_RIGHT, ry + ROW_FOOT, 1)) {
    selected = index;
    // May free `row` and every other row, so nothing is read from it afterwards.
    start_project(row);
    return true;
  }
  if (input.pressed_in(rx, ry, rx + ROW_RIGHT, ry + ROW_FOOT, 1)) {
    // A second press on the selected row clears the selection.
    selected = selected == index ? 0 : index;
    return true;
  }
  return false;
}

int ResearchPanel::process_filter_list_input() {
  bool changed = false;
  // The filter and the open flag are changed in place; only a chosen entry asks for a rebuild, not
  // a press that merely closes the list.
  const int used = process_research_filter_list(filter_buttons, filter, filter_list_open, x1 + CENTRE_LIST_X1,
                                                y1 + CENTRE_LIST_Y1, x1 + CENTRE_LIST_X2, y1 + CENTRE_LIST_Y2,
                                                changed);
  if (changed) rebuild_list();
  return used;
}

int ResearchPanel::draw_filter_entry(Button& entry) { return draw_research_filter_entry(entry); }

// ---- the tick ----

void ResearchPanel::process_derived() {
  // The texture outlives closing by TEXTURE_KEEP_MS, so reopening soon needs no new load. Later
  // ticks still come here, but the released pointer is null by then and nothing more happens.
  if (!is_open() && closed_time != 0 && app.real_time_ms - closed_time > TEXTURE_KEEP_MS)
    release_research_pictures(picture_texture);
}
