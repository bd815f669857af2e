#pragma once
// The small open zoo of the generic animal task tests: one cage (cells 2..13
// square), one subspecies in season all year with a baby and an adult model
// of each sex, the calendar in the test's hands, and a task kind that keeps
// the results of the task it ran as a sub-task.
#include <memory>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/animal_species.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"
#include "tests/game/animals/animal_test_fixture.h"
#include "tests/support/order_map.h"
#include "tests/support/report_task_kind.h"
#include "tests/support/table_image.h"

class LifeTaskMap : public OrderMap {
 protected:
  static constexpr std::int32_t REPORT_CODE = 385;  // a visitor's slot, borrowed

  void SetUp() override {
    OrderMap::SetUp();
    seed = util.get_seed();
    // The generator as a fresh process has it: what an earlier suite drew
    // must not move a wandering animal's goal.
    util.set_seed(0);
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,ZEBRA,Zebra\n");
    species_res.load_species(species.table);
    TableImage subspec(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\nZEBRA,ZEBRA,Zebra,,N,,\n");
    species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
    TableImage relations("ROW:C:20,C01:C:10\n");
    species_res.load_relations(relations.table);
    *species_res.relation(1, 1) = RELATION_OK;
    Subspecies& s = species_res.subspecies(1);
    s.mating_start = 1;
    s.mating_end = 12;
    s.price = 1000.0f;
    TableImage models(
        "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,POINTX:N:6.1,POINTY:N:6.1,"
        "POINTZ:N:6.1,SWIM:C:1,FACTOR:N:7.2\n"
        "ZEBRA,M,A,2,2,80,zebra,0,0,0,N,1\nZEBRA,F,A,2,2,80,zebra,0,0,0,N,1\n"
        "ZEBRA,M,B,1,1,40,zebra_b,0,0,0,N,1\nZEBRA,F,B,1,1,40,zebra_b,0,0,0,N,1\n");
    model_species_res.load(models.table);
    unit_constants = {};
    set_unit_hooks(&clock);
    calendar.month = 6;
    cage = zoo->cage_array.add_cage(zoo->id);
    cage->x1 = cage->y1 = 2;
    cage->x2 = cage->y2 = 13;
    for (int z = 2; z <= 13; ++z)
      for (int x = 2; x <= 13; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    cage->cell_count = 144;
    auto kind = std::make_unique<ReportKind>();
    report = kind.get();
    saved_kind = task_types.replace(REPORT_CODE, std::move(kind));
  }
  void TearDown() override {
    task_types.replace(REPORT_CODE, std::move(saved_kind));
    OrderMap::TearDown();
    set_unit_hooks(nullptr);
    unit_constants = {};
    model_species_res.release();
    species_res.release();
    util.set_seed(seed);
  }
  // A healthy adult of subspecies 1 in the cage.
  template <class T = UnitZebra>
  T& animal(std::int16_t x, std::int16_t z, char sex = 'M', std::int16_t size = 1) {
    T& a = add_unit<T>(x, z, size);
    a.type = 1;
    a.sex_letter = sex;
    a.is_adult = 1;
    a.health = UnitAnimal::HEALTH_EXCELLENT;
    a.set_tile(x, z);
    if (a.cage() == cage) cage->add_animal(a.id);
    return a;
  }
  // Runs `code` as a sub-task of the reporting kind: its result lands in
  // report->results.
  void run_under_report(Unit& u, std::int32_t code, std::int32_t argument) {
    u.start_task(REPORT_CODE, 0);
    u.suspend_task();
    u.start_task(code, argument);
  }
  // One frame of the unit's task and orders.
  void tick(Unit& u) {
    frame();
    u.process_task();
    u.process_action();
  }
  // Frames until the unit's task is over or `frames` have run.
  void run_task(Unit& u, int frames = 3000) {
    for (int i = 0; i < frames && u.task.code != 0 && u.task.code != REPORT_CODE; ++i) tick(u);
  }
  void under_water(int x1, int z1, int x2, int z2) {
    for (int z = z1; z <= z2 + 1; ++z)
      for (int x = x1; x <= x2 + 1; ++x) zoo->corner(x, z)->z = -40.0f;
  }
  // A new item type listed in the zoo's main list.
  std::int16_t listed_type(std::int16_t kind, std::int16_t item_class, std::int16_t width = 1) {
    const std::int16_t t = add_type(kind, item_class, width);
    item_res.kinds[static_cast<std::size_t>(kind)].flags = ITEM_KIND_LIST;
    return t;
  }
  Item& place(std::int16_t type, int x, int z, int direction = 0) {
    Item& item = add_item(type, x, z, direction);
    zoo->register_item(item);
    return item;
  }

  AnimalClock clock;
  Cage* cage = nullptr;
  ReportKind* report = nullptr;
  std::unique_ptr<TaskType> saved_kind;
  std::int32_t seed = 0;
};
