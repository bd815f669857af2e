// The change report and the per-frame rebuild: which patches wait in which
// queue, what each frame builds, and the drawing answers the meshes share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "game/flow/game.h"
#include "game/screens/control/mini_map.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/terrain_tables.h"

namespace {

class ZooRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    load_test_terrains({"T_A"}, 4, 4);
    zoo = zoo_array.add_zoo(nullptr, 1, 48, 32, false);
    ASSERT_NE(zoo, nullptr);
    zoo->rebuild_planes(-1);  // every patch clean and built once (the map set-up reported it all)
    mini_map.refresh_wanted = false;
  }
  void TearDown() override {
    zoo_array.release_all();
    zone_array.clear();
    terrain_res.release();
    mini_map.refresh_wanted = false;
  }
  GroundPatch* patch(int x, int y) { return zoo->ground_patch(x, y); }
  std::vector<GroundPatch*> first_queue() {
    std::vector<GroundPatch*> out;
    for (GroundPatch* p = zoo->first_queue_head; p; p = p->first_next) out.push_back(p);
    return out;
  }
  std::vector<GroundPatch*> second_queue() {
    std::vector<GroundPatch*> out;
    for (GroundPatch* p = zoo->second_queue_head; p; p = p->second_next) out.push_back(p);
    return out;
  }
  static int triangles(GroundPatch* p) { return p->opaque_sector->plane->element_count; }
  // A dip below the water line: the next water update makes a zone of it.
  void dip(int x, int y) { zoo->corner(x, y)->z = -40.0f; }
  bool water_planes_built() {
    for (std::int32_t i = 1; i <= zoo->zone_count(); ++i)
      if (!zoo->zone(i)->sector || !zoo->zone(i)->sector->plane) return false;
    return zoo->zone_count() > 0;
  }

  Zoo* zoo = nullptr;
};

TEST_F(ZooRedraw, AReportQueuesEachPatchOnceAndEmptyReportsChangeNothing) {
  zoo->invalidate_area(5, 5, 4, 9, 2);
  zoo->invalidate_area(0, 0, 3, 3, 0);
  EXPECT_TRUE(first_queue().empty());
  EXPECT_FALSE(mini_map.refresh_wanted);
  EXPECT_FALSE(zoo->rebuild_planes(1));

  const std::int16_t generation = dynamic_grass.pending_rebuilds;
  zoo->invalidate_area(14, 2, 17, 3, 2);  // two patches
  zoo->invalidate_area(-5, 0, 3, 3, 2);   // the first again, clamped to the map
  EXPECT_EQ(first_queue(), (std::vector<GroundPatch*>{patch(0, 0), patch(16, 0)}));
  EXPECT_EQ(second_queue(), (std::vector<GroundPatch*>{patch(0, 0), patch(16, 0)}));
  EXPECT_FALSE(zoo->pending_area.set);  // the surface alone waits for its turn
  EXPECT_EQ(patch(0, 0)->flags, 2);
  EXPECT_EQ(dynamic_grass.pending_rebuilds, static_cast<std::int16_t>(generation + 2));
  EXPECT_TRUE(mini_map.refresh_wanted);

  // Saved-game loading leaves the units and cages alone; other changes skip the mini map.
  mini_map.refresh_wanted = false;
  game.loading = 1;
  zoo->invalidate_area(40, 20, 41, 21, 4);
  game.loading = 0;
  EXPECT_FALSE(mini_map.refresh_wanted);
  EXPECT_TRUE(zoo->pending_area.set);
  EXPECT_EQ(zoo->pending_area.x1, 32);
  EXPECT_EQ(zoo->pending_area.y2, 31);
}

TEST_F(ZooRedraw, HeightsBuildInTheSameFrameAndTheIdleMergeComesLater) {
  dip(20, 20);
  zoo->invalidate_area(19, 19, 20, 20, 1);
  EXPECT_TRUE(mini_map.refresh_wanted);
  const int before = triangles(patch(16, 16));
  EXPECT_EQ(zoo->zone_count(), 0);
  EXPECT_TRUE(zoo->rebuild_planes(1));
  EXPECT_EQ(patch(16, 16)->flags, 0);
  EXPECT_EQ(triangles(patch(16, 16)), before);  // updated in place
  EXPECT_TRUE(water_planes_built());             // the dip's water, in the same frame
  // Nothing else waits, so the next frame merges the idle patch.
  EXPECT_EQ(second_queue(), (std::vector<GroundPatch*>{patch(16, 16)}));
  EXPECT_TRUE(zoo->rebuild_planes(1));
  EXPECT_EQ(patch(16, 16)->merged, 1);
  EXPECT_LT(triangles(patch(16, 16)), before);
  EXPECT_TRUE(second_queue().empty());
  EXPECT_FALSE(zoo->rebuild_planes(1));

  // A merged patch reported again is rebuilt completely, at once and in the queue.
  zoo->invalidate_area(20, 20, 20, 20, 1);
  EXPECT_EQ(patch(16, 16)->flags, 7);
  EXPECT_EQ(first_queue(), (std::vector<GroundPatch*>{patch(16, 16)}));
  zoo->rebuild_planes(1);
  EXPECT_EQ(patch(16, 16)->merged, 0);
  EXPECT_EQ(triangles(patch(16, 16)), before);
}

TEST_F(ZooRedraw, SurfaceReportsBuildOnePatchAFrameInReportOrder) {
  zoo->invalidate_area(40, 0, 40, 0, 2);
  zoo->invalidate_area(0, 20, 0, 20, 2);
  zoo->invalidate_area(40, 0, 40, 0, 2);
  zoo_view.mode = ZOOVIEW_MODE_TERRAIN_PAINT;  // the ground-painting mode
  zoo->rebuild_planes(1);
  EXPECT_EQ(first_queue(), (std::vector<GroundPatch*>{patch(0, 20)}));
  EXPECT_EQ(patch(40, 0)->flags, 0);
  EXPECT_EQ(patch(0, 20)->flags, 2);
  // The idle merge waits while a patch is queued for its surface...
  EXPECT_EQ(patch(40, 0)->merged, 0);
  // ...and runs in the frame that empties the queue, one patch a frame.
  zoo->rebuild_planes(1);
  EXPECT_TRUE(first_queue().empty());
  EXPECT_EQ(patch(40, 0)->merged, 1);
  EXPECT_EQ(patch(0, 20)->merged, 0);
  zoo->rebuild_planes(1);
  EXPECT_EQ(patch(0, 20)->merged, 1);

  // No water work while the ground is being painted.
  mini_map.refresh_wanted = false;
  dip(1, 1);
  zoo->invalidate_area(1, 1, 1, 1, 1);
  zoo->rebuild_planes(1);
  EXPECT_TRUE(mini_map.refresh_wanted);
  EXPECT_EQ(zoo->zone_count(), 0);
  zoo_view.mode = ZOOVIEW_MODE_SELECT;
}

TEST_F(ZooRedraw, AFullRebuildCleansEveryPatchAndMissingPlanesAreBuilt) {
  zoo->invalidate_all(7);
  zoo->invalidate_border_planes();
  zoo->fence_plane_sector->set_plane(nullptr);
  zoo->rebuild_planes(0);
  for (const GroundPatch& p : zoo->ground_patches) {
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.merged, 1);
  }
  EXPECT_EQ(zoo->first_queue_head, nullptr);
  EXPECT_EQ(zoo->second_queue_tail, nullptr);
  // The border and fence planes are built again while missing.
  for (Sector* s : zoo->border_sectors) EXPECT_NE(s->plane, nullptr);
  EXPECT_NE(zoo->fence_plane_sector->plane, nullptr);
  // A change of neither heights nor surface still brings the water up to date.
  mini_map.refresh_wanted = false;
  dip(1, 1);
  zoo->invalidate_area(0, 0, 0, 0, 4);
  EXPECT_FALSE(mini_map.refresh_wanted);
  zoo->rebuild_planes(1);
  EXPECT_TRUE(water_planes_built());
}

TEST(ZooDrawAnswers, NormalsShadesAndTheFixedPicks) {
  Zoo zoo;
  ASSERT_TRUE(zoo.init(nullptr, 1, 4, 4));
  const platform::Vector flat = zoo.corner_normal(2, 2);
  EXPECT_FLOAT_EQ(flat.x, 0.0f);
  EXPECT_FLOAT_EQ(flat.y, 0.0f);
  EXPECT_FLOAT_EQ(flat.z, 1.0f);
  // At the map's edge the missing neighbour is the corner itself.
  zoo.corner(1, 0)->z = 32.0f;
  const platform::Vector edge = zoo.corner_normal(0, 0);
  EXPECT_NEAR(edge.x, -32.0f / std::sqrt(32.0f * 32.0f * 2), 1e-6f);
  EXPECT_FLOAT_EQ(edge.y, 0.0f);

  for (auto [z, grey] : {std::pair{-40.0f, 150}, {0.0f, 150}, {3.2f, 202}, {6.3999996f, 255}, {400.0f, 255}})
    EXPECT_EQ(Zoo::shore_shade(z).g, grey) << z;

  char name[8];
  Zoo::mask_name(name, 0, 0);
  EXPECT_STREQ(name, "MASK1");
  EXPECT_EQ(zoo.pick_mix_terrain(3, 5, 0, 0), 5);
  for (int x = 0; x < 40; x += 3)
    for (int y = 0; y < 40; y += 7) {
      char again[8];
      Zoo::mask_name(name, x, y);
      Zoo::mask_name(again, x, y);
      EXPECT_STREQ(name, again);
      EXPECT_EQ(zoo.pick_mix_terrain(3, 5, x, y), zoo.pick_mix_terrain(3, 5, x, y));
    }
}

}  // namespace
