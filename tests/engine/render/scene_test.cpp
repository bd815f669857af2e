// Scene structure: sectors, actors, lights and occluders kept in their
// lists, and the visibility tree over the sectors.
#include "engine/render/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/model/actor.h"
#include "engine/render/light.h"
#include "engine/render/sector.h"
#include "engine/render/tree_node.h"
#include "engine/render/view3d.h"

namespace {

// A cube given by its centre and half its edge. The centre of the result is therefore (x, y, z)
// itself, which is the point the tree tests below reason about.
BoundingBox box_at(float x, float y, float z, float half) {
  BoundingBox b;
  b.min = Vector{x - half, y - half, z - half};
  b.max = Vector{x + half, y + half, z + half};
  return b;
}

class SceneTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so reset() runs before each one and no sector or
  // actor carries over.
  SceneTest() { scene.reset(); }
  Sector* add(const BoundingBox& box) {
    Sector* s = scene.add_sector();
    s->init(box, 0);
    return s;
  }
  // collect_visible() hands back a list with its length in `count`. A null list becomes an empty
  // vector, and the copy can be sorted without touching the scene's own list.
  std::vector<Sector*> visible(View3D* view) {
    std::int32_t count = 0;
    Sector** list = scene.collect_visible(view, count);
    return list ? std::vector<Sector*>(list, list + count) : std::vector<Sector*>{};
  }
  // Members are destroyed in reverse order of declaration. With the actors above the scene, the
  // scene goes first and finds its linked actors still alive; swapping the two lines would break
  // that.
  Actor a, b, c;  // outlive the scene, as the actor pool does
  Scene scene;
};

TEST_F(SceneTest, OneSectorTreeIsOneLeaf) {
  Sector* s = add(box_at(5, 5, 5, 2));
  scene.build_tree();
  ASSERT_NE(scene.tree_root, nullptr);
  EXPECT_EQ(scene.tree_root->sector, s);
  EXPECT_EQ(scene.tree_root->left, nullptr);
  EXPECT_EQ(scene.tree_root->right, nullptr);
  EXPECT_EQ(scene.tree_root->split_axis, 0);
  EXPECT_EQ(s->tree_node, scene.tree_root);
  scene.release_tree();
  // Releasing the tree must also clear the sector's link to its node, since the sector lives on
  // and would otherwise point at a deleted leaf.
  EXPECT_EQ(s->tree_node, nullptr);
}

TEST_F(SceneTest, CoincidentCentresSplitAtTheMiddleIndex) {
  std::vector<Sector*> s;
  // The boxes are nested, with half sizes 1 to 5 around one centre, so no axis can tell the
  // centres apart and a split by position would leave one side empty.
  for (int i = 0; i < 5; ++i) s.push_back(add(box_at(0, 0, 0, 1.0f + static_cast<float>(i))));
  scene.build_tree();
  TreeNode* root = scene.tree_root;
  ASSERT_NE(root, nullptr);
  // 5 -> (0..1) and (2..4); each half again at its middle index.
  EXPECT_EQ(root->left->left->sector, s[0]);
  EXPECT_EQ(root->left->right->sector, s[1]);
  EXPECT_EQ(root->right->left->sector, s[2]);
  // Three sectors halve into one and two: index 2 is a leaf, while 3 and 4 sit one level deeper.
  EXPECT_EQ(root->right->right->left->sector, s[3]);
  EXPECT_EQ(root->right->right->right->sector, s[4]);
  EXPECT_EQ(root->right->right->parent, root->right);
  EXPECT_FLOAT_EQ(root->box.max.x, 5.0f);  // union of all the boxes
}

TEST_F(SceneTest, TreeSplitsAlongTheWidestAxisOfTheCentres) {
  std::vector<Sector*> s;
  // The centres spread over 30 units in y and none in x or z, so the axis is 1. The split at 15 is
  // both the mean of the four and the middle of their range.
  for (float y : {30.0f, 0.0f, 20.0f, 10.0f}) s.push_back(add(box_at(0, y, 0, 1)));
  scene.build_tree();
  TreeNode* root = scene.tree_root;
  EXPECT_EQ(root->split_axis, 1);
  EXPECT_FLOAT_EQ(root->split_point.y, 15.0f);
  for (TreeNode* side : {root->left, root->right}) {
    for (TreeNode* leaf : {side->left, side->right}) {
      ASSERT_NE(leaf->sector, nullptr);
      Vector c;
      leaf->sector->box.center(c);
      // One comparison covers both directions: centres 0 and 10 must be on the left, 20 and 30 on
      // the right.
      EXPECT_EQ(c.y < 15.0f, side == root->left);
    }
  }
}

TEST_F(SceneTest, CollectsWhatTheViewSees) {
  // A row of sectors along y; an orthographic camera looking along +x sees
  // y from -320 to 320.
  std::vector<Sector*> s;
  for (int i = 0; i < 8; ++i) s.push_back(add(box_at(0, -700.0f + 200.0f * static_cast<float>(i), 0, 10)));
  s[4]->set_enabled(false);
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
  CameraState state;
  state.mode = 1;
  state.distance = 100;
  view.set_camera_state(state);

  std::vector<Sector*> seen = visible(&view);
  // s[2] to s[5] have centres inside the visible range. The nearest one outside, s[1], spans -510
  // to -490 and so does not touch the edge at -320.
  std::vector<Sector*> expected{s[2], s[3], s[5]};  // -300, -100, (100 disabled), 300
  // Both lists are sorted by address, so the test does not depend on the order in which the tree
  // is walked.
  std::sort(seen.begin(), seen.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(visible(nullptr).size(), 7u);  // no view: every enabled sector

  // The query spans -705 to -695 in y, inside s[0]; the next box begins at -510.
  BoundingBox query = box_at(0, -700, 0, 5);
  std::int32_t count = 0;
  Sector** list = scene.collect_in_box(query, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], s[0]);
}

TEST_F(SceneTest, AddingOrRemovingSectorsDropsTheTree) {
  add(box_at(0, 0, 0, 1));
  scene.build_tree();
  Sector* s = add(box_at(9, 0, 0, 1));
  EXPECT_EQ(scene.tree_root, nullptr);
  scene.build_tree();
  scene.remove_sector(s);
  EXPECT_EQ(scene.tree_root, nullptr);
  EXPECT_EQ(scene.sector_count(), 1);
  // Sectors are numbered from 1. Index 0 and an index past the count both give null.
  EXPECT_EQ(scene.get_sector(0), nullptr);
  EXPECT_NE(scene.get_sector(1), nullptr);
  EXPECT_EQ(scene.get_sector(2), nullptr);
}

TEST_F(SceneTest, SectorLessActorsAreKeptOnce) {
  scene.add_actor(&a);
  scene.add_actor(&a);
  EXPECT_EQ(scene.actor_count(), 1);
  EXPECT_EQ(a.scene, &scene);
  EXPECT_EQ(scene.get_actor(1), &a);
  EXPECT_EQ(scene.get_actor(2), nullptr);
  scene.remove_actor(&a);
  EXPECT_EQ(scene.actor_count(), 0);
  EXPECT_EQ(a.scene, nullptr);
  scene.remove_actor(&a);
  EXPECT_EQ(scene.actor_count(), 0);

  // Added again, then moved into a sector without leaving the list (as a
  // sector's add does): still found there, so kept once, and removable.
  scene.add_actor(&a);
  scene.add_actor(&b);
  Sector* s = add(box_at(0, 0, 0, 1));
  // The sector takes the actor while it is still linked in the scene's own list, so a test of
  // a.sector alone would not tell whether it is already kept there.
  s->add_actor(&a);
  scene.add_actor(&a);
  EXPECT_EQ(scene.actor_count(), 2);
  // This takes the actor out of its sector but not out of the scene's list, so the next line still
  // has an entry to remove.
  Sector::remove_actor(&a);
  scene.remove_actor(&a);
  scene.remove_actor(&b);
  EXPECT_EQ(scene.actor_count(), 0);
}

TEST_F(SceneTest, SectorActorListMovesActorsBetweenSectors) {
  Sector* one = add(box_at(0, 0, 0, 1));
  Sector* two = add(box_at(5, 0, 0, 1));
  for (Actor* x : {&a, &b, &c}) one->add_actor(x);
  EXPECT_EQ(b.sector, one);
  EXPECT_EQ(b.scene, &scene);
  // Taking b from between a and c must join those two in both directions, which the next checks
  // read from each end.
  two->add_actor(&b);  // moves out of the middle of the first list
  EXPECT_EQ(one->first_actor(), &a);
  EXPECT_EQ(a.next_in_sector(), &c);
  EXPECT_EQ(c.prev_in_sector(), &a);
  EXPECT_EQ(one->last_actor(), &c);
  EXPECT_EQ(two->first_actor(), &b);
  EXPECT_EQ(b.sector, two);

  Actor::move_to_sector(&c, two);
  EXPECT_EQ(one->last_actor(), &a);
  EXPECT_EQ(b.next_in_sector(), &c);
  // A null sector detaches the actor altogether: its scene pointer is cleared along with its
  // sector.
  Actor::move_to_sector(&c, nullptr);
  EXPECT_EQ(c.sector, nullptr);
  EXPECT_EQ(c.scene, nullptr);
  EXPECT_EQ(two->last_actor(), &b);

  // The fixture's actors outlive the deleted sector, so b must not keep a pointer to it.
  scene.remove_sector(two);  // the deleted sector lets its actors go
  EXPECT_EQ(b.sector, nullptr);
}

TEST_F(SceneTest, LightsAreAddressedFromZero) {
  Light* first = scene.add_light();
  Light* second = scene.add_light();
  EXPECT_EQ(scene.get_light(0), first);
  EXPECT_EQ(scene.get_light(1), second);
  // Lights count from 0, unlike sectors and actors, so the index equal to the count is the first
  // one past the end.
  EXPECT_EQ(scene.get_light(scene.light_count()), nullptr);
  scene.remove_light(first);
  EXPECT_EQ(scene.get_light(0), second);
  EXPECT_EQ(scene.light_count(), 1);
}

TEST_F(SceneTest, RemovingAnOccluderBelowTheActiveCountLowersIt) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(scene.add_occluder(), i);
  // The first two of the four occluders are active. Removing index 3 leaves that count alone;
  // removing index 0 takes one out of the active part, so it falls to 1.
  scene.active_occluders = 2;
  scene.remove_occluder(3);
  EXPECT_EQ(scene.active_occluder_count(), 2);
  scene.remove_occluder(0);
  EXPECT_EQ(scene.active_occluder_count(), 1);
  EXPECT_EQ(scene.occluder_count(), 2);
}

TEST_F(SceneTest, ClearWithBoundsReplacesThemReleaseKeepsThem) {
  BoundingBox b = box_at(1, 2, 3, 4);
  add(box_at(0, 0, 0, 1));
  scene.clear(&b);
  EXPECT_EQ(scene.sector_count(), 0);
  // 7 is the centre's z of 3 plus the half size of 4.
  EXPECT_FLOAT_EQ(scene.bounds.max.z, 7.0f);
  scene.release();
  EXPECT_FLOAT_EQ(scene.bounds.max.z, 7.0f);
}

TEST_F(SceneTest, ShadowFlag) {
  scene.set_shadows_enabled(true);
  // Comparing all the flags, not one bit, also shows that a reset scene has no other flag set.
  EXPECT_EQ(scene.flags(), Scene::STENCIL_SHADOWS);
  scene.set_shadows_enabled(false);
  EXPECT_FALSE(scene.shadows_enabled());
}

}  // namespace
