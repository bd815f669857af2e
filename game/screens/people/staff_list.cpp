// The staff panel's list view: the current zoo's staff grouped by kind, in
// hiring order, each group under its header line, with a morale and an
// overall gauge per person; a click on a row shows that person.
#include <algorithm>
#include <cmath>

#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/human_res.h"
#include "game/people/unit_staff.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/people/staff_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color STAFF_LIST_LIST_WHITE{255, 255, 255, 255};
constexpr Color STAFF_LIST_LIST_SECOND{255, 204, 0, 255};
constexpr std::int32_t ROW_X = 32, GAUGE_MORALE_X = 170, GAUGE_OVERALL_X = 186, NAME_X = 38, NAME_RIGHT = 159;

bool staff_kind_listed(std::int16_t kind) { return kind >= StaffPanel::FIRST_KIND && kind <= StaffPanel::LAST_KIND; }

// A kind without a record gives an empty string rather than null, so the result can be drawn as it
// is.
const char* staff_kind_name(std::int16_t kind) {
  return kind >= 1 && kind <= human_res.count() ? human_res.record(kind).name : "";
}

}  // namespace

// How much to cut off the top of a gauge picture: nothing at 100, all 10 at 0. A value of 75 gives
// t = 2.5, truncated to 2. The clamp holds values outside 0 to 100 to those ends.
std::int32_t StaffPanel::gauge_cut(float value) {
  const float t = 10.0f * (1.0f - value / 100.0f);
  return std::clamp(static_cast<std::int32_t>(std::trunc(t)), 0, 10);
}

// Counts people without header lines, because process_derived compares the result with the zoo's
// staff count to decide on a rebuild.
std::int32_t StaffPanel::listed_rows() const {
  std::int32_t n = 0;
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) n += static_cast<std::int32_t>(groups[static_cast<std::size_t>(g)].rows.size());
  return n;
}

// A group with people takes a line for its header and one for each person, an empty group none.
// Groups of 3, 0 and 2 people make 4 + 0 + 3 = 7 lines.
std::int32_t StaffPanel::total_lines() const {
  std::int32_t n = 0;
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) {
    const std::size_t count = groups[static_cast<std::size_t>(g)].rows.size();
    if (count > 0) n += static_cast<std::int32_t>(count) + 1;
  }
  return n;
}

// group is the kind's number and j counts from 1; anything out of range gives null. The group
// keeps ownership, and rebuild_list destroys the rows, so the pointer must not be held across a
// rebuild.
StaffListRow* StaffPanel::list_row(int group, int j) {
  if (group < 1 || group >= GROUP_COUNT) return nullptr;
  auto& rows = groups[static_cast<std::size_t>(group)].rows;
  if (j < 1 || j > static_cast<int>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(j - 1)].get();
}

void StaffPanel::place_row_button(StaffListRow& row, std::int32_t line) {
  const std::int32_t top = y1 + LIST_TOP + LINE_HEIGHT * (line - list_bar.value);
  row.button.move(static_cast<std::int16_t>(x1 + ROW_X), static_cast<std::int16_t>(top), -1,
                  static_cast<std::int16_t>(top + LINE_HEIGHT), false);
}

// Works in three passes: people are sorted into groups, then the header lines are numbered, then
// the buttons are created and placed by those numbers. Without a current zoo the list ends up
// empty.
void StaffPanel::rebuild_list() {
  release_rows();
  Zoo* zoo = zoo_view.current_zoo();
  if (zoo) {
    for (std::int32_t j = 1; j <= zoo->staff_count(); ++j) {
      UnitStaff* member = zoo->staff(j);
      // The groups are indexed by kind: a person of another kind is not listed.
      if (!member || !staff_kind_listed(member->human_type())) continue;
      auto row = std::make_unique<StaffListRow>();
      // Both the position, from 1, and the id are kept, because list_input copies them into the
      // panel when the row is clicked.
      row->list_pos = static_cast<std::int16_t>(j);
      row->member_id = member->id;
      groups[static_cast<std::size_t>(member->human_type())].rows.push_back(std::move(row));
    }
  }
  std::int16_t line = 0;
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) {
    StaffListGroup& group = groups[static_cast<std::size_t>(g)];
    const auto count = static_cast<std::int16_t>(group.rows.size());
    if (g == FIRST_KIND) {
      group.header_line = count > 0 ? 0 : -1;
      line = count > 0 ? static_cast<std::int16_t>(count + 1) : 0;
      continue;
    }
    // An empty group gets the line of the next header without using it up; draw_list skips such
    // groups. Counts of 2, 0 and 3 give the headers 0, 3 and 3.
    group.header_line = line;
    if (count > 0) line = static_cast<std::int16_t>(line + count + 1);
  }
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) {
    StaffListGroup& group = groups[static_cast<std::size_t>(g)];
    for (std::size_t k = 0; k < group.rows.size(); ++k) {
      StaffListRow& row = *group.rows[k];
      // The two row pictures alternate within a group, so each group starts with "SlistDa".
      row.button.create(0, 0, &layout_staffin, k % 2 == 0 ? "SlistDa" : "SlistLi", "SlistD", "SlistO", "", 1, 0, 0,
                        1, 1);
      row.button.tooltip_kind = 0;
      place_row_button(row, group.header_line + static_cast<std::int32_t>(k) + 1);
    }
  }
  // The present value is passed back in so that a rebuild does not send the list to its top.
  list_bar.set_range(0, list_bar_maximum(total_lines(), list_rows), list_bar.value);
}

void StaffPanel::draw_list() {
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 8, t_stafin.text_2(), STAFF_LIST_LIST_WHITE, -1, 0, 1,
                                        2, 0, 1.0f, 1.0f, -1, 0, 0, STAFF_LIST_LIST_SECOND);
  for (const std::int32_t x : {164, 181})
    view_2d.draw_part(x1 + x, y1 + 44, "cropline", layout_staffin, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0,
                      x1 + x + 2, y1 + 514);
  const std::int32_t scroll = list_bar.value;
  // The top of the last line that fits the window; rows starting below it are left out.
  const std::int32_t last_top = y1 + LIST_TOP + LINE_HEIGHT * (list_rows - 1);
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) {
    const StaffListGroup& group = groups[static_cast<std::size_t>(g)];
    for (std::size_t k = 0; k < group.rows.size(); ++k) {
      StaffListRow& row = *group.rows[k];
      const std::int32_t line = group.header_line + static_cast<std::int32_t>(k) + 1;
      // Placed again at each draw, since the bar may have moved since the last one.
      place_row_button(row, line);
      const std::int32_t top = y1 + LIST_TOP + LINE_HEIGHT * (line - scroll);
      if (top < y1 + LIST_TOP || top > last_top) {
        // Out of the window: neither drawn nor clickable.
        row.button.disable();
        row.button.drawn = 0;
        continue;
      }
      row.button.set_tooltip("SListB");
      // A row scrolled out was disabled, so it has to be enabled once it is back in the window.
      row.button.enable();
      row.button.draw();
      Unit* unit = unit_array.get(row.member_id);
      UnitStaff* member = unit ? unit->as_staff() : nullptr;
      // The person may have gone since the last rebuild; the row then shows its button without
      // gauges or name.
      if (!member) continue;
      const std::int32_t morale_cut = gauge_cut(member->morale);
      // The drawing starts lower by as much as is cut off the top, so the gauge shrinks downwards
      // onto a fixed foot. At morale 50 the cut is 5 and drawing starts at top + 11.
      view_2d.draw_part(x1 + GAUGE_MORALE_X, top + 6 + morale_cut, "energy", layout_staffin, OPAQUE_WHITE_COLOUR, 0,
                        0, 0, -1, morale_cut, -1, -1);
      const std::int32_t overall_cut = gauge_cut(member->ability());
      view_2d.draw_part(x1 + GAUGE_OVERALL_X, top + 6 + overall_cut, "energy", layout_staffin, OPAQUE_WHITE_COLOUR,
                        0, 0, 0, -1, overall_cut, -1, -1);
      font_verdana_10.draw_text(x1 + NAME_X, top + 3, member->display_name(), STAFF_LIST_LIST_WHITE,
                                x1 + NAME_RIGHT, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 0, STAFF_LIST_LIST_SECOND);
    }
  }
  // Headers have a pass of their own, since a header can be scrolled out while its rows still
  // show.
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g) {
    const StaffListGroup& group = groups[static_cast<std::size_t>(g)];
    const std::int32_t shown = group.header_line - scroll;
    if (group.rows.empty() || shown < 0 || shown >= list_rows) continue;
    const std::int32_t y = y1 + LIST_TOP + LINE_HEIGHT * shown;
    view_2d.draw_part(x1 + ROW_X, y, "SlistT", layout_staffin);
    view_2d.draw_part(x1 + 167, y + 2, "morale", layout_staffin);
    help_text.hover_topic(x1 + 167, y + 2, x1 + 182, y + 17, "SMor");
    view_2d.draw_part(x1 + 183, y + 3, "punchS", layout_staffin);
    help_text.hover_topic(x1 + 183, y + 3, x1 + 195, y + 19, "SDil");
    font_verdana_10_bold.draw_text_centred(x1 + 42, y, x1 + 152, y + LINE_HEIGHT, staff_kind_name(static_cast<std::int16_t>(g)));
  }
  list_bar.draw();
}

// Tries the row buttons first and the scroll bar only when no row was clicked. Rows outside the
// window were disabled by draw_list.
int StaffPanel::list_input() {
  if (view != LIST_VIEW) return 0;
  for (int g = FIRST_KIND; g <= LAST_KIND; ++g)
    for (auto& row : groups[static_cast<std::size_t>(g)].rows) {
      Unit* unit = unit_array.get(row->member_id);
      if (!unit || !unit->as_staff()) continue;
      if (row->button.process_input() <= 0) continue;
      shown_id = row->member_id;
      list_pos = row->list_pos;
      view = PERSON_VIEW;
      page = SKILLS;
      // Comes after shown_id is set, the same order as in show_person.
      build_preview();
      chosen_option = 0;
      return 1;
    }
  return list_bar.process_input() != 0 ? 1 : 0;
}
