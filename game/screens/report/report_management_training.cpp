// The management tab's staff training page: the zoo's workers with their
// training budgets, the selected worker's person data, skills and preview,
// and the buttons that change one budget or all of them.
#include <algorithm>
#include <string>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/flow/calendar.h"
#include "game/people/staff_kinds.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color TRAINING_WHITE{255, 255, 255, 255};
constexpr Color TRAINING_LABEL{232, 216, 78, 255};
// A flat year without leap days: 730 days in service make two years.
constexpr std::int32_t DAYS_A_YEAR = 365;

enum Skill { DILIGENCE, OVERALL, JOB, SUBDUING, CLEANING, FEEDING, HEALING };

// bold decides three things in draw_skill_row: the font, whether the label has a right limit, and
// where the value bar starts.
struct SkillRow {
  std::int32_t y;
  const char* part;
  const char* icon;  // at (532, y + 15), or none
  std::int32_t text;
  bool bold;
  const char* tooltip;  // none: the report's help pair with the worker kind's name
  Skill skill;
};

// Shared by the zoo keepers' first set and the three-row layout of the other kinds, so a change
// here shows in both.
constexpr SkillRow DILIGENCE_ROW{237, "ORBarT", "Diligen", 7, true, nullptr, DILIGENCE};
constexpr SkillRow OVERALL_ROW{273, "ORBarT", "punch", 8, true, "RTraOveA", OVERALL};
// Zoo keepers' rows by the detail bar's position (1 or 2).
constexpr SkillRow KEEPER_ROWS[2][4] = {
    {DILIGENCE_ROW,
     OVERALL_ROW,
     {309, "ORBarDG", nullptr, 20, false, "RTraSubd", SUBDUING},
     {345, "ORBarLG", nullptr, 21, false, "RTraZKCL", CLEANING}},
    {{237, "ORBarDG", nullptr, 20, false, "RTraSubd", SUBDUING},
     {273, "ORBarLG", nullptr, 21, false, "RTraZKCL", CLEANING},
     {309, "ORBarDG", nullptr, 22, false, "RTraFeed", FEEDING},
     {345, "ORBarLG", nullptr, 23, false, "RTraHeal", HEALING}},
};

// JOB and OVERALL both read ability(), so those two rows show the same value. The last four skills
// belong to zoo keepers and give 0 for anyone else.
float skill_of(UnitWorker& w, Skill s) {
  UnitZooKeeper* keeper = w.as_zoo_keeper();
  switch (s) {
    case DILIGENCE:
      return w.diligence;
    case OVERALL:
    case JOB:
      return w.ability();
    case SUBDUING:
      return keeper ? keeper->subdue : 0.0f;
    case CLEANING:
      return keeper ? keeper->care : 0.0f;
    case FEEDING:
      return keeper ? keeper->feeding : 0.0f;
    default:
      return keeper ? keeper->curing : 0.0f;
  }
}

// Used for the total and also passed to draw_rows as the budget callback; staff that are not
// workers count as 0.
float training_budget(Unit& u) {
  UnitWorker* w = u.as_worker();
  return w ? w->training_level : 0.0f;
}

bool listed_kind(std::int16_t kind) {
  return kind == PERSON_ZOO_KEEPER || kind == PERSON_GROUNDS_KEEPER || kind == PERSON_MAINTENANCE ||
         kind == PERSON_TOUR_GUIDE || kind == PERSON_PLAYER;
}

// Kinds are numbered from 1. An unknown kind gives an empty string rather than null, so the text
// lookup gets a valid pointer.
const char* kind_name(std::int16_t kind) {
  return kind >= 1 && kind <= human_res.count() ? human_res.record(kind).name : "";
}

void person_text(std::int32_t x, std::int32_t y, const char* text, Color colour) {
  font_verdana10_bold_outline.draw_text(x, y, text, colour);
}

void draw_skill_row(ReportManagementPanel& panel, const SkillRow& row, UnitWorker& worker) {
  // x and y are screen positions for drawing, while draw_value_bar at the end takes offsets from
  // the tab and so gets 414 or 487 and row.y unshifted.
  const std::int32_t x = panel.x1, y = panel.y1 + row.y;
  view_2d.draw_part(x + 402, y, row.part, layout_repomana);
  if (row.icon) view_2d.draw_part(x + 532, y + 15, row.icon, layout_repomana);
  // Only the maintenance workers' and tour guides' job labels stand at 422.
  const bool indented = row.skill == JOB && !worker.as_grounds_keeper();
  (row.bold ? font_verdana_10_bold : font_verdana_10)
      .draw_text(x + (indented ? 422 : 412), y + 4, t_stafin.text(row.text), TRAINING_WHITE,
                 row.bold ? -1 : x + 566);
  if (row.tooltip) {
    help_text.hover_topic(x + 402, y, x + 570, y + 36, row.tooltip);
  } else {
    // The two strings are kept in locals so that the pointers from c_str stay valid through the
    // hover_text call.
    const std::string title = t_report.keyed_text("HELP", 1);
    const std::string text = t_report.keyed_text("HELP", 2, kind_name(worker.human_type()));
    help_text.hover_text(x + 402, y, x + 570, y + 36, title.c_str(), text.c_str());
  }
  panel.draw_value_bar(row.bold ? 414 : 487, row.y, skill_of(worker, row.skill));
}

// By the worker's kind, first match: grounds keeper, maintenance, tour
// guide (three rows, no detail bar), zoo keeper (four rows by the bar).
void draw_skill_rows(ReportManagementPanel& panel, UnitWorker& worker) {
  const bool grounds = worker.as_grounds_keeper(), maintenance = worker.as_maintenance();
  if (grounds || maintenance || worker.as_tour_guide()) {
    // The third row differs by kind only in its text and tooltip: 26 for grounds keepers, 25 for
    // maintenance, 24 for tour guides.
    const SkillRow job{309,     "ORBarDG",
                       nullptr, grounds ? 26 : maintenance ? 25 : 24,
                       false,   grounds ? "RTraClea" : maintenance ? "RTraTech" : "RTraComm",
                       JOB};
    for (const SkillRow& row : {DILIGENCE_ROW, OVERALL_ROW, job}) draw_skill_row(panel, row, worker);
    return;
  }
  // A worker of no known kind gets no skill rows, and the detail bar stays hidden.
  if (!worker.as_zoo_keeper()) return;
  // Undoes the hide in draw_training_page, so the bar appears for zoo keepers alone.
  panel.detail_bar.show();
  panel.detail_bar.draw();
  // Position 1 shows diligence, overall, subduing and cleaning; position 2 moves on by two rows to
  // subduing, cleaning, feeding and healing.
  for (const SkillRow& row : KEEPER_ROWS[panel.detail_bar.value >= 2 ? 1 : 0])
    draw_skill_row(panel, row, worker);
}

}  // namespace

// Collects the zoo's staff afresh and lets fill_rows sort them and build the buttons. With no zoo
// the collection is empty, so the list is filled from nothing rather than left with old rows.
void ReportManagementPanel::rebuild_staff_list() {
  if (page != PAGE_TRAINING) return;
  std::vector<UnitRowEntry> entries;
  if (Zoo* zoo = shown_zoo_map())
    for (std::int32_t n = 1; n <= zoo->staff_count(); ++n) {
      UnitStaff* s = zoo->staff(n);
      // The kind test admits PERSON_PLAYER, but the player's own character is then left out by the
      // second test.
      if (s && listed_kind(s->human_type()) && !s->as_player_character())
        entries.push_back(unit_row_entry(*s));
    }
  fill_rows(staff_rows, entries, "RTraSBar", compare_staff_rows);
}

void ReportManagementPanel::free_staff_list() {
  // Releases the buttons before clear destroys them.
  for (auto& b : staff_rows) b->release();
  staff_rows.clear();
}

// Adds up the zoo's staff directly rather than the rows, starting from zero on each tick, so
// budget changes show without further bookkeeping.
void ReportManagementPanel::sum_training_budgets() {
  if (page != PAGE_TRAINING) return;
  training_total = 0.0f;
  if (Zoo* zoo = shown_zoo_map())
    for (std::int32_t n = 1; n <= zoo->staff_count(); ++n)
      if (UnitStaff* s = zoo->staff(n)) training_total += training_budget(*s);
}

// add gives the direction and amount the size. With a maximum of 500, raising 450 by 100 stops at
// 500. Passing the maximum as the amount takes every worker to one end of the range.
void ReportManagementPanel::change_all_training_budgets(int add, float amount) {
  const float maximum = unit_constants.staff.trainmax;
  for (auto& row : staff_rows) {
    // Rows hold ids, so a worker who has left since the list was built comes back as null and is
    // passed over.
    Unit* u = row_unit(*row);
    UnitWorker* w = u ? u->as_worker() : nullptr;
    if (w)
      w->training_level =
          Util::clamp_float(w->training_level + static_cast<float>(add) * amount, 0.0f, maximum);
  }
}

void ReportManagementPanel::draw_training_page() {
  draw_preview_frames(400, 478, "SBg", 401);
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text(168), TRAINING_WHITE);
  font_verdana_12_bold.draw_text(x1 + 81, y1 + 120, t_report.text(169), TRAINING_LABEL);
  // No selection (0) skips the lookup. Without a worker the person data and skills are left out,
  // but the total and the list are still drawn.
  Unit* u = staff_unit > 0 ? selected_unit() : nullptr;
  UnitWorker* worker = u ? u->as_worker() : nullptr;
  // Hidden first on every draw; draw_skill_rows shows it again when a zoo keeper is selected.
  detail_bar.hide();
  if (worker) {
    const std::int16_t kind = worker->human_type();
    const char sex = worker->sex();
    person_text(x1 + 483, y1 + 113, t_stafin.text_36(), TRAINING_LABEL);
    // The value starts 5 past the end of its label, measured at run time because label lengths
    // vary with the text table. Any letter but m or M gives text 38.
    person_text(x1 + 488 + font_verdana10_bold_outline.text_width(t_stafin.text_36()), y1 + 113,
                sex == 'm' || sex == 'M' ? t_stafin.text_37() : t_stafin.text_38(), TRAINING_WHITE);
    person_text(x1 + 483, y1 + 128, t_stafin.text_4(), TRAINING_LABEL);
    person_text(x1 + 483, y1 + 143,
                kind == PERSON_PLAYER ? t_stafin.text_47() : report_money_text(worker->salary).c_str(),
                TRAINING_WHITE);
    person_text(x1 + 483, y1 + 158, t_stafin.text_5(), TRAINING_LABEL);
    // Morale is held to 0..1000 before the cast, so an odd value cannot overflow the integer.
    person_text(x1 + 488 + font_verdana10_bold_outline.text_width(t_stafin.text_5()), y1 + 158,
                Util::format_int(static_cast<std::int32_t>(std::clamp(worker->morale, 0.0f, 1000.0f)), 1),
                TRAINING_WHITE);
    font_verdana10_bold_outline.draw_text_wrapped(x1 + 483, y1 + 173, x1 + 563, y1 + 203, t_stafin.text_6(),
                                                  TRAINING_LABEL);
    person_text(x1 + 483, y1 + 198, t_stafin.text_43((calendar.date - worker->created_date) / DAYS_A_YEAR),
                TRAINING_WHITE);
    draw_skill_rows(*this, *worker);
  }
  font_verdana_10_bold.draw_text(x1 + 93, y1 + 324, t_report.text(35), TRAINING_WHITE);
  font_verdana_10_bold.draw_text_right(x1 + 360, y1 + 324, report_money_text(training_total).c_str(),
                                       TRAINING_WHITE);
  all_plus.draw();
  all_minus.draw();
  list_bar.draw();
  // Also places and draws the row plus and minus beside the selection, with training_budget
  // supplying the figure for a row.
  draw_rows(staff_rows, staff_row, training_budget);
}

// Controls are tried one after another and the first to react ends the call. The rows come last,
// so a click taken by a bar or a plus or minus button does not also change the selection.
bool ReportManagementPanel::process_training_input() {
  if (page != PAGE_TRAINING) return false;
  if (list_bar.process_input() != 0) return true;
  const float maximum = unit_constants.staff.trainmax;
  if (const int r = all_plus.process_input(0, 0, -1, 1, 0, 1)) {
    // A result of 1 or -1 moves the budgets by 100; any other nonzero result passes the maximum,
    // which fills them all.
    change_all_training_budgets(1, r == 1 || r == -1 ? TRAINING_STEP : maximum);
    return true;
  }
  if (const int r = all_minus.process_input(0, 0, -1, 1, 0, 1)) {
    // The same results lower by 100 or empty the budgets, as the change is held at 0.
    change_all_training_budgets(-1, r == 1 || r == -1 ? TRAINING_STEP : maximum);
    return true;
  }
  if (detail_bar.process_input() != 0) return true;
  Unit* u = selected_unit();
  UnitWorker* worker = u ? u->as_worker() : nullptr;
  // One loop serves both row buttons; direction carries the sign of the step and picks the end of
  // the range.
  for (const auto& [button, direction] : {std::pair{&row_plus, 1}, std::pair{&row_minus, -1}}) {
    const int r = button->process_input(0, 0, -1, 1, 0, 1);
    if (r == 0) continue;
    // With no worker selected the press changes nothing but is still reported as handled.
    if (worker) {
      const float whole_way = direction > 0 ? maximum : 0.0f;
      worker->training_level =
          r == 2 || r == -2
              ? whole_way
              : Util::clamp_float(worker->training_level + direction * TRAINING_ROW_STEP, 0.0f, maximum);
    }
    return true;
  }
  return pick_row(staff_rows, staff_row, staff_unit);
}
