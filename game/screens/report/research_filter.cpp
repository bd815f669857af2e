/*
 * Sorts research subjects into groups and builds the filter bar, drop-down list, row frames and
 * pictures on that grouping. research_subject_group is the base: the filter test, the icon and the
 * picture place all start from its number. The input functions change the caller's filter and
 * list_open and set `changed`, and the caller then has to rebuild its own list. The buttons must
 * be created, and the arrows moved into place, before the bar is drawn or given input.
 */
#include "game/screens/report/research_filter.h"

#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/objects/item_res.h"
#include "game/people/unit_manager.h"

namespace {

constexpr Color FILTER_LABEL{232, 216, 78, 255};
constexpr Color FILTER_BLACK{0, 0, 0, 255};
// Entries are stacked without gaps: entry 3 covers list_y + 57 to list_y + 75.
constexpr std::int16_t ENTRY_WIDTH = 178, ENTRY_HEIGHT = 19;
constexpr const char* PICTURE_TEXTURE = "ResePrev";

// The order carries meaning: a filter is its group plus 1, and ICONS is indexed by group. NONE is
// 8, which would be filter 9, so a subject without a group shows only under filter 0.
enum Group : int { SPECIES, CURES, EDUCATION, FOOD, DRINK, OTHER_GOODS, ITEMS, FENCES, NONE };

// Ids are 1-based; one outside the table gives kind 0, which research_subject_group turns into
// NONE.
std::uint8_t goods_kind(std::int32_t id) {
  return id >= 1 && id <= goods_res.count() ? goods_res.record(static_cast<std::int16_t>(id)).kind : 0;
}

bool is_fence(std::int32_t id) { return id >= 1 && id <= item_res.count() && item_res[id].item_class == ITEM_CLASS_FENCE; }

}  // namespace

int research_subject_group(const ResearchSubject& subject) {
  switch (subject.kind) {
    case RESEARCH_SUBSPECIES:
      return SPECIES;
    case RESEARCH_DISEASE:
      return CURES;
    case RESEARCH_EDUCATION:
      return EDUCATION;
    case RESEARCH_GOODS: {
      const std::uint8_t k = goods_kind(subject.id);
      // Kinds 1, 2 and 3 map to consecutive groups: kind 2 gives 3 + 2 - 1 = 4, DRINK. FOOD, DRINK
      // and OTHER_GOODS must therefore stay next to each other.
      return k >= 1 && k <= 3 ? FOOD + k - 1 : NONE;
    }
    case RESEARCH_ITEM:
      // An item id outside the table is no fence and so counts among ITEMS, unlike a bad goods id,
      // which has no group.
      return is_fence(subject.id) ? FENCES : ITEMS;
    default:
      return NONE;
  }
}

bool passes_research_filter(std::uint8_t filter, const ResearchSubject& subject) {
  if (filter == 0) return true;
  if (filter >= RESEARCH_FILTER_COUNT) return false;
  // Filters 1 to 8 are the groups in their order.
  return research_subject_group(subject) == filter - 1;
}

std::uint8_t step_research_filter(std::uint8_t filter, int step) {
  const int next = (static_cast<int>(filter) + step) % RESEARCH_FILTER_COUNT;
  // The remainder keeps the sign of the left side in C++: from 0 back, -1 % 9 is -1 and becomes 8.
  // Forward from 8, 9 % 9 is 0.
  return static_cast<std::uint8_t>(next < 0 ? next + RESEARCH_FILTER_COUNT : next);
}

const char* research_kind_icon(const ResearchSubject& subject) {
  constexpr const char* ICONS[] = {"icnAnim", "icnCure", "icnEduca", "icnFood", "icnDrink", "icnGoods", "icnItem", "icnFence"};
  const int group = research_subject_group(subject);
  // NONE lies one past the last icon, so it must be caught before the array is indexed.
  return group == NONE ? nullptr : ICONS[group];
}

const std::int16_t* research_picture_place(const ResearchPicturePlaces& places, const ResearchSubject& subject) {
  switch (research_subject_group(subject)) {
    case SPECIES:
      return places.species;
    case CURES:
      return places.cure;
    case EDUCATION:
      return places.education;
    case FENCES:
      return places.fence;
    case ITEMS:
      return places.item;
    default:
      // Food, drink and other goods share this place, and a subject without a group lands here
      // too.
      return places.goods;
  }
}

void draw_research_picture(std::int32_t x, std::int32_t y, const ResearchSubject& subject) {
  // One byte more than is copied, and zeroed: strncpy adds no terminator when the name fills all 8
  // characters.
  char name[9] = {};
  std::strncpy(name, subject.picture_name(), 8);
  if (name[0]) view_2d.draw_part(x, y, name, layout_reseprev);
}

void draw_research_portrait(std::int32_t x, std::int32_t y, const UnitManager& manager) {
  const std::int16_t type = manager.person_type();
  // A type outside the table gets the empty name, which draws nothing below.
  const char* name = type >= 1 && type <= human_res.count() ? human_res.record(type).code : "";
  if (name[0]) view_2d.draw_part(x, y, name, layout_reseprev);
}

std::string research_row_part(const char* prefix, int n) {
  std::string name = std::string("R_") + prefix + "Bg" + std::to_string(n);
  // Layout names hold 8 characters: "R_DG_Bg10" drops its prefix's underscore.
  if (name.size() > 8) name.erase(2 + std::strlen(prefix) - 1, 1);
  return name;
}

const char* research_row_prefix(bool chosen, bool under_mouse, std::int16_t index) {
  if (chosen) return "D_";
  if (under_mouse) return "O_";
  // Index 1 gives "G_", index 2 "DG_", index 3 "G_" again.
  return (index - 1) % 2 == 0 ? "G_" : "DG_";
}

void draw_research_row_frame(std::int32_t x, std::int32_t y, const char* prefix, std::int32_t right_x,
                             std::int32_t foot_y) {
  // All offsets count from the row's corner. A negative x2 or y2 is handed on as a plain -1,
  // without the origin added, and leaves that direction unstretched.
  const auto part = [&](int n, std::int32_t px, std::int32_t py, std::int32_t x2, std::int32_t y2) {
    view_2d.draw_part(x + px, y + py, research_row_part(prefix, n).c_str(), layout_resecent, OPAQUE_WHITE_COLOUR, 0, 0,
                      0, -1, -1, -1, -1, 0, x2 < 0 ? -1 : x + x2, y2 < 0 ? -1 : y + y2);
  };
  // Top row, 90 high: 1 and 3 stretched to the next part.
  part(0, 0, 0, -1, -1);
  // Each stretched part ends one pixel before its neighbour: 322 before 323, right_x - 1 before
  // right_x. Moving a part means changing the end of the one to its left as well.
  part(1, 67, 0, 322, -1);
  part(2, 323, 0, -1, -1);
  part(3, 389, 0, right_x - 1, -1);
  part(4, right_x, 0, -1, -1);
  // Middle row from y 90 stretched down to the foot.
  part(5, 0, 90, -1, foot_y);
  part(6, 67, 90, right_x - 1, foot_y);
  part(7, right_x, 90, -1, foot_y);
  part(8, 0, foot_y, -1, -1);
  part(9, 67, foot_y, right_x - 1, -1);
  part(10, right_x, foot_y, -1, -1);
}

void ResearchFilterButtons::create(std::int16_t list_x, std::int16_t list_y, Button::DrawCallback entry) {
  // The arrows are created at 0, 0; the owner moves them. The entries below get their final place
  // here.
  next.create(0, 0, &layout_resecent, "NextBuU", "NextBuD", "NextBuO", "NextBuDi", 1, 0, 0, 1, 1);
  next.set_tooltip("NReseFil");
  previous.create(0, 0, &layout_resecent, "PrevBuU", "PrevBuD", "PrevBuO", "PrevBuDi", 1, 0, 0, 1, 1);
  previous.set_tooltip("PReseFil");
  for (int i = 0; i < RESEARCH_FILTER_COUNT; ++i) {
    const auto y = static_cast<std::int16_t>(list_y + ENTRY_HEIGHT * i);
    entries[i].create_custom(list_x, y, static_cast<std::int16_t>(list_x + ENTRY_WIDTH - 1),
                             static_cast<std::int16_t>(y + ENTRY_HEIGHT - 1), entry, 1, 0, 0, 1, 1);
    // The id is the caption's number and the filter plus 1: process_research_filter_list subtracts
    // the 1 again.
    entries[i].set_id(i + 1);
  }
}

void ResearchFilterButtons::release() {
  next.release();
  previous.release();
  for (Button& b : entries) b.release();
}

void draw_research_filter_bar(ResearchFilterButtons& buttons, std::uint8_t filter, std::int32_t x1,
                              std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  view_2d.draw_frame(x1, y1, x2, y2, "TextBg", layout_resecent);
  // The caption's span comes from where the arrows stand now, so it follows them when the owner
  // moves them.
  const std::int32_t left = buttons.previous.x2 + 1, right = buttons.next.x1 - 1;
  // Captions are 1-based, filters 0-based: filter 0 shows caption 1.
  font_verdana_10_bold.draw_text_centred(left, y1, right, y2, t_resear.filter(static_cast<std::int8_t>(filter + 1)));
  help_text.hover_topic(left, y1, right, y2, "ReseDrop");
  buttons.previous.draw();
  buttons.next.draw();
}

void draw_research_filter_list(ResearchFilterButtons& buttons, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) {
  view_2d.draw_frame(x1, y1, x2, y2, "screen", layout_resecent);
  help_text.hover_text(x1, y1, x2, y2, "", "");
  // Drawn after the frame so the entries lie on top of it.
  for (Button& entry : buttons.entries) entry.draw();
}

int draw_research_filter_entry(Button& entry) {
  const char* caption = t_resear.filter(static_cast<std::int8_t>(entry.id));
  const bool under_mouse = input.mouse_in_rect(entry.x1, entry.y1, entry.x2, entry.y2);
  if (under_mouse) view_2d.draw_part(entry.x1, entry.y1, "Screen_O", layout_resecent);
  font_verdana_10_bold.draw_text_centred(entry.x1, entry.y1, entry.x2, entry.y2, caption,
                                         under_mouse ? FILTER_BLACK : FILTER_LABEL);
  return 1;
}

int process_research_filter_bar(ResearchFilterButtons& buttons, std::uint8_t& filter, std::uint8_t& list_open,
                                 std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 bool& changed) {
  const auto on = [](const Button& b) { return input.mouse_in_rect(b.x1, b.y1, b.x2, b.y2); };
  // The arrows lie inside the bar, so a press on one must be kept from toggling the list as well.
  if (!on(buttons.next) && !on(buttons.previous) && input.pressed_in(x1, y1, x2, y2, 1)) {
    list_open = list_open ? 0 : 1;
    return 1;
  }
  // If "next" fires, "previous" is not asked in that call; the filter moves by one step at most.
  const int step = buttons.next.process_input() > 0 ? 1 : buttons.previous.process_input() > 0 ? -1 : 0;
  if (step == 0) return 0;
  filter = step_research_filter(filter, step);
  changed = true;
  return 1;
}

int process_research_filter_list(ResearchFilterButtons& buttons, std::uint8_t& filter, std::uint8_t& list_open,
                                  std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                  bool& changed) {
  // Using up the outside press keeps a caller that stops at 1 from also acting on what lies
  // beneath.
  if (input.pressed(1) && !input.pressed_in(x1, y1, x2, y2, 1)) {
    list_open = 0;
    return 1;
  }
  for (Button& entry : buttons.entries) {
    if (entry.process_input() <= 0) continue;
    filter = static_cast<std::uint8_t>(entry.id - 1);
    list_open = 0;
    // Set even when the entry of the current filter is clicked, so the caller rebuilds then too.
    changed = true;
    return 1;
  }
  return 0;
}

void load_research_pictures(Texture*& texture) {
  // Repeated calls load once: the caller's pointer is the record of whether the texture is held.
  if (!texture) texture = texture_manager.load(PICTURE_TEXTURE, TextureManager::LOAD_2D);
}

void release_research_pictures(Texture*& texture) {
  if (texture) texture_manager.release(texture);
  // Cleared through the reference, so a second release does nothing and the next load fetches the
  // texture again.
  texture = nullptr;
}
