// Removing an object's actor with a fade: the fade-out list takes the actor
// over, fades it from where it stands and destroys it after 1500 ms; an
// actor the display options hide goes at once.
#include "game/objects/actor_fade_list.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "game/objects/game_object.h"

namespace {

// Every item answers kind 52.
class Kind52Items : public ActorGameHooks {
 public:
  // Ties an actor to the `show_kind_52` display option, whatever object is asked about.
  std::int32_t item_kind_code(GameObject*) override { return 52; }
};

class ActorFadeListTest : public ::testing::Test {
 protected:
  // One triangle is model enough, as nothing is drawn. The clock starts at 1000 ms, so a fade
  // begun now has its 1500 ms behind it at 2500.
  ActorFadeListTest() {
    register_game_object_hooks();
    auto* p = new Plane;
    p->create(3, 1, 1, 1);
    p->set_triangle(0, 0, 0, 1, 2);
    model.create_from_plane(p, nullptr);
    saved_kind_52 = config.show_kind_52;
    app.real_time_ms = 1000;
  }
  // The list, the pool, the hooks and the option are all global. The list is emptied before the
  // pool because it refers to the pool's actors.
  ~ActorFadeListTest() override {
    actor_fade_list.clear();
    actor_pool.clear();
    set_actor_game_hooks(nullptr);
    set_actor_object_hooks(nullptr);
    config.show_kind_52 = saved_kind_52;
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
  std::uint8_t saved_kind_52 = 0;
};

// The lamp sits 4 above a stand at x = 10, so its place in the world is (10, 4, 0). Once its
// parent is gone, the actor must hold that place by itself.
TEST_F(ActorFadeListTest, AHalfTransparentActorFadesFromItsAlphaAndDiesAfter1500ms) {
  GameObject stand, lamp;
  lamp.attach_to_owner(&stand, 0, Vector{0, 4, 0}, Vector{});
  Actor* s = create(stand);
  s->set_position(10, 0, 0);
  Actor* a = create(lamp);
  ASSERT_NE(a, nullptr);
  a->set_color(Color{255, 255, 255, 128});
  a->set_translucent(true);
  a->set_casts_shadow(true);
  // Kept now, because the actor itself is gone by the time the pool is asked about it.
  const std::int32_t slot = a->slot;

  lamp.detach_actor(true);
  EXPECT_EQ(lamp.actor, nullptr);
  ASSERT_EQ(actor_fade_list.count(), 1);
  ASSERT_EQ(actor_fade_list.get(1), a);
  EXPECT_EQ(a->fade_from, 128);
  EXPECT_EQ(a->fade_to, 0);
  EXPECT_EQ(a->kind, Actor::KIND_REMAINS);
  EXPECT_EQ(a->object, nullptr);
  EXPECT_EQ(a->owner, nullptr);
  EXPECT_FALSE(a->casts_shadow());
  EXPECT_EQ(a->transform.parent, nullptr);
  EXPECT_FLOAT_EQ(a->get_position().x, 10.0f) << "keeps its place off its stand";
  EXPECT_FLOAT_EQ(a->get_position().y, 4.0f);

  // The stand's actor goes while the lamp still fades, which must not disturb the fade.
  actor_pool.destroy_actor(s);
  app.real_time_ms = 2500;
  actor_fade_list.process();
  EXPECT_EQ(actor_fade_list.count(), 1) << "exactly 1500 ms is not yet over";
  app.real_time_ms = 2501;
  actor_fade_list.process();
  EXPECT_EQ(actor_fade_list.count(), 0);
  EXPECT_EQ(actor_pool.get(slot), nullptr);
}

// The clock is an unsigned 32-bit count. Adding 1400 to 0xFFFFFF00 wraps it to 1144, yet the
// difference from the start is still 1400, so the actor stays; 101 more makes 1501 and ends it.
TEST_F(ActorFadeListTest, AnOpaqueActorFadesFrom255AndTheClockMayWrap) {
  app.real_time_ms = 0xFFFFFF00u;
  GameObject o;
  create(o);
  o.release_visuals();
  EXPECT_EQ(actor_fade_list.count(), 0) << "no fade without asking";
  // The alpha of 100 does not count, because the actor was never set translucent.
  create(o)->set_color(Color{255, 255, 255, 100});
  o.detach_actor(true);
  ASSERT_EQ(actor_fade_list.count(), 1);
  EXPECT_EQ(actor_fade_list.get(1)->fade_from, 255);
  app.real_time_ms = 0xFFFFFF00u + 1400u;  // past the wrap
  actor_fade_list.process();
  EXPECT_EQ(actor_fade_list.count(), 1);
  app.real_time_ms += 101;
  actor_fade_list.process();
  EXPECT_EQ(actor_fade_list.count(), 0);
}

TEST_F(ActorFadeListTest, AKind52ActorWithTheOptionOffGoesAtOnce) {
  Kind52Items kinds;
  set_actor_game_hooks(&kinds);
  // `shown` doubles as the expected length of the list: 0 with the option off, 1 with it on.
  for (const std::uint8_t shown : {0, 1}) {
    config.show_kind_52 = shown;
    GameObject bush;
    const std::int32_t slot = create(bush)->slot;
    bush.detach_actor(true);
    EXPECT_EQ(bush.actor, nullptr);
    EXPECT_EQ(actor_fade_list.count(), shown) << int(shown);
    EXPECT_EQ(actor_pool.get(slot) != nullptr, shown == 1) << int(shown);
    // Empties the list so that the second pass counts only its own actor.
    actor_fade_list.clear();
  }
}

}  // namespace
