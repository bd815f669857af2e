// Lesson 2, exhibit building: a fence closed into an enclosure and given a
// door, giraffes adopted into it, the terrain editor's grids, a ridge of
// raised ground closing a second enclosure with its own door, an exhibit
// design saved, elephants adopted and a large area reshaped. Pages are
// numbered from 1; page n is the tutorial's step n - 1.
#include <algorithm>

#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/data/model_species_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_fence_door.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/terrain_editor.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/setup/save_load_exhibit_panel.h"
#include "game/screens/tutorial/lesson_kit.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

using AEP = AnimalEnrichmentPanel;

// The pages, numbered from 1.
enum Page {
  PAGE_FENCE = 1,         // open the exhibit panel on its fences
  PAGE_CLOSE,             // paint the fence that closes the enclosure
  PAGE_DOOR,              // a door into it
  PAGE_GIRAFFES,          // a male and two female giraffes
  PAGE_ANIMAL_GRID,       // the terrain editor's animal grid
  PAGE_HEIGHT_TOOL,       // the height tool with a brush
  PAGE_RIDGE,             // reading: raise a ridge across the gap
  PAGE_SNAP,              // the snap tool, until the second enclosure closes
  PAGE_SECOND_DOOR,       // a door into it
  PAGE_PEOPLE_GRID,       // the people grid shows the steep door step
  PAGE_SMOOTH,            // smooth the door step
  PAGE_SAVE_EXHIBIT,      // save the enclosure as a design
  PAGE_ELEPHANTS,         // a male and a female elephant
  PAGE_RESHAPE,           // reshape a large area
  PAGE_RESHAPE_MORE,      // reading, the area still open to the tools
};

// Cells (outlines) or corners (locks), both ends included.
struct CellRect {
  int x1, y1, x2, y2;
};
constexpr CellRect FENCE_ROW{41, 111, 48, 111};
constexpr CellRect RIDGE{83, 109, 111, 116}, RIDGE_LOCK{83, 109, 111, 117};
constexpr CellRect SECOND_DOOR{114, 99, 114, 104};
constexpr CellRect DOOR_STEP{113, 100, 113, 103}, DOOR_STEP_LOCK{113, 100, 114, 104};
constexpr CellRect RESHAPE{69, 17, 123, 62};
// The cell inside the second enclosure, and the camera targets (world units, 32 a cell).
struct CellPoint {
  int x, y;
};
constexpr CellPoint CLOSED_CELL{103, 94};
constexpr CellPoint FENCE_VIEW{45, 111}, RIDGE_VIEW{96, 114}, SECOND_DOOR_VIEW{114, 102}, RESHAPE_VIEW{96, 39};
constexpr float CELL_UNITS = 32.0f;

// Pages on which the player must act: the draw hides Next.
bool page_hides_next(int page, bool people_grid_pressed) {
  switch (page) {
    case PAGE_RIDGE:
    case PAGE_SMOOTH:
    case PAGE_RESHAPE:
    case PAGE_RESHAPE_MORE:
      return false;
    case PAGE_PEOPLE_GRID:
      return !people_grid_pressed;
    default:
      return page >= PAGE_FENCE && page <= PAGE_RESHAPE_MORE;
  }
}

std::int32_t enclosure_count(const Zoo& zoo) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= zoo.cage_array.size(); ++i) n += zoo.cage_array.get(i) ? 1 : 0;
  return n;
}

// The adoption sub-panel's list starts here on the screen.
constexpr std::int32_t ADOPT_LIST_LEFT = 316;

bool is_giraffe(Unit& u) { return u.as_giraffe() != nullptr; }
bool is_elephant(Unit& u) { return u.as_elephant() != nullptr; }

bool exhibit_open() { return animal_enrichment_panel.is_open(); }
bool fence_pressed() { return exhibit_open() && animal_enrichment_panel.pressed_category() == AEP::FENCE; }
const Button& fence_button() { return animal_enrichment_panel.category_buttons[AEP::FENCE]; }
// Null when the list is empty.
const Button* first_tile() { return animal_enrichment_panel.tile(1); }
const Button* first_brush() { return terrain_editor.entry(1); }

bool over(const Button* b) { return b && mouse_over(*b); }

// The way to a fence tool of the exhibit panel: the bar's exhibit button
// while the panel is closed, its Fence button until that is pressed, then
// the tool (null when the tool is missing).
const Button* fence_tool_step(const Button* tool) {
  if (!exhibit_open()) return &bot_menu_bar.enrichment_button;
  if (!fence_pressed()) return &fence_button();
  return tool;
}
void arrows_at_button(const Button* b) {
  if (b) arrows_at(*b);
}

// The brush list from the left edge of its current entry to the right edge
// of its scroll bar, between the bar's top and bottom; empty with no entry.
LessonRect brush_list_rect() {
  const Button* current = terrain_editor.entry(terrain_editor.selected_entry);
  if (!current || !current->is_visible()) return {};
  const LessonRect bar = rect_of(terrain_editor.palette_bar);
  return {rect_of(*current).left, bar.top, bar.right, bar.bottom};
}

bool over_sliders() { return mouse_over(terrain_editor.size_slider) || mouse_over(terrain_editor.falloff_slider); }
bool in_mode(std::int8_t m) { return zoo_view.mode == m; }
bool map_outside_terrain_editor(std::initializer_list<int> modes) {
  return mouse_on_map_outside(&terrain_editor, modes);
}

void set_brush(std::int32_t size, std::int32_t strength) {
  terrain_editor.size_slider.set_value(size);
  terrain_editor.falloff_slider.set_value(strength);
}

// ---- adoption guidance (pages 4 and 13) ----

struct AdoptionStep {
  std::int16_t subspecies;
  int min_males, min_females;
  bool (*is_species)(Unit&);
};
constexpr AdoptionStep GIRAFFES{14, 1, 2, is_giraffe};
constexpr AdoptionStep ELEPHANTS{12, 1, 1, is_elephant};

// The first catalogue entry of the subspecies when it lies among the rows
// shown, else null.
const AdoptionEntry* shown_entry_of(std::int16_t subspecies) {
  const AdoptConfirmPanel& list = adopt_animal_panel.confirm;
  for (std::int32_t n = 1; n <= list.count(); ++n) {
    const AdoptionEntry* e = list.entry(n);
    if (!e || e->record < 1 || e->record > model_species_res.count()) continue;
    if (model_species_res.record(e->record).subspecies != subspecies) continue;
    const std::int32_t last = std::min<std::int32_t>(list.top_entry + AdoptConfirmPanel::VISIBLE - 1, list.count());
    return n >= list.top_entry && n <= last ? e : nullptr;
  }
  return nullptr;
}

// Males and females adopted since the page opened (its counts 1 and 2).
SexCount adopted_since(const TutorialPanel& panel, const AdoptionStep& step) {
  SexCount now = count_by_sex(step.is_species);
  now.males -= panel.lesson_counts[0];
  now.females -= panel.lesson_counts[1];
  return now;
}

// Where the arrows point, and whether the pressed sex has its number.
struct AdoptionGuide {
  const Button* target = nullptr;  // arrows at a button, or
  const AdoptionEntry* entry = nullptr;
  bool pressed_sex_done = false;
};

AdoptionGuide adoption_guide(const TutorialPanel& panel, const AdoptionStep& step) {
  AdoptionGuide guide;
  if (!adopt_animal_panel.is_open()) {
    guide.target = &bot_menu_bar.adopt_button;
    return guide;
  }
  const AdoptionEntry* entry = shown_entry_of(step.subspecies);
  if (!entry) return guide;
  const AdoptConfirmPanel& sub = adopt_animal_panel.confirm;
  const SexCount adopted = adopted_since(panel, step);
  if (sub.male_button.pressed) {
    guide.pressed_sex_done = adopted.males >= step.min_males;
    guide.target = guide.pressed_sex_done ? &sub.female_button : nullptr;
  } else if (sub.female_button.pressed) {
    guide.pressed_sex_done = adopted.females >= step.min_females;
    guide.target = guide.pressed_sex_done ? &sub.male_button : nullptr;
  } else {
    return guide;
  }
  if (!guide.pressed_sex_done) guide.entry = entry;
  return guide;
}

void draw_adoption(const TutorialPanel& panel, const AdoptionStep& step) {
  const AdoptionGuide guide = adoption_guide(panel, step);
  arrows_at_button(guide.target);
  arrows_at_button(guide.entry);
}

int adoption_input(const TutorialPanel& panel, const AdoptionStep& step) {
  if (!adopt_animal_panel.is_open()) return mouse_over(bot_menu_bar.adopt_button) ? 0 : 1;
  AdoptConfirmPanel& sub = adopt_animal_panel.confirm;
  if (adoption_guide(panel, step).pressed_sex_done) {
    back_to_select_mode();
    sub.show();
  }
  const LessonRect bar = rect_of(sub.list_bar);
  const LessonRect list{ADOPT_LIST_LEFT, bar.top, bar.right, bar.bottom};
  const bool through = mouse_over(sub.male_button) || mouse_over(sub.female_button) ||
                       (sub.is_open() && mouse_over(list)) ||
                       mouse_on_map_outside(&adopt_animal_panel, {ZOOVIEW_MODE_PLACE_ANIMAL}) ||
                       mouse_over(popup_box);
  return through ? 0 : 1;
}

bool adoption_done(const TutorialPanel& panel, const AdoptionStep& step) {
  const SexCount adopted = adopted_since(panel, step);
  return adopted.males >= step.min_males && adopted.females >= step.min_females;
}

// ---- grid choice (pages 5 and 10) ----

// The widget to point at and let through; null for none.
const Button* grid_choice(const Button& grid) {
  if (!terrain_editor.is_open()) return &bot_menu_bar.terrain_button;
  const bool grid_shown = (zoo_view.view_options & ZooView::LAND_GRID) != 0;
  const Button& tick = terrain_editor.grid_on_button;
  if (tick.is_visible() && !grid_shown) return &tick;
  if (!tick.is_visible() && grid_shown) return &grid;
  return nullptr;
}

Button& animal_grid() { return terrain_editor.grid_view_buttons[0]; }
Button& people_grid() { return terrain_editor.grid_view_buttons[2]; }

// ---- page 12: the exhibit save ----

// The first of the page's targets that is there; null in the pick mode
// with nothing open.
const Button* exhibit_save_target(LessonRect& box) {
  box = {};
  if (option_menu.is_open()) return &option_menu.save_exhibit_button;
  if (save_load_exhibit_panel.is_open()) return save_load_exhibit_panel.row(1);
  if (input_box.is_open()) {
    box = rect_of(input_box);
    return nullptr;
  }
  if (!in_mode(ZOOVIEW_MODE_PICK_EXHIBIT)) return &bot_menu_bar.system_menu_button;
  return nullptr;
}

// ---- the enclosures ----

// The enclosure the fence row closed: the one next to the row when there is
// one, else the newest (highest) live enclosure.
std::int16_t closed_enclosure(const Zoo& zoo) {
  for (int x = FENCE_ROW.x1; x <= FENCE_ROW.x2; ++x)
    for (int y : {FENCE_ROW.y1 - 1, FENCE_ROW.y2 + 1})
      if (zoo.in_map(x, y))
        if (const std::uint16_t a = zoo.cell(x, y)->area_id(); a && zoo.cage_array.get(a))
          return static_cast<std::int16_t>(a);
  for (std::int32_t i = zoo.cage_array.size(); i >= 1; --i)
    if (zoo.cage_array.get(i)) return static_cast<std::int16_t>(i);
  return 0;
}

// A fence door, searched from the last, with the area on either side.
bool door_into(const Zoo& zoo, std::int16_t area) {
  for (std::int32_t n = zoo.fence_door_count(); n >= 1; --n)
    if (const ItemFenceDoor* door = zoo.fence_door(n))
      if (door->side_areas[0] == area || door->side_areas[1] == area) return true;
  return false;
}

bool cells_passable_for_people(const Zoo& zoo, const CellRect& r) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (!zoo.in_map(x, y) || !zoo.cell(x, y)->human_passable()) return false;
  return true;
}

void outline(const CellRect& r) { outline_cells(r.x1, r.y1, r.x2, r.y2); }
void lock_all_but(const CellRect& r) { lock_all_corners_but(r.x1, r.y1, r.x2, r.y2); }
// A timed glide to the cell's corner.
void camera_to(const CellPoint& cell) { zoo_view.move_camera_to(cell.x * CELL_UNITS, cell.y * CELL_UNITS, false); }

}  // namespace

bool TutorialPanel::lesson2_free_area() { return lesson_free_area(); }

int TutorialPanel::lesson2_input() {
  if (lesson2_free_area()) return 0;
  const bool terrain_open = terrain_editor.is_open();
  bool through = false;
  switch (tutorial_state.step()) {
    case PAGE_FENCE - 1:
      through = exhibit_open() ? mouse_over(fence_button()) : mouse_over(bot_menu_bar.enrichment_button);
      break;
    case PAGE_CLOSE - 1:
      through = over(fence_tool_step(first_tile())) ||
                mouse_on_map_outside(&animal_enrichment_panel, {ZOOVIEW_MODE_ITEM_LINE});
      break;
    case PAGE_DOOR - 1:
    case PAGE_SECOND_DOOR - 1:
      through = over(fence_tool_step(&animal_enrichment_panel.door_button)) ||
                (fence_pressed() && mouse_on_map_outside(&animal_enrichment_panel, {ZOOVIEW_MODE_PLACE_ITEM}));
      break;
    case PAGE_GIRAFFES - 1:
      return adoption_input(*this, GIRAFFES);
    case PAGE_ANIMAL_GRID - 1:
      return over(grid_choice(animal_grid())) ? 0 : 1;
    case PAGE_HEIGHT_TOOL - 1:
      if (!terrain_open)
        through = mouse_over(bot_menu_bar.terrain_button);
      else if (!terrain_editor.height_button.pressed)
        through = mouse_over(terrain_editor.height_button);
      else
        through = !in_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE) && mouse_over(brush_list_rect());
      break;
    case PAGE_RIDGE - 1:
    case PAGE_SNAP - 1:
      if (!terrain_open) {
        through = mouse_over(bot_menu_bar.terrain_button);
        break;
      }
      through = (!in_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE) && over(first_brush())) || over_sliders() ||
                (tutorial_state.step() == PAGE_SNAP - 1
                     ? map_outside_terrain_editor({1, 2, 4, 6}) || mouse_over(terrain_editor.snap_button)
                     : map_outside_terrain_editor({1, 2, 6}));
      break;
    case PAGE_PEOPLE_GRID - 1:
      return over(grid_choice(people_grid())) ? 0 : 1;
    case PAGE_SMOOTH - 1:
      through = terrain_open ? mouse_over(terrain_editor.smooth_button) || over_sliders() ||
                                   map_outside_terrain_editor({ZOOVIEW_MODE_TERRAIN_SMOOTH})
                             : mouse_over(bot_menu_bar.terrain_button);
      break;
    case PAGE_SAVE_EXHIBIT - 1: {
      LessonRect box;
      const Button* target = exhibit_save_target(box);
      through = (target ? over(target) : mouse_over(box)) ||
                mouse_on_map_outside(nullptr, {ZOOVIEW_MODE_PICK_EXHIBIT});
      break;
    }
    case PAGE_ELEPHANTS - 1:
      return adoption_input(*this, ELEPHANTS);
    case PAGE_RESHAPE - 1:
      if (!terrain_open)
        through = mouse_over(bot_menu_bar.terrain_button);
      else if (!terrain_editor.height_button.pressed)
        through = mouse_over(terrain_editor.height_button);
      else
        through = over(first_brush()) || over_sliders() || map_outside_terrain_editor({1, 2, 6});
      break;
    case PAGE_RESHAPE_MORE - 1:
      through = terrain_open ? (!in_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE) && over(first_brush())) ||
                                   map_outside_terrain_editor({1, 2, 6})
                             : mouse_over(bot_menu_bar.terrain_button);
      break;
    default:
      return 0;  // from the last page on, everything goes through
  }
  return through ? 0 : 1;
}

void TutorialPanel::lesson2_draw_under() {
  if (tutorial_state.page_count() == 0) return;
  const int page = tutorial_state.step() + 1;
  if (page_hides_next(page, terrain_editor.is_open() && people_grid().pressed)) next_button.hide();
  const bool terrain_open = terrain_editor.is_open();
  switch (page) {
    case PAGE_FENCE:
      arrows_at(exhibit_open() ? fence_button() : bot_menu_bar.enrichment_button);
      break;
    case PAGE_CLOSE:
      if (!in_mode(ZOOVIEW_MODE_ITEM_LINE)) arrows_at_button(fence_tool_step(first_tile()));
      outline(FENCE_ROW);
      break;
    case PAGE_DOOR:
    case PAGE_SECOND_DOOR:
      if (page == PAGE_SECOND_DOOR || !in_mode(ZOOVIEW_MODE_PLACE_ITEM))
        arrows_at_button(fence_tool_step(&animal_enrichment_panel.door_button));
      if (page == PAGE_SECOND_DOOR) outline(SECOND_DOOR);
      break;
    case PAGE_GIRAFFES:
      draw_adoption(*this, GIRAFFES);
      break;
    case PAGE_ANIMAL_GRID:
      arrows_at_button(grid_choice(animal_grid()));
      break;
    case PAGE_HEIGHT_TOOL:
      if (!terrain_open)
        arrows_at(bot_menu_bar.terrain_button);
      else if (!terrain_editor.height_button.pressed)
        arrows_at(terrain_editor.height_button);
      else if (!in_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE))
        arrows_at(brush_list_rect());
      break;
    case PAGE_RIDGE:
      if (!terrain_open) arrows_at(bot_menu_bar.terrain_button);
      outline(RIDGE);
      break;
    case PAGE_SNAP:
      if (!terrain_open)
        arrows_at(bot_menu_bar.terrain_button);
      else if (!terrain_editor.snap_button.pressed)
        arrows_at(terrain_editor.snap_button);
      outline(RIDGE);
      break;
    case PAGE_PEOPLE_GRID:
      arrows_at_button(grid_choice(people_grid()));
      break;
    case PAGE_SMOOTH:
      if (!terrain_open)
        arrows_at(bot_menu_bar.terrain_button);
      else if (!in_mode(ZOOVIEW_MODE_TERRAIN_SMOOTH))
        arrows_at(terrain_editor.smooth_button);
      outline(DOOR_STEP);
      break;
    case PAGE_SAVE_EXHIBIT: {
      LessonRect box;
      const Button* target = exhibit_save_target(box);
      target ? arrows_at(*target) : arrows_at(box);
      break;
    }
    case PAGE_ELEPHANTS:
      draw_adoption(*this, ELEPHANTS);
      break;
    case PAGE_RESHAPE:
      if (!terrain_open)
        arrows_at(bot_menu_bar.terrain_button);
      else if (!terrain_editor.height_button.pressed)
        arrows_at(terrain_editor.height_button);
      else if (first_brush() && !first_brush()->pressed)
        arrows_at(*first_brush());
      outline(RESHAPE);
      break;
    case PAGE_RESHAPE_MORE:
      if (!terrain_open)
        arrows_at(bot_menu_bar.terrain_button);
      else if (!in_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE))
        arrows_at_button(first_brush());
      outline(RESHAPE);
      break;
    default:
      break;
  }
}

void TutorialPanel::lesson2_draw_over() {}

void TutorialPanel::lesson2_process() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  switch (tutorial_state.step() + 1) {
    case PAGE_FENCE:
      if (!fence_pressed()) return;
      camera_to(FENCE_VIEW);
      lesson_counts[0] = static_cast<std::int16_t>(enclosure_count(*zoo));
      break;
    case PAGE_CLOSE:
      if (enclosure_count(*zoo) <= lesson_counts[0]) return;
      lesson_area = closed_enclosure(*zoo);
      lesson_counts[0] = static_cast<std::int16_t>(zoo->fence_door_count());
      back_to_select_mode();
      break;
    case PAGE_DOOR: {
      if (zoo->fence_door_count() <= lesson_counts[0] || !door_into(*zoo, lesson_area)) return;
      const SexCount giraffes = count_by_sex(is_giraffe);
      lesson_counts[0] = static_cast<std::int16_t>(giraffes.males);
      lesson_counts[1] = static_cast<std::int16_t>(giraffes.females);
      back_to_select_mode();
      animal_enrichment_panel.hide();
      break;
    }
    case PAGE_GIRAFFES:
      if (!adoption_done(*this, GIRAFFES)) return;
      adopt_animal_panel.hide();
      back_to_select_mode();
      set_brush(3, 2);
      break;
    case PAGE_ANIMAL_GRID:
      if (!terrain_editor.is_open() || !animal_grid().pressed) return;
      back_to_select_mode();
      terrain_editor.default_button.clear_pressed();
      break;
    case PAGE_HEIGHT_TOOL:
      if (!terrain_editor.is_open() || !in_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE)) return;
      lock_all_but(RIDGE_LOCK);
      camera_to(RIDGE_VIEW);
      break;
    case PAGE_RIDGE:
    case PAGE_RESHAPE_MORE:
      if (!lesson_next_clicked()) return;
      if (tutorial_state.step() + 1 == PAGE_RESHAPE_MORE) {
        unlock_all_corners();
        terrain_editor.hide();
      }
      break;
    case PAGE_SNAP: {
      const std::uint16_t area = zoo->in_map(CLOSED_CELL.x, CLOSED_CELL.y)
                                     ? zoo->cell(CLOSED_CELL.x, CLOSED_CELL.y)->area_id()
                                     : 0;
      if (area == 0) return;
      unlock_all_corners();
      lesson_counts[0] = static_cast<std::int16_t>(zoo->fence_door_count());
      lesson_area = static_cast<std::int16_t>(area);
      back_to_select_mode();
      terrain_editor.hide();
      camera_to(SECOND_DOOR_VIEW);
      break;
    }
    case PAGE_SECOND_DOOR:
      if (zoo->fence_door_count() <= lesson_counts[0]) return;
      animal_enrichment_panel.hide();
      back_to_select_mode();
      people_grid().clear_pressed();
      break;
    case PAGE_PEOPLE_GRID:
      // Next is there to click only once the grid is pressed (the draw hides it before).
      if (!people_grid().pressed || !lesson_next_clicked()) return;
      lock_all_but(DOOR_STEP_LOCK);
      break;
    case PAGE_SMOOTH:
      if (!cells_passable_for_people(*zoo, DOOR_STEP) && !lesson_next_clicked()) return;
      action_flags &= static_cast<std::uint8_t>(~EXHIBIT_SAVED);
      terrain_editor.hide();
      unlock_all_corners();
      break;
    case PAGE_SAVE_EXHIBIT: {
      if (!(action_flags & EXHIBIT_SAVED)) return;
      const SexCount elephants = count_by_sex(is_elephant);
      lesson_counts[0] = static_cast<std::int16_t>(elephants.males);
      lesson_counts[1] = static_cast<std::int16_t>(elephants.females);
      back_to_select_mode();
      break;
    }
    case PAGE_ELEPHANTS:
      if (!adoption_done(*this, ELEPHANTS)) return;
      adopt_animal_panel.hide();
      back_to_select_mode();
      lock_all_but(RESHAPE);
      camera_to(RESHAPE_VIEW);
      set_brush(3, 4);
      break;
    case PAGE_RESHAPE:
      if (!lesson_next_clicked()) return;
      // This page turns first, then tidies the tools.
      tutorial_state.next_page();
      terrain_editor.default_button.clear_pressed();
      back_to_select_mode();
      return;
    default:
      return;
  }
  tutorial_state.next_page();
}
