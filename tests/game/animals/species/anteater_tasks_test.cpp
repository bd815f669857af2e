// The anteater's tasks: a mother takes her baby onto her back, which then
// rides with her, and puts it down beside her by her facing; rocks and
// scratching posts are looked for in the anteater's own cage only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/res_format.h"
#include "game/animals/species/unit_anteater.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "tests/game/animals/species/species_task_map.h"
#include "tests/support/build_paths.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

class AnteaterTasks : public SpeciesTaskMap {
 protected:
  UnitAnteater& mother(std::int16_t x, std::int16_t z) { return animal<UnitAnteater>(x, z, 'F'); }
  UnitAnteater& baby(std::int16_t x, std::int16_t z) {
    UnitAnteater& a = animal<UnitAnteater>(x, z, 'M');
    a.is_adult = 0;
    return a;
  }
  // Both units' tasks and orders, frame by frame, until both are idle.
  void run_pair(Unit& a, Unit& b, int frames = 3000) {
    for (int i = 0; i < frames && (a.task.code || b.task.code); ++i) {
      tick(a);
      tick(b);
    }
  }
};

TEST_F(AnteaterTasks, ALoadedBabyRidesItsMotherAndMovesWithHer) {
  define_orders({"ORDER_ANTEATER_LOAD_CHILD_ADULT", "ORDER_ANTEATER_LOAD_CHILD_BABY"});
  UnitAnteater& m = mother(5, 5);
  UnitAnteater& b = baby(9, 8);
  m.start_task(UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT, 0);
  b.start_task(UNIT_TASK_ANTEATER_LOAD_CHILD_BABY, 0);
  m.partner_id = b.id;
  b.partner_id = m.id;
  run_pair(m, b);
  ASSERT_EQ(b.riding_adult(), &m);
  EXPECT_EQ(m.riding_baby(), &b);
  EXPECT_EQ(b.animation_condition(), 18);  // COND_ANTEATER_RIDING_ADULT
  EXPECT_EQ(b.owner, &m);
  EXPECT_EQ(b.attach_bone, 7);  // "bip01"
  EXPECT_FALSE(b.is_outside_item());
  EXPECT_EQ(m.species_value(UnitAnteater::VAR_CARRYING_BABY), b.id);
  EXPECT_EQ(b.species_value(UnitAnteater::VAR_RIDING_ADULT), m.id);
  b.select_task();
  EXPECT_EQ(b.task.code, 0);
  for (const auto& [x, z] : {std::pair{8, 8}, std::pair{3, 10}}) {
    m.set_tile(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z));
    EXPECT_EQ(b.tile_x, x);
    EXPECT_EQ(b.tile_z, z);
  }
}

TEST_F(AnteaterTasks, UnloadingPutsTheBabyBesideTheMotherByHerFacing) {
  define_orders({"ORDER_ANTEATER_UNLOAD_CHILD_AD", "ORDER_ANTEATER_UNLOAD_CHILD_BB"});
  struct Case {
    std::uint8_t facing;
    int dx, dz;  // from the mother's tile, footprint 1
    std::uint8_t baby_facing;
  };
  for (const Case c : {Case{0, 0, -1, 4}, Case{2, 1, 0, 6}, Case{4, 0, 1, 0}, Case{6, -1, 1, 2}, Case{7, -1, 1, 2}}) {
    UnitAnteater& m = mother(7, 7);
    UnitAnteater& b = baby(7, 7);
    m.riding_baby_id = b.id;
    b.riding_adult_id = m.id;
    m.carry_start_clock = 1234;
    m.set_direction(c.facing);
    m.start_task(UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT, 0);
    run_pair(m, b);
    EXPECT_EQ(b.riding_adult(), nullptr) << int(c.facing);
    EXPECT_EQ(m.riding_baby_id, 0) << int(c.facing);
    EXPECT_EQ(m.carry_start_clock, 0u) << int(c.facing);
    EXPECT_EQ(b.tile_x, m.tile_x + c.dx) << int(c.facing);
    EXPECT_EQ(b.tile_z, m.tile_z + c.dz) << int(c.facing);
    EXPECT_EQ(b.direction(), c.baby_facing) << int(c.facing);
    remove_last();
    remove_last();
  }
}

// Trying only the side she faced, a mother by a fence or a trough gave up
// and chose the same again: her hungry young rode for hours. She turns to
// the first side with room, round from the one she faces, and with room on
// none walks on and tries again.
TEST_F(AnteaterTasks, AMotherTurnsToASideWithRoomOrWalksOnToSetHerBabyDown) {
  define_orders({"ORDER_ANTEATER_UNLOAD_CHILD_AD", "ORDER_ANTEATER_UNLOAD_CHILD_BB"});
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> taken;  // round the mother at (7, 7), facing 0
    bool walks;
    int x, z;  // the baby's place when she does not walk
  };
  const Case cases[] = {
      {"the faced side is taken", {{7, 6}}, false, 8, 7},
      {"three sides are taken", {{7, 6}, {8, 7}, {7, 8}}, false, 6, 8},
      {"every side is taken", {{7, 6}, {8, 7}, {7, 8}, {6, 8}}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitAnteater& m = mother(7, 7);
    UnitAnteater& b = baby(7, 7);
    m.riding_baby_id = b.id;
    b.riding_adult_id = m.id;
    m.set_direction(0);
    for (const auto& [x, z] : c.taken) block(x, z, x, z);
    m.start_task(UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT, 0);
    bool walked = false;
    for (int i = 0; i < 20000 && (m.task.code || b.task.code); ++i) {
      walked |= m.task.code == UNIT_TASK_ANIMAL_WALK_AROUND && m.suspended_count > 0 &&
                m.suspended[m.suspended_count - 1].code == UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT;
      tick(m);
      tick(b);
    }
    EXPECT_EQ(walked, c.walks);
    EXPECT_EQ(b.riding_adult(), nullptr) << "set down";
    EXPECT_EQ(m.riding_baby_id, 0);
    if (!c.walks) {
      EXPECT_EQ(b.tile_x, c.x);
      EXPECT_EQ(b.tile_z, c.z);
    }
    m.end_all_tasks();
    b.end_all_tasks();
    remove_last();
    remove_last();
    for (const auto& [x, z] : c.taken) zoo->set_occupancy(x, z, x, z, 0);
  }
}

TEST_F(AnteaterTasks, RocksAndPostsAreFoundInItsOwnCageOnly) {
  define_orders({"ORDER_ANTEATER_CLIMB_ROCK", "ORDER_ANTEATER_USE_SCPOST"});
  struct Case {
    std::int32_t task;
    std::int16_t kind;
    const char* point;
    const char* order;
  };
  for (const Case c : {Case{UNIT_TASK_ANTEATER_CLIMB_ROCK, UnitAnteater::ROCK_KIND, "CLIMB_ROCK_ANTEATER",
                            "ORDER_ANTEATER_CLIMB_ROCK"},
                       Case{UNIT_TASK_ANTEATER_USE_SCRATCHING_POST, UnitAnteater::SCRATCHING_POST_KIND,
                            "USE_SCRATCHP_ANTEATER", "ORDER_ANTEATER_USE_SCPOST"}}) {
    Item& inside = item_with_point(c.kind, c.point, 8, 8);
    item_with_point(c.kind, c.point, 17, 17);  // outside every cage
    UnitAnteater& out = mother(19, 16);
    out.start_task(c.task, 0);
    for (int i = 0; i < 3; ++i) {
      out.process_task();
      EXPECT_EQ(head_order(out), "") << c.order;
    }
    EXPECT_EQ(out.task.code, 0) << c.order;  // the search step failed and the task ran out
    EXPECT_EQ(out.use_point_count, 0) << c.order;

    UnitAnteater& in = mother(4, 4);
    in.start_task(c.task, 0);
    in.process_task();
    in.process_task();
    EXPECT_EQ(head_order(in), c.order);
    EXPECT_EQ(in.orders[0].run.item, inside.item_id);
    remove_last();
    remove_last();
  }
}

// The kit's rules of the three species that carry their young (anteater,
// gorilla, hippo), loaded for subspecies 1 from the kit's own text: a
// sleepy mother with her young on her back neither sleeps nor is put to
// sleep by a mate's group sleep; she sets the young down first. Asleep for
// hours with it on her back, she kept it where it can neither eat nor drink
// (the golden zoo's young anteater, gorilla and hippo died so).
TEST_F(AnteaterTasks, TheKitsRulesLetACarryingMotherSleepOnlyOnceHerYoungIsDown) {
  struct Kit {
    const char* file;
    std::int32_t put_down;
  };
  // The kit's [TASK] EAT and DRINK: a mate's group sleep takes her along
  // only below them.
  struct KitLevels {
    float eat = task_start_eat_level, drink = task_start_drink_level;
    KitLevels() { task_start_eat_level = task_start_drink_level = 40.0f; }
    ~KitLevels() { task_start_eat_level = eat, task_start_drink_level = drink; }
  } levels;
  for (const Kit k : {Kit{"ganteatr", UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT}, Kit{"lwgorill", 0}, Kit{"hippo", 0}}) {
    std::ifstream file(std::string(VANTARRA_SOURCE_DIR) + "/data/resource/atask/" + k.file + ".txt", std::ios::binary);
    ASSERT_TRUE(file) << k.file;
    std::ostringstream text;
    text << file.rdbuf();
    // The kit's text entries end their lines with CR LF.
    std::string rules;
    for (const char c : text.str()) rules += c == '\n' ? std::string("\r\n") : std::string(1, c);
    datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
    writer.add("ZEBRA", std::vector<std::uint8_t>(rules.begin(), rules.end()));
    const std::vector<std::uint8_t> archive = writer.build();
    task_res.release();
    task_res.load_animal_archive(archive.data(), archive.size());
    ASSERT_NE(task_res.species_rules(1), nullptr) << k.file;
    if (k.put_down == 0) continue;  // the gorilla's and the hippo's rules parse; their classes have their own tests
    species_res.subspecies(1).max_age = 1.0e6f;  // far from dying of age, whatever the birth date
    UnitAnteater& m = mother(5, 5);
    UnitAnteater& b = baby(5, 5);
    m.riding_baby_id = b.id;
    b.riding_adult_id = m.id;
    m.carry_start_clock = 1;
    m.sleepy_level = 95.0f;
    EXPECT_FALSE(m.can_start_task(UNIT_TASK_ANIMAL_SLEEP)) << "a mate's group sleep leaves her awake";
    util.set_seed(77);
    for (int i = 0; i < 20; ++i) {
      m.choose_task();
      EXPECT_EQ(m.task.code, k.put_down) << "choice " << i << ": " << task_name(m.task.code);
      m.end_all_tasks();
    }
    m.riding_baby_id = 0;
    b.riding_adult_id = 0;
    EXPECT_TRUE(m.can_start_task(UNIT_TASK_ANIMAL_SLEEP)) << "with the young down she may sleep";
  }
  task_res.release();
}

}  // namespace
