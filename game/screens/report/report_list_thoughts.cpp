// Page 3 of the list tab: what the units of the game are thinking. Visitors
// on the left, animals on the right; each side lists its thought types with
// the shares of red, yellow and white severities, or, for a chosen type, the
// units having it by name, how strongly each feels it and a camera button
// that takes the zoo view to it. One type row per side is recounted a tick.
#include <algorithm>
#include <bitset>
#include <string>

#include "engine/core/dyn_array.h"
#include "engine/core/text_functions.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/people/unit_visitor.h"
#include "game/screens/report/report_list_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

namespace {

// build_thought_types sorts the thought types onto the two sides. count_thoughts then asks the
// advice table about every unit and fills thought_counts for the bars, or a side's units list when
// a type is chosen there; the draw methods read these results. Drawing also writes the type or
// unit id into the buttons, and process_thought_page_input takes its choice from those ids, so a
// click means what was drawn last. For both sides a chosen type of 0 stands for the list of types.
constexpr Color REPORT_LIST_THOUGHTS_LABEL{232, 216, 78, 255};
constexpr Color ICON_GROUND{141, 197, 90, 255};

// Targets of a type's first picture.
constexpr std::uint8_t VISITOR_TARGET = 1, ANIMAL_TARGET = 2;
// Types the sides leave out: the visitors' seventeenth, the animals' tired,
// crowded, lonely and bored.
constexpr std::int16_t UNLISTED_VISITOR_TYPE = 17;
// These four types and the visitors' seventeenth are also the ones without an entry in
// TOOLTIP_KEYS; listing one of them would show a row without a tooltip.
constexpr std::int16_t UNLISTED_ANIMAL_TYPES[] = {7, 8, 9, 11};
// Animal hunger: 1 meat, 2 greens, 3 ants.
constexpr std::int16_t MEAT = 1, GREENS = 2, ANTS = 3;
// The diet marks among a subspecies' liked item kinds, and the subspecies
// whose diet is fixed: the ant eater and two plant eaters.
constexpr std::int16_t DIET_END = 153;
constexpr std::int16_t MEAT_KINDS[] = {156, 157, 161};
constexpr std::int16_t PLANT_KINDS[] = {154, 155, 158, 159, 160, 162, 163};
constexpr std::int16_t ANT_EATER = 1, PLANT_EATERS[] = {14, 19};

// Joins a thought type to the help key shown over its row.
struct TooltipKey {
  std::int16_t type;
  const char* key;
};
constexpr TooltipKey TOOLTIP_KEYS[] = {
    {1, "TbAMeat"},   {2, "TbAGreen"},  {3, "TbAAnt"},    {4, "TbAWater"},  {5, "TbAUpSet"},  {6, "TbASick"},
    {10, "TbAMate"},  {12, "TbVHungy"}, {13, "TbVWashR"}, {14, "TbVThrty"}, {15, "TbVTired"}, {16, "TbVUpset"},
};

// Places inside the tab; the animal side lies 263 pixels right.
constexpr std::int32_t REPORT_LIST_THOUGHTS_SIDE_OFFSET = 263;
// The X pairs are full positions for the two sides and are added to x1 alone; adding
// REPORT_LIST_THOUGHTS_SIDE_OFFSET as well would shift the animals' side twice.
constexpr std::int32_t BALLOON_X[2] = {89, 352}, BALLOON_Y = 115, BALLOON_W = 56, BALLOON_H = 30;
constexpr std::int32_t TITLE_BALLOON_X[2] = {117, 381};
constexpr std::int32_t REPORT_LIST_THOUGHTS_FRAME_X1 = 75, REPORT_LIST_THOUGHTS_FRAME_Y1 = 145,
                       REPORT_LIST_THOUGHTS_FRAME_X2 = 330, REPORT_LIST_THOUGHTS_FRAME_Y2 = 393;
// A type row, 80 high.
constexpr std::int32_t TYPE_ROW_X = 80, TYPE_ROW_Y = 150, TYPE_ROW_STEP = 80, SHOWN_TYPES = 3;
constexpr std::int32_t ICON_GROUND_X1 = 87, ICON_GROUND_Y1 = 157, ICON_GROUND_X2 = 150, ICON_GROUND_Y2 = 222;
constexpr std::int32_t ICON_X = 94, ICON_Y = 164;
constexpr std::int32_t SHARE_X = 161, SHARE_Y[3] = {168, 187, 206}, SHARE_RIGHT = 290, SHARE_H = 16;
constexpr std::int32_t SHARE_FRAME_X = 181, SHARE_FRAME_H = 15, SHARE_BAR_X = 183, SHARE_BAR_DY = 2;
// A full share ends at 183 + 110 - 5 = 288, two pixels inside the frame's right edge at 290, just
// as the bar starts two pixels inside the left one.
constexpr std::int32_t SHARE_BAR_LENGTH = 110, SHARE_BAR_TRIM = 5;
constexpr std::int32_t TYPE_NAME_Y = 154;
// The detail view: eight unit rows, 26 high.
constexpr std::int32_t TITLE_BAR_X = 80, TITLE_BAR_Y = 153, HEADER_X = 86, HEADER_NAME_X = 225, HEADER_Y = 159;
constexpr std::int32_t HEADER_RIGHT = 302;
constexpr std::int32_t UNIT_ROW_X = 80, UNIT_ROW_Y = 173, UNIT_ROW_STEP = 26;
constexpr std::int32_t UNIT_NAME_X = 86, UNIT_NAME_Y = 181, UNIT_NAME_RIGHT = 210;
constexpr std::int32_t FEEL_FRAME_X1 = 224, FEEL_FRAME_Y1 = 179, FEEL_FRAME_X2 = 271, FEEL_FRAME_Y2 = 193;
// A full bar ends at 226 + 43 = 269, two pixels inside the frame's right edge at 271.
constexpr std::int32_t FEEL_BAR_X = 226, FEEL_BAR_Y = 181, FEEL_BAR_LENGTH = 43;

std::int16_t report_list_thoughts_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Types above THOUGHT_TYPES are refused because thought_counts has no row for them. There is no
// test for types below 1; the caller counts from 1.
bool listed_on_side(int side, std::int16_t type) {
  if (type > ReportListPanel::THOUGHT_TYPES) return false;
  if (side == ReportListPanel::VISITOR_SIDE) return type != UNLISTED_VISITOR_TYPE;
  return std::find(std::begin(UNLISTED_ANIMAL_TYPES), std::end(UNLISTED_ANIMAL_TYPES), type) ==
         std::end(UNLISTED_ANIMAL_TYPES);
}

template <std::size_t N>
bool among(const std::int16_t (&list)[N], std::int16_t value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// A part drawn from x up to, not including, `end` (at most its own width); nothing when end <= x.
void draw_cut_part(std::int32_t x, std::int32_t y, std::int32_t end, const char* name, const InterfaceLayout& layout) {
  const LayoutPart* part = layout.find_part(name);
  if (!part || end <= x) return;
  // Without the limit to the part's own width, a long bar would ask for columns the picture does
  // not have.
  const std::int32_t width = std::min<std::int32_t>(end - x, part->width);
  view_2d.draw_part(x, y, name, layout, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, width - 1, -1);
}

float held01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// --- the type lists ---

void ReportListPanel::build_thought_types() {
  for (ThoughtSide& side : thought_sides) side.types.clear();
  for (int t = 1; t <= thought_bubble_res.type_count; ++t) {
    BubbleType& type = thought_bubble_res.record(t);
    // picture(1) is read next, so a type without pictures has to be passed over first.
    if (type.picture_count < 1) continue;
    const std::uint8_t target = type.picture(1).target;
    // A target that is neither visitors nor animals gives -1, and the type appears on neither
    // side.
    const int side = target == VISITOR_TARGET ? VISITOR_SIDE : target == ANIMAL_TARGET ? ANIMAL_SIDE : -1;
    if (side >= 0 && listed_on_side(side, report_list_thoughts_s16(t)))
      thought_sides[static_cast<std::size_t>(side)].types.push_back(report_list_thoughts_s16(t));
  }
  // The bar's value is the number of the entry in the top row, counted from 1, and not an offset
  // from 0 as on the other two pages.
  for (ThoughtSide& side : thought_sides)
    side.type_bar.set_range(1, static_cast<std::int32_t>(side.types.size()), 1);
  thought_types_pending[0] = thought_types_pending[1] = 0;
  // Both sides go back to their type lists, since a type chosen earlier need not be in the new
  // ones.
  visitor_thought = animal_thought = 0;
}

// A type of 0 returns the side to its type list. The units list is not touched here; the next
// count_thoughts refills it for the new type.
void ReportListPanel::set_visitor_thought(std::int16_t type) { visitor_thought = type; }

void ReportListPanel::set_animal_thought(std::int16_t type) { animal_thought = type; }

// Returns null for a type without an entry, which callers must test for.
const char* ReportListPanel::thought_tooltip_key(std::int16_t type) {
  for (const TooltipKey& k : TOOLTIP_KEYS)
    if (k.type == type) return k.key;
  return nullptr;
}

// --- counting ---

// The type a side counts this tick: its chosen one, else the visible row of the cycle; 0 none.
int ReportListPanel::count_side_type(int side, int cycle) const {
  if (const std::int16_t chosen = chosen_thought(side)) return chosen;
  const ThoughtSide& s = thought_sides[static_cast<std::size_t>(side)];
  // With the bar at 2 and cycle 1 this is entry 3, the middle row in view. Past the end of a short
  // list the result is 0, and the side counts nothing this tick.
  const std::int32_t entry = s.type_bar.value + cycle;
  return entry >= 1 && entry <= static_cast<std::int32_t>(s.types.size()) ? s.types[static_cast<std::size_t>(entry - 1)]
                                                                         : 0;
}

// Clears what the coming count will fill: the list of units when a type is chosen, otherwise the
// severity counters of this one type. The other types keep their last counts, so their bars stay
// up between their turns.
void ReportListPanel::reset_counts(int side, std::int16_t type) {
  if (chosen_thought(side) != 0) {
    thought_sides[static_cast<std::size_t>(side)].units.clear();
    return;
  }
  if (type < 1 || type > THOUGHT_TYPES) return;
  for (std::int16_t& n : thought_counts[type - 1]) n = 0;
}

void ReportListPanel::count_thoughts() {
  // A waiting rebuild has to come first, because count_side_type reads the type lists.
  if (thought_types_pending[0] || thought_types_pending[1]) build_thought_types();
  const int r = thought_row_cycle;
  // The cycle runs 0, 1, 2, 0, so a visible row is recounted every third call, while a chosen type
  // is counted on every call.
  thought_row_cycle = static_cast<std::uint8_t>((r + 1) % SHOWN_TYPES);
  const auto tv = report_list_thoughts_s16(count_side_type(VISITOR_SIDE, r)),
             ta = report_list_thoughts_s16(count_side_type(ANIMAL_SIDE, r));
  if (tv != 0) reset_counts(VISITOR_SIDE, tv);
  if (ta != 0) reset_counts(ANIMAL_SIDE, ta);
  // One scratch list serves all units; count_unit empties it before use.
  DynArray advice(sizeof(AdviceEntry), 8);
  // Unit ids start at 1, and an id without a unit gives null.
  for (std::int32_t id = unit_array.size(); id >= 1; --id)
    if (Unit* unit = unit_array.get(id)) count_unit(*unit, tv, ta, advice);
  // Sorting waits until the loop has added its last unit.
  finish_unit_list(VISITOR_SIDE);
  finish_unit_list(ANIMAL_SIDE);
}

// The unit's advice of the side's type, each type once, into the counts and the chosen lists.
void ReportListPanel::count_unit(Unit& unit, std::int16_t tv, std::int16_t ta, DynArray& list) {
  // What is not an animal is asked for the visitors' type, so staff come in on that side too.
  UnitAnimal* animal = unit.as_animal();
  // The animals' greens and ants are hunger advice, split by diet below.
  const std::int16_t key = animal ? (ta == GREENS || ta == ANTS ? MEAT : ta) : tv;
  // A key of 0 means that this side counts nothing this tick; the upper limit protects the
  // narrowing to eight bits below.
  if (key <= 0 || key > 255) return;
  list.clear();
  advice_res.collect_advice(list, &unit, static_cast<std::uint8_t>(key), true);
  // Indexed by the type itself, which starts at 1, hence the extra bit.
  std::bitset<THOUGHT_TYPES + 1> counted;
  // Runs from the last entry to the first, so when a unit has several entries of one type, the
  // last in the list decides its severity.
  for (std::int32_t i = list.count(); i >= 1; --i) {
    const auto& entry = *static_cast<const AdviceEntry*>(list.item(i));
    if (entry.advice < 1 || entry.advice > advice_res.count()) continue;
    const std::int16_t advised = advice_res.record(entry.advice).bubble;
    std::int16_t t = advised;
    // With ta at GREENS the advice was fetched as MEAT: a plant eater comes back as GREENS and is
    // counted there, a meat eater comes back as 0 and is dropped by the next test.
    if (animal && t == MEAT) t = diet_split(*animal, ta);
    // Only types 1..17 and severities 0..2 have counters.
    if (t < 1 || t > THOUGHT_TYPES || entry.level < 0 || entry.level >= SEVERITIES || counted[t]) continue;
    // Marked after the tests, so an entry with an invalid level does not block a valid one of the
    // same type. The mark also keeps a unit from entering a side's list twice.
    counted[t] = true;
    ++thought_counts[t - 1][entry.level];
    if (animal_thought == t) thought_sides[ANIMAL_SIDE].units.push_back(unit.id);
    if (visitor_thought == advised) thought_sides[VISITOR_SIDE].units.push_back(unit.id);
  }
}

void ReportListPanel::finish_unit_list(int side) {
  if (chosen_thought(side) == 0) return;
  ThoughtSide& s = thought_sides[static_cast<std::size_t>(side)];
  // Units of equal name keep the order in which they were collected, from the highest id down.
  std::stable_sort(s.units.begin(), s.units.end(),
                   [](std::int16_t a, std::int16_t b) { return compare_units_by_name(a, b) < 0; });
  // The maximum is the number of units, as the bar's value is an entry number like type_bar's. An
  // empty list leaves the maximum as it was.
  if (!s.units.empty()) s.unit_bar.set_max(static_cast<std::int32_t>(s.units.size()));
}

// Answers whether hunger advice for this animal belongs to the type asked for: it gives that type
// back if the diet fits, otherwise 0. The one exception is the ant eater, which gives MEAT when
// asked for a type outside the three hunger types.
std::int16_t ReportListPanel::diet_split(UnitAnimal& animal, std::int16_t asked) {
  const std::int16_t sub = animal.subspecies();
  if (sub == ANT_EATER) {
    if (asked == MEAT || asked == GREENS) return 0;
    return asked == ANTS ? ANTS : MEAT;
  }
  // Tested before the record is fetched; a subspecies out of range counts as having no diet.
  if (sub < 1 || sub > species_res.subspecies_count()) return 0;
  const Subspecies& s = species_res.subspecies(sub);
  bool meat = false, plants = false;
  // Stops as soon as both diets are found, since more items cannot change the answer, or at the
  // DIET_END mark.
  for (int i = 0; i < s.like_item_count && !(meat && plants); ++i) {
    const std::int16_t kind = s.like_item[i].kind();
    if (kind == DIET_END) break;
    meat = meat || among(MEAT_KINDS, kind);
    plants = plants || among(PLANT_KINDS, kind);
  }
  // For these subspecies the fixed diet overrides whatever the liked items said.
  if (among(PLANT_EATERS, sub)) {
    plants = true;
    meat = false;
  }
  // Meat wins for an animal that likes both: with kinds 156 and 154 it is counted under MEAT, and
  // asked for GREENS it gives 0. Asked for ANTS, any animal that gets this far gives 0.
  if (asked == MEAT && meat) return MEAT;
  if (asked == GREENS && plants && !meat) return GREENS;
  return 0;
}

int ReportListPanel::compare_units_by_name(std::int16_t a, std::int16_t b) {
  Unit* ua = unit_array.get(a);
  Unit* ub = unit_array.get(b);
  // A unit that has gone sorts behind those that exist, and two missing ones are equal, which
  // keeps the order consistent for the sort.
  if (!ua || !ub) return ua ? -1 : ub ? 1 : 0;
  // display_name may hand out one shared buffer: keep the first before asking for the second.
  const std::string first = ua->display_name();
  return text_functions.collate_ignore_case(first.c_str(), ub->display_name());
}

// Gives the length of the feeling bar as a share from 0 to 1. Levels are divided by 100, so a
// hungry_level of 40 gives 0.4, and held01 cuts off values outside the range. Where there is no
// value to read, the bar stands at half.
float ReportListPanel::thought_intensity(bool animal_side, Unit& unit, std::int16_t type) {
  if (animal_side) {
    UnitAnimal* a = unit.as_animal();
    if (!a) return 0.5f;
    switch (type) {
      case 1:
      case 2:
      case 3:
        return held01(a->hungry_level / 100.0f);
      case 4:
        return held01(a->thirsty_level / 100.0f);
      case 5:
        return held01((a->happiness() + a->comfort()) / 200.0f);
      case 6:
        return held01(static_cast<float>(a->health) / 6.0f);
      case 10:
        return held01(a->mating_desire / 100.0f);
      default:
        return 0.5f;
    }
  }
  // Staff that advice puts among the visitors have no such values.
  UnitVisitor* v = unit.as_visitor();
  if (!v) return 0.5f;
  switch (type) {
    case 12:
      return held01(v->hungry_level / 100.0f);
    case 13:
      return held01(v->natural_call_level / 100.0f);
    case 14:
      return held01(v->thirsty_level / 100.0f);
    case 15:
      return held01(v->tired_level / 100.0f);
    case 16:
      return held01(v->exp_point / 100.0f);
    default:
      return 0.5f;
  }
}

// --- drawing ---

void ReportListPanel::draw_thought_page() {
  draw_page_title(141);
  // The sides are independent: one can show its types while the other shows the units of a chosen
  // one.
  for (int side = VISITOR_SIDE; side <= ANIMAL_SIDE; ++side) {
    if (chosen_thought(side) != 0)
      draw_thought_units(side);
    else
      draw_thought_types(side);
  }
}

void ReportListPanel::draw_thought_types(int side) {
  ThoughtSide& s = thought_sides[static_cast<std::size_t>(side)];
  // o carries the side's offset, so the positions below are those of the visitors' side. The
  // balloon has its own pair of positions and starts from x1.
  const std::int32_t o = x1 + REPORT_LIST_THOUGHTS_SIDE_OFFSET * side, top = y1;
  const std::int32_t bx = x1 + BALLOON_X[side], by = y1 + BALLOON_Y;
  view_2d.draw_part(bx, by, side == VISITOR_SIDE ? "Vballon" : "Aballon", layout_repolist);
  help_text.hover_topic(bx, by, bx + BALLOON_W, by + BALLOON_H, side == VISITOR_SIDE ? "TbVist" : "TbAnim");
  view_2d.draw_frame(o + REPORT_LIST_THOUGHTS_FRAME_X1, top + REPORT_LIST_THOUGHTS_FRAME_Y1,
                     o + REPORT_LIST_THOUGHTS_FRAME_X2, top + REPORT_LIST_THOUGHTS_FRAME_Y2, "PreBg",
                     layout_common);
  const std::int32_t v = s.type_bar.value;
  // Shifts the buttons by one when the top entry is even, so an odd entry lands on a button with
  // an even index whatever the scroll: from entry 1 the buttons are 0, 1, 2, from entry 2 they are
  // 1, 2, 3. TYPE_ROWS must therefore be at least SHOWN_TYPES + 1.
  const int u = v % 2 == 0 ? 1 : 0;
  bool used[ThoughtSide::TYPE_ROWS] = {};
  for (int i = 0; i < SHOWN_TYPES; ++i) {
    const std::int32_t entry = v + i;
    if (entry < 1 || entry > static_cast<std::int32_t>(s.types.size())) break;
    const std::int16_t t = s.types[static_cast<std::size_t>(entry - 1)];
    const std::int32_t y0 = top + TYPE_ROW_STEP * i;
    view_2d.draw_rect(o + ICON_GROUND_X1, y0 + ICON_GROUND_Y1, o + ICON_GROUND_X2, y0 + ICON_GROUND_Y2, ICON_GROUND);
    Button& row = s.type_rows[static_cast<std::size_t>(i + u)];
    used[i + u] = true;
    row.move(report_list_thoughts_s16(o + TYPE_ROW_X), report_list_thoughts_s16(y0 + TYPE_ROW_Y), -1, -1,
             false);
    // The button's id is the thought type; process_thought_page_input takes the chosen type from
    // it.
    row.set_id(t);
    row.enable();
    // The same button serves different types as the list scrolls, so a type without a key has to
    // clear the tooltip left by the one before.
    if (const char* key = thought_tooltip_key(t)) {
      row.set_tooltip(key);
    } else {
      row.tooltip_kind = 0;
    }
    row.draw();
    // Bars, name and picture come after the button, which would otherwise cover them.
    draw_thought_bars(o, y0, t);
    font_verdana_10_bold.draw_text(o + SHARE_X, y0 + TYPE_NAME_Y,
                                   t_report.text(report_list_thoughts_s16(143 + t)), OPAQUE_WHITE_COLOUR,
                                   o + SHARE_RIGHT);
    view_2d.draw_part(o + ICON_X, y0 + ICON_Y, ("bub" + std::to_string(t)).c_str(), layout_repolist);
  }
  // The rows not used this frame take no clicks.
  for (int b = 0; b < ThoughtSide::TYPE_ROWS; ++b)
    if (!used[b]) {
      s.type_rows[static_cast<std::size_t>(b)].disable();
      s.type_rows[static_cast<std::size_t>(b)].tooltip_kind = 0;
    }
  s.type_bar.draw();
}

// The red, yellow and white shares of one type's units, each in its frame.
void ReportListPanel::draw_thought_bars(int o, std::int32_t y0, std::int16_t type) {
  static constexpr const char* BOXES[3] = {"RBox", "YBox", "WBox"};
  static constexpr const char* TOPICS[3] = {"TbRedBar", "TbYelBar", "TbWhtBar"};
  static constexpr const char* BARS[3] = {"PowerR", "PwrBarM", "PowerW"};
  const InterfaceLayout* bar_layouts[3] = {&layout_repolist, &layout_common, &layout_repolist};
  // A type outside the table gives no counters, and the three frames are then drawn empty.
  const std::int16_t* c = type >= 1 && type <= THOUGHT_TYPES ? thought_counts[type - 1] : nullptr;
  // The total may be 0, for instance before any unit has the thought; the share below is then set
  // to 0 instead of dividing by it.
  const float n = c ? static_cast<float>(c[0] + c[1] + c[2]) : 0.0f;
  for (int b = 0; b < 3; ++b) {
    const std::int32_t y = y0 + SHARE_Y[b];
    view_2d.draw_part(o + SHARE_X, y, BOXES[b], layout_repolist);
    view_2d.draw_frame(o + SHARE_FRAME_X, y, o + SHARE_RIGHT, y + SHARE_FRAME_H, "PwrBgM", layout_common);
    help_text.hover_topic(o + SHARE_X, y, o + SHARE_RIGHT, y + SHARE_H, TOPICS[b]);
    // Red is the highest severity, white the lowest.
    const float share = n > 0.0f ? held01(static_cast<float>(c[2 - b]) / n) : 0.0f;
    if (share <= 0.0f) continue;
    // Half of the units give 0.5 * 110 - 5 = 50 pixels. A share of 4 percent gives 4.4 - 5, which
    // is cut to 0, and draw_cut_part then draws nothing.
    const auto end = o + SHARE_BAR_X + static_cast<std::int32_t>(share * SHARE_BAR_LENGTH - SHARE_BAR_TRIM);
    draw_cut_part(o + SHARE_BAR_X, y + SHARE_BAR_DY, end, BARS[b], *bar_layouts[b]);
  }
}

void ReportListPanel::draw_thought_units(int side) {
  ThoughtSide& s = thought_sides[static_cast<std::size_t>(side)];
  const std::int16_t t = chosen_thought(side);
  const std::int32_t o = x1 + REPORT_LIST_THOUGHTS_SIDE_OFFSET * side, top = y1;
  s.back_button.set_tooltip("TbBack");
  s.back_button.draw();
  view_2d.draw_part(x1 + BALLOON_X[side], top + BALLOON_Y, side == VISITOR_SIDE ? "Vballon" : "Aballon",
                    layout_repolist);
  view_2d.draw_part(x1 + TITLE_BALLOON_X[side], top + BALLOON_Y, ("SBub" + std::to_string(t)).c_str(),
                    layout_repolist);
  view_2d.draw_frame(o + REPORT_LIST_THOUGHTS_FRAME_X1, top + REPORT_LIST_THOUGHTS_FRAME_Y1,
                     o + REPORT_LIST_THOUGHTS_FRAME_X2, top + REPORT_LIST_THOUGHTS_FRAME_Y2, "PreBg",
                     layout_common);
  view_2d.draw_part(o + TITLE_BAR_X, top + TITLE_BAR_Y, "BU_title", layout_repolist);
  font_verdana_10.draw_text(o + HEADER_X, top + HEADER_Y, t_report.text(side == VISITOR_SIDE ? 143 : 142),
                            REPORT_LIST_THOUGHTS_LABEL);
  // The type names follow text 143 in the table, so type 1 is text 144; the type list uses the
  // same rule.
  font_verdana_10.draw_text(o + HEADER_NAME_X, top + HEADER_Y,
                            t_report.text(report_list_thoughts_s16(143 + t)), REPORT_LIST_THOUGHTS_LABEL,
                            o + HEADER_RIGHT);
  const std::int32_t v = s.unit_bar.value;
  // Ties the shade of a row to its entry and not to its place: entry 3 is dark both as the second
  // row with the bar at 2 and as the first with the bar at 3.
  const int u = v % 2 == 0 ? 1 : 0;
  for (int i = 0; i < ThoughtSide::UNIT_ROWS; ++i) {
    const std::int32_t y0 = top + UNIT_ROW_STEP * i;
    view_2d.draw_part(o + UNIT_ROW_X, y0 + UNIT_ROW_Y, (i + u) % 2 == 1 ? "BUL_LG" : "BUL_DG", layout_repolist);
    Button& camera = s.cameras[static_cast<std::size_t>(i)];
    const std::int32_t entry = v + i;
    // The list dates from the last count, so an entry may name a unit that has gone since. Its row
    // then keeps the background, but no text or bar, and its camera button is disabled.
    Unit* unit = entry >= 1 && entry <= static_cast<std::int32_t>(s.units.size())
                     ? unit_array.get(s.units[static_cast<std::size_t>(entry - 1)])
                     : nullptr;
    if (!unit) {
      camera.disable();
      continue;
    }
    font_verdana_10.draw_text(o + UNIT_NAME_X, y0 + UNIT_NAME_Y, unit->display_name(), OPAQUE_WHITE_COLOUR,
                              o + UNIT_NAME_RIGHT);
    view_2d.draw_frame(o + FEEL_FRAME_X1, y0 + FEEL_FRAME_Y1, o + FEEL_FRAME_X2, y0 + FEEL_FRAME_Y2, "PwrBgM",
                       layout_common);
    // Read from the unit on each draw, so the bar moves between counts; 0.5 gives 21 of the 43
    // pixels.
    const float feel = thought_intensity(side == ANIMAL_SIDE, *unit, t);
    draw_cut_part(o + FEEL_BAR_X, y0 + FEEL_BAR_Y, o + FEEL_BAR_X + static_cast<std::int32_t>(feel * FEEL_BAR_LENGTH),
                  "PwrBarM", layout_common);
    camera.enable();
    // The id tells process_thought_page_input which unit the camera button belongs to.
    camera.set_id(unit->id);
    camera.set_tooltip(side == VISITOR_SIDE ? "TbCamV" : "TbCamA");
    camera.draw();
  }
  s.unit_bar.draw();
}

// --- input ---

bool ReportListPanel::process_thought_page_input() {
  if (page != PAGE_THOUGHTS) return false;
  // The visitors' side is asked first, and the first control that answers ends the search.
  for (int side = VISITOR_SIDE; side <= ANIMAL_SIDE; ++side) {
    ThoughtSide& s = thought_sides[static_cast<std::size_t>(side)];
    const auto choose = [this, side](std::int16_t type) {
      if (side == VISITOR_SIDE)
        set_visitor_thought(type);
      else
        set_animal_thought(type);
    };
    if (chosen_thought(side) == 0) {
      if (s.type_bar.process_input() != 0) return true;
      for (Button& row : s.type_rows)
        if (row.process_input() > 0) {
          choose(report_list_thoughts_s16(row.id));
          return true;
        }
      // On to the other side: the back button, unit bar and cameras belong to the view of a chosen
      // type.
      continue;
    }
    if (s.back_button.process_input() > 0) {
      choose(0);
      return true;
    }
    if (s.unit_bar.process_input() != 0) return true;
    for (Button& camera : s.cameras) {
      if (camera.process_input() <= 0) continue;
      // Looked up again because the unit may have gone since the button was drawn; the click is
      // used up either way.
      if (Unit* unit = unit_array.get(camera.id)) zoo_view.look_at_unit(*unit, false, false);
      return true;
    }
  }
  return false;
}
