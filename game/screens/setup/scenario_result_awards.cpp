// The awards form: the current scenario's awards grouped by award type, one
// row per type with an icon per tier, and the picture of the chosen row's
// first won award (or the shadow of its first award when none was won).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/award_res.h"
#include "game/data/species_res.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/setup/scenario_result_form.h"

namespace {

constexpr Color AWARD_ROW_WHITE{255, 255, 255, 255}, AWARD_ROW_YELLOW{255, 204, 0, 255};
// A missed award's icon: picture times colour, in colour and alpha alike.
constexpr Color MISSED_AWARD{255, 255, 255, 143};
constexpr std::int32_t MISSED_AWARD_MODE = 2;
constexpr std::int32_t ROWS_X = 160, ROWS_Y = 98, ROW_TEXT_RIGHT = 553, ICON_BOX = 22;

// Looked up afresh on each call and null when the number is not found; the helpers below accept
// that null.
const Scenario* awards_scenario() { return scenario_res.find_number(game.scenario_number); }

// Award `index` (1-based) of the scenario; null outside its list.
const ScenarioAward* scenario_award(const Scenario* scenario, std::int16_t index) {
  // Counting from 1 lets a 0 in a group stand for an empty slot, which comes back as null here.
  if (!scenario || index < 1 || index > static_cast<int>(scenario->awards.size())) return nullptr;
  return &scenario->awards[static_cast<std::size_t>(index - 1)];
}

// The award table's record of a scenario award; null for a name the table did not know.
const Award* award_record(const ScenarioAward* award) {
  // The award number is checked against the table before it is used, so the helpers built on this
  // one can take any scenario award, or null, and fall back to 0.
  if (!award || award->award < 1 || award->award > award_res.award_count()) return nullptr;
  return &award_res.award(award->award);
}

std::int16_t award_type_of(const Scenario* scenario, std::int16_t index) {
  const Award* record = award_record(scenario_award(scenario, index));
  return record ? record->type : 0;
}

std::int16_t award_class_of(const ScenarioAward* award) {
  const Award* record = award_record(award);
  return record ? record->award_class : 0;
}

const char* award_type_name(std::int16_t type) {
  return type >= 1 && type <= award_res.type_count() ? award_res.award_type(type).name : "";
}

// A money amount as a whole number, kept inside the int's range.
int whole_amount(float amount) {
  // NaN and infinity become 0 because converting them to int is undefined. The clamp is done in
  // double, since a float cannot hold the largest int exactly and would round it up past the
  // range. 1250.75 becomes 1250.
  if (!std::isfinite(amount)) return 0;
  const double limit = static_cast<double>(std::numeric_limits<int>::max());
  return static_cast<int>(std::clamp(static_cast<double>(amount), -limit, limit));
}

}  // namespace

// ---- the groups ----

void ScenarioResultForm::build_award_groups() {
  award_groups.clear();
  const Scenario* scenario = awards_scenario();
  const auto count = static_cast<std::int16_t>(
      scenario ? std::min<std::size_t>(scenario->awards.size(), std::numeric_limits<std::int16_t>::max()) : 0);
  for (std::int16_t i = 1; i <= count; ++i) {
    // Awards of unknown type get 0 here and so form a group of their own.
    const std::int16_t type = award_type_of(scenario, i);
    // A group's type is read from its first slot, and the search runs from the newest group back.
    // Awards 1, 2 and 3 with types 3, 3 and 5 give {1, 2, 0} and {3, 0, 0}.
    auto entry = std::find_if(award_groups.rbegin(), award_groups.rend(),
                              [&](const AwardGroup& g) { return award_type_of(scenario, g[0]) == type; });
    if (entry == award_groups.rend())
      award_groups.push_back({i, 0, 0});
    else
      (*entry)[(*entry)[1] == 0 ? 1 : 2] = i;
  }
  const auto groups = static_cast<std::int32_t>(award_groups.size());
  list_bar.set_range(1, groups, 1);
  // The selection counts from 1 like the list bar's value, and 0 means that no row is chosen.
  selected_group = groups > 0 ? 1 : 0;
}

// The key is the award's number in the award table, not its place in the scenario's list, so two
// conditions for the same award are won together. Rewards earned in other scenarios do not count.
bool ScenarioResultForm::award_won(std::int16_t reward_key) {
  return std::any_of(player_profile.rewards.begin(), player_profile.rewards.end(), [&](const ProfileReward& r) {
    return r.scenario == game.scenario_number && r.award == reward_key;
  });
}

std::string ScenarioResultForm::award_condition_text(const ScenarioAward& award) {
  char text[256];
  if (award.reward_kind == REWARD_ANIMAL) {
    // An animal number outside the species table leaves the name blank after the label. Any reward
    // kind other than the animal one is printed as cash.
    const bool known = award.subspecies >= 1 && award.subspecies <= species_res.subspecies_count();
    const std::string label = t_report.text(175);
    std::snprintf(text, sizeof text, "%s : %s", label.c_str(),
                  known ? species_res.subspecies(award.subspecies).name : "");
  } else {
    const std::string label = t_report.text(174);
    std::snprintf(text, sizeof text, "%s : %d", label.c_str(), whole_amount(award.cash));
  }
  return text;
}

// Goes through the slots in order and skips the empty ones. With classes 1, 2 and 3 where only the
// second is won the result is "class2"; with none won it is "shad1", from the first slot.
std::string ScenarioResultForm::group_picture(const AwardGroup& group) {
  const Scenario* scenario = awards_scenario();
  const ScenarioAward* first = scenario_award(scenario, group[0]);
  if (!first) return {};
  char name[16];
  for (const std::int16_t index : group) {
    const ScenarioAward* award = scenario_award(scenario, index);
    if (award && award_won(award->award)) {
      std::snprintf(name, sizeof name, "class%d", award_class_of(award));
      return name;
    }
  }
  std::snprintf(name, sizeof name, "shad%d", award_class_of(first));
  return name;
}

// ---- drawing ----

void ScenarioResultForm::draw_awards() {
  // Loaded on the first draw of the awards page and then kept; deinit_derived frees it and sets it
  // to null, so a later draw would load it again.
  if (!award_texture) award_texture = texture_manager.load("AWARDRES", TextureManager::LOAD_2D);
  draw_title(19);
  view_2d.draw_frame(x1 + 20, y1 + 96, x1 + 150, y1 + 262, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 26, y1 + 102, x1 + 144, y1 + 256, "InBg", layout_common);
  // The selection is 0 while there are no groups, so it is checked before it is turned into an
  // index.
  if (selected_group >= 1 && selected_group <= static_cast<int>(award_groups.size())) {
    const std::string picture = group_picture(award_groups[static_cast<std::size_t>(selected_group - 1)]);
    // A picture name that the layout does not have leaves the frame empty.
    if (!picture.empty() && layout_awardres.find_part(picture.c_str()))
      view_2d.draw_part(x1 + 35, y1 + 109, picture.c_str(), layout_awardres);
  }
  draw_award_rows();
  list_bar.draw();
}

void ScenarioResultForm::draw_award_rows() {
  const int count = static_cast<int>(award_groups.size());
  // Keeps the first entry at 1 or more, since draw_award_row subtracts 1 to get its index.
  const std::int32_t first = std::max(list_bar.value, 1);
  bool used[ROW_COUNT] = {};
  for (int r = 0; r < VISIBLE_ROWS; ++r) {
    const std::int32_t entry = first + r;
    // Odd entries take a "dbar" button (0 or 2), even ones an "lbar" (1 or 3),
    // so the stripes stay with their entries while scrolling.
    int b = entry % 2 == 1 ? 0 : 1;
    // Each stripe has two buttons, so this works for at most four visible rows; a third row of the
    // same stripe would get a button already in use. Starting at entry 2, the rows take buttons 1,
    // 0, 3 and 2.
    if (used[b]) b += 2;
    used[b] = true;
    Button& row = row_buttons[b];
    const std::int32_t top = y1 + ROWS_Y + ROW_HEIGHT * r;
    row.move(static_cast<std::int16_t>(x1 + ROWS_X), static_cast<std::int16_t>(top), -1, -1, false);
    const bool shown = entry <= count;
    row.enabled = shown ? 1 : 0;
    // process_input_derived stores this id as the selected group, so it must hold the entry now
    // shown in the row and not the button's index. A row past the end is still drawn, but disabled
    // and with id 0.
    row.set_id(shown ? entry : 0);
    row.draw();
    if (shown) draw_award_row(top - (y1 + ROWS_Y), static_cast<std::int16_t>(entry));
  }
  // The button no row needs this time takes no clicks.
  for (int b = 0; b < ROW_COUNT; ++b)
    if (!used[b]) {
      row_buttons[b].enabled = 0;
      row_buttons[b].set_id(0);
    }
}

// The entry counts from 1 and must name an existing group; draw_award_rows calls this only for
// such entries. The offset is the row's distance from the first row.
void ScenarioResultForm::draw_award_row(int offset, std::int16_t entry) {
  const AwardGroup& group = award_groups[static_cast<std::size_t>(entry - 1)];
  const Scenario* scenario = awards_scenario();
  font_verdana_10_bold.draw_text(x1 + 168, y1 + 101 + offset, award_type_name(award_type_of(scenario, group[0])),
                                 AWARD_ROW_WHITE, x1 + ROW_TEXT_RIGHT, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 1,
                                 AWARD_ROW_YELLOW);
  for (int s = 0; s < GROUP_SLOTS; ++s) {
    const ScenarioAward* award = scenario_award(scenario, group[static_cast<std::size_t>(s)]);
    // Slots are 24 pixels apart and an icon is 22 high, which leaves a gap of 2. In the first row
    // they start at y1 + 114, 138 and 162.
    if (award) draw_award_slot(*award, x1 + 168, y1 + 114 + 24 * s + offset);
  }
}

void ScenarioResultForm::draw_award_slot(const ScenarioAward& award, std::int32_t x, std::int32_t y) {
  char icon[16];
  std::snprintf(icon, sizeof icon, "icon%d", award_class_of(&award));
  const bool won = award_won(award.award);
  // Without a matching icon only the picture is left out; the condition text and the tooltip still
  // appear.
  if (layout_awardres.find_part(icon))
    view_2d.draw_part(x, y, icon, layout_awardres, won ? OPAQUE_WHITE_COLOUR : MISSED_AWARD,
                      won ? 0 : MISSED_AWARD_MODE, won ? 0 : MISSED_AWARD_MODE, 0, -1, -1, -1, -1, 0, x + ICON_BOX - 1,
                      y + ICON_BOX - 1);
  const std::string condition = award_condition_text(award);
  const std::int32_t right =
      font_verdana_10_bold.draw_text(x + 30, y + 6, condition.c_str(), AWARD_ROW_WHITE, x1 + ROW_TEXT_RIGHT, 0, 1, 2,
                                     0, 1.0f, 1.0f, -1, 0, 1, AWARD_ROW_YELLOW);
  const Award* record = award_record(&award);
  // The tooltip area reaches from the icon to the end of the text, whichever lies further right.
  // With x at 200 the icon ends at 221, and a text ending at 340 widens the area to 340.
  help_text.hover_text(x, y, std::max(right, x + ICON_BOX - 1), y + ICON_BOX - 1, record ? record->name : "",
                       award.display_name.c_str());
}
