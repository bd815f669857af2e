// The zoo's flocks of birds and butterflies: its list of flock_array ids.
#include <cmath>

#include "engine/render/main_scene.h"
#include "engine/render/sphere.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/zoo/flock.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

// A flock with this many boids is left to fly as it is.
constexpr std::int32_t MAX_UPDATED_BOIDS = 50;

// The cell under the middle of the flock's box: the mean of its bounds cut
// to whole units, then divided by the cell size rounding down.
int centre_cell(float low, float high) {
  const auto units = static_cast<std::int32_t>((low + high) / 2.0f);
  return static_cast<int>(std::floor(static_cast<double>(units) / 32.0));
}

}  // namespace

Flock* Zoo::add_flock(int x1, int y1, int x2, int y2, float size, const char* script_name) {
  const std::int16_t flock_id =
      flock_array.create(id, x1, y1, x2, y2, size, script_name, scene);
  if (flock_id <= 0) return nullptr;
  add_flock_id(flock_id);
  return flock_array.get(flock_id);
}

void Zoo::remove_flock(std::int32_t n) {
  if (n < 1 || n > flock_count()) return;
  flock_array.remove(id_at(list(ZOO_LIST_FLOCKS), n));
  remove_flock_at(n);
}

Flock* Zoo::flock(std::int32_t n) const {
  if (n < 1 || n > flock_count()) return nullptr;
  return flock_array.get(id_at(list(ZOO_LIST_FLOCKS), n));
}

std::int32_t Zoo::find_flock(int x1, int y1, int x2, int y2, std::int16_t kind) const {
  if (kind != Flock::BUTTERFLIES && kind != Flock::BIRDS) return 0;
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  for (std::int32_t n = flock_count(); n >= 1; --n) {
    const Flock* f = flock(n);
    if (!f || f->kind != kind) continue;
    if (kind == Flock::BIRDS) return n;
    if (centre_cell(f->box_min.x, f->box_max.x) == cx && centre_cell(f->box_min.y, f->box_max.y) == cy) return n;
  }
  return 0;
}

void Zoo::notify_flocks(int x1, int y1, int x2, int y2) {
  for (std::int32_t n = 1; n <= flock_count(); ++n)
    if (Flock* f = flock(n)) f->on_terrain_changed(x1, y1, x2, y2);
}

void Zoo::update_flocks() {
  for (std::int32_t n = flock_count(); n >= 1; --n) {
    Flock* f = flock(n);
    if (!f || f->member_count() >= MAX_UPDATED_BOIDS) continue;
    const Vector& a = f->box_min;
    const Vector& b = f->box_max;
    const Vector centre{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    const float hx = (b.x - a.x) / 2, hy = (b.y - a.y) / 2, hz = (b.z - a.z) / 2;
    const float radius = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The zoo view shows the zoo through the main view: its camera decides.
    if (main_view.sphere_visible(Sphere{centre, radius}, 0.0f) != View3D::OUTSIDE) f->update();
  }
}

void Zoo::remove_all_flocks() {
  for (std::int32_t n = flock_count(); n >= 1; --n) remove_flock(n);
}

void Zoo::add_item_flocks() {
  for (ZooList which : {ZOO_LIST_MAIN_A, ZOO_LIST_MAIN_B})
    for (std::int32_t n = 1; n <= list_count(which); ++n)
      if (Item* item = item_in(which, n)) item->add_flock();
}

void Zoo::remove_item_flock(const Item& item) {
  if (const std::int32_t n = find_flock(item.x1, item.z1, item.x2, item.z2, Flock::BUTTERFLIES)) remove_flock(n);
  // Only items that grew the bird flock take a group back (Item::add_flock).
  const ItemType& t = item.item_type();
  if (!t.flock_script[0] || !item_class_has_flock(t.kind)) return;
  const std::int32_t n = find_flock(item.x1, item.z1, item.x1, item.z1, Flock::BIRDS);
  Flock* birds = flock(n);
  if (!birds) return;
  birds->remove_group(birds->group_count());
  if (birds->group_count() == 0) remove_flock(n);
}
