// The least game object as the actor pool sees it through the hooks it
// registers: its actor link, the owner its actor hangs on, its effect.
#include "game/objects/game_object.h"

#include <gtest/gtest.h>

#include "engine/effects/particle_emitter.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/scene.h"

namespace {

class GameObjectActorTest : public ::testing::Test {
 protected:
  // The hooks are registered before anything is created, because the pool reaches an object only
  // through them.
  GameObjectActorTest() {
    register_game_object_hooks();
    auto* p = new Plane;
    p->create(3, 1, 1, 1);
    p->set_triangle(0, 0, 0, 1, 2);
    model.create_from_plane(p, nullptr);
  }
  ~GameObjectActorTest() override {
    // The test body's local objects are already destroyed when this runs. The pool is emptied
    // while the hooks are still registered, and they are unset afterwards.
    actor_pool.clear();
    set_actor_object_hooks(nullptr);
  }
  Actor* create(GameObject& o) {
    ActorDesc d;
    d.clear();
    d.object = &o;
    d.scene = &scene;
    d.model = &model;
    d.kind = Actor::KIND_ITEM;
    return actor_pool.create_actor(d);
  }

  Model model;
  Scene scene;
};

TEST_F(GameObjectActorTest, FreshObjectsAnswerNoneAndInitMarksTheState) {
  GameObject o;
  EXPECT_EQ(o.as_unit(), nullptr);
  EXPECT_EQ(o.as_thought_bubble(), nullptr);
  EXPECT_EQ(o.animation_group(), 0);
  EXPECT_EQ(o.animation_condition(), 0);
  EXPECT_EQ(o.zoo(), nullptr);
  o.init();
  // The mask compares the low two bits and leaves the rest of state open.
  EXPECT_EQ(o.state & 3, 1);
}

TEST_F(GameObjectActorTest, ThePoolLinksTheActorAndHangsItOnItsOwner) {
  GameObject keeper, bucket;
  // Neither object has an actor yet. The tie is kept in the bucket and followed when its actor is
  // created, so the same create call fails first and works once the keeper has one.
  bucket.attach_to_owner(&keeper, 0, Vector{0, 4, 0}, Vector{});
  EXPECT_EQ(create(bucket), nullptr) << "the owner has no actor yet";
  Actor* k = create(keeper);
  EXPECT_EQ(keeper.actor, k);
  Actor* b = create(bucket);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->transform.parent, k->plane->get_bone(0));
  EXPECT_FLOAT_EQ(b->get_position().y, 4.0f);
  // Destroying through the pool must also clear the object's pointer, or the bucket would go on
  // pointing at a dead actor.
  actor_pool.destroy_actor(b);
  EXPECT_EQ(bucket.actor, nullptr);
}

TEST_F(GameObjectActorTest, AnObjectsEffectGetsItsOwnCarrier) {
  GameObject fountain;
  ParticleEmitter emitter;
  fountain.effect = &emitter;
  fountain.effect_model = &model;
  Actor* a = create(fountain);
  EXPECT_EQ(fountain.actor, a);
  ASSERT_NE(emitter.actor, nullptr);
  EXPECT_EQ(emitter.actor->kind, Actor::KIND_PARTICLE_MODEL);
  actor_pool.destroy_actor(emitter.actor);
  EXPECT_EQ(emitter.actor, nullptr);
  EXPECT_EQ(emitter.get_plane(), model.content->plane);
  // Locals are destroyed in reverse order, so the emitter dies before the fountain that points at
  // it. The borrowed pointers are dropped first.
  emitter.set_plane(nullptr);
  fountain.effect = nullptr;
  fountain.effect_model = nullptr;
}

// The effect follows the object's actor as its attach mode says.
TEST_F(GameObjectActorTest, TheEffectFollowsTheActorByItsMode) {
  // Mode 0 copies the position alone: heading and carrier stay at 0. Mode 1 also takes the heading
  // 0.25 and moves the carrier to x 10. Mode 2 hangs the carrier on the actor's transform, so its
  // own x stays 0.
  for (const std::uint8_t mode : {0, 1, 2}) {
    GameObject torch;
    ASSERT_TRUE(torch.attach_effect("", mode, 0)) << "even a script that does not compile";
    ASSERT_NE(torch.effect_model, nullptr);
    Actor* a = create(torch);
    ASSERT_NE(a, nullptr);
    a->set_position(10, 0, 0);
    a->set_orientation(0.25f, 0, 0);
    Actor* carrier = torch.effect->actor;
    ASSERT_NE(carrier, nullptr);
    torch.update_effect_position();
    EXPECT_FLOAT_EQ(torch.effect->position.x, 10.0f) << int(mode);
    EXPECT_FLOAT_EQ(torch.effect->previous_position.x, 0.0f) << int(mode);
    EXPECT_FLOAT_EQ(torch.effect->heading, mode == 0 ? 0.0f : 0.25f) << int(mode);
    EXPECT_EQ(carrier->transform.parent, mode == 2 ? &a->transform : nullptr) << int(mode);
    EXPECT_FLOAT_EQ(carrier->get_position().x, mode == 1 ? 10.0f : 0.0f) << int(mode);
    torch.release_visuals();
    EXPECT_EQ(torch.actor, nullptr);
    EXPECT_EQ(torch.effect, nullptr);
    EXPECT_EQ(torch.effect_model, nullptr);
  }
}

}  // namespace
