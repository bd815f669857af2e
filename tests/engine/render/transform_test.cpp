/*
 * Builds small trees of Transform nodes and checks when world matrices are recomputed and how
 * links change. Local matrices are written directly, which has no effect until invalidate marks
 * the node and everything below it; asking for a world matrix then recomputes the stale ancestors
 * from the top down. A node's callback runs when it is invalidated itself and again when it is
 * recomputed, so the order in the shared log shows which nodes did work. Translations alone are
 * used, so expected positions are plain sums.
 */
#include "engine/render/transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/matrix_math.h"
#include "tests/support/math_near.h"

namespace {

// Nodes whose callbacks write their names into a shared log.
class TransformTree : public ::testing::Test {
 protected:
  // The transform keeps the address of its Node as callback argument, so a Node must not be copied
  // or moved once built. Name and log are declared first and are ready before the transform
  // exists.
  struct Node {
    std::string name;
    std::vector<std::string>* log;
    Transform transform;
    Node(std::string n, std::vector<std::string>* l)
        : name(std::move(n)), log(l), transform(this, &Node::changed) {}
    static void changed(void* self) {
      auto* node = static_cast<Node*>(self);
      node->log->push_back(node->name);
    }
  };

  std::vector<Transform*> children_of(const Transform& t) {
    std::vector<Transform*> out;
    for (Transform* c = t.first_child; c; c = c->next_sibling) out.push_back(c);
    std::vector<Transform*> backwards;
    // Inserting at the front turns the backward walk into forward order, so a broken prev or next
    // link shows up as a difference between the two vectors.
    for (Transform* c = t.last_child; c; c = c->prev_sibling) backwards.insert(backwards.begin(), c);
    EXPECT_EQ(out, backwards);  // both directions of the list agree
    return out;
  }

  std::vector<std::string> log;
  // The nodes point to the log, which is declared before them and so outlives them.
  Node root{"root", &log}, child{"child", &log}, grandchild{"grandchild", &log};
};

}  // namespace

TEST_F(TransformTree, GrandchildRecomputesEachAncestorOnce) {
  child.transform.set_parent(&root.transform);
  grandchild.transform.set_parent(&child.transform);
  matrix_translation(root.transform.local, Vector{1, 0, 0});
  matrix_translation(child.transform.local, Vector{0, 2, 0});
  root.transform.invalidate();
  // Descendants are marked as well, but without a callback: the log has just the node that was
  // invalidated.
  EXPECT_EQ(log, (std::vector<std::string>{"root"}));
  log.clear();

  // The child's new local matrix was not announced separately; marking the root reached it. The
  // sum is (1,0,0) + (0,2,0).
  const Matrix& world = grandchild.transform.world_matrix();
  EXPECT_EQ(log, (std::vector<std::string>{"root", "child", "grandchild"}));
  Vector t;
  matrix_get_translation(t, world);
  EXPECT_TRUE(vector_near(t, {1, 2, 0}));

  log.clear();
  // 0 means that nothing had to be computed. The matrix is returned by reference to the same
  // object, so `world` stays usable.
  EXPECT_EQ(grandchild.transform.update(), 0);
  EXPECT_EQ(&grandchild.transform.world_matrix(), &world);
  EXPECT_TRUE(log.empty());
}

TEST_F(TransformTree, ChildListsKeepOrder) {
  Transform a, b, c;
  a.set_parent(&root.transform);
  b.set_parent(&root.transform);
  c.set_parent(&root.transform);
  b.set_parent(&root.transform);  // same parent: nothing moves
  EXPECT_EQ(children_of(root.transform), (std::vector<Transform*>{&a, &b, &c}));
  // Taking out the middle node has to join its two neighbours in both directions.
  b.detach();
  EXPECT_EQ(children_of(root.transform), (std::vector<Transform*>{&a, &c}));
  // A new parent implies leaving the old list first; no detach is needed.
  a.set_parent(&child.transform);
  c.detach();
  EXPECT_TRUE(children_of(root.transform).empty());
  EXPECT_EQ(children_of(child.transform), (std::vector<Transform*>{&a}));
}

TEST_F(TransformTree, ReparentingKeepsTheOldWorldUntilInvalidated) {
  matrix_translation(root.transform.local, Vector{5, 0, 0});
  root.transform.invalidate();
  root.transform.update();
  // The parent is up to date here, so attaching marks nothing and the child keeps its world
  // position at the origin.
  child.transform.set_parent(&root.transform);
  Vector t;
  matrix_get_translation(t, child.transform.world_matrix());
  EXPECT_TRUE(vector_near(t, {0, 0, 0}));
  child.transform.invalidate();
  matrix_get_translation(t, child.transform.world_matrix());
  EXPECT_TRUE(vector_near(t, {5, 0, 0}));
}

TEST_F(TransformTree, LoopsAreRefused) {
  child.transform.set_parent(&root.transform);
  grandchild.transform.set_parent(&child.transform);
  EXPECT_FALSE(root.transform.set_parent(&grandchild.transform));
  EXPECT_FALSE(root.transform.set_parent(&root.transform));
  EXPECT_EQ(root.transform.parent, nullptr);
  // Invalidation walks down through the descendants and would not end in a loop. Returning at all,
  // and the 1 below, shows that the refused calls left the tree unchanged.
  root.transform.invalidate();
  EXPECT_EQ(grandchild.transform.update(), 1);
}

TEST_F(TransformTree, DestroyedNodeLeavesNoLinks) {
  // Declared outside the block so that it outlives `middle` and its links can be examined
  // afterwards.
  Transform after;
  {
    Transform middle;
    middle.set_parent(&root.transform);
    after.set_parent(&root.transform);
    child.transform.set_parent(&middle);
  }
  // The destructor joins the siblings and clears the parent of its own children; it does not hand
  // them on to the root.
  EXPECT_EQ(children_of(root.transform), (std::vector<Transform*>{&after}));
  EXPECT_EQ(child.transform.parent, nullptr);
  EXPECT_EQ(child.transform.update(), 0);
}

TEST_F(TransformTree, UpdateTreeReachesEveryChangedNode) {
  child.transform.set_parent(&root.transform);
  grandchild.transform.set_parent(&root.transform);
  // New nodes count as up to date, and so do nodes attached to a parent that is up to date.
  EXPECT_EQ(root.transform.update_tree(), 0);
  grandchild.transform.invalidate();
  log.clear();
  // The root is current, yet the walk has to go on below it to find the one stale child; the log
  // shows that the others were not recomputed.
  EXPECT_EQ(root.transform.update_tree(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"grandchild"}));
}

// A node learns that an ancestor moved without climbing to it: the change is
// marked on every descendant when it happens, also on nodes hung later under
// a parent still to be recomputed, and a node recomputed in between is marked
// again by the next change.
TEST_F(TransformTree, EveryDescendantFollowsAnAncestorsChange) {
  child.transform.set_parent(&root.transform);
  grandchild.transform.set_parent(&child.transform);
  Vector t;
  struct Step {
    const char* what;
    Vector root_at, child_at;
    bool update_child_first;
    Vector grandchild_world;
  };
  const Step steps[] = {
      {"the root moves", {1, 0, 0}, {0, 0, 0}, false, {1, 0, 0}},
      {"the middle moves", {1, 0, 0}, {0, 3, 0}, false, {1, 3, 0}},
      {"the root moves after the middle was asked", {4, 0, 0}, {0, 3, 0}, true, {4, 3, 0}},
  };
  for (const Step& s : steps) {
    matrix_translation(root.transform.local, s.root_at);
    matrix_translation(child.transform.local, s.child_at);
    root.transform.invalidate();
    // In the first step the child's local matrix is still at the origin, so the root's mark alone
    // must reach the grandchild.
    if (s.child_at.y != 0) child.transform.invalidate();
    // Now the child is current at (4,3,0) while the grandchild is still stale. Its own mark has to
    // survive this, or it would keep (1,3,0) from the step before.
    if (s.update_child_first) child.transform.update();
    matrix_get_translation(t, grandchild.transform.world_matrix());
    EXPECT_TRUE(vector_near(t, s.grandchild_world)) << s.what;
    EXPECT_EQ(grandchild.transform.update(), 0) << s.what;
  }

  // Hung under a parent whose change is not yet computed, a node and its own
  // child take the new place.
  Node late{"late", &log}, below{"below", &log};
  below.transform.set_parent(&late.transform);
  // Both are brought up to date first, so that the marks tested below can only come from
  // set_parent.
  late.transform.update();
  below.transform.update();
  matrix_translation(root.transform.local, Vector{0, 0, 7});
  root.transform.invalidate();
  // The child is stale at this point, so attaching passes the mark to `late` and on to `below`.
  // The result adds the root's (0,0,7) and the child's (0,3,0).
  late.transform.set_parent(&child.transform);
  matrix_get_translation(t, below.transform.world_matrix());
  EXPECT_TRUE(vector_near(t, {0, 3, 7}));
}
