/*
 * Runs the preview window of a single scenario: building its controls, opening it on a scenario
 * number, taking input, playing two spoken clips and freeing textures some time after closing.
 * init_derived creates the buttons and bars without real positions, and relayout places them from
 * the window's corner, so relayout has to follow anything that moves the window. show stores
 * scenario_number, and the later steps look the scenario up again through it instead of keeping a
 * pointer. The narration flags that show clears are what lets play_narration start over for the
 * next scenario.
 */
#include "game/screens/setup/scenario_preview_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_source.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/award_res.h"
#include "game/flow/scenario_res.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/scenario_path_panel.h"
#include "game/screens/setup/sub_panel_release.h"

namespace {

constexpr std::int32_t ESCAPE = 27;
constexpr std::uint32_t SLIDE_FROM_RIGHT = 3;
constexpr std::uint8_t SOURCE_STOPPED = 4;
// Plain int values, because they index preview_textures directly.
enum : int { SPREVIEW_TEXTURE, SPREVIE2_TEXTURE, AWARDRES_TEXTURE };

struct Place {
  std::int16_t x, y;
};
// The window's home in 800 x 600 and in 1024 x 768.
constexpr Place HOMES[2] = {{148, 92}, {260, 176}};

// The description's text box and the two bars with their wheel areas, from the window's corner.
struct BarPlace {
  std::int16_t x1, y1, x2, y2;
  std::int16_t wx1, wy1, wx2, wy2;
};
// With the window at 148, 92 the description bar covers x 383 to 392 and y 139 to 341, while its
// wheel area covers the text to its left.
constexpr BarPlace DESCRIPTION_BAR{235, 47, 244, 249, 12, 48, 227, 247};
constexpr BarPlace LIST_BAR{487, 288, 496, 408, 8, 288, 496, 408};

std::int16_t scenario_preview_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Moves the bar and its wheel area together, so the wheel keeps working over the right part of the
// window after a move. The sums are made in 32 bits and only then narrowed to the 16-bit
// coordinates the bar takes.
void place_bar(VScrollBar& bar, const BarPlace& p, std::int32_t x, std::int32_t y) {
  bar.move(scenario_preview_s16(x + p.x1), scenario_preview_s16(y + p.y1), scenario_preview_s16(x + p.x2),
           scenario_preview_s16(y + p.y2));
  bar.set_bounds(scenario_preview_s16(x + p.wx1), scenario_preview_s16(y + p.wy1),
                 scenario_preview_s16(x + p.wx2), scenario_preview_s16(y + p.wy2));
}

// The award type an award condition's award belongs to; 0 when unknown.
std::int16_t preview_award_type(const Scenario& s, std::int16_t condition) {
  // Conditions count from 0, but award and type numbers count from 1, which leaves 0 free to mean
  // unknown.
  if (condition < 0 || condition >= static_cast<std::int32_t>(s.awards.size())) return 0;
  const std::int16_t award = s.awards[static_cast<std::size_t>(condition)].award;
  if (award < 1 || award > award_res.award_count()) return 0;
  const std::int16_t type = award_res.award(award).type;
  return type >= 1 && type <= award_res.type_count() ? type : 0;
}

}  // namespace

// ---- start-up and release ----

int ScenarioPreviewPanel::init_derived() {
  const Place& home = HOMES[screen_layout.mode() == 1 ? 1 : 0];
  set_home_rect(*this, home.x, home.y, WIDTH, HEIGHT);
  slide_mode = SLIDE_FROM_RIGHT;
  layout = &layout_scenpath;
  close_button().create(0, 0, &layout_common, "closeU", "closeD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button().tooltip_kind = 0;
  for (Button* arrow : {&main_arrow(), &side_arrow(), &award_arrow()}) {
    // Enabled only where the list places them.
    arrow->create_custom(0, 0, 8, 8, draw_section_arrow, 0, 0, 0, 0, 1);
    arrow->tooltip_kind = 0;  // the arrow registers its own
  }
  for (VScrollBar* bar : {&description_bar(), &list_bar()}) {
    // The empty rectangle is a placeholder; relayout below gives each bar its real place, so it
    // has to run after this loop.
    bar->create_list(0, 0, 0, 0, 2, draw_list_scrollbar, 0, 1, 1);
    bar->set_range(0, 0, 0);
    bar->enable_wheel(1);
  }
  award_groups.clear();
  relayout();
  return 1;
}

int ScenarioPreviewPanel::deinit_derived() {
  // Clears the flag directly and not through hide(), so the narration is not stopped from here.
  set_flag(OPEN, false);
  award_groups.clear();
  award_groups.shrink_to_fit();
  // Taken by reference so that the member itself becomes null and a second release finds nothing
  // to free.
  for (Texture*& t : preview_textures) {
    if (t) texture_manager.release(t);
    t = nullptr;
  }
  release_in_reverse(bars);
  release_in_reverse(buttons);
  return 1;
}

// The close button hangs from the right edge and the bars from the left, so both x1 and x2 must be
// up to date before this runs.
void ScenarioPreviewPanel::relayout() {
  close_button().move(scenario_preview_s16(x2 - 25), scenario_preview_s16(y1 + 5), -1, -1, false);
  place_bar(description_bar(), DESCRIPTION_BAR, x1, y1);
  place_bar(list_bar(), LIST_BAR, x1, y1);
}

// ---- opening and closing ----

const Scenario* ScenarioPreviewPanel::scenario() const {
  // Number 0 stands for no scenario. The search can also come back null, so callers have to check
  // the result.
  return scenario_number != 0 ? scenario_res.find_number(scenario_number) : nullptr;
}

// Up to four rows need no scrolling. From five on the maximum is rows - 3, so 5 rows give 2 and 10
// rows give 7.
std::int32_t ScenarioPreviewPanel::list_maximum(std::int32_t rows) { return rows < 5 ? 0 : rows - 3; }

void ScenarioPreviewPanel::show(std::int16_t n) {
  const Scenario* s = n != 0 ? scenario_res.find_number(n) : nullptr;
  // An unknown number returns before anything changes, so a preview already open keeps its
  // scenario, its ranges and its narration state.
  if (!s) return;
  first_narration_started = 0;
  second_narration_started = 0;
  if (scenario_path_panel.is_open()) {
    // home_x, rest_x and x1 are set to the same value, and x2 follows as the last pixel inside the
    // window, hence the - 1. This comes before the text is measured because the measuring uses x1.
    home_x = rest_x = HOMES[screen_layout.mode() == 1 ? 1 : 0].x;
    x1 = home_x;
    x2 = scenario_preview_s16(x1 + WIDTH - 1);
  }
  scenario_number = n;
  std::int32_t description_max = 0;
  if (!s->detail.empty()) {
    std::int32_t fit = 0, needed = 0;
    font_verdana_12.measure_wrapped(x1 + 12, y1 + 48, x1 + 227, y1 + 247, s->detail.c_str(), 0, fit, needed);
    // The extra 1 goes on top of the part that does not fit: needed 20 with fit 14 gives a maximum
    // of 7. Text that fits leaves the maximum at 0.
    if (needed > fit) description_max = needed - fit + 1;
  }
  description_bar().set_range(0, description_max, 0);
  main_goal_count = side_goal_count = 0;
  for (const ScenarioGoal& g : s->goals) ++(g.is_main() ? main_goal_count : side_goal_count);
  // Counts one header row for the main goals, even when there are none, and one for the side goals
  // only if there are some. Three main and two side goals make 3 + 2 + 1 + 1 = 7 rows and a list
  // maximum of 4.
  const std::int32_t rows = main_goal_count + side_goal_count + 1 + (side_goal_count > 0 ? 1 : 0);
  list_bar().set_range(0, list_maximum(rows), 0);
  // Reads the scenario through scenario_number, so it must come after that is set.
  group_awards();
  Panel::show();
  relayout();
}

void ScenarioPreviewPanel::hide() {
  sound_man.stop_file();
  Panel::hide();
}

// A fourth condition of one award type starts a new group rather than being lost.
void ScenarioPreviewPanel::group_awards() {
  award_groups.clear();
  const Scenario* s = scenario();
  if (!s) return;
  for (std::size_t i = 0; i < s->awards.size(); ++i) {
    const auto condition = static_cast<std::int16_t>(i);
    const std::int16_t type = preview_award_type(*s, condition);
    // A group's type is that of its first condition, so a group is never left empty. With a
    // capacity of three, types 2, 2, 5, 2, 2 give the groups {0, 1, 3}, {2} and {4}. Conditions of
    // unknown type share type 0 and are grouped the same way.
    auto group = std::find_if(award_groups.begin(), award_groups.end(), [&](const PreviewAwardGroup& g) {
      return g.count < PreviewAwardGroup::CAPACITY && preview_award_type(*s, g.conditions[0]) == type;
    });
    if (group == award_groups.end()) group = award_groups.insert(award_groups.end(), PreviewAwardGroup{});
    group->conditions[group->count++] = condition;
  }
}

// ---- input and the per-tick release ----

int ScenarioPreviewPanel::process_input_derived(bool handled) {
  if (!is_open() || handled || scenario_path_panel.legend.is_open() || scenario_path_panel.introduction.is_open())
    return 0;
  // A press or release anywhere inside the window counts as used, even if no control below takes
  // it.
  int used = input.press_count_in(x1, y1, x2, y2, 1) || input.released_in(x1, y1, x2, y2, 1) ? 1 : 0;
  if (close_button().process_input(ESCAPE) > 0) {
    hide();
    return 1;
  }
  // Each arrow toggles itself (pressed = collapsed); a hidden header's arrow is disabled.
  for (Button* arrow : {&main_arrow(), &side_arrow(), &award_arrow()})
    if (arrow->process_input() > 0) return 1;
  // The list bar is not asked in a tick where the description bar has already taken the input.
  if (description_bar().process_input() != 0 || list_bar().process_input() != 0) used = 1;
  return used;
}

void ScenarioPreviewPanel::process_derived() {
  // A closed_time of 0 means there is nothing waiting to be released; it is set back to 0 below so
  // the release happens once per closing.
  if (is_open() || closed_time == 0 || app.real_time_ms - closed_time <= TEXTURE_KEEP_MS) return;
  for (int k : {SPREVIEW_TEXTURE, AWARDRES_TEXTURE}) {
    if (preview_textures[k]) texture_manager.release(preview_textures[k]);
    preview_textures[k] = nullptr;
  }
  closed_time = 0;
}

// ---- narration ----

// "N" first, then "D" once the source has stopped; each marked started even
// without the archive, so a missing archive is tried once only.
void ScenarioPreviewPanel::play_narration() {
  // Meant to be called repeatedly, with at most one clip started per call. Scenario 7 asks for
  // SC_07N first and SC_07D later.
  char entry[16];
  if (!first_narration_started) {
    sound_man.stop_file();
    std::snprintf(entry, sizeof entry, "SC_%02dN", scenario_number);
    if (Util::file_exists(NARRATION_ARCHIVE)) sound_man.play_file(NARRATION_ARCHIVE, entry, true);
    first_narration_started = 1;
    return;
  }
  if (second_narration_started) return;
  SoundSource* source = sound_man.file_source;
  // No source at all counts as finished, so when the first clip never started the second one is
  // tried on the next call.
  if (source && source->state() != SOURCE_STOPPED) return;
  sound_man.stop_file();
  std::snprintf(entry, sizeof entry, "SC_%02dD", scenario_number);
  if (Util::file_exists(NARRATION_ARCHIVE)) sound_man.play_file(NARRATION_ARCHIVE, entry, true);
  second_narration_started = 1;
}

// ---- small rules ----

std::string ScenarioPreviewPanel::zoo_picture_name(const Scenario& s) {
  // Takes the sixth and seventh characters of the first zoo's file name, so a name shorter than
  // seven characters gives an empty result; substr would throw for one shorter than five.
  if (s.zoos.empty() || s.zoos[0].zoo_file.size() < 7) return "";
  return s.zoos[0].zoo_file.substr(5, 2);
}

std::int32_t ScenarioPreviewPanel::shown_difficulty(const Scenario& s) {
  return std::clamp<std::int32_t>(s.difficulty, 0, MAX_DIFFICULTY);
}
