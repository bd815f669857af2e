// The actor pool: slots and their reuse, the scene lists, fades, carried
// objects hung on their carrier's bones, and the effect carriers.
#include <gtest/gtest.h>

#include "engine/effects/particle_emitter.h"
#include "engine/model/actor_pool.h"
#include "engine/model/bone_name_res.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "tests/engine/model/actor_fixture.h"

namespace {

class ActorPoolTest : public ::testing::Test {
 protected:
  ActorPoolTest() {
    make_quad_model(model);
    // Descriptors from desc() name a sector but no scene; the actor's scene is expected to come
    // through this link.
    sector.scene = &scene;
    app.real_time_ms = 1000;
  }
  ~ActorPoolTest() override {
    // A test's own locals are already destroyed when this runs, so a test whose actors refer to
    // local records or models has to empty the pool itself. This call covers actors that use only
    // fixture members.
    pool.clear();
    app.real_time_ms = 0;
  }
  ActorDesc desc(FakeObject* object = nullptr, std::int32_t kind = Actor::KIND_ITEM) {
    ActorDesc d;
    d.clear();
    d.object = object ? as_game_object(*object) : nullptr;
    d.sector = &sector;
    d.model = &model;
    d.kind = kind;
    return d;
  }

  // Declared first and so destroyed last: the hooks still answer while the pool and the models go.
  FakeActorHooks hooks;
  Model model;
  Scene scene;
  Sector sector;
  ActorPool pool;
};

TEST_F(ActorPoolTest, SlotsAreReusedAndClearRunsFromTheHighestSlot) {
  FakeObject objects[4];
  Actor* a[3];
  for (int i = 0; i < 3; ++i) a[i] = pool.create_actor(desc(&objects[i]));
  // Slot numbers start at 1, so the third actor sits in slot 3.
  EXPECT_EQ(a[2]->slot, 3);
  EXPECT_EQ(objects[1].actor, a[1]);
  EXPECT_EQ(a[1]->sector, &sector);
  EXPECT_EQ(a[1]->scene, &scene);
  EXPECT_EQ(a[1]->owner, as_game_object(objects[1])) << "the object stands in for the owner";
  pool.destroy_actor(a[1]);
  EXPECT_EQ(objects[1].actor, nullptr);
  EXPECT_TRUE(pool.is_free(2));
  // The sector's list keeps creation order: with the middle actor gone, the first is followed
  // directly by the third.
  EXPECT_EQ(sector.first_actor()->next_in_sector(), a[2]);
  Actor* again = pool.create_actor(desc(&objects[3]));
  EXPECT_EQ(again->slot, 2);
  EXPECT_EQ(pool.get(3), a[2]) << "a living actor keeps its slot";
  // Destroying a[1] has already logged objects[1]; the log is emptied so that it holds only what
  // clear() does.
  hooks.cleared.clear();
  pool.clear();
  ASSERT_EQ(hooks.cleared.size(), 3u);
  // Slots 3, 2 and 1 hold objects 2, 3 and 0, since objects[3] took over the freed slot 2. The log
  // must show them in that order.
  EXPECT_EQ(hooks.cleared[0], &objects[2]);
  EXPECT_EQ(hooks.cleared[1], &objects[3]);
  EXPECT_EQ(hooks.cleared[2], &objects[0]);
  EXPECT_EQ(sector.first_actor(), nullptr);
  EXPECT_EQ(pool.slot_count(), 0);
}

TEST_F(ActorPoolTest, FadesInOutOrNotAtAllAsAsked) {
  // Fade 1 starts at alpha 0 and heads for 255, -1 runs the other way, and 0 starts at its target.
  for (const auto& [fade, alpha, target] : {std::tuple{1, 0, 255}, std::tuple{-1, 255, 0}, std::tuple{0, 255, 255}}) {
    ActorDesc d = desc();
    d.sector = nullptr;
    d.scene = &scene;
    d.fade = std::int8_t(fade);
    Actor* a = pool.create_actor(d);
    EXPECT_EQ(a->alpha, alpha) << fade;
    EXPECT_EQ(a->fade_to, target) << fade;
    EXPECT_EQ(a->sector, nullptr);
    // Scene actors are counted from 1, so the count itself is the index of the newest one.
    EXPECT_EQ(scene.get_actor(scene.actor_count()), a);
    if (fade == 1) {
      app.real_time_ms += 1500;
      a->update_fade();
      EXPECT_EQ(a->alpha, 255);
      EXPECT_EQ(a->opaque, 1);
    }
    pool.destroy_actor(a);
    EXPECT_EQ(scene.actor_count(), 0);
  }
}

TEST_F(ActorPoolTest, CarriedObjectsHangOnTheirCarriersBoneOrItsPlacement) {
  // A carrier whose model has a skeleton of three bones; bone 2 is the head.
  Model skinned;
  auto* p = new Plane;
  // The last argument gives the plane three bones, matching the skeleton below; bones[0] to
  // bones[2] are used as parents.
  p->create(4, 2, 1, 3);
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  skinned.create_from_plane(p, nullptr);
  auto* skeleton = new Skeleton;
  skeleton->create(3);
  // Only bone 2 carries name id 1. An object asking for id 1 must therefore end up on index 2,
  // which shows that ids are looked up and not used as indices.
  skeleton->node(2).name_id = 1;
  skinned.content->skeleton = skeleton;

  FakeObject carrier, hat, scarf, rider, orphan_owner, orphan;
  ActorDesc d = desc(&carrier, Actor::KIND_UNIT);
  d.model = &skinned;
  Actor* c = pool.create_actor(d);
  hat.carrier = scarf.carrier = rider.carrier = &carrier;
  hat.bone = 1;
  hat.offset = Vector{1, 2, 3};
  hat.angles = Vector{0.5f, 0, 0};
  scarf.bone = 7;  // a bone the carrier lacks
  rider.bone = 1;
  // The rider names the same bone as the hat, yet as an anteater made as a unit it is expected to
  // follow the carrier's transform instead of the bone.
  rider.anteater = true;

  Actor* h = pool.create_actor(desc(&hat));
  EXPECT_EQ(h->transform.parent, &c->plane->bones[2]);
  EXPECT_FLOAT_EQ(h->get_position().y, 2.0f);
  // The heading comes from the first attachment angle.
  EXPECT_FLOAT_EQ(h->heading(), 0.5f);
  // An id that no node has falls back to bone 0.
  EXPECT_EQ(pool.create_actor(desc(&scarf))->transform.parent, &c->plane->bones[0]);
  EXPECT_EQ(pool.create_actor(desc(&rider, Actor::KIND_UNIT))->transform.parent, &c->transform);

  orphan.carrier = &orphan_owner;  // whose actor does not exist yet
  // Creation fails while the carrier has no actor, and the failed attempt must not leave a slot
  // behind.
  const std::int32_t slots = pool.slot_count();
  EXPECT_EQ(pool.create_actor(desc(&orphan)), nullptr);
  EXPECT_EQ(orphan.actor, nullptr);
  EXPECT_EQ(pool.slot_count(), slots);
  // The skinned model and the records are locals, so their actors have to go before this scope
  // ends.
  pool.clear();
}

TEST_F(ActorPoolTest, AnObjectWithAnEffectGetsAKind16Carrier) {
  Model particles;
  make_quad_model(particles);
  ParticleEmitter emitter;
  FakeObject fountain;
  fountain.emitter = &emitter;
  fountain.particle_model = &particles;
  // One call makes two actors: the object's own in slot 1, which is returned, and the effect
  // carrier in slot 2.
  Actor* first = pool.create_actor(desc(&fountain));
  ASSERT_EQ(pool.slot_count(), 2);
  Actor* effect = pool.get(2);
  EXPECT_EQ(fountain.actor, first) << "the object keeps its first actor";
  EXPECT_EQ(effect->kind, Actor::KIND_PARTICLE_MODEL);
  EXPECT_EQ(effect->attachment_mode, Actor::ATTACH_EMITTER);
  EXPECT_EQ(effect->attachment, &emitter);
  EXPECT_EQ(effect->sector, &sector);
  EXPECT_EQ(emitter.actor, effect);
  // While the carrier lives, the emitter works on the carrier's plane and not on the model's;
  // destroying the carrier swaps it back.
  EXPECT_EQ(emitter.get_plane(), effect->plane);

  pool.destroy_actor(first);
  EXPECT_EQ(pool.get(2), effect) << "the carrier stays until destroyed too";
  EXPECT_EQ(emitter.actor, effect);
  pool.destroy_actor(effect);
  EXPECT_EQ(emitter.actor, nullptr);
  EXPECT_EQ(emitter.get_plane(), particles.content->plane) << "the emitter has its model's plane back";
  // The emitter still points at the plane in the particle model's content; the link is dropped
  // before either local is destroyed.
  emitter.set_plane(nullptr);
}

}  // namespace
