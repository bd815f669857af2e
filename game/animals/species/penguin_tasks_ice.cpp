// The penguin on the ice: it walks onto ice, squares itself to the grid and
// drops onto its belly a tile ahead, to lie there or to slide over the ice
// to a free tile near by and get up again.
#include <algorithm>
#include <memory>

#include "game/animals/species/penguin_task.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/zoo.h"

using namespace species_step;

namespace {

constexpr std::int16_t SLIDE_TRIES = 20, SLIDE_REACH = 10;
constexpr std::int16_t MOVE_SLIDING = 3;

void turn_to(UnitPenguin& p, std::int32_t d) {
  ByteAngle to;
  to.set_direction8(d);
  if (to.differs(p.facing))
    order(p, "UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(d));
  else
    p.step_done(1);
}

// 276, 887-891: onto the ice, facing a main direction, then down on its
// belly for the task argument's count.
class LieOnIce : public PenguinTask {
 public:
  LieOnIce() : PenguinTask("UNIT_TASK_PENGUIN_LIE_ON_ICE", 887, 891) {}

 protected:
  void on_update(UnitPenguin& p) override {
    switch (p.task.step) {
      case 888:
        penguin_step::reach_ice(p);
        break;
      case 889:
        turn_to(p, p.facing.direction8() & ~1);
        break;
      case 890:
        penguin_step::lie_down_ahead(p, "ORDER_PENGUIN_LIE_ON_ICE",
                                     static_cast<std::int16_t>(p.task.argument));
        break;
      default:
        break;
    }
  }
};

// 277, 892-900: onto the ice, down on its belly, off on a slide across ice
// to a free tile near by, square again and up.
class Slide : public PenguinTask {
 public:
  Slide() : PenguinTask("UNIT_TASK_PENGUIN_SLIDE", 892, 900) {}

 protected:
  void on_update(UnitPenguin& p) override {
    switch (p.task.step) {
      case 893:
        penguin_step::reach_ice(p);
        break;
      case 894:
      case STEP_PENGUIN_SLIDE_TURN:
        square_up(p);
        break;
      case 895:
        penguin_step::lie_down_ahead(p, "ORDER_PENGUIN_SLIDE_LIE", 0);
        break;
      case 896:
        penguin_step::lie_down_ahead(p, "ORDER_PENGUIN_SLIDE_START", 0);
        break;
      case STEP_PENGUIN_SLIDE:
        slide(p);
        break;
      case 899:
        order(p, "ORDER_PENGUIN_SLIDE_END");
        break;
      default:
        break;
    }
  }

 private:
  // Only a diagonal facing turns, to the main direction below it.
  static void square_up(UnitPenguin& p) {
    const std::int32_t d = p.facing.direction8();
    if (d & 1)
      turn_to(p, d & ~1);
    else
      p.step_done(1);
  }
  static void slide(UnitPenguin& p) {
    TileSearch to;
    to.from_unit(p);
    to.tries = SLIDE_TRIES;
    to.radius = SLIDE_REACH;
    to.exclusive = 1;
    std::int16_t x = 0, z = 0;
    if (!p.find_free_tile(x, z, &to) || !ice_all_the_way(p, x, z)) {
      p.step_done(0);
      return;
    }
    order(p, "UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_SLIDING);
  }
  // Every corner of the tiles between its footprint and the one at (x, z)
  // that lies on the map is ice.
  static bool ice_all_the_way(UnitPenguin& p, std::int16_t x, std::int16_t z) {
    Zoo* zoo = p.zoo();
    if (!zoo) return false;
    const std::int32_t x1 = std::min<std::int32_t>(p.tile_x, x), z1 = std::min<std::int32_t>(p.tile_z, z);
    const std::int32_t x2 = std::max<std::int32_t>(p.tile_x2(), x + p.size - 1);
    const std::int32_t z2 = std::max<std::int32_t>(p.tile_z2(), z + p.size - 1);
    for (std::int32_t cz = z1; cz <= z2 + 1; ++cz)
      for (std::int32_t cx = x1; cx <= x2 + 1; ++cx)
        if (zoo->in_map(cx, cz) && !penguin_step::corner_is_ice(p, cx, cz)) return false;
    return true;
  }
};

}  // namespace

void register_penguin_ice_tasks() {
  task_types.replace(UNIT_TASK_PENGUIN_LIE_ON_ICE, std::make_unique<LieOnIce>());
  task_types.replace(UNIT_TASK_PENGUIN_SLIDE, std::make_unique<Slide>());
}
