// The scenario preview's drawing: frame, facts, zoo picture, difficulty and
// the list of goals and awards.
#include <string>

#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/award_res.h"
#include "game/flow/scenario_res.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/report/report_goal_panel.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/scenario_preview_panel.h"

namespace {

constexpr Color SCENARIO_PREVIEW_DRAW_WHITE{255, 255, 255, 255};
// Offsets from the panel's left edge. A row is two plates, 8 to 361 for the text and 362 to 479
// for the value or icons; text starts at 12 and is cut at 351, short of the split.
constexpr std::int32_t ROW_X1 = 8, ROW_SPLIT = 361, ROW_X2 = 479, TEXT_X = 12, TEXT_DY = 9, TEXT_CUT = 351;
// The step is smaller than the size, so neighbours overlap: the first icon's hover box covers 381
// to 410, the second starts at 406.
constexpr std::int32_t ICON_X = 381, ICON_STEP = 25, ICON_SIZE = 30;
constexpr std::int32_t DIFFICULTY_X = 384, DIFFICULTY_STEP = 20, DIFFICULTY_HOVER_STEP = 25;

// Narrows without a check, so the value has to fit 16 bits, -32768 to 32767.
std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

// A pressed arrow means a folded section: draw_lists and draw_award_rows then leave its rows out,
// and the help offers to expand it.
int ScenarioPreviewPanel::draw_section_arrow(Button& b) {
  if (!b.enabled) return 0;
  view_2d.draw_part(b.x1, b.y1, b.pressed ? "arrow_d" : "arrow_u", layout_scenpath);
  help_text.hover_topic(b.x1, b.y1, b.x2, b.y2, b.pressed ? "Expand" : "Retract");
  return 1;
}

int ScenarioPreviewPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("SCENPATH", TextureManager::LOAD_2D);
  const char* const NAMES[] = {"SPREVIEW", "SPREVIE2"};
  // These are slots 0 and 1, for the zoo pictures. Slot 2 is filled in draw_award_rows, once there
  // are awards to show.
  for (int k = 0; k < 2; ++k)
    if (!preview_textures[k]) preview_textures[k] = texture_manager.load(NAMES[k], TextureManager::LOAD_2D);
  if (scenario_path_panel.is_open()) play_narration();
  view_2d.draw_frame(x1, y1, x2, y2, "dg", layout_scenpath);
  view_2d.draw_frame(x1 + 8, y1 + 44, x1 + 495, y1 + 251, "lg", layout_scenpath);
  view_2d.draw_part(x1 + 216, y1 + 248, "lg9", layout_scenpath);
  font_verdana12_bold_outline.draw_text(x1 + 8, y1 + 260, t_scenar.text_3(), SCENARIO_PREVIEW_DRAW_WHITE);
  close_button().draw();
  if (const Scenario* s = scenario()) {
    draw_facts(*s);
    draw_difficulty(*s);
    draw_lists();
  } else {
    // The arrows keep their state from the last draw, so without a scenario they must be disabled
    // here; draw_header, which would otherwise settle it, does not run.
    for (Button* arrow : {&main_arrow(), &side_arrow(), &award_arrow()}) arrow->disable();
  }
  // The bars come after the lists because draw_lists sets the list bar's maximum from the rows it
  // has just counted.
  description_bar().draw();
  list_bar().draw();
  return 1;
}

void ScenarioPreviewPanel::draw_facts(const Scenario& s) {
  font_verdana_12.draw_text_wrapped(x1 + 12, y1 + 48, x1 + 227, y1 + 247, s.detail.c_str(),
                                    SCENARIO_PREVIEW_DRAW_WHITE, 0, description_bar().value + 1);
  font_verdana12_bold_outline.draw_text(x1 + 8, y1 + 4, s.name.c_str(), SCENARIO_PREVIEW_DRAW_WHITE);
  const std::string cash = std::string(t_scenar.text_1()) + " " +
                           Util::format_int(static_cast<std::int32_t>(s.player_cash), 2);
  font_verdana_10_bold.draw_text(x1 + 252, y1 + 254, cash.c_str(), SCENARIO_PREVIEW_DRAW_WHITE);
  font_verdana_10_bold.draw_text(x1 + 252, y1 + 270, t_scenar.text_2(s16(s.time_limit)),
                                 SCENARIO_PREVIEW_DRAW_WHITE);
  const std::string picture = zoo_picture_name(s);
  if (picture.empty()) return;
  // The same name is drawn from both layouts, without first finding out which of them has the
  // picture.
  for (const InterfaceLayout* l : {&layout_spreview, &layout_sprevie2})
    view_2d.draw_part(x1 + 248, y1 + 46, picture.c_str(), *l, SCENARIO_PREVIEW_DRAW_WHITE, 0, 0, 0, -1, -1,
                      -1, -1, 0, -1, y1 + 250);
}

void ScenarioPreviewPanel::draw_difficulty(const Scenario& s) {
  if (s.type == SCENARIO_TYPE_GENERAL) return;
  const char* icon = s.type == SCENARIO_TYPE_ANIMAL ? "i_anim" : s.type == SCENARIO_TYPE_ECONOMIC ? "i_econ" : nullptr;
  const std::int32_t d = shown_difficulty(s);
  // Scenario types other than animal and economic have no icon, and difficulty 0 shows nothing,
  // the hover text included.
  if (!icon || d == 0) return;
  // With difficulty 3 the icons stand at offsets 384, 404 and 424, and the hover box runs from 384
  // to 459.
  for (std::int32_t i = 0; i < d; ++i) view_2d.draw_part(x1 + DIFFICULTY_X + DIFFICULTY_STEP * i, y1 + 4, icon, layout_scenpath);
  help_text.hover_text(x1 + DIFFICULTY_X, y1 + 4, x1 + DIFFICULTY_X + DIFFICULTY_HOVER_STEP * d, y1 + 36,
                       t_scenar.text_70(), t_scenar.text_71(s16(d)));
}

// ---- the list ----

bool ScenarioPreviewPanel::row_visible(std::int32_t row) const {
  // Counts from the first row on show: with the bar at 4, row 4 gives 0 and is visible, while row
  // 3 gives -1 and is not.
  const std::int32_t k = row - bars[1].value;
  return k >= 0 && k < LIST_ROWS;
}

std::int32_t ScenarioPreviewPanel::row_top(std::int32_t row) const {
  // Meant for rows that row_visible accepts; for others the result lies outside the list.
  return y1 + LIST_Y + ROW_HEIGHT * (row - bars[1].value);
}

void ScenarioPreviewPanel::draw_header(std::int32_t row, const char* text, Button& arrow) {
  if (!row_visible(row)) {
    // A header scrolled out of view must not leave an arrow that still takes clicks at its old
    // place.
    arrow.disable();
    return;
  }
  const std::int32_t t = row_top(row);
  view_2d.draw_frame(x1 + ROW_X1, t, x1 + ROW_X2, t + ROW_HEIGHT - 1, "bb", layout_scenpath);
  font_verdana10_bold_outline.draw_text(x1 + TEXT_X, t + TEXT_DY, text, SCENARIO_PREVIEW_DRAW_WHITE);
  arrow.move(s16(x1 + 464), s16(t + 9), s16(x1 + 472), s16(t + 17), false);
  // Enabling comes before drawing, as draw_section_arrow draws nothing for a disabled arrow.
  arrow.enable();
  arrow.draw();
}

bool ScenarioPreviewPanel::draw_row_plates(std::int32_t row, bool dark, std::int32_t& top) {
  // On false, top is left unset and the caller must draw nothing in this row.
  if (!row_visible(row)) return false;
  top = row_top(row);
  const char* frame = dark ? "db" : "lb";
  view_2d.draw_frame(x1 + ROW_X1, top, x1 + ROW_SPLIT, top + ROW_HEIGHT, frame, layout_scenpath);
  view_2d.draw_frame(x1 + ROW_SPLIT + 1, top, x1 + ROW_X2, top + ROW_HEIGHT, frame, layout_scenpath);
  return true;
}

void ScenarioPreviewPanel::draw_lists() {
  const Scenario* s = scenario();
  if (!s) return;
  // Counts rows over all sections, those scrolled out of view included, so that it ends as the
  // length of the list. An open main section of 3 goals and a folded side section make 1 + 3 + 1 =
  // 5 rows.
  std::int32_t row = 0;
  for (int section = 0; section < 2; ++section) {
    const bool main = section == 0;
    if (!main && side_goal_count == 0) {
      side_arrow().disable();
      break;
    }
    Button& arrow = main ? main_arrow() : side_arrow();
    draw_header(row++, main ? t_scenar.text_4() : t_scenar.text_5(), arrow);
    // A folded section keeps its header but adds no goal rows, which shortens the scroll range
    // too.
    if (arrow.pressed) continue;
    int shown = 0;
    for (const ScenarioGoal& g : s->goals) {
      if (g.is_main() != main) continue;
      std::int32_t t = 0;
      // Both counters advance even when the row is hidden, so each goal keeps its place and its
      // shade while the list scrolls.
      if (draw_row_plates(row++, shown++ % 2 == 0, t)) {
        font_verdana_10_bold.draw_text(x1 + TEXT_X, t + TEXT_DY, g.text.c_str(), SCENARIO_PREVIEW_DRAW_WHITE,
                                       x1 + TEXT_CUT);
        font_verdana_10_bold.draw_text_centred(x1 + ROW_SPLIT + 1, t, x1 + ROW_X2, t + ROW_HEIGHT,
                                               goal_value_text(g, g.target).c_str(),
                                               SCENARIO_PREVIEW_DRAW_WHITE);
      }
    }
  }
  row = draw_award_rows(row);
  // The rows above were placed with the bar's present value; the new maximum is set once the full
  // count is known.
  list_bar().set_max(list_maximum(row));
}

// Takes the number of the next free row and returns the one after its own rows, so the caller's
// count stays complete.
std::int32_t ScenarioPreviewPanel::draw_award_rows(std::int32_t row) {
  if (award_groups.empty()) {
    award_arrow().disable();
    return row;
  }
  if (!preview_textures[2]) preview_textures[2] = texture_manager.load("AWARDRES", TextureManager::LOAD_2D);
  draw_header(row++, t_scenar.text_69(), award_arrow());
  if (award_arrow().pressed) return row;
  // Dereferenced without a test because draw_lists has already returned if there is no scenario.
  const Scenario& s = *scenario();
  for (std::size_t k = 0; k < award_groups.size(); ++k) {
    const PreviewAwardGroup& group = award_groups[k];
    std::int32_t t = 0;
    if (!draw_row_plates(row++, k % 2 == 0, t)) continue;
    // The first condition names the whole group, so a group needs at least one. Conditions are
    // indexes from 0 into the scenario's awards, while award and type numbers run from 1.
    const std::int16_t first = group.conditions[0];
    const std::int16_t award = s.awards[static_cast<std::size_t>(first)].award;
    if (award >= 1 && award <= award_res.award_count()) {
      const std::int16_t type = award_res.award(award).type;
      if (type >= 1 && type <= award_res.type_count())
        font_verdana_10_bold.draw_text(x1 + TEXT_X, t + TEXT_DY, award_res.award_type(type).name,
                                       SCENARIO_PREVIEW_DRAW_WHITE, x1 + TEXT_CUT);
    }
    for (int j = 0; j < group.count; ++j) {
      const ScenarioAward& a = s.awards[static_cast<std::size_t>(group.conditions[j])];
      if (a.award < 1 || a.award > award_res.award_count()) continue;
      const std::int16_t icon = award_res.award(a.award).award_class;
      // The place follows j, so a condition skipped above leaves a gap and does not shift the
      // rest: j = 2 stands at 381 + 50 = 431.
      const std::int32_t x = x1 + ICON_X + ICON_STEP * j;
      view_2d.draw_part(x, t, (std::string("icon") + Util::format_short(icon, 1)).c_str(), layout_awardres);
      help_text.hover_text(x, t, x + ICON_SIZE - 1, t + ICON_SIZE - 1, a.display_name.c_str(),
                           ReportGoalPanel::award_reward_text(a).c_str());
    }
  }
  return row;
}
