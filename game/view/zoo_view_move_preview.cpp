// Mode 11's drawing: the preview of the carried object at its target, white
// where it may go and pulsing red where not, the item's use points and
// footprint outlined, and for train track the path the train would take.
#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/vertex_formats.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Draws the carried thing at move_x, move_y and move_facing, which this code reads from the view
// and does not work out itself. render_move_object takes the carried item if there is one and
// otherwise the carried unit, asks the zoo once whether the target is allowed, and lets that one
// answer choose both the preview's tint and the outline's colour. The preview actors hang on two
// marker holders, one for items and one for units. The animation helpers leave an actor that
// already has an animation set alone, so they can run on every draw.
constexpr Color WHITE{255, 255, 255, 255}, GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255};
constexpr std::int32_t STAFF_ACTION = 27;
// Tested against the flags of the item's kind, not those of its type.
constexpr std::uint8_t ITEMTYPE_NO_POINTS_WHEN_FREE = 0x04;

// Folds a missing holder and a holder without an actor into one null, so callers need a single
// test.
Actor* holder_actor(const GameObject* holder) { return holder ? holder->actor : nullptr; }

}  // namespace

// The refused preview's red: (sin(clock ms x 0.005) x 0.25 + 0.75) x 255, truncated.
Color ZooView::pulsing_red(std::uint32_t clock_ms) {
  // The sine keeps p between 127.5 and 255, so the cast cannot overflow the byte; at clock 0 it
  // gives 191. One pulse lasts about 1257 ms. The clock is widened to double because a float holds
  // whole milliseconds exactly only up to 16,777,216, under five hours.
  const double p = (std::sin(static_cast<double>(clock_ms) * 0.005) * 0.25 + 0.75) * 255.0;
  return Color{static_cast<std::uint8_t>(p), 0, 0, 255};
}

// The item type's use points in blue (unless the kind skips them on a free
// anchor cell) and its footprint in green or red.
void ZooView::outline_item_place(std::int16_t type_index, int facing, int x, int y, bool ok) {
  Zoo* zoo = current_zoo();
  // Type numbers start at 1, so entry 0 is refused. With an empty table the size less one becomes
  // -1 after the cast, and every number is refused.
  if (!zoo || type_index < 1 || type_index > static_cast<std::int16_t>(item_res.types.size() - 1)) return;
  const ItemType& type = item_res.types[static_cast<std::size_t>(type_index)];
  const bool kind_skips = (item_res.kind_info(type.kind).flags & ITEMTYPE_NO_POINTS_WHEN_FREE) != 0;
  // in_map comes first, so that cell is not asked for a place off the map. An anchor off the map
  // counts as not free, and the points are then drawn.
  const bool anchor_free = zoo->in_map(x, y) && zoo->cell(x, y)->occupancy_value() == OCCUPANCY_FREE;
  if (!(kind_skips && anchor_free))
    for (int g = 1; g <= type.group_count; ++g)
      for (int i = 1; i <= static_cast<int>(type.groups[g - 1].size()); ++i) {
        // g and i count from 1 because placed_part is given one-based numbers, while the vectors
        // are read one lower. Parts marked free for overlap get no outline.
        if (type.groups[g - 1][static_cast<std::size_t>(i - 1)].free_for_overlap != 0) continue;
        const ItemPart p = type.placed_part(g, i, x, y, facing);
        draw_area_outline(p.x, p.z, p.last_x(), p.last_y(), BLUE, true);
      }
  // The ends are inclusive cells: width 3 at x 10 covers cells 10 to 12, hence the -1.
  draw_area_outline(x, y, x + type.width_for(facing) - 1, y + type.depth_for(facing) - 1, ok ? GREEN : RED, false);
}

void ZooView::render_move_object() {
  drop_lost_carried_object();
  Zoo* zoo = current_zoo();
  if (!zoo) return;
  std::int16_t cx = 0, cy = 0;
  // Only the yes or no is used, to decide whether outlines are drawn; the place itself comes from
  // move_x and move_y.
  const bool on_map = mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y),
                                    cx, cy, true, nullptr);
  const Color refused = pulsing_red(app.real_time_ms);
  if (Item* item = carried_item()) {
    const ItemType& type = item->item_type();
    // Without free building, a type lacking the player-adjust flag is refused before the zoo is
    // asked, so it shows red even on a fitting spot.
    const bool ok = (zoo_edit_menu.free_building || (type.flags & ITEM_TYPE_PLAYER_ADJUST)) &&
                    zoo->can_move_item(*item, move_facing, move_x, move_y);
    if (Actor* preview = holder_actor(holder(MARKER_1))) {
      // The size is taken for the current facing, and the actor stands at the footprint's centre:
      // move_x 10 with width 3 gives 320 + 48 = 368, midway between 320 and 416.
      const int w = type.width_for(move_facing), d = type.depth_for(move_facing);
      preview->set_position(static_cast<float>(move_x * 32 + w * 32 / 2), static_cast<float>(move_y * 32 + d * 32 / 2),
                            move_height + move_height_offset);
      preview->set_heading(move_facing);
      play_item_preview_animation(*preview, type);
      tint_preview(*preview, ok ? WHITE : refused);
    }
    if (on_map) outline_item_place(item->type, move_facing, move_x, move_y, ok);
    draw_track_path_preview(*item);
    return;
  }
  Unit* unit = carried_unit();
  if (!unit) return;
  // The mask keeps the facing within 0 to 7, so 9 becomes 1; the check and the preview's heading
  // both use the masked value.
  const auto facing = static_cast<std::uint8_t>(move_facing & 7);
  const bool ok = zoo->can_move_unit(*unit, facing, move_x, move_y);
  if (Actor* preview = holder_actor(holder(MARKER_2))) {
    Vector at{static_cast<float>(move_x * 32 + unit->size * 32 / 2),
              static_cast<float>(move_y * 32 + unit->size * 32 / 2), move_height};
    // The heading is set before the model's point is put through the actor's transform below, so
    // that the turn is already in place; the position follows last, from the adjusted vector.
    preview->set_heading(facing);
    // Model ids start at 1 and are checked before the record is read. A unit that is no animal
    // stays at the centre of its square.
    if (UnitAnimal* animal = unit->as_animal();
        animal && animal->model_id >= 1 && animal->model_id <= model_species_res.count()) {
      const ModelSpeciesRecord& m = model_species_res.record(animal->model_id);
      transform_offset(*preview->get_transform(), Vector{m.point_x, m.point_y, m.point_z}, at);
    }
    preview->set_position(at.x, at.y, at.z);
    play_unit_preview_animation(*preview, *unit);
    tint_preview(*preview, ok ? WHITE : refused);
  }
  if (on_map) draw_area_outline(move_x, move_y, move_x + unit->size - 1, move_y + unit->size - 1, ok ? GREEN : RED, false);
}

// An animated model plays "idle" of its animation file, else the first entry of its animation set.
void ZooView::play_item_preview_animation(Actor& preview, const ItemType& type) {
  if (preview.animation_set || type.model < 1 || type.model > model_res.count()) return;
  ModelEntry& entry = model_res[type.model];
  Model* model = preview.model;
  if (!model || model->is_static()) return;
  // A file number out of range falls through to the animation group, and a group without a first
  // entry leaves the model unanimated.
  if (entry.animation_file >= 1 && entry.animation_file <= animation_res.file_count()) {
    preview.play_action(animation_res.file_entry(entry.animation_file)->animation(), "idle", 0, true, true, 0.0f);
  } else if (entry.animation_group != 0) {
    if (AnimationEntry* first = animation_res.find_entry(entry.animation_group, 0, 0))
      preview.play_action(first->animation(), first->anim_name, 0, true, true, static_cast<float>(first->blend_time));
  }
}

// A person stands in the staff pose (action 27), an animal in its first.
void ZooView::play_unit_preview_animation(Actor& preview, Unit& unit) {
  if (preview.animation_set || !preview.model || preview.model->is_static()) return;
  const std::int32_t group = unit.animation_group();
  // Only a unit that as_staff recognises gets action 27; any other unit, animal or not, gets
  // action 0.
  const std::int32_t action = unit.as_staff() ? STAFF_ACTION : 0;
  if (AnimationEntry* entry = animation_res.find_entry(group, action, 0))
    preview.play_action(entry->animation(), entry->anim_name, 0, true, true, static_cast<float>(entry->blend_time));
}
