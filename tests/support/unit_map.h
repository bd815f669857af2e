#pragma once
// A small flat zoo with units of no kind filed in unit_array, and the game
// clock in the test's hands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit_array.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"

class UnitMap : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ids from 1 in the order the units are added, whatever slots an
    // earlier suite freed in what order (the tests tell units by their ids).
    unit_array.release_all();
    zoo = zoo_array.add_zoo(nullptr, 1, 24, 24, false);
    ASSERT_NE(zoo, nullptr);
    path_finder.init();
    app.game_time_ms = 10000;
    app.game_elapsed_ms = 33;
  }
  void TearDown() override {
    // Last first, so unit_array's slots shrink back to none.
    while (!units.empty()) remove_last();
    zoo_array.release_all();
    path_finder.deinit();
  }
  // A unit of `size` cells standing at (x, z), facing +x: of no kind, or
  // an animal (which plans its paths over the whole map, as people keep to
  // roads).
  template <class U = BareUnit>
  U& add_unit(std::int16_t x, std::int16_t z, std::int16_t size = 1) {
    auto made = std::make_unique<U>();
    U& u = *made;
    units.push_back(std::move(made));
    u.id = unit_array.add(&u);
    u.init(zoo->id, x, z, size);
    return u;
  }
  UnitAnimal& add_animal(std::int16_t x, std::int16_t z, std::int16_t size = 1) {
    return add_unit<UnitAnimal>(x, z, size);
  }
  void remove_last() {
    unit_array.remove(units.back()->id);
    units.back()->release();
    units.pop_back();
  }
  // Cells an item takes, which no unit may enter.
  void block(int x1, int z1, int x2, int z2) { zoo->set_occupancy(x1, z1, x2, z2, 1); }
  // Advances the game clock by one frame of `ms`.
  void frame(std::uint32_t ms = 33) {
    app.game_elapsed_ms = static_cast<std::int32_t>(ms);
    app.game_time_ms += ms;
  }

  Zoo* zoo = nullptr;
  std::vector<std::unique_ptr<Unit>> units;
};
