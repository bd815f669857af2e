// The change report and the per-frame rebuild that keep the zoo's ground
// meshes in step with its map. A report queues the patches concerned; each
// frame builds the patches of the pending area at once (mostly height-only
// updates), one patch whose surface changed, and, when nothing else waits,
// one idle patch again with its flat cells merged.
#include "engine/render/sector.h"
#include "game/animals/unit_animal.h"
#include "game/flow/game.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_visitor.h"
#include "game/screens/control/mini_map.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::uint8_t CHANGE_HEIGHTS = 1, CHANGE_SURFACE = 2, CHANGE_OTHER = 4, CHANGE_ALL = 7;

}  // namespace

template <class Visit>
void Zoo::for_patches(int x1, int y1, int x2, int y2, Visit visit) {
  for (int x = x1 / GroundPatch::SIZE * GroundPatch::SIZE; x <= x2; x += GroundPatch::SIZE)
    for (int y = y1 / GroundPatch::SIZE * GroundPatch::SIZE; y <= y2; y += GroundPatch::SIZE)
      if (GroundPatch* patch = ground_patch(x, y)) visit(*patch);
}

void Zoo::invalidate_area(int x1, int y1, int x2, int y2, std::uint8_t what) {
  if (x1 > x2 || y1 > y2 || what == 0) return;
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  for_patches(x1, y1, x2, y2, [&](GroundPatch& patch) {
    if (patch.merged || (what & (CHANGE_HEIGHTS | CHANGE_OTHER))) pending_area.add(patch.x1, patch.y1, patch.x2, patch.y2);
    if ((patch.merged || (what & CHANGE_SURFACE)) && !(patch.flags & CHANGE_SURFACE)) queue_first(patch);
    if (!in_second_queue(patch)) queue_second(patch);
    // Merging dropped the per-cell vertices a height-only update needs.
    patch.flags |= patch.merged ? CHANGE_ALL : what;
  });
  if (what & (CHANGE_HEIGHTS | CHANGE_SURFACE)) {
    mini_map.request_refresh();
    dynamic_grass.drop_patches_in_area(x1, y1, x2, y2);
    dynamic_grass.bump_generation(1);
  }
  // While a saved game is read, its units and cages are not all there yet.
  if (game.loading) return;
  for (std::int32_t i = 1; i <= cage_array.size(); ++i) {
    Cage* cage = cage_array.get(i);
    if (cage && cage->x2 >= x1 && cage->x1 <= x2 && cage->y2 >= y1 && cage->y1 <= y2) cage->count_terrain(*this);
  }
  refresh_units(x1, y1, x2, y2, what);
}

// Animals learn that their ground changed (all eight comfort bits after a
// height change, 0x02 and 0x80 after painting); every unit standing over a
// changed height follows it, except an animal inside an item.
void Zoo::refresh_units(int x1, int y1, int x2, int y2, std::uint8_t what) {
  const bool heights = (what & CHANGE_HEIGHTS) != 0;
  const std::uint8_t bits = heights ? 0xFF : (what & CHANGE_SURFACE) ? 0x82 : 0x00;
  for (std::int32_t i = animal_count(); i >= 1; --i) {
    UnitAnimal* animal = this->animal(i);
    if (!animal) continue;
    if (bits) animal->add_flags(bits);
    if (heights && animal->is_outside_item() && animal->overlaps(x1, y1, x2, y2)) animal->recalc_z();
  }
  if (!heights) return;
  auto follow = [&](Unit* unit) {
    if (unit && unit->overlaps(x1, y1, x2, y2)) unit->recalc_z();
  };
  for (std::int32_t i = staff_count(); i >= 1; --i) follow(staff(i));
  for (std::int32_t i = visitor_count(); i >= 1; --i) follow(visitor(i));
}

bool Zoo::rebuild_planes(int mode) {
  bool border_missing = false;
  for (Sector* s : border_sectors) border_missing = border_missing || (s && !s->plane);
  if (border_missing) build_border_planes();
  if (fence_plane_sector && !fence_plane_sector->plane) build_fence_plane();
  if (!pending_area.set && !first_queue_head && !second_queue_head) return false;
  if (mode == 1) {
    if (GroundPatch* patch = first_queue_head) {
      patch->build_mesh(0);
      patch->flags = 0;
      unqueue_first(*patch);
    }
    if (pending_area.set)
      for_patches(pending_area.x1, pending_area.y1, pending_area.x2, pending_area.y2, [](GroundPatch& patch) {
        const std::uint8_t f = patch.flags;
        patch.flags = static_cast<std::uint8_t>(f & ~CHANGE_SURFACE);
        // Flags of exactly 1 give the height-only update.
        if (patch.flags) patch.build_mesh(0);
        patch.flags = static_cast<std::uint8_t>(f & CHANGE_SURFACE);
      });
    if (!pending_area.set && !first_queue_head && second_queue_head) {
      GroundPatch* patch = second_queue_head;
      patch->flags = CHANGE_ALL;
      patch->build_mesh(1);
      patch->flags = 0;
      unqueue_second(*patch);
    }
  } else {
    for (GroundPatch& patch : ground_patches) {
      patch.build_mesh(mode == 0 ? 1 : 0);
      patch.flags = 0;
      patch.first_prev = patch.first_next = patch.second_prev = patch.second_next = nullptr;
    }
    first_queue_head = first_queue_tail = second_queue_head = second_queue_tail = nullptr;
  }
  // While the ground is being painted the water stays as it is: the stroke's booking brings it up to date.
  if (pending_area.set && zoo_view.mode != ZOOVIEW_MODE_TERRAIN_PAINT) {
    update_water_zones(pending_area.x1, pending_area.y1, pending_area.x2, pending_area.y2);
    build_water_planes(pending_area.x1, pending_area.y1, pending_area.x2, pending_area.y2);
  }
  pending_area.clear();
  return true;
}

// The two queues are doubly linked through the patches' own links; one pair
// of helpers serves both, picked by the link members.
namespace {

using PatchLink = GroundPatch* GroundPatch::*;

template <PatchLink Prev, PatchLink Next>
void link_at_tail(GroundPatch& patch, GroundPatch*& head, GroundPatch*& tail) {
  patch.*Prev = tail;
  patch.*Next = nullptr;
  (tail ? tail->*Next : head) = &patch;
  tail = &patch;
}

template <PatchLink Prev, PatchLink Next>
void unlink(GroundPatch& patch, GroundPatch*& head, GroundPatch*& tail) {
  (patch.*Prev ? patch.*Prev->*Next : head) = patch.*Next;
  (patch.*Next ? patch.*Next->*Prev : tail) = patch.*Prev;
  patch.*Prev = patch.*Next = nullptr;
}

}  // namespace

void Zoo::queue_first(GroundPatch& patch) {
  link_at_tail<&GroundPatch::first_prev, &GroundPatch::first_next>(patch, first_queue_head, first_queue_tail);
}

void Zoo::unqueue_first(GroundPatch& patch) {
  unlink<&GroundPatch::first_prev, &GroundPatch::first_next>(patch, first_queue_head, first_queue_tail);
}

bool Zoo::in_second_queue(const GroundPatch& patch) const {
  return &patch == second_queue_tail || &patch == second_queue_head || patch.second_prev || patch.second_next;
}

void Zoo::queue_second(GroundPatch& patch) {
  link_at_tail<&GroundPatch::second_prev, &GroundPatch::second_next>(patch, second_queue_head, second_queue_tail);
}

void Zoo::unqueue_second(GroundPatch& patch) {
  unlink<&GroundPatch::second_prev, &GroundPatch::second_next>(patch, second_queue_head, second_queue_tail);
}
