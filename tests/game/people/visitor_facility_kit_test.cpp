// The kit's small zoo and its facilities: a visitor sent to each of them
// reaches its use point, plays the kit's order (or goes inside) and records
// the use, so the data serves every facility task it places (the stalls, the
// machines and the gift shop with the kit's goods that need no research).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_facility_tasks.h"
#include "game/zoo/zoo.h"
#include "tests/support/headless_sim.h"

namespace {

Item* placed(Zoo& zoo, const char* type_name) {
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n)
    if (Item* i = zoo.item(n, true); i && std::strcmp(i->item_type().name, type_name) == 0) return i;
  return nullptr;
}

TEST(VisitorFacilityKit, EveryFacilityOfTheSmallKitZooServesItsTask) {
  struct Visit {
    const char* item;
    std::int32_t task;
  };
  const Visit visits[] = {
      {"ATM", UNIT_TASK_VISITOR_USE_ATM},
      {"BIN", UNIT_TASK_VISITOR_USE_RUBBISH_BIN},
      {"ZOOMAP", UNIT_TASK_VISITOR_USE_ZOO_MAP},
      {"EXHSIGN", UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN},
      {"CAMPOST", UNIT_TASK_VISITOR_USE_CAMERA_POST},
      {"INFOCENT", UNIT_TASK_VISITOR_USE_INFO_CENTER},
      {"LOSTFOUN", UNIT_TASK_VISITOR_USE_LOST_AND_FOUND},
      {"RESTAUR", UNIT_TASK_VISITOR_DINE_INSIDE},
      {"RESTROOM", UNIT_TASK_VISITOR_USE_RESTROOM},
      {"REPTHOUS", UNIT_TASK_VISITOR_USE_REPTILE_HOUSE},
      {"PHONE", UNIT_TASK_VISITOR_USE_PHONE_POST},
      {"PHOTOBTH", UNIT_TASK_VISITOR_USE_PHOTO_BOOTH},
      {"BINOSTAN", UNIT_TASK_VISITOR_USE_BINOCULAR_STAND},
      {"BENCH", UNIT_TASK_VISITOR_REST},
      {"FOODSTAL", UNIT_TASK_VISITOR_EAT},
      {"DRINKSTL", UNIT_TASK_VISITOR_DRINK},
      {"GIFTSHOP", UNIT_TASK_VISITOR_GO_SHOPPING},
      {"SNACKMAC", UNIT_TASK_VISITOR_EAT},
      {"PIZZASTA", UNIT_TASK_VISITOR_EAT},
      {"VENDMAC", UNIT_TASK_VISITOR_DRINK},
  };
  // The map's facilities and its visitors; the species families, which
  // only made each tick slower, are left out.
  HeadlessSim sim;
  sim.set_tracing(false);
  sim.start(HEADLESS_SOAK_ZOO, 7);
  Zoo& zoo = *sim.zoo();
  ASSERT_GE(zoo.visitor_count(), static_cast<std::int32_t>(std::size(visits)));
  std::vector<Item*> items;
  for (const Visit& v : visits) {
    items.push_back(placed(zoo, v.item));
    ASSERT_NE(items.back(), nullptr) << v.item;
  }
  sim.run(200);  // everyone in
  // Each visitor goes to its facility again whenever its task has ended,
  // until the facility counts a use.
  for (int tick = 0; tick < 20000; ++tick) {
    bool all_used = true;
    for (std::size_t i = 0; i < std::size(visits); ++i) {
      if (items[i]->use_count > 0) continue;
      all_used = false;
      UnitVisitor* v = zoo.visitor(static_cast<std::int32_t>(i) + 1);
      if (v && v->task.code != visits[i].task && v->inside_item == 0)
        v->start_task(visits[i].task, items[i]->item_id);
    }
    if (all_used) break;
    sim.tick();
  }
  for (std::size_t i = 0; i < std::size(visits); ++i) EXPECT_GT(items[i]->use_count, 0) << visits[i].item;
}

}  // namespace
