/*
 * Checks that a crown's size picks its model, that a missing model is looked up again, and that an
 * animal carries a crown only at full reputation. The lookups go through the global model table,
 * which the tests fill with add_models, and through what CrownMarker keeps of earlier finds. The
 * fixture empties both before and after each test, so no test sees another's models.
 */
#include "game/objects/crown_marker.h"

#include <gtest/gtest.h>

#include <string>

#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/units/unit_constants.h"

namespace {

class CrownMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_res.release();
    CrownMarker::forget_models();
  }
  void TearDown() override {
    model_res.release();
    CrownMarker::forget_models();
    // The reputation weight set by the crown test is global and must not reach later tests.
    unit_constants = {};
  }
  static void add_models(std::initializer_list<const char*> names) {
    for (const char* name : names) model_res.add("MODEL\\", name, 0);
    model_res.sort_entries();
  }
};

TEST_F(CrownMarkerTest, SizePicksTheCrownModel) {
  add_models({"crown", "crown2x2", "crown3x3", "crown4x4", "crown5x5"});
  // The last three pairs lie outside 1..5 and get the plain crown.
  const std::pair<int, const char*> cases[] = {{1, "crown"},    {2, "crown2x2"}, {3, "crown3x3"}, {4, "crown4x4"},
                                               {5, "crown5x5"}, {0, "crown"},    {6, "crown"},    {-3, "crown"}};
  for (const auto& [size, name] : cases) {
    ModelEntry* entry = CrownMarker::model(size);
    ASSERT_NE(entry, nullptr) << size;
    EXPECT_EQ(std::string(entry->name), name) << size;
  }
}

// A missing model is asked for again; a found one of size 1..5 is kept.
TEST_F(CrownMarkerTest, MissingModelIsLookedUpAgain) {
  EXPECT_EQ(CrownMarker::model(2), nullptr);
  add_models({"crown", "crown2x2"});
  ASSERT_NE(CrownMarker::model(2), nullptr);
  EXPECT_EQ(std::string(CrownMarker::model(2)->name), "crown2x2");
}

TEST_F(CrownMarkerTest, OnlyFullReputationGetsACrown) {
  for (const float reputation : {99.9f, 100.0f}) {
    UnitAnimal animal;
    animal.id = 12;
    // With this weight 99.9 stays just short of the bound and 100 just reaches it, so rounding up
    // would show.
    unit_constants.animal.repseeaw = 1.0f;  // reputation is then the seen part
    animal.seen_reputation = reputation;
    update_animal_crown(animal);
    ASSERT_EQ(animal.marker != nullptr, reputation >= 100.0f) << reputation;
    if (!animal.marker) continue;
    auto* crown = static_cast<CrownMarker*>(animal.marker);
    EXPECT_EQ(crown->unit_id, 12);
    EXPECT_EQ(crown->owner, &animal);
    EXPECT_EQ(crown->attach_bone, CrownMarker::ATTACH_BONE);
    update_animal_crown(animal);  // keeps the one it has
    EXPECT_EQ(animal.marker, crown);
    release_animal_crown(animal);
    EXPECT_EQ(animal.marker, nullptr);
  }
}

}  // namespace
