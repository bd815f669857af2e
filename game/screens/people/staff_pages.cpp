// The staff panel's skill, salary and research pages: the person's
// diligence, overall rating and the skills of its kind; the salary with its
// plus and minus buttons within the bounds of managers or workers; a
// manager's active research projects with their progress.
#include <algorithm>
#include <cmath>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/goods_res.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/people/staff_panel.h"
#include "game/units/unit_constants.h"

namespace {

constexpr Color PAGE_WHITE{255, 255, 255, 255};
constexpr Color PAGE_LABEL{232, 216, 78, 255};
constexpr Color PAGE_SECOND{255, 204, 0, 255};
constexpr Color PAGE_BLACK{0, 0, 0, 255};
constexpr std::int32_t STAFF_PAGES_POWER_WIDTH = 69, STAFF_PAGES_POWER_HEIGHT = 11;
constexpr float SALARY_STEP = 10.0f;
constexpr std::int32_t ROW_PITCH = 36, RESEARCH_PITCH = 48;

// One skill row of the skills page: its label, help topic and value.
struct StaffSkillRow {
  const char* label;
  const char* topic;
  float value;
};

// The skill rows of the person's kind, at most four.
int staff_skill_rows(UnitStaff& person, StaffSkillRow (&rows)[4]) {
  if (UnitZooKeeper* k = person.as_zoo_keeper()) {
    rows[0] = {t_stafin.text_20(), "SSubd", k->subdue};
    rows[1] = {t_stafin.text_21(), "SCare", k->care};
    rows[2] = {t_stafin.text_22(), "SFeed", k->feeding};
    rows[3] = {t_stafin.text_23(), "SCure", k->curing};
    return 4;
  }
  if (UnitGroundsKeeper* g = person.as_grounds_keeper()) {
    rows[0] = {t_stafin.text_26(), "SClea", g->cleaning};
    return 1;
  }
  if (UnitMaintenance* m = person.as_maintenance()) {
    rows[0] = {t_stafin.text_25(), "STech", m->technical};
    return 1;
  }
  if (UnitTourGuide* t = person.as_tour_guide()) {
    rows[0] = {t_stafin.text_24(), "SComm", t->communication};
    return 1;
  }
  if (UnitManager* m = person.as_manager()) {
    rows[0] = {t_stafin.text_18(), "SMana", m->management};
    rows[1] = {t_stafin.text_19(), "SKnow", m->knowledge};
    return 2;
  }
  return 0;
}

// A label in white with the second colour, its help topic over its extent.
void staff_page_label(std::int32_t x, std::int32_t y, const char* text, const char* topic) {
  font_verdana_10.draw_text(x, y, text, PAGE_WHITE, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, PAGE_SECOND);
  // The area is measured with the font that drew the text, so it fits a label of whatever length.
  help_text.hover_topic(x, y, x + font_verdana_10.text_width(text), y + font_verdana_10.text_height(), topic);
}

// The part "Power" from (x, y) for the share v (0 to 1) of its 69 pixels.
void staff_power_strip(std::int32_t x, std::int32_t y, float v) {
  // Cut down to whole pixels: half of 69 is 34.5 and gives 34. A share too small for one pixel
  // draws nothing.
  const auto width = static_cast<std::int32_t>(STAFF_PAGES_POWER_WIDTH * v);
  if (width <= 0) return;
  // The right edge on the screen, worked out apart from the width. For x = 100 and v = 0.5 it is
  // 99 + 34.5 + 1 = 134.5, cut to 134, while the part itself is used up to column 33.
  const auto right =
      static_cast<std::int32_t>(static_cast<float>(x - 1) + STAFF_PAGES_POWER_WIDTH * v + 1.0f);
  view_2d.draw_part(x, y, "Power", layout_staffin, PAGE_WHITE, 0, 0, 0, 0, 0, width - 1,
                    STAFF_PAGES_POWER_HEIGHT - 1, 0, right, y + STAFF_PAGES_POWER_HEIGHT - 1);
}

// The research icon of a project: by the subject's kind, for goods by the
// goods' kind, for items by the item type's class and kind. "" for none.
const char* research_icon(const ResearchProject& project) {
  switch (project.subject_kind) {
    case RESEARCH_SUBSPECIES:
      return "Animal";
    case RESEARCH_DISEASE:
      return "Medical";
    case RESEARCH_EDUCATION:
      return "Study";
    case RESEARCH_GOODS: {
      // Ids run from 1 to the count inclusive, and are checked before the record is fetched.
      if (project.subject_id < 1 || project.subject_id > goods_res.count()) return "";
      switch (goods_res.record(static_cast<std::int16_t>(project.subject_id)).kind) {
        case 1:
          return "Food";
        case 2:
          return "Drink";
        case 3:
          return "Goods";
        default:
          return "";
      }
    }
    case RESEARCH_ITEM: {
      if (project.subject_id < 1 || project.subject_id > item_res.count()) return "";
      const ItemType& type = item_res[project.subject_id];
      // Class 5 is settled first, so the kind and its flags play no part for it.
      if (type.item_class == 5) return "Fence";
      // Guards the index into kinds; a kind outside the table gets the plain "Items" icon.
      const bool known_kind = type.kind >= 0 && type.kind < static_cast<int>(item_res.kinds.size());
      return known_kind && (item_res.kinds[static_cast<std::size_t>(type.kind)].flags & 0x02) ? "VItems"
                                                                                              : "Items";
    }
    default:
      return "";
  }
}

}  // namespace

// ---- page 0: skills ----

void StaffPanel::draw_skills_page() {
  draw_page_title(t_stafin.text_16());
  page_buttons[SKILLS].draw();
  // A list_pos of 0 means no place in the zoo's staff, and the page is then drawn without its
  // rows.
  UnitStaff* person = list_pos != 0 ? shown_person() : nullptr;
  if (person) {
    view_2d.draw_part(x1 + 42, y1 + 270, "STitle", layout_staffin);
    view_2d.draw_part(x1 + 141, y1 + 281, "Diligen", layout_staffin);
    // The player character shows full diligence whatever its own field holds.
    const float diligence = person->human_type() == PLAYER_CHARACTER ? 100.0f : person->diligence;
    diligence_bar.set_range(0, 101, static_cast<std::int32_t>(diligence));
    diligence_bar.draw();
    staff_page_label(x1 + 47, y1 + 273, t_stafin.text_7(), "SDili");

    view_2d.draw_part(x1 + 42, y1 + 270 + ROW_PITCH, "STitle", layout_staffin);
    view_2d.draw_part(x1 + 144, y1 + 319, "punch", layout_staffin);
    const float overall = person->ability();
    // Only the strip is clamped. An overall of 120 fills it completely, while the hover text still
    // gives 120.
    staff_power_strip(x1 + 54, y1 + 326, std::clamp(overall / 100.0f, 0.0f, 1.0f));
    help_text.hover_text(x1 + 53, y1 + 325, x1 + 123, y1 + 336,
                         Util::format_int(static_cast<std::int32_t>(overall), 1), "");
    staff_page_label(x1 + 47, y1 + 273 + ROW_PITCH, t_stafin.text_8(), "SOver");
  } else {
    // Cleared by hand because a bar skipped in this draw must not count as drawn; draw_buttons
    // does the same for the rename button.
    diligence_bar.drawn = 0;
  }
  // Brings the bars up to date with the person before the loop below draws them.
  set_skill_bars();
  StaffSkillRow rows[4];
  const int count = person ? staff_skill_rows(*person, rows) : 0;
  for (int i = 0; i < count; ++i) {
    const std::int32_t dy = ROW_PITCH * i;
    // Backgrounds alternate by row, 36 pixels apart: the third row, i = 2, is 72 below the first.
    view_2d.draw_part(x1 + 42, y1 + 342 + dy, i % 2 == 0 ? "SBarD" : "SbarL", layout_staffin);
    staff_page_label(x1 + 47, y1 + 345 + dy, rows[i].label, rows[i].topic);
    skill_bars[static_cast<std::size_t>(i)].draw();
  }
  // Bars the kind has no skill for are marked as not drawn: with two manager skills these are bars
  // 2 and 3.
  for (int i = count; i < 4; ++i) skill_bars[static_cast<std::size_t>(i)].drawn = 0;
}

// Sets ranges and values but draws nothing. Without a person the bars stay as they were; otherwise
// the bars past the kind's skill count are disabled, for a tour guide bars 1 to 3.
void StaffPanel::set_skill_bars() {
  UnitStaff* person = shown_person();
  if (!person) return;
  StaffSkillRow rows[4];
  const int count = staff_skill_rows(*person, rows);
  for (int i = 0; i < 4; ++i) {
    HScrollBar& bar = skill_bars[static_cast<std::size_t>(i)];
    if (i >= count) {
      bar.disable();
      continue;
    }
    bar.enable();
    // The skill is capped at 100 and loses its fraction: 57.8 shows as 57, and 104.6 as 100.
    bar.set_range(0, 101, static_cast<std::int32_t>(std::min(rows[i].value, 100.0f)));
  }
}

// ---- page 1: salary ----

void StaffPanel::salary_bounds(std::int16_t kind, float& low, float& high) {
  if (is_manager_kind(kind)) {
    low = unit_constants.manager.mminsalc;
    high = unit_constants.manager.mmaxsalc;
  } else {
    low = unit_constants.worker.wminsalc;
    high = unit_constants.worker.wmaxsalc;
  }
}

// Mouse button 2 jumps to the limit, another button moves by 10 and stops there. With a high of
// 500, 495 is raised to 500 and not 505; with a low of 100, 105 is lowered to 100.
float StaffPanel::stepped_salary(float salary, int direction, int mouse_button, float low, float high) {
  if (direction > 0) return mouse_button == 2 ? high : std::min(salary + SALARY_STEP, high);
  return mouse_button == 2 ? low : std::max(salary - SALARY_STEP, low);
}

void StaffPanel::draw_salary_page() {
  page_buttons[SALARY].draw();
  draw_page_title(t_stafin.text_14());
  font_verdana_12.draw_text_wrapped(x1 + 47, y1 + 270, x1 + 202, y1 + 300, t_stafin.text_15(), PAGE_LABEL, 0,
                                    1, 1, 1, 2, 0, 1.0f, 1.0f, 0, -1, PAGE_SECOND);
  view_2d.draw_part(x1 + 45, y1 + 307, "salary_l", layout_staffin);
  view_2d.draw_part(x1 + 63, y1 + 308, "cashBar", layout_staffin);
  raise_button.draw();
  lower_button.draw();
  // Without a person the page still draws its frame and buttons and leaves only the figure out.
  // The fraction is dropped for display, not from the salary.
  if (UnitStaff* person = shown_person())
    font_verdana_10.draw_text_centred(x1 + 73, y1 + 308, x1 + 157, y1 + 324,
                                      Util::format_int(static_cast<std::int32_t>(person->salary), 2),
                                      PAGE_WHITE);
}

int StaffPanel::salary_input() {
  // The buttons are asked only while their page is showing, since they have no place on the other
  // pages.
  if (view != PERSON_VIEW || page != SALARY) return 0;
  UnitStaff* person = shown_person();
  if (!person) return 0;
  // A click reports its mouse button (1 left, 2 right); a held button repeats it negated.
  int direction = 0, report = raise_button.process_input(0, 0, -1, 1, 0, 1);
  // The lower button is asked only when the raise button reports nothing, so a call makes at most
  // one step.
  if (report != 0) {
    direction = +1;
  } else {
    report = lower_button.process_input(0, 0, -1, 1, 0, 1);
    if (report != 0) direction = -1;
  }
  if (direction == 0) return 0;
  float low = 0.0f, high = 0.0f;
  salary_bounds(person->human_type(), low, high);
  // abs folds a held button onto its click: the right button held reports -2 and acts as button 2.
  person->salary = stepped_salary(person->salary, direction, std::abs(report), low, high);
  return 1;
}

// ---- page 2: research ----

void StaffPanel::draw_research_page() {
  draw_page_title(t_stafin.text_17());
  page_buttons[RESEARCH].draw();
  UnitStaff* person = shown_person();
  // Stays null for a person who is not a manager; the page then has no projects and the bar's
  // count is 0.
  UnitManager* manager = person ? person->as_manager() : nullptr;
  std::int32_t active = 0;
  if (manager) {
    const std::int32_t scroll = research_bar.value;
    for (const ResearchProject& project : manager->projects) {
      if (!project.active) continue;
      // r numbers the active projects alone, so an inactive one leaves no gap. It counts on past
      // the window because the bar needs the total. With the bar at 2 and five rows, r from 2 to 6
      // is drawn.
      const std::int32_t r = active++;
      if (r - scroll < 0 || r - scroll >= research_rows) continue;
      const std::int32_t y = y1 + RESEARCH_PITCH * (r - scroll);
      // The background goes by r, not by the row on the screen, so a project keeps its shade while
      // scrolling.
      view_2d.draw_part(x1 + 40, y + 266, r % 2 == 0 ? "RBarDG" : "RBarLG", layout_staffin);
      const char* icon = research_icon(project);
      // An empty name means no icon; the strip, the percentage and the name are still drawn.
      if (icon[0]) view_2d.draw_part(x1 + 44, y + 268, icon, layout_staffin);
      // Progress past 100 fills the bar, no further; the percentage keeps it.
      staff_power_strip(x1 + 112, y + 297, std::clamp(project.progress / 100.0f, 0.0f, 1.0f));
      font_verdana_10.draw_text_centred(x1 + 111, y + 296, x1 + 181, y + 307,
                                        Util::format_int(static_cast<std::int32_t>(project.progress), 3),
                                        PAGE_BLACK);
      font_verdana_10.draw_text(x1 + 106, y + 271, project.subject().name_key(), PAGE_WHITE, x1 + 186, 0, 1,
                                2, 0, 1.0f, 1.0f, -1, 0, 0, PAGE_SECOND);
      view_2d.draw_line(x1 + 106, y + 286, x1 + 186, y + 286, PAGE_WHITE, PAGE_WHITE);
    }
  }
  // The total is known only after the loop, so the range is set here, and the rows above were
  // placed by the value the bar had before.
  research_bar.set_range(0, list_bar_maximum(active, research_rows), research_bar.value);
  research_bar.draw();
}

int StaffPanel::research_input() {
  if (view != PERSON_VIEW || page != RESEARCH) return 0;
  return research_bar.process_input() != 0 ? 1 : 0;
}
