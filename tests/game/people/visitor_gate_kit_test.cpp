// The kit's entrance is a gate: a party arriving in front of it walks in,
// and a visitor sent home walks out through it into the arrival area
// rather than giving up and vanishing where it stands.
#include <gtest/gtest.h>

#include "game/objects/item.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_sim.h"

namespace {

bool in_arrival_area(const Unit& u, const Zoo& zoo) {
  return u.tile_x >= zoo.zoo_x1 && u.tile_x <= zoo.zoo_x2 && u.tile_z >= zoo.zoo_y1 && u.tile_z <= zoo.zoo_y2;
}

TEST(VisitorGateKit, VisitorsWalkInAndOutThroughTheEntrance) {
  HeadlessSim sim;  // the map's gate and visitors; no species families to tick
  sim.set_tracing(false);
  sim.start(HEADLESS_SOAK_ZOO, 11);
  Zoo& zoo = *sim.zoo();
  const Item* gate = zoo.entrance();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(zoo.cell(gate->x1, gate->z1)->occupancy_value(), OCCUPANCY_GATE);

  const std::int16_t arriving = zoo.spawn_visitor_party(1);
  ASSERT_NE(arriving, 0);
  ASSERT_TRUE(zoo.cell(unit_array.get(arriving)->tile_x, unit_array.get(arriving)->tile_z)->has(CELL_OUTSIDE));
  UnitVisitor* leaving = zoo.visitor(1);
  ASSERT_NE(leaving, nullptr);
  const std::int32_t leaving_id = leaving->id;
  leaving->cancel_all();
  leaving->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);

  bool walked_in = false, walked_out = false;
  for (int tick = 0; tick < 6000 && !(walked_in && walked_out); ++tick) {
    sim.tick();
    if (const Unit* a = unit_array.get(arriving); a && !walked_in)
      walked_in = !zoo.cell(a->tile_x, a->tile_z)->has(CELL_OUTSIDE);
    const Unit* l = unit_array.get(leaving_id);
    if (!walked_out && l && l->task.code == UNIT_TASK_VISITOR_LEAVE_ZOO && l->task.step == STEP_LEAVE_REMOVE)
      walked_out = in_arrival_area(*l, zoo);
  }
  EXPECT_TRUE(walked_in);
  EXPECT_TRUE(walked_out);
}

}  // namespace
