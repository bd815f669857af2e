// Mode 9: placing an item of the item table. A preview of the item's model
// follows the mouse, white where it may stand and pulsing red where not; a
// click places it, books its price and leaves the placement for undo. The
// mode stays for the next item of the same type.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/vertex_formats.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/item_edit_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/fence_family.h"
#include "game/zoo/zoo.h"
#include "platform/clock/clock.h"

namespace {

constexpr std::int16_t KIND_DEEP_ITEM = 31, KIND_BOAT_RIDE = 91, KIND_BRIDGE = 92;
// The lowest a kind-31 item stands, however deep the hollow under it.
constexpr float DEEP_ITEM_FLOOR = -16.0f;
// Boat rides and bridges keep to the boat track's grid of 8 x 8 cells.
constexpr int TRACK_GRID = 8;
constexpr std::int32_t APOSTROPHE_KEY = 39;
constexpr std::uint8_t KIND_FLAG_FOOTPRINT_ONLY = 0x04;
constexpr Color WHITE{255, 255, 255, 255}, GREEN{0, 255, 0, 255}, RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255};

std::int16_t truncated_cell(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(v / 32.0f, -32768.0f, 32767.0f));
}

// Byte offset of the colour in a vertex of the type; 0 when it has none we may write.
std::uint32_t vertex_colour_offset(std::uint8_t type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 6:
      return 24;
    case 4:
    case 5:
      return 12;
    case 9:
      return 28;
    default:
      return 0;
  }
}

bool left_held_long() {
  return input.button_held(1) && platform::time_ms() - input.buttons[0].press_time > CLICK_TIME;
}

}  // namespace

std::int32_t ZooView::drag_facing(int dx, int dy, std::int32_t facing) {
  const int sum = dx + dy, diff = dy - dx;
  if (sum > 0 && diff < 0) return 0;
  if (sum > 0 && diff > 0) return 2;
  if (sum < 0 && diff > 0) return 4;
  if (sum < 0 && diff < 0) return 6;
  return facing;  // on a diagonal the facing stays
}

std::int16_t ZooView::door_type_for_fence(const Item& fence) {
  return fence_family_type(fence.type, "D");
}

std::int32_t ZooView::detect_place_item() {
  Zoo* zoo = current_zoo();
  if (!zoo) return 0;
  if (add_item_visitor_panel.is_open() &&
      input.mouse_in_rect(add_item_visitor_panel.x1, add_item_visitor_panel.y1, add_item_visitor_panel.x2,
                          add_item_visitor_panel.y2))
    return 0;
  if (input.clicked(2)) {
    set_mode(ZOOVIEW_MODE_SELECT, true);
    return 0;
  }
  turn_place_facing();
  normalise_place_choice();
  if (item_res.count() < 1) return 0;
  if (item_res[place_type].kind == ITEM_KIND_FENCE_DOOR && !follow_fence_for_door(*zoo)) return 0;
  if (!input.clicked(1) || !zoo->can_place_in_area(place_type, place_facing, place_x, place_y, true, nullptr))
    return 0;
  return place_item_now(*zoo);
}

void ZooView::turn_place_facing() {
  if (left_held_long()) {
    std::int16_t mx = 0, my = 0, px = 0, py = 0;
    const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
    const auto qx = static_cast<std::int16_t>(input.press_x(1)), qy = static_cast<std::int16_t>(input.press_y(1));
    if (mouse_to_cell(sx, sy, mx, my, true, nullptr) && mouse_to_cell(qx, qy, px, py, true, nullptr))
      place_facing = drag_facing(mx - px, my - py, place_facing);
  }
  const std::uint8_t tutorial = tutorial_state.running_tutorial();
  if (tutorial == 2 && tutorial_state.step() == 8) place_facing = 2;
  if (tutorial == 5 && tutorial_state.step() == 15) place_facing = 0;
  if (input.key_pressed(APOSTROPHE_KEY)) place_facing += 2;
}

void ZooView::normalise_place_choice() {
  const int count = item_res.count();
  if (place_type > count) place_type = 1;
  if (place_type < 1) place_type = static_cast<std::int16_t>(std::max(count, 0));
  if (place_facing > 6) place_facing = 0;
  if (place_facing < 0) place_facing = 6;
  if (count >= 1) place_texture = std::clamp<std::int16_t>(place_texture, 0, item_res[place_type].face_count());
}

// A door takes the family and texture of the fence under the mouse. False
// when the mouse is over the fence plane at something other than a fence.
bool ZooView::follow_fence_for_door(Zoo&) {
  const PickResult hit =
      pick_terrain(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), true);
  Item* fence = nullptr;
  Item* picked = hit.actor && hit.actor->object ? hit.actor->object->as_item() : nullptr;
  if (picked && picked->item_type().item_class == ITEM_CLASS_FENCE) {
    fence = picked;
  } else if (hit.plane && hit.plane->kind == Plane::KIND_FENCE) {
    fence = structure_under_pick(hit);
    if (!fence) return true;
    if (fence->item_type().kind != ITEM_KIND_FENCE) return false;
  } else if (Item* under = structure_under_pick(hit); under && under->item_type().kind == ITEM_KIND_FENCE) {
    fence = under;
  }
  if (!fence) return true;
  const std::int16_t door = door_type_for_fence(*fence);
  if (door <= 0) return true;
  // A door across the fence would find its way through blocked by the fence
  // itself: it turns to run along the piece under the mouse.
  if (fence->item_type().kind == ITEM_KIND_FENCE) place_facing = door_facing_for_fence(*fence, place_facing);
  // Entering the mode again rebuilds the preview; only a new choice needs it.
  if (door != place_type || fence->face != place_texture) set_mode(ZOOVIEW_MODE_PLACE_ITEM, false);
  place_type = door;
  place_texture = fence->face;
  return true;
}

std::int32_t ZooView::door_facing_for_fence(const Item& fence, std::int32_t facing) {
  const bool fence_along_y = (fence.direction & 2) != 0;
  if (((facing & 2) != 0) == fence_along_y) return facing;
  return fence_along_y ? 2 : 0;
}

std::int32_t ZooView::place_item_now(Zoo& zoo) {
  const ItemType& type = item_res[place_type];
  AnimalHappinessWatch watch(zoo);
  auto* command = new ItemEditCommand(zoo);
  set_undo_command(command, UNDO_TAG_PLACE_ITEM);
  Item* item = nullptr;
  if (type.kind == ITEM_KIND_FENCE_DOOR) {
    zoo.invalidate_fence_plane();
    item = zoo.place_fence_door(place_type, place_texture, place_facing, place_x, place_y, command, true);
    // The door's price was booked; its undo must give it back like any placed item's.
    if (item && command->cost.amount == 0.0f) command->cost.set_transfer(0, 1, type.price, ACTION_COST_GREEN);
  } else if (type.kind == KIND_BRIDGE) {
    item = zoo.place_bridge(place_type, place_facing, place_x, place_y, command, true);
  } else {
    item = zoo.add_item(place_type, place_facing, place_x, place_y, true, true);
    if (item) {
      item->face = place_texture;
      command->add_placed_item(*item);
      command->cost.set_transfer(0, 1, type.price, ACTION_COST_GREEN);
    }
  }
  return item ? item->item_id : 0;
}

void ZooView::render_place_item() {
  Zoo* zoo = current_zoo();
  if (!zoo || item_res.count() < 1) return;
  place_type = static_cast<std::int16_t>(std::clamp<int>(place_type, 1, item_res.count()));
  ItemType& type = item_res[place_type];
  Actor* actor = place_preview_actor(type);
  // The place is tested where the preview stands this frame, the place a
  // click then takes: tested before the anchor followed the pointer, a
  // moving preview showed the colour of the cell it had left.
  const bool on_map = follow_mouse_with_anchor(*zoo, type);
  const bool ok = zoo->can_place_in_area(place_type, place_facing, place_x, place_y, true, nullptr);
  cursor_flags = static_cast<std::uint8_t>(ok ? (cursor_flags | PLACE_OK) : (cursor_flags & ~PLACE_OK));
  const int w = type.width_for(place_facing), d = type.depth_for(place_facing);
  if (actor) {
    actor->set_position_vector({static_cast<float>(place_x * 32 + w * 32 / 2),
                                static_cast<float>(place_y * 32 + d * 32 / 2), place_height});
    actor->set_heading(place_facing);
    play_preview_animation(*actor, type);
    tint_preview(*actor, ok ? WHITE : place_pulse_red(app.real_time_ms));
  }
  if (on_map) outline_placement(*zoo, type, ok);
}

Actor* ZooView::place_preview_actor(ItemType& type) {
  GameObject* preview = holder(PREVIEW);
  if (!preview) return nullptr;
  if (preview->actor) return preview->actor;
  Model* model = type.preview_model();
  if (!model) return nullptr;
  Actor* actor = create_preview_actor(model, Actor::KIND_PREVIEW, preview, preview);
  if (actor && place_texture > 0) apply_item_face(actor, place_type, place_texture);
  return actor;
}

// The anchor, height and facing for this frame; true when a map cell lies
// under the mouse. While the left button is held the item stands where it
// was pressed (a drag turns it there): taken from the press point, not kept
// from the last frame drawn with the button up, which may have seen the
// pointer on its way when the press came in the same frame as the last move.
bool ZooView::follow_mouse_with_anchor(Zoo& zoo, const ItemType& type) {
  const bool button_up = !input.button_held(1);
  const auto sx = static_cast<std::int16_t>(button_up ? input.mouse_x : input.press_x(1));
  const auto sy = static_cast<std::int16_t>(button_up ? input.mouse_y : input.press_y(1));
  std::int16_t mx = 0, my = 0;
  const bool on_map = mouse_to_cell(sx, sy, mx, my, true, nullptr) && zoo.in_map(mx, my);
  if (on_map) {
    place_x = mx, place_y = my;
    place_height = anchor_height(zoo, type);
  } else if (float hx = 0.0f, hy = 0.0f; pick_ground_plane(sx, sy, hx, hy, 0.0f)) {
    place_x = truncated_cell(hx), place_y = truncated_cell(hy);
    place_height = 0.0f;
  }
  if (type.kind == KIND_BOAT_RIDE || type.kind == KIND_BRIDGE) {
    place_x = static_cast<std::int16_t>(place_x / TRACK_GRID * TRACK_GRID);
    place_y = static_cast<std::int16_t>(place_y / TRACK_GRID * TRACK_GRID);
  }
  if (type.kind == KIND_BRIDGE) {
    std::int16_t x = place_x, y = place_y;
    std::int8_t facing = static_cast<std::int8_t>(place_facing);
    if (find_dock_place(place_x, place_y, x, y, facing, sx, sy)) place_x = x, place_y = y, place_facing = facing;
  }
  if (type.kind == ITEM_KIND_FENCE_DOOR) {
    if (Item* fence = find_matching_item_under_mouse(place_type, sx, sy)) {
      place_x = std::clamp(place_x, fence->x1, fence->x2);
      place_y = std::clamp(place_y, fence->z1, fence->z2);
      place_height = fence->height;
      place_facing = fence->direction;
    }
  }
  return on_map;
}

float ZooView::anchor_height(const Zoo& zoo, const ItemType& type) const {
  if (type.kind == KIND_BOAT_RIDE || type.kind == KIND_BRIDGE) return 0.0f;
  const int x2 = std::min(place_x + type.width_for(place_facing) - 1, zoo.width - 1);
  const int y2 = std::min(place_y + type.depth_for(place_facing) - 1, zoo.height - 1);
  const float z = zoo.average_corner_z(place_x, place_y, x2, y2);
  return type.kind == KIND_DEEP_ITEM ? std::max(z, DEEP_ITEM_FLOOR) : z;
}

// An animated model plays the "idle" of its animation file, else the first
// entry of its animation set, looping.
void ZooView::play_preview_animation(Actor& actor, const ItemType& type) {
  if (actor.model_is_static() || actor.animation_set) return;
  if (type.model < 1 || type.model > model_res.count()) return;
  const ModelEntry& entry = model_res[type.model];
  if (entry.animation_file >= 1 && entry.animation_file <= animation_res.file_count()) {
    AnimationSet* set = animation_res.file_entry(entry.animation_file)->set.get();
    if (set && set->find_action_index("idle") > 0)
      actor.play_action(set, "idle", 0, true, false, 0.0f);
  } else if (entry.animation_group != 0) {
    AnimationEntry* first = animation_res.find_entry(entry.animation_group, 0, 0);
    if (first && first->animation())
      actor.play_action(first->animation(), first->anim_name, 0, true, first->blend_time > 0,
                        static_cast<float>(first->blend_time));
  }
}

Color ZooView::place_pulse_red(std::uint32_t clock_ms) {
  const double p = (std::sin(static_cast<double>(clock_ms) * 0.005) * 0.25 + 0.75) * 255.0;
  return Color{static_cast<std::uint8_t>(std::clamp(p, 0.0, 255.0)), 0, 0, 255};
}

// Every material and vertex of the preview takes the tint; the model the
// preview was made from keeps its own colours.
void ZooView::tint_preview(Actor& actor, Color tint) {
  Plane* plane = actor.plane;
  if (!plane || plane->material_count < 1) return;
  const std::uint32_t argb = tint.to_argb();
  if (plane->materials[0].diffuse == argb) return;
  for (std::int32_t m = 0; m < plane->material_count; ++m) {
    Material& material = plane->materials[static_cast<std::size_t>(m)];
    material.set_diffuse(argb);
    material.set_ambient(argb);
  }
  std::uint32_t changed = Plane::CHANGED_MATERIALS;
  // A plane drawing its model's own geometry keeps the model's vertex colours.
  if (const std::uint32_t offset = vertex_colour_offset(plane->vertex_type); offset != 0 && !plane->shares_source) {
    const std::uint32_t size = VERTEX_FORMATS[plane->vertex_type].size;
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(plane->vertex_count, 0)), plane->vertices.size() / size);
    for (std::size_t v = 0; v < count; ++v) std::memcpy(&plane->vertices[v * size + offset], &argb, sizeof argb);
    changed |= Plane::CHANGED_VERTICES;
  }
  plane->mark_changed(changed);
  plane->sort_triangles_by_material(true);
}

void ZooView::outline_placement(const Zoo& zoo, const ItemType& type, bool ok) {
  const bool footprint_only = (item_res.kind_info(type.kind).flags & KIND_FLAG_FOOTPRINT_ONLY) != 0 &&
                              zoo.in_map(place_x, place_y) && zoo.cell(place_x, place_y)->occupancy_value() == 0;
  if (!footprint_only) {
    for (int g = 1; g <= type.group_count; ++g)
      for (int i = 1; i <= static_cast<int>(type.groups[g - 1].size()); ++i) {
        if (type.groups[g - 1][static_cast<std::size_t>(i - 1)].free_for_overlap != 0) continue;
        const ItemPart p = type.placed_part(g, i, place_x, place_y, place_facing);
        draw_area_outline(p.x, p.z, p.last_x(), p.last_y(), BLUE, true);
      }
  }
  draw_area_outline(place_x, place_y, place_x + type.width_for(place_facing) - 1,
                    place_y + type.depth_for(place_facing) - 1, ok ? GREEN : RED, false);
}
