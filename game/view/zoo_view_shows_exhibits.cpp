// Modes 24 to 26: an animal taken out of its show back into the zoo, a
// loaded exhibit design moved, turned and placed, and an enclosure picked
// and saved as a design.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/input_box.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/unit_human.h"
#include "game/screens/screens.h"
#include "game/units/tile_search.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/animal_show_place_command.h"
#include "game/view/exhibit_place_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/cage.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_file.h"
#include "game/zoo/zoo.h"
#include "platform/clock/clock.h"

namespace {

// Each mode here pairs a detect method, which turns the mouse and keys into state or an action,
// with a render method, which draws that state as a preview. The two halves meet only in view
// members such as animal_x, exhibit_x and exhibit_facing, so a click acts on what those members
// hold at that moment. Leaving a mode goes through set_mode back to select, mostly followed by
// opening the panel the player came from. Saving a design takes one more step: the pick opens a
// text box, and its answer comes back later through a static callback.
constexpr std::int32_t APOSTROPHE_KEY = 39;
constexpr std::int16_t KIND_ANIMAL_THEATER = 90;
constexpr Color GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
// A left button held longer than this turns the exhibit design instead of counting towards a
// click.
constexpr std::int32_t DRAG_TIME_MS = 200;

// The unit of mode 24 while it may still come out: alive, inside an item and
// in the zoo on show.
Unit* show_unit(const ZooView& v) {
  // An id of 0 means no unit was chosen, so the array is not asked for it.
  Unit* unit = v.show_animal_id != 0 ? unit_array.get(static_cast<std::int32_t>(v.show_animal_id)) : nullptr;
  Zoo* zoo = v.current_zoo();
  if (!unit || !zoo || unit->inside_item == 0 || unit->zoo_index != zoo->id) return nullptr;
  return unit;
}

// Where a unit leaving an item may stand: the search the leaving itself uses.
TileSearch leave_search(Unit& unit) {
  // The fields below are set after from_unit so that they hold whatever it filled in. The
  // preview's colour rests on this search, so it has to stay in step with the one leave_item
  // makes.
  TileSearch s;
  s.from_unit(unit);
  s.random = 0;
  s.radius = 5;
  s.exclusive = 1;
  s.area = -1;
  return s;
}

// A design direction (dx, dy) as a map direction for the facing.
void turn_direction(int facing, int dx, int dy, int& mx, int& my) {
  // Each step of 2 in facing is a quarter turn. The design's side (0, -1) becomes (1, 0) at facing
  // 2, (0, 1) at 4 and (-1, 0) at 6; other values leave it unturned.
  switch (facing) {
    case 2: mx = -dy, my = dx; break;
    case 4: mx = -dx, my = -dy; break;
    case 6: mx = dy, my = -dx; break;
    default: mx = dx, my = dy; break;
  }
}

}  // namespace

// ---- mode 24 ----

void ZooView::detect_return_from_show() {
  // The unit is looked up afresh each frame, since it can die, leave its item or change zoo while
  // the mode is on; then the mode simply ends.
  Unit* unit = show_unit(*this);
  if (!unit) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  Zoo& zoo = *current_zoo();
  if (input.clicked(2)) {
    const std::int32_t theatre = unit->inside_item;
    set_mode(ZOOVIEW_MODE_SELECT, true);
    animal_show_panel.open(theatre);
    return;
  }
  const int n = std::max<int>(unit->size, 1);
  // The whole n by n footprint has to lie on the map, not just its first cell. With size 2 and a
  // map 100 wide, animal_x may be 98 (98 + 1 < 100) but not 99.
  const bool on_map = animal_x >= 0 && animal_y >= 0 && animal_x + n - 1 < zoo.width && animal_y + n - 1 < zoo.height;
  if (view && on_map && input.pressed_in(view->x0, view->y0, view->x1, view->y1, 1)) {
    AnimalHappinessWatch watch(zoo);
    Item* item = item_array.get(unit->inside_item);
    ItemAnimalTheater* theatre =
        item && item->item_type().kind == KIND_ANIMAL_THEATER ? item->as_animal_theater() : nullptr;
    // Only a theatre can hold its unit back: it must be an animal, and can_admit must agree. A
    // unit in another kind of item, or whose item is not found, goes straight on to leave_item.
    const bool may_leave = !item || item->item_type().kind != KIND_ANIMAL_THEATER ||
                           (theatre && unit->as_animal() && theatre->can_admit(unit->id));
    // leave_item both tests and performs the move, so it must stay behind may_leave. When either
    // refuses, the mode goes on and the player can try another cell.
    if (may_leave && unit->leave_item(animal_x, animal_y)) {
      unit->facing.set_direction8(animal_heading);
      // The animal now stands on the map, so every cage gathers its animals again before the flags
      // are set on the zoo's animals.
      for (std::int32_t c = 1; c <= zoo.cage_array.size(); ++c)
        if (Cage* cage = zoo.cage_array.get(c)) cage->collect_animals(zoo);
      for (std::int32_t a = zoo.animal_count(); a >= 1; --a)
        if (Unit* other = zoo.animal(a)) other->add_flags(0xFF);
      // Only a theatre has a performer list to clean up, a panel to reopen and an undo step;
      // coming out of another item leaves none of these.
      if (theatre) {
        theatre->remove_performer(unit->id);
        animal_show_panel.open(theatre->item_id);
        set_undo_command(new AnimalShowPlaceCommand(*unit, *theatre), UNDO_TAG_SHOW_RETURN);
      }
      set_mode(ZOOVIEW_MODE_SELECT, true);
      return;
    }
  }
  // The cell is updated after the click was handled, so a click uses the cell the last preview was
  // drawn at. Off the map the lookup fails and the old cell stays.
  std::int16_t cx = animal_x, cy = animal_y;
  if (mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), cx, cy, true,
                    nullptr))
    animal_x = cx, animal_y = cy;
}

// Draws the unit's model and footprint at the chosen cell. The unit is fetched by id alone here,
// so one that is no longer inside an item still shows, with a red outline.
void ZooView::render_return_from_show() {
  Unit* unit = show_animal_id != 0 ? unit_array.get(static_cast<std::int32_t>(show_animal_id)) : nullptr;
  if (!unit) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return;
  }
  GameObject* preview = holder(ANIMAL_PREVIEW);
  UnitAnimal* animal = unit->as_animal();
  UnitHuman* person = unit->as_human();
  // Stays 0 when the unit has no usable model record; the animation step further down tests for
  // that.
  std::int16_t model_number = 0;
  if (animal && animal->model_id >= 1 && animal->model_id <= model_species_res.count())
    model_number = model_species_res.record(animal->model_id).model_number;
  else if (person && person->look.model >= 1 && person->look.model <= model_human_res.count())
    model_number = model_human_res.record(person->look.model).model_number;
  // The preview actor is built once and kept by its holder; later frames only move it. The skin
  // goes on at creation, so a rebuilt actor gets it again.
  if (preview && !preview->actor) {
    if (animal && animal->model_id >= 1 && animal->model_id <= model_species_res.count()) {
      if (Model* model = model_species_res.record(animal->model_id).model()) {
        Actor* actor = create_preview_actor(model, Actor::KIND_PREVIEW, preview, preview);
        if (actor && actor->plane) animal->apply_skin(*actor->plane);
      }
    } else if (person && person->look.model >= 1 && person->look.model <= model_human_res.count()) {
      if (Model* model = model_human_res.record(person->look.model).model()) {
        Actor* actor = create_preview_actor(model, Actor::KIND_PREVIEW, preview, preview);
        if (actor) person->apply_skin(*actor);
      }
    }
  }
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  const int n = std::max<int>(unit->size, 1);
  if (preview && preview->actor) {
    Actor& actor = *preview->actor;
    // The middle of the footprint in world units, at 32 to a cell. Cell 10 with size 2 gives 320 +
    // 32 = 352, the line between cells 10 and 11.
    const float x = animal_x * 32.0f + n * 16.0f, y = animal_y * 32.0f + n * 16.0f;
    const bool on_map = animal_x >= 0 && animal_y >= 0 && animal_x < zoo->width && animal_y < zoo->height;
    Vector at{x, y, on_map ? zoo->ground_height(x, y) : 0.0f};
    actor.set_position_vector(at);
    actor.set_heading(animal_heading);
    // The record's point is carried through the actor's transform, so position and heading have to
    // be set first. The result then replaces the plain centre as the actor's position.
    if (animal && animal->model_id >= 1 && animal->model_id <= model_species_res.count()) {
      const ModelSpeciesRecord& r = model_species_res.record(animal->model_id);
      transform_offset(*actor.get_transform(), {r.point_x, r.point_y, r.point_z}, at);
      actor.set_position_vector(at);
    }
    // Starts the first animation only while the actor has none; otherwise it would restart on each
    // frame.
    if (!actor.model_is_static() && !actor.animation_set && model_number >= 1 && model_number <= model_res.count()) {
      const ModelEntry& entry = model_res[model_number];
      AnimationEntry* first = entry.animation_group != 0 ? animation_res.find_entry(entry.animation_group, 0, 0) : nullptr;
      if (first && first->animation())
        actor.play_action(first->animation(), first->anim_name, 0, true, first->blend_time > 0,
                          static_cast<float>(first->blend_time));
    }
  }
  const bool ok = unit->inside_item != 0 && unit->can_stand_at(animal_x, animal_y, leave_search(*unit));
  draw_area_outline(animal_x, animal_y, animal_x + n - 1, animal_y + n - 1, ok ? GREEN : RED, false);
}

// ---- mode 25 ----

void ZooView::centre_exhibit_on(std::int16_t cx, std::int16_t cy) {
  // Halves are whole cells: an extent of 5 starts 2 cells before cx and ends 2 after, an extent of
  // 4 starts 2 before and ends 1 after. The extents depend on the facing, so a turn needs a new
  // centring.
  if (!exhibit_design) return;
  const int facing = exhibit_facing;
  exhibit_x = static_cast<std::int16_t>(cx - exhibit_design->extent_x(facing) / 2);
  exhibit_y = static_cast<std::int16_t>(cy - exhibit_design->extent_y(facing) / 2);
}

// Moves the design with the mouse, turns it by a drag or a key, and places it on a click. The mode
// stays on after a placement, so the same design can be placed again.
void ZooView::detect_place_exhibit() {
  Zoo* zoo = current_zoo();
  if (!view || !zoo || !exhibit_design) return;
  std::int16_t cx = 0, cy = 0;
  const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
  if (mouse_to_cell(sx, sy, cx, cy, true, nullptr)) centre_exhibit_on(cx, cy);
  if (exhibit_facing < 0 || exhibit_facing > 6) return;
  if (input.button_held(1) &&
      static_cast<std::int64_t>(platform::time_ms()) - input.buttons[0].press_time > DRAG_TIME_MS) {
    std::int16_t px = 0, py = 0;
    const auto qx = static_cast<std::int16_t>(input.press_x(1)), qy = static_cast<std::int16_t>(input.press_y(1));
    if (mouse_to_cell(sx, sy, cx, cy, true, nullptr) && mouse_to_cell(qx, qy, px, py, true, nullptr)) {
      // u and v split the plane along its diagonals into four quarters. A drag of (3, 1) gives u =
      // 4, v = -2 and facing 0; (1, 3) gives u = 4, v = 2 and facing 2. On a diagonal, or with no
      // movement, one of them is 0 and the facing stays.
      const int dx = cx - px, dy = cy - py, u = dx + dy, v = dy - dx;
      if (u > 0 && v < 0) exhibit_facing = 0;
      else if (u > 0 && v > 0) exhibit_facing = 2;
      else if (u < 0 && v > 0) exhibit_facing = 4;
      else if (u < 0 && v < 0) exhibit_facing = 6;
    }
    // A long hold is only a turn: the key and the clicks below are not looked at in that frame.
    return;
  }
  // Steps through 0, 2, 4 and 6; from 6 the remainder brings it back to 0.
  if (input.key_pressed(APOSTROPHE_KEY)) exhibit_facing = static_cast<std::int8_t>((exhibit_facing + 2) % 8);
  if (input.clicked_in(view->x0, view->y0, view->x1, view->y1, 1)) {
    // With a null command, place serves as the test, and a negative result refuses the spot.
    // render_place_exhibit makes the same call for its colour.
    if (exhibit_design->place(*zoo, exhibit_x, exhibit_y, exhibit_facing, nullptr) >= 0.0f) {
      auto* command = new ExhibitPlaceCommand(*zoo);
      // The command is handed over before place fills it, so set_undo_command must keep it alive
      // through the next call.
      set_undo_command(command, UNDO_TAG_EXHIBIT);
      exhibit_design->place(*zoo, exhibit_x, exhibit_y, exhibit_facing, command);
    }
  } else if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    save_load_exhibit_panel.open(SaveLoadExhibitPanel::LOAD);
  }
}

void ZooView::render_place_exhibit() {
  Zoo* zoo = current_zoo();
  if (!zoo || !exhibit_design || exhibit_design->width < 1 || exhibit_design->height < 1) return;
  const bool ok = exhibit_design->place(*zoo, exhibit_x, exhibit_y, exhibit_facing, nullptr) >= 0.0f;
  const Color colour = ok ? GREEN : RED;
  draw_exhibit_boundary(*zoo, colour);
  draw_exhibit_items(*zoo, colour);
}

void ZooView::draw_exhibit_boundary(const Zoo& zoo, Color colour) {
  const ExhibitDesign& design = *exhibit_design;
  const int f = exhibit_facing, w = design.extent_x(f), d = design.extent_y(f);
  const int x = exhibit_x, y = exhibit_y;
  static constexpr int SIDES[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // Walks map cells rather than design cells, clipped to the map, and turns each one back into
  // design coordinates. At facing 2 the map cell (x + w - 1, y) is design cell (0, 0).
  for (int j = std::max(y, 0); j < std::min(y + d, static_cast<int>(zoo.height)); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, static_cast<int>(zoo.width)); ++i) {
      int ex = 0, ey = 0;
      switch (f) {
        case 2: ex = j - y, ey = x + w - 1 - i; break;
        case 4: ex = x + w - 1 - i, ey = y + d - 1 - j; break;
        case 6: ex = y + d - 1 - j, ey = i - x; break;
        default: ex = i - x, ey = j - y; break;
      }
      if (ex < 0 || ey < 0 || ex >= design.width || ey >= design.height) continue;
      const std::uint8_t value = design.cell(ex, ey);
      if (value != EXHIBIT_CELL_RING) continue;
      for (const auto& side : SIDES) {
        const int nx = ex + side[0], ny = ey + side[1];
        // A side is drawn where the neighbour lies outside the design or is not a ring cell, so
        // the ring gets both its outer and its inner line.
        const bool edge = nx < 0 || ny < 0 || nx >= design.width || ny >= design.height || design.cell(nx, ny) != value;
        if (!edge) continue;
        int mx = 0, my = 0;
        turn_direction(f, side[0], side[1], mx, my);
        // The two corners of the map cell's side facing (mx, my).
        const int ax = i + (mx > 0 ? 1 : 0), ay = j + (my > 0 ? 1 : 0);
        // For cell (4, 7) and direction (1, 0) the points are (5, 7) and (5, 8). Corner indices
        // thus reach zoo.width and zoo.height, one past the last cell. The extra 1.0 lifts the
        // line off the ground.
        const int bx = mx != 0 ? ax : i + 1, by = my != 0 ? ay : j + 1;
        const Vector points[2] = {{ax * 32.0f, ay * 32.0f, zoo.corner(ax, ay)->z + 1.0f},
                                  {bx * 32.0f, by * 32.0f, zoo.corner(bx, by)->z + 1.0f}};
        if (!add_overlay_segment(points, colour)) exhibit_overflow = 1;
      }
    }
}

void ZooView::draw_exhibit_items(const Zoo& zoo, Color colour) {
  const ExhibitDesign& design = *exhibit_design;
  const int f = exhibit_facing, w = design.extent_x(f), d = design.extent_y(f);
  const int x = exhibit_x, y = exhibit_y;
  (void)zoo;
  for (std::int32_t n = 1; n <= design.count(); ++n) {
    const ExhibitEntry& e = design.item_entry(n);
    if (e.item_type < 1 || e.item_type > item_res.count()) continue;
    const ItemType& type = item_res[e.item_type];
    // Width and depth are taken for the turned direction, because the switch below subtracts them
    // to find the item's first cell.
    const int dir = ExhibitDesign::placed_direction(f, e.direction);
    const int iw = type.width_for(dir), id = type.depth_for(dir);
    int px = x + e.x, py = y + e.y;
    switch (f) {
      // Turning swaps which end of the item comes first. With w = 10, e.x = 1, e.y = 2 and iw = 3
      // the item starts at x + 5 and covers x + 5 to x + 7, one row below y.
      case 2: px = x + w - e.y - iw, py = y + e.x; break;
      case 4: px = x + w - iw - e.x, py = y + d - e.y - id; break;
      case 6: px = x + e.y, py = y + d - e.x - id; break;
      default: break;
    }
    if (!draw_area_outline(px, py, px + iw - 1, py + id - 1, colour, false)) exhibit_overflow = 1;
    // Once the overlay has refused a line, the parts are left out and only the item outlines are
    // still tried.
    if (exhibit_overflow) continue;
    for (int g = 1; g <= type.group_count && !exhibit_overflow; ++g)
      for (int i = 1; i <= static_cast<int>(type.groups[g - 1].size()); ++i) {
        const ItemPart p = type.placed_part(g, i, px, py, dir);
        // The part's z is its first map row, the partner of last_y.
        if (!draw_area_outline(p.x, p.z, p.last_x(), p.last_y(), BLUE, true)) {
          exhibit_overflow = 1;
          break;
        }
      }
  }
}

// ---- mode 26 ----

void ZooView::detect_pick_exhibit() {
  Zoo* zoo = current_zoo();
  if (!view || !zoo) return;
  if (input.pressed_in(view->x0, view->y0, view->x1, view->y1, 1)) {
    std::int16_t cx = 0, cy = 0;
    const auto px = static_cast<std::int16_t>(input.press_x(1)), py = static_cast<std::int16_t>(input.press_y(1));
    if (!mouse_to_cell(px, py, cx, cy, true, nullptr) || !zoo->in_map(cx, cy)) return;
    // The place where the button went down decides, not where the mouse is now. Area 0 belongs to
    // no enclosure and is ignored.
    const std::uint16_t area = zoo->cell(cx, cy)->area_id();
    if (area == 0) return;
    // This keeps the area id, not a place in cage_array; confirm_exhibit_save searches for the
    // cage by it.
    exhibit_cage = static_cast<std::int16_t>(area);
    const ExhibitFile* chosen = exhibit_file != 0 ? cage_file_array.get(exhibit_file) : nullptr;
    input_box.open(&font_verdana_12_bold, t_gameop.text(51), &ZooView::exhibit_save_answer, &font_verdana_12_bold,
                   chosen ? chosen->display_name : "", 2, 300, 30, WHITE, 10, WHITE);
  } else if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    save_load_exhibit_panel.open(SaveLoadExhibitPanel::SAVE);
  }
}

void ZooView::render_pick_exhibit() {}

// The input box takes a plain function, so the answer is passed on to the global zoo_view.
void ZooView::exhibit_save_answer(std::uint8_t answer) { zoo_view.confirm_exhibit_save(answer); }

// Only answer 1 saves. Each path returns 1, and each one after the capture releases the design.
int ZooView::confirm_exhibit_save(std::uint8_t answer) {
  if (answer != 1) return 1;
  // The simulation ran while the box was open: the cage may be gone.
  Zoo* zoo = current_zoo();
  const Cage* cage = nullptr;
  if (zoo)
    for (std::int32_t c = 1; c <= zoo->cage_array.size() && !cage; ++c)
      if (const Cage* k = zoo->cage_array.get(c); k && k->area_id == exhibit_cage && k->zoo_id == zoo->id) cage = k;
  if (!cage) return 1;
  ExhibitDesign design;
  design.capture(*cage);
  ExhibitFile* chosen = exhibit_file != 0 ? cage_file_array.get(exhibit_file) : nullptr;
  std::string message;
  const std::string name = input_box.text_field.get_text();
  // A failed save shows its message as a hint and leaves the mode on, with exhibit_file unchanged,
  // so the player can pick again.
  if (!cage_file_array.save_design(design, chosen, name.c_str(), view, message)) {
    set_hint(message.c_str());
    design.release();
    return 1;
  }
  // Forgets the chosen file, so a later save does not write to it by accident.
  exhibit_file = 0;
  save_load_exhibit_panel.hide();
  if (tutorial_state.running_tutorial() == 2 && tutorial_state.step() == 11)
    tutorial_panel.action_flags |= TutorialPanel::EXHIBIT_SAVED;
  set_mode(ZOOVIEW_MODE_SELECT, true);
  save_load_exhibit_panel.open(SaveLoadExhibitPanel::SAVE);
  design.release();
  return 1;
}
