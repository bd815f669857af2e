// The change report and the per-frame rebuild: which patches wait in which
// queue, what each frame builds, and the drawing answers the meshes share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "game/flow/game.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_redraw_hooks.h"
#include "tests/support/terrain_tables.h"

namespace {

class RecordingHooks : public ZooRedrawHooks {
 public:
  void mark_terrain_changed(Zoo&) override { log.push_back("minimap"); }
  // Like the real builders, they leave planes in the sectors.
  void build_border_planes(Zoo& zoo) override {
    log.push_back("border");
    for (Sector* s : zoo.border_sectors)
      if (s && !s->plane) s->set_plane(new Plane(3, false));
  }
  void build_fence_plane(Zoo& zoo) override {
    log.push_back("fence");
    zoo.fence_plane_sector->set_plane(new Plane(3, false));
  }
  void update_water_zones(Zoo&, int x1, int y1, int x2, int y2) override {
    log.push_back("zones " + std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
                  std::to_string(y2));
  }
  void build_water_planes(Zoo&, int, int, int, int) override { log.push_back("water"); }
  std::vector<std::string> log;
};

class ZooRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    set_zoo_redraw_hooks(&hooks);
    load_test_terrains({"T_A"}, 4, 4);
    zoo = zoo_array.add_zoo(nullptr, 1, 48, 32, false);
    ASSERT_NE(zoo, nullptr);
    zoo->rebuild_planes(-1);  // every patch clean and built once (the map set-up reported it all)
    hooks.log.clear();
  }
  void TearDown() override {
    zoo_array.release_all();
    terrain_res.release();
    set_zoo_redraw_hooks(nullptr);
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

  RecordingHooks hooks;
  Zoo* zoo = nullptr;
};

TEST_F(ZooRedraw, AReportQueuesEachPatchOnceAndEmptyReportsChangeNothing) {
  zoo->invalidate_area(5, 5, 4, 9, 2);
  zoo->invalidate_area(0, 0, 3, 3, 0);
  EXPECT_TRUE(first_queue().empty());
  EXPECT_TRUE(hooks.log.empty());
  EXPECT_FALSE(zoo->rebuild_planes(1));

  const std::int16_t generation = dynamic_grass.pending_rebuilds;
  zoo->invalidate_area(14, 2, 17, 3, 2);  // two patches
  zoo->invalidate_area(-5, 0, 3, 3, 2);   // the first again, clamped to the map
  EXPECT_EQ(first_queue(), (std::vector<GroundPatch*>{patch(0, 0), patch(16, 0)}));
  EXPECT_EQ(second_queue(), (std::vector<GroundPatch*>{patch(0, 0), patch(16, 0)}));
  EXPECT_FALSE(zoo->pending_area.set);  // the surface alone waits for its turn
  EXPECT_EQ(patch(0, 0)->flags, 2);
  EXPECT_EQ(dynamic_grass.pending_rebuilds, static_cast<std::int16_t>(generation + 2));
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"minimap", "minimap"}));

  // Saved-game loading leaves the units and cages alone; other changes skip the mini map.
  hooks.log.clear();
  game.loading = 1;
  zoo->invalidate_area(40, 20, 41, 21, 4);
  game.loading = 0;
  EXPECT_TRUE(hooks.log.empty());
  EXPECT_TRUE(zoo->pending_area.set);
  EXPECT_EQ(zoo->pending_area.x1, 32);
  EXPECT_EQ(zoo->pending_area.y2, 31);
}

TEST_F(ZooRedraw, HeightsBuildInTheSameFrameAndTheIdleMergeComesLater) {
  zoo->corner(20, 20)->z = 30.0f;
  zoo->invalidate_area(19, 19, 20, 20, 1);
  const int before = triangles(patch(16, 16));
  EXPECT_TRUE(zoo->rebuild_planes(1));
  EXPECT_EQ(patch(16, 16)->flags, 0);
  EXPECT_EQ(triangles(patch(16, 16)), before);  // updated in place
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"minimap", "zones 16,16-31,31", "water"}));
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
  hooks.log.clear();
  zoo->invalidate_area(1, 1, 1, 1, 1);
  zoo->rebuild_planes(1);
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"minimap"}));
  zoo_view.mode = ZOOVIEW_MODE_SELECT;
}

TEST_F(ZooRedraw, AFullRebuildCleansEveryPatchAndMissingPlanesAreBuilt) {
  zoo->invalidate_all(7);
  zoo->border_sectors[2]->set_plane(nullptr);
  zoo->fence_plane_sector->set_plane(nullptr);
  hooks.log.clear();
  zoo->rebuild_planes(0);
  for (const GroundPatch& p : zoo->ground_patches) {
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.merged, 1);
  }
  EXPECT_EQ(zoo->first_queue_head, nullptr);
  EXPECT_EQ(zoo->second_queue_tail, nullptr);
  // The border and fence planes are the drawn planes' to make; asked while missing.
  ASSERT_GE(hooks.log.size(), 2u);
  EXPECT_EQ(hooks.log[0], "border");
  EXPECT_EQ(hooks.log[1], "fence");
  hooks.log.clear();
  zoo->invalidate_area(0, 0, 0, 0, 4);
  zoo->rebuild_planes(1);
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"zones 0,0-15,15", "water"}));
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
