// The applicant list: opening, the rebuilds of the list and the kind menu,
// the filter, folding groups, input and the tutorial's refusals.
#include "game/screens/people/hire_list_panel.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/people/job_applicants.h"
#include "game/people/unit_staff.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/option_row.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/people/hire_staff_panel.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color APPLICANT_WHITE{255, 255, 255, 255};
constexpr std::uint8_t HIRING_TUTORIAL = 3;

// An unknown kind gives an empty string, never null, so the result can go straight into a
// std::string.
const char* applicant_kind_name(int kind) {
  return kind >= 1 && kind <= human_res.count() ? human_res.record(kind).name : "";
}

Firm* current_firm() {
  Zoo* zoo = zoo_view.current_zoo();
  return zoo ? zoo->firm() : nullptr;
}

// The kinds of the tutorial's step the zoo lacks, by name: "a, b and c".
std::string missing_kinds_text(const std::initializer_list<int>& kinds, const bool (&have)[HireListPanel::GROUP_COUNT]) {
  std::vector<const char*> names;
  for (int k : kinds)
    if (!have[k]) names.push_back(applicant_kind_name(k));
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The joining word goes before the last name, commas before the others. Three names give "a, b
    // and c"; with two, i = 1 is already the last, giving "a and b".
    if (i > 0) text += i + 1 == names.size() ? std::string(" ") + t_stafin.text_49() + " " : std::string(", ");
    text += names[i];
  }
  // Cuts the finished list, not single names, to keep the refusal text bounded.
  if (text.size() > HireListPanel::REFUSAL_CUT) text.resize(HireListPanel::REFUSAL_CUT);
  return text;
}

}  // namespace

// ---- start-up and release ----

int HireListPanel::init_derived() {
  // Comes first because x1 and y1, set from the home position, are what relayout() measures from
  // below.
  set_home_rect(*this, X, Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_hirein;
  texture = nullptr;
  list_texture = nullptr;
  kind_filter = 0;
  // Zero stands for "nothing chosen"; rows and kinds count from 1.
  chosen_row = chosen_kind = 0;
  menu_open = 0;
  confirm_button.create(0, 0, &layout_adoptin, "tickU", "tickD", "tickO", "tickDi", 1, 0, 0, 1, 1);
  previous_button.create(0, 0, &layout_common, "prevU", "prevD", "prevO", "", 1, 0, 0, 1, 1);
  next_button.create(0, 0, &layout_common, "nextU", "nextD", "nextO", "", 1, 0, 0, 1, 1);
  const std::pair<Button*, const char*> tips[] = {
      {&confirm_button, "HConfirm"}, {&previous_button, "HLast"}, {&next_button, "HNext"}};
  for (const auto& [button, topic] : tips) {
    button->tooltip_kind = 0;
    button->set_tooltip(topic);
  }
  // Both bars start with an empty rectangle and range; relayout() gives the rectangle, the
  // rebuilds the range.
  for (VScrollBar* bar : {&list_bar, &menu_bar}) {
    bar->create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
    bar->set_range(0, 0, 0);
    bar->enable_wheel(1);
  }
  for (ApplicantListGroup& g : groups) {
    g.expanded = 0;
    g.header_line = 0;
    g.rows.clear();
  }
  menu_entries.clear();
  relayout();
  return 1;
}

// Releases each row's button before the row is destroyed. Pointers got from row() are dead after
// this, so callers fetch them anew after a rebuild.
void HireListPanel::release_rows() {
  for (ApplicantListGroup& g : groups) {
    for (auto& r : g.rows) r->button.release();
    g.rows.clear();
  }
}

void HireListPanel::release_menu() {
  for (auto& entry : menu_entries) entry->release();
  menu_entries.clear();
}

int HireListPanel::deinit_derived() {
  if (list_texture) {
    texture_manager.release(list_texture);
    list_texture = nullptr;
  }
  for (Button* b : {&confirm_button, &previous_button, &next_button}) b->release();
  list_bar.release();
  menu_bar.release();
  release_rows();
  for (ApplicantListGroup& g : groups) {
    g.expand_button.release();
    g.collapse_button.release();
  }
  release_menu();
  return 1;
}

// ---- opening and closing ----

void HireListPanel::open() {
  // Opening an open panel is ignored, so the present selection and lists stay.
  if (is_open()) return;
  // Clears the hiring panel's selection; rebuild_list() fills it again from chosen_kind and
  // chosen_row, which outlive a closing.
  hire_staff_panel.selected_firm = hire_staff_panel.selected_kind = hire_staff_panel.selected_applicant = 0;
  // The pools are refreshed before the list is rebuilt, because the rows refer to applicants by
  // their position in the pool.
  if (Firm* firm = current_firm()) firm->refresh_applicants();
  // The filter falls back first, so that the menu matches what is listed.
  if (kind_filter != 0 && !kind_allowed(kind_filter)) kind_filter = 0;
  rebuild_kind_menu();
  rebuild_list();
  hire_staff_panel.build_preview();
  slide_state = 0;
  Panel::show();
}

void HireListPanel::close() {
  if (!is_open()) return;
  // Folds the kind menu away as well, so that the next opening starts without it.
  menu_open = 0;
  Panel::hide();
}

// Takes the row's place in display order, counted from 1, and returns null when kind or row is out
// of range. A chosen kind of 0 is therefore a harmless question.
ApplicantListRow* HireListPanel::row(int kind, int row) {
  if (kind < FIRST_KIND || kind > LAST_KIND) return nullptr;
  auto& rows = groups[static_cast<std::size_t>(kind)].rows;
  if (row < 1 || row > static_cast<int>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(row - 1)].get();
}

bool HireListPanel::kind_allowed(int kind) {
  if (game.scenario_number == 0) return true;
  // A number without a scenario record restricts nothing.
  const Scenario* scenario = scenario_res.find_number(game.scenario_number);
  return !scenario || scenario->staff_available(static_cast<std::int16_t>(kind));
}

// Resolves a row's three numbers step by step: firm, the firm's pool for the kind, then the
// position in that pool. Null comes back as soon as one of them is missing, so callers must check.
JobApplicant* HireListPanel::applicant_of(const ApplicantListRow& r) {
  if (r.kind < FIRST_KIND || r.kind > LAST_KIND) return nullptr;
  Firm* firm = firm_array.get(r.firm);
  JobApplicants* pool = firm ? firm->applicant_pool(r.kind) : nullptr;
  return pool ? pool->get(r.applicant) : nullptr;
}

// Orders by salary, highest first: 300 against 200 gives -1 and puts the 300 in front. A missing
// applicant counts as 0. Equal salaries give 0, and the stable sort in rebuild_list() then keeps
// their pool order.
int HireListPanel::compare_applicant_rows(const ApplicantListRow& a, const ApplicantListRow& b) {
  // Both looked up in the pool of a's firm and kind.
  ApplicantListRow b_in_a = b;
  b_in_a.firm = a.firm;
  b_in_a.kind = a.kind;
  const JobApplicant* x = applicant_of(a);
  const JobApplicant* y = applicant_of(b_in_a);
  const float sa = x ? x->salary : 0.0f, sb = y ? y->salary : 0.0f;
  return sa > sb ? -1 : sa < sb ? 1 : 0;
}

// ---- the rebuilds ----

void HireListPanel::create_group_buttons(ApplicantListGroup& group, int kind) {
  const auto x = static_cast<std::int16_t>(x1 + 449), y = static_cast<std::int16_t>(y1 + 95 + 20 * kind);
  group.expand_button.create(x, y, &layout_hirein, "Arrow_D", "Arrow_D", "Arrow_D", "", 1, 0, 0, 1, 1);
  group.collapse_button.create(x, y, &layout_hirein, "Arrow_U", "Arrow_U", "Arrow_U", "", 1, 0, 0, 1, 1);
}

void HireListPanel::rebuild_list() {
  release_rows();
  Firm* firm = current_firm();
  bool first = true;
  total_lines = 0;
  for (int i = FIRST_KIND; i <= LAST_KIND; ++i) {
    ApplicantListGroup& g = groups[static_cast<std::size_t>(i)];
    // At FIRST_KIND this reads the slot below the first group; the value goes unused there,
    // because "first" is still true.
    const std::int16_t before = groups[static_cast<std::size_t>(i - 1)].header_line;
    if (kind_filter != 0 && kind_filter != i) continue;
    if (!kind_allowed(i)) {
      // A kind the scenario forbids takes no line: it passes on the line before it, or -1 when no
      // group has been placed yet.
      g.header_line = first ? std::int16_t{-1} : before;
      continue;
    }
    JobApplicants* pool = firm ? firm->applicant_pool(i) : nullptr;
    const int offered = pool && i <= human_res.count() ? human_res.record(i).applicants_offered : 0;
    // Stops at the first empty pool position, even if the kind's record offers more applicants.
    // Without a pool the count is 0, so neither pool nor firm is used as null below.
    for (int j = 1; j <= offered && pool->get(j); ++j) {
      auto r = std::make_unique<ApplicantListRow>();
      r->kind = static_cast<std::int16_t>(i);
      r->applicant = static_cast<std::int16_t>(j);
      r->firm = firm->id();
      r->button.create(static_cast<std::int16_t>(x1 + 37), static_cast<std::int16_t>(y1 + LIST_TOP + 20 * j),
                       &layout_hirein, j % 2 == 1 ? "hlBarDa" : "hlBarLi", "hlBarD", "hlBarO", "", 0, 0, 0, 1, 1);
      r->button.tooltip_kind = 0;
      g.rows.push_back(std::move(r));
    }
    create_group_buttons(g, i);
    // The first build opens the groups; later ones leave each group folded or open as the player
    // had it.
    if (first_build) g.expanded = 1;
    const bool has_rows = !g.rows.empty();
    if (first) {
      // An empty first group gets -1, so that the next group with rows lands on -1 + 1 = 0.
      g.header_line = has_rows ? std::int16_t{0} : std::int16_t{-1};
      first = false;
    } else {
      g.header_line = static_cast<std::int16_t>(before + (has_rows ? 1 : 0));
    }
    if (has_rows) ++total_lines;
    // Changes the display order only: r->applicant still holds the pool position, by which the
    // applicant is found.
    std::stable_sort(g.rows.begin(), g.rows.end(), [](const auto& a, const auto& b) {
      return compare_applicant_rows(*a, *b) < 0;
    });
    // The stripes alternate in display order, not by pool position.
    for (std::size_t k = 0; k < g.rows.size(); ++k)
      g.rows[k]->button.set_state_picture(Button::UP, k % 2 == 0 ? "hlBarDa" : "hlBarLi", OPAQUE_WHITE_COLOUR, 0, 0,
                                          0);
  }
  first_build = false;
  for (int l = FIRST_KIND; l <= LAST_KIND; ++l) {
    const ApplicantListGroup& g = groups[static_cast<std::size_t>(l)];
    if (!g.expanded) continue;
    const auto n = static_cast<std::int16_t>(g.rows.size());
    total_lines = static_cast<std::int16_t>(total_lines + n);
    // Expanded rows push down the groups after this one, not its own header.
    for (int m = l + 1; m < GROUP_COUNT; ++m)
      groups[static_cast<std::size_t>(m)].header_line =
          static_cast<std::int16_t>(groups[static_cast<std::size_t>(m)].header_line + n);
  }
  // Needs the sorted rows, because chosen_row is a place in display order. The scroll bar below
  // needs the final total_lines.
  select_after_rebuild();
  hire_staff_panel.build_preview();
  update_list_bar();
}

// Finds the chosen row again after the buttons were remade and copies it to the hiring panel. If
// that place is gone, for example through a filter on another kind, the first row of the first
// group with rows is taken.
void HireListPanel::select_after_rebuild() {
  const auto fall_back = [this] {
    chosen_row = 1;
    // Stays 0 when every group is empty; row() then returns null and the hiring panel's selection
    // is cleared.
    chosen_kind = 0;
    for (int k = FIRST_KIND; k <= LAST_KIND && chosen_kind == 0; ++k)
      if (!groups[static_cast<std::size_t>(k)].rows.empty()) chosen_kind = static_cast<std::int16_t>(k);
  };
  if (chosen_row == 0 || chosen_kind == 0) fall_back();
  ApplicantListRow* r = row(chosen_kind, chosen_row);
  if (!r) {
    fall_back();
    r = row(chosen_kind, chosen_row);
  }
  HireStaffPanel& panel = hire_staff_panel;
  if (!r) {
    panel.selected_kind = panel.selected_applicant = panel.selected_firm = 0;
    return;
  }
  // The row's button is new since the rebuild, so its pressed look has to be set again.
  r->button.set_pressed();
  panel.selected_kind = chosen_kind;
  panel.selected_applicant = r->applicant;
  panel.selected_firm = r->firm;
}

void HireListPanel::update_list_bar() {
  // The present scroll value is handed on with the new range, instead of starting again at the
  // top.
  list_bar.set_range(0, list_bar_maximum(total_lines, SHOWN_LINES), list_bar.value);
}

void HireListPanel::add_menu_entry(const char* caption, std::int16_t id) {
  // Held by pointer, so a Button keeps its address while the vector grows.
  auto entry = std::make_unique<Button>();
  // The entries are made on the same spot; draw_kind_menu() spreads them out by their order and
  // the scroll value.
  entry->create_custom(static_cast<std::int16_t>(x1 + 34), static_cast<std::int16_t>(y1 + 77),
                       static_cast<std::int16_t>(x1 + 223), static_cast<std::int16_t>(y1 + 97), draw_option_row, 1, 0,
                       0, 1, 1);
  entry->set_caption(caption, &font_verdana_10, APPLICANT_WHITE, 0, 0, 0, 0, 0);
  // The id is the kind the entry stands for, 0 for all kinds; menu_input() takes it over as the
  // new filter.
  entry->set_id(id);
  menu_entries.push_back(std::move(entry));
}

// Lists what the filter could change to: the present choice is left out, and so are kinds the
// scenario forbids. It must run again whenever kind_filter changes.
void HireListPanel::rebuild_kind_menu() {
  release_menu();
  if (kind_filter != 0) add_menu_entry(t_stafin.text_41(), 0);
  for (int k = FIRST_KIND; k <= LAST_KIND; ++k)
    if (k != kind_filter && kind_allowed(k)) add_menu_entry(applicant_kind_name(k), static_cast<std::int16_t>(k));
  const auto n = static_cast<std::int32_t>(menu_entries.size());
  // Up to six entries give a range of 0; seven give a maximum of 7 - 5 = 2, ten give 5.
  menu_bar.set_range(0, n >= 7 ? n - 5 : 0, menu_bar.value);
}

// Moves the filter to the next allowed kind in the given direction, which must be -1 or +1.
// Running off either end gives 0, all kinds, so the arrows cycle through that state too.
void HireListPanel::step_filter(int direction) {
  // From "all kinds" the search starts just outside the range: forward finds the first allowed
  // kind, backward the last.
  const int from = kind_filter != 0 ? kind_filter : direction < 0 ? LAST_KIND + 1 : FIRST_KIND - 1;
  int found = 0;
  for (int k = from + direction; k >= FIRST_KIND && k <= LAST_KIND && found == 0; k += direction)
    if (kind_allowed(k)) found = k;
  kind_filter = static_cast<std::int16_t>(found);
  // Opens the group, since filtering to a folded one would show nothing but its header.
  if (kind_filter != 0) groups[static_cast<std::size_t>(kind_filter)].expanded = 1;
  rebuild_kind_menu();
  rebuild_list();
}

// Folds or unfolds by shifting line numbers, without rebuilding the rows. Opening a group of 4
// adds 4 to total_lines and to the header_line of each later group; closing it takes the 4 away
// again.
void HireListPanel::fold_group(int kind, bool open_it) {
  ApplicantListGroup& g = groups[static_cast<std::size_t>(kind)];
  // A repeated request must stop here, or the later headers would be shifted twice.
  if ((g.expanded != 0) == open_it) return;
  const auto n = static_cast<std::int16_t>(g.rows.size());
  const std::int16_t change = open_it ? n : static_cast<std::int16_t>(-n);
  total_lines = static_cast<std::int16_t>(total_lines + change);
  g.expanded = open_it ? 1 : 0;
  for (int m = kind + 1; m < GROUP_COUNT; ++m)
    groups[static_cast<std::size_t>(m)].header_line =
        static_cast<std::int16_t>(groups[static_cast<std::size_t>(m)].header_line + change);
  update_list_bar();
}

// ---- the tutorial ----

std::string HireListPanel::tutorial_refusal(int kind) const {
  // An empty result means the applicant may be taken; group_input() treats any text as a refusal
  // to show.
  if (tutorial_state.running_tutorial() != HIRING_TUTORIAL) return {};
  const int step = tutorial_state.step();
  if (step == 0) return kind == PERSON_ZOO_KEEPER ? std::string() : t_stafin.text_44(applicant_kind_name(PERSON_ZOO_KEEPER));
  // Steps other than 0, 1 and 4 put no limit on the choice.
  if (step != 1 && step != 4) return {};
  bool have[GROUP_COUNT] = {};
  Zoo* zoo = zoo_view.current_zoo();
  // Staff numbers start at 1. The type is checked before it is used as an index into "have";
  // without a zoo nothing counts as present.
  for (std::int32_t n = 1; zoo && n <= zoo->staff_count(); ++n)
    if (UnitStaff* s = zoo->staff(n); s && s->human_type() >= 0 && s->human_type() < GROUP_COUNT)
      have[s->human_type()] = true;
  const std::initializer_list<int> workers = {PERSON_TOUR_GUIDE, PERSON_MAINTENANCE, PERSON_GROUNDS_KEEPER};
  const std::initializer_list<int> managers = {PERSON_CURATOR, PERSON_VETERINARIAN, PERSON_SERVICE_MANAGER,
                                               PERSON_EDUCATION_DIRECTOR, PERSON_FACILITY_MANAGER};
  const std::initializer_list<int>& wanted = step == 1 ? workers : managers;
  // A kind the step asks for is refused only when the zoo already has one. Any other kind is
  // refused with the names of those still missing.
  if (std::find(wanted.begin(), wanted.end(), kind) != wanted.end())
    return have[kind] ? std::string(t_stafin.text_45()) : std::string();
  return t_stafin.text_44(missing_kinds_text(wanted, have).c_str());
}

void HireListPanel::refuse(const std::string& text, ApplicantListRow& r) {
  popup_box.open(&font_verdana_10, text.c_str(), [](std::uint8_t) {}, 1, 0, 0, APPLICANT_WHITE);
  // The click has already pressed the row's button; the look is taken back, and the stored choice
  // does not change.
  r.button.clear_pressed();
}

// ---- input ----

void HireListPanel::hand_to_zoo_view(std::int16_t kind, std::int16_t applicant, std::int16_t firm) {
  // A temporary row lets applicant_of() do the lookup from the three numbers.
  ApplicantListRow chosen;
  chosen.kind = kind;
  chosen.applicant = applicant;
  chosen.firm = firm;
  const JobApplicant* a = applicant_of(chosen);
  // If the applicant is no longer there, the panel stays open and the zoo view is left as it was.
  if (!a) return;
  zoo_view.staff_type = kind;
  zoo_view.staff_applicant = applicant;
  zoo_view.staff_firm = firm;
  zoo_view.staff_model = a->model;
  zoo_view.staff_skin[0] = a->head_variant;
  zoo_view.staff_skin[1] = a->body_variant;
  close();
  staff_info_panel.hide();
  // Comes last, when the zoo view holds the person's kind, numbers, model and skin and this panel
  // is closed.
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_STAFF, true);
}

// Makes this the single pressed row across the groups and records it twice: chosen_row is the
// place in the list, which survives a rebuild, while selected_applicant is the place in the pool,
// which finds the person.
void HireListPanel::choose_applicant(int kind, ApplicantListRow& r) {
  for (ApplicantListGroup& g : groups)
    for (auto& other : g.rows) other->button.clear_pressed();
  r.button.set_pressed();
  chosen_kind = static_cast<std::int16_t>(kind);
  // The row does not know its own place, so it is found by its address.
  for (std::size_t k = 0; k < groups[static_cast<std::size_t>(kind)].rows.size(); ++k)
    if (groups[static_cast<std::size_t>(kind)].rows[k].get() == &r) chosen_row = static_cast<std::int16_t>(k + 1);
  hire_staff_panel.selected_kind = static_cast<std::int16_t>(kind);
  hire_staff_panel.selected_applicant = r.applicant;
  hire_staff_panel.selected_firm = r.firm;
  hire_staff_panel.build_preview();
}

int HireListPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  // The open menu is asked before anything else because it lies over the rows and would otherwise
  // share their clicks.
  if (menu_input()) return 1;
  if (!menu_open && input.pressed_in(x1 + 51, y1 + 61, x1 + 207, y1 + 79, 1)) {
    menu_open = 1;
    return 1;
  }
  // Reached when no entry or bar took the press: outside the menu it closes it, and either way the
  // press is used up.
  if (menu_open && input.pressed(1)) {
    if (!input.mouse_in_rect(x1 + 34, y1 + 72, x1 + 223, y1 + 205)) {
      menu_open = 0;
      return 1;
    }
    // A press on the open menu never reaches the rows under it.
    return 1;
  }
  if (previous_button.process_input() > 0) {
    step_filter(-1);
    return 1;
  }
  if (next_button.process_input() > 0) {
    step_filter(+1);
    return 1;
  }
  if (confirm_button.process_input() > 0) {
    // The tutorial's refusals are for the rows only.
    HireStaffPanel& panel = hire_staff_panel;
    // Without a complete selection the button still uses up the click but does nothing more.
    if (panel.selection_complete()) hand_to_zoo_view(panel.selected_kind, panel.selected_applicant, panel.selected_firm);
    return 1;
  }
  return list_input();
}

int HireListPanel::menu_input() {
  if (!menu_open) return 0;
  if (menu_bar.process_input() != 0) return 1;
  for (auto& entry : menu_entries) {
    if (entry->process_input() <= 0) continue;
    // The id is copied before the rebuild destroys the entry it comes from; returning at once also
    // leaves the loop before its iterator is used again.
    kind_filter = static_cast<std::int16_t>(entry->id);
    menu_open = 0;
    if (kind_filter != 0) groups[static_cast<std::size_t>(kind_filter)].expanded = 1;
    rebuild_kind_menu();  // the entries go: nothing of them is used after
    rebuild_list();
    return 1;
  }
  return 0;
}

int HireListPanel::list_input() {
  // The groups are asked even when the bar reacted, and its use is reported if none of them did.
  const int used = list_bar.process_input() != 0 ? 1 : 0;
  for (int i = FIRST_KIND; i <= LAST_KIND; ++i)
    if (group_input(i)) return 1;
  return used;
}

int HireListPanel::group_input(int kind) {
  ApplicantListGroup& g = groups[static_cast<std::size_t>(kind)];
  // A folded group listens to its expand button alone; its rows are not asked.
  if (!g.expanded) {
    if (g.expand_button.process_input() <= 0) return 0;
    fold_group(kind, true);
    return 1;
  }
  if (g.collapse_button.process_input() > 0) {
    fold_group(kind, false);
    return 1;
  }
  for (auto& r : g.rows) {
    // The double click is tested first, since it hands the applicant straight to the zoo view
    // while a single one only selects. Both go through the tutorial's check.
    const bool twice = r->button.process_click() > 0;
    if (!twice && r->button.process_input() <= 0) continue;
    const std::string refusal = tutorial_refusal(kind);
    if (!refusal.empty())
      refuse(refusal, *r);
    else if (twice)
      hand_to_zoo_view(r->kind, r->applicant, r->firm);
    else
      choose_applicant(kind, *r);
    return 1;
  }
  return 0;
}

// ---- the tick and layout ----

void HireListPanel::process_derived() {
  // Keeps the list texture for TEXTURE_KEEP_MS after closing, so a quick reopening needs no
  // reload. Setting closed_time to 0 afterwards ends the wait, so the release is done once.
  if (is_open() || closed_time == 0 || app.real_time_ms - closed_time <= TEXTURE_KEEP_MS) return;
  if (list_texture) texture_manager.release(list_texture);
  list_texture = nullptr;
  closed_time = 0;
}

// Places the parts anew from x1 and y1. The positions depend on header_line and the scroll value
// as well, so both must be current.
void HireListPanel::relayout() {
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  confirm_button.move(at(x1 + 448), at(y1 + 42), -1, -1, false);
  previous_button.move(at(x1 + 38), at(y1 + 63), -1, -1, false);
  next_button.move(at(x1 + 204), at(y1 + 63), -1, -1, false);
  list_bar.move(at(x1 + 473), at(y1 + 92), at(x1 + 482), at(y1 + 315));
  // The bounds take in the whole list area, not just the narrow bar at its right edge.
  list_bar.set_bounds(at(x1 + 37), at(y1 + LIST_TOP), at(x1 + 482), at(y1 + 315));
  menu_bar.move(at(x1 + 204), at(y1 + 81), at(x1 + 213), at(y1 + 197));
  menu_bar.set_bounds(at(x1 + 34), at(y1 + 77), at(x1 + 213), at(y1 + 197));
  for (int i = FIRST_KIND; i <= LAST_KIND; ++i) {
    ApplicantListGroup& g = groups[static_cast<std::size_t>(i)];
    // The same sum as in draw_header(): header_line 3 with a scroll of 1 lies two lines below y1 +
    // 115. A change to one needs the other changed too.
    const std::int32_t header_top = y1 + 115 + LINE_HEIGHT * (g.header_line - list_bar.value);
    g.expand_button.move(at(x1 + 449), at(header_top), -1, -1, false);
    g.collapse_button.move(at(x1 + 449), at(header_top), -1, -1, false);
    for (std::size_t j = 0; j < g.rows.size(); ++j) {
      // Must agree with draw_rows(), which sets the tops again at each draw.
      const std::int32_t top = y1 + LIST_TOP + LINE_HEIGHT * (static_cast<std::int32_t>(j) + 1 + g.header_line - list_bar.value);
      g.rows[j]->button.move(at(x1 + 37), at(top), -1, -1, false);
    }
  }
}
