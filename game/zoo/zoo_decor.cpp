// The zoo's decorations, its bus line and the shadow setting of its scene.
#include <cstdlib>

#include "engine/model/actor.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/walk_changes.h"

namespace {

constexpr std::int16_t KIND_ENTRANCE = 55;

}  // namespace

// The decor array holds the record, while the zoo's own list holds the id that decor() looks up by
// position. A cell off the map gives null before either is touched.
Decor* Zoo::add_decor(std::int16_t kind, std::int16_t model_index, int x, int y, const platform::Vector& position,
                      float heading) {
  if (!in_map(x, y)) return nullptr;
  const std::int32_t decor_id = decor_array.add(id, kind, model_index, static_cast<std::int16_t>(x),
                                                static_cast<std::int16_t>(y), position, heading);
  add_decor_id(decor_id);
  // Only this decor class marks its cell. remove_decor clears the mark under the same class test,
  // so the two tests must change together.
  if (decor_res.class_of(kind) == DECOR_CLASS_WATER_WAVE) {
    note_walk_change();
    cell(x, y)->set_flag(CELL_DECOR, true);
  }
  return decor_array.get(decor_id);
}

// n is a position in the zoo's list counted from 1, not a decor id; outside 1 to decor_count() the
// result is null.
Decor* Zoo::decor(std::int32_t n) const {
  if (n < 1 || n > decor_count()) return nullptr;
  return decor_array.get(id_at(list(ZOO_LIST_DECOR), n));
}

void Zoo::remove_decor(std::int32_t n, bool fade) {
  if (n < 1 || n > decor_count()) return;
  if (Decor* d = decor(n)) {
    if (d->decor_class() == DECOR_CLASS_WATER_WAVE && in_map(d->cell_x, d->cell_y)) {
      note_walk_change();
      cell(d->cell_x, d->cell_y)->set_flag(CELL_DECOR, false);
    }
    d->detach_actor(fade);
    decor_array.remove(d->decor_id);
  }
  // The list entry goes even when its record is missing, so a dead id does not stay behind.
  remove_decor_at(n);
}

void Zoo::remove_finished_decor() {
  // Counting down keeps the positions still to visit unaffected by a removal.
  for (std::int32_t n = decor_count(); n >= 1; --n)
    if (const Decor* d = decor(n); d && d->check_finished()) remove_decor(n, true);
}

void Zoo::remove_all_decor() {
  for (std::int32_t n = decor_count(); n >= 1; --n) remove_decor(n, false);
}

bool Zoo::bus_cell(int& x, int& y, int& direction) const {
  if (bus == nullptr) return false;
  // World units become cells of 32 by truncation: 100.0 gives cell 3. When there is no bus the
  // three outputs keep their old values.
  x = static_cast<int>(bus->stop_x / 32.0f);
  y = static_cast<int>(bus->stop_y / 32.0f);
  direction = bus->direction;
  return true;
}

void Zoo::create_bus() {
  if (bus) return;
  const Item* entrance = nullptr;
  for (std::int32_t n = item_count(true); n >= 1 && !entrance; --n)
    if (const Item* i = item(n, true); i && i->type_codes().kind == KIND_ENTRANCE) entrance = i;
  if (!entrance) return;
  const Decor* stop = nullptr;
  int best = 0;
  for (std::int32_t n = decor_count(); n >= 1; --n) {
    const Decor* d = decor(n);
    if (!d || !decor_res.valid(d->kind) || d->decor_class() != DECOR_CLASS_ROAD) continue;
    const int distance = std::abs(d->cell_x - entrance->x1) + std::abs(d->cell_y - entrance->z1);
    // The first candidate is taken whatever its distance. On a tie the later one visited wins,
    // which is the one with the lower list position.
    if (!stop || distance <= best) {
      stop = d;
      best = distance;
    }
  }
  if (!stop) return;
  bus = new BusLine;
  bus->build_route(id, *stop);
}

void Zoo::apply_shadow_setting() {
  if (!scene) return;
  zoo_view.apply_shadow_setting(*scene);
  // Sectors are numbered from 1, the lights below from 0.
  for (std::int32_t i = 1; i <= scene->sector_count(); ++i) {
    Sector* s = scene->get_sector(i);
    if (!s) continue;
    if (s->plane) zoo_view.apply_shadow_setting(*s->plane);
    for (Actor* a = s->last_actor(); a; a = a->prev_in_sector()) zoo_view.apply_shadow_setting(*a);
  }
  for (std::int32_t i = 0; i < scene->light_count(); ++i)
    if (Light* l = scene->get_light(i)) zoo_view.apply_shadow_setting(*l);
}
