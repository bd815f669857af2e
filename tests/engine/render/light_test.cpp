// Lights: device light records, the shared ambient sum and its 16 places,
// switching on and off through the device.
#include "engine/render/light.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "tests/engine/render/global_fake_device.h"

namespace gfx = platform::gfx;

namespace {

// The list of ambient lights and their sum are shared by the whole program, so it is emptied
// before and after each test. The fake is a member, built before the constructor body and
// destroyed after the destructor body, so both calls run while it exists.
class LightTest : public ::testing::Test {
 protected:
  LightTest() { clear_ambient_lights(); }
  ~LightTest() override { clear_ambient_lights(); }

  std::unique_ptr<Light> make(std::int32_t type) {
    auto light = std::make_unique<Light>();
    light->set_type(type);
    return light;
  }
  std::uint32_t device_ambient() { return fake.device->render_state(gfx::RenderState::Ambient); }

  GlobalFakeDevice fake;
};

// Each channel is added on its own. One light of 200, 100, 0 gives C8, 64, 00; two give 400, cut
// to FF, then 200 (C8) and 0. The device value has alpha FF throughout.
TEST_F(LightTest, AmbientLightsAreSummedPerChannelAndClamped) {
  auto a = make(Light::AMBIENT), b = make(Light::AMBIENT);
  a->colour = b->colour = Color{200, 100, 0, 255};
  a->intensity = 0.25f;  // the sum takes no intensity
  a->turn_on();
  EXPECT_EQ(device_ambient(), 0xFFC86400u);
  b->turn_on();
  EXPECT_EQ(device_ambient(), 0xFFFFC800u);
  a->turn_off();  // not the last entry: removed from the middle
  EXPECT_EQ(ambient_light_count(), 1);
  EXPECT_EQ(device_ambient(), 0xFFC86400u);
  a->turn_off();  // not in the list: only the value is sent again
  EXPECT_EQ(ambient_light_count(), 1);
  EXPECT_EQ(device_ambient(), 0xFFC86400u);
  b->turn_off();
  EXPECT_EQ(device_ambient(), 0xFF000000u);
  // Ambient lights reach the device as one render state, so no light record is ever sent for them.
  EXPECT_TRUE(fake.calls("set_light").empty());
}

TEST_F(LightTest, SeventeenthAmbientLightIsRefused) {
  std::vector<std::unique_ptr<Light>> lights;
  // Seventeen lights of colour 1, 2, 3 are switched on, but the sum holds sixteen: 16, 32 and 48,
  // or 10, 20 and 30 in hex.
  for (int i = 0; i < Light::MAX_AMBIENT + 1; ++i) {
    lights.push_back(make(Light::AMBIENT));
    lights.back()->colour = Color{1, 2, 3, 255};
    lights.back()->turn_on();
  }
  EXPECT_EQ(ambient_light_count(), Light::MAX_AMBIENT);
  EXPECT_EQ(device_ambient(), 0xFF102030u);
  // The refused light has no place in the list, so switching it off must not take another light's
  // entry with it.
  lights.back()->turn_off();
  EXPECT_EQ(ambient_light_count(), Light::MAX_AMBIENT);
  lights.front()->turn_off();
  EXPECT_EQ(ambient_light_count(), Light::MAX_AMBIENT - 1);
}

TEST_F(LightTest, AmbientLightDeletedWhileOnLeavesTheList) {
  auto a = make(Light::AMBIENT);
  a->colour = Color{10, 20, 30, 255};
  a->turn_on();
  // Destroying a lit light has to take it off the shared list, which would otherwise keep an entry
  // for a dead object. The sum is sent again and falls back to opaque black.
  a.reset();
  EXPECT_EQ(ambient_light_count(), 0);
  EXPECT_EQ(device_ambient(), 0xFF000000u);
}

TEST_F(LightTest, SpotLightWithoutTransformNeverReachesTheDevice) {
  auto spot = make(Light::DIRECTIONAL);
  spot->type = Light::SPOT;  // typed by hand: no transform
  EXPECT_FALSE(spot->is_active());
  spot->turn_on();
  EXPECT_EQ(spot->device_index(), -1);
  EXPECT_TRUE(fake.calls("set_light").empty());
  EXPECT_TRUE(fake.calls("enable_light").empty());
  // No index was ever allocated, so switching off must not call the device with -1.
  spot->turn_off();
  EXPECT_TRUE(fake.calls("enable_light").empty());
}

TEST_F(LightTest, ActiveTable) {
  struct Case {
    std::int32_t type;
    bool enabled, off, active;
  } cases[] = {
      {Light::AMBIENT, true, false, true}, {Light::DIRECTIONAL, true, false, true},
      {Light::SPOT, true, false, true},    {Light::POINT, true, false, true},
      {Light::POINT, false, false, false}, {Light::DIRECTIONAL, true, true, false},
  };
  // A light is active when enabled is set, off is clear and the type is one of the four known
  // ones; off wins over enabled.
  for (const Case& c : cases) {
    auto light = make(c.type);
    light->enabled = c.enabled;
    light->off = c.off;
    EXPECT_EQ(light->is_active(), c.active) << c.type;
  }
  auto odd = make(Light::AMBIENT);
  odd->type = 7;
  EXPECT_FALSE(odd->is_active());
}

TEST_F(LightTest, DirectionalLightBecomesADeviceLightAndIsGivenBack) {
  auto sun = make(Light::DIRECTIONAL);
  sun->colour = Color{255, 51, 0, 255};
  // Intensity scales the colour but not its alpha: red is 255 / 255 x 0.5 = 0.5, green 51 / 255 x
  // 0.5 = 0.1, and alpha stays 1.
  sun->intensity = 0.5f;
  sun->heading = 0;
  sun->pitch = std::numbers::pi_v<float> / 2;  // straight down
  sun->turn_on();
  ASSERT_EQ(sun->device_index(), 0);
  gfx::Light sent;
  ASSERT_EQ(fake.device->light(0, &sent), gfx::Result::Ok);
  EXPECT_EQ(sent.type, gfx::LightType::Directional);
  EXPECT_FLOAT_EQ(sent.diffuse.r, 0.5f);
  EXPECT_FLOAT_EQ(sent.diffuse.g, 0.1f);
  EXPECT_FLOAT_EQ(sent.diffuse.a, 1.0f);
  EXPECT_EQ(sent.ambient, (gfx::ColorValue{0, 0, 0, 1}));
  EXPECT_NEAR(sent.direction.z, -1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(sent.range, 10000.0f);
  EXPECT_FLOAT_EQ(sent.falloff, 1.0f);
  EXPECT_FLOAT_EQ(sent.attenuation0, 1.0f);
  bool on = false;
  ASSERT_EQ(fake.device->light_enabled(0, &on), gfx::Result::Ok);
  EXPECT_TRUE(on);

  // Switching off disables the device light and forgets its index, so the allocator can hand 0 out
  // again.
  sun->turn_off();
  EXPECT_EQ(sun->device_index(), -1);
  ASSERT_EQ(fake.device->light_enabled(0, &on), gfx::Result::Ok);
  EXPECT_FALSE(on);
  EXPECT_EQ(renderer.allocate_light(), 0);  // the index is free again
}

TEST_F(LightTest, PointLightTakesItsPlacementFromTheTransform) {
  // The parent is declared before the lamp, so the lamp, whose transform refers to it, is
  // destroyed first.
  Transform parent;
  parent.local.m[12] = 5;
  parent.local.m[14] = 7;
  parent.invalidate();
  auto lamp = make(Light::POINT);
  lamp->transform()->set_parent(&parent);
  // The parent moves by 5 in x and 7 in z, so the lamp at 1, 2, 3 ends at 6, 2, 10. After each
  // direct write to the matrix the parent is invalidated.
  lamp->position = Vector{1, 2, 3};
  ASSERT_TRUE(lamp->update());
  EXPECT_EQ(lamp->device_light.type, gfx::LightType::Point);
  EXPECT_EQ(lamp->device_light.position, (gfx::Vector3{6, 2, 10}));
  EXPECT_FALSE(lamp->update());
  parent.local.m[13] = 1;
  parent.invalidate();
  EXPECT_TRUE(lamp->update());  // a moved parent rebuilds the record
  EXPECT_EQ(lamp->device_light.position, (gfx::Vector3{6, 3, 10}));
}

TEST_F(LightTest, UpdateOfUnchangedLightWithoutTransformDoesNothing) {
  auto sun = make(Light::DIRECTIONAL);
  // The first update builds the record and returns true. Later ones return false until invalidate
  // asks for a rebuild.
  EXPECT_TRUE(sun->update());
  EXPECT_FALSE(sun->update());
  sun->invalidate();
  EXPECT_TRUE(sun->update());
}

TEST_F(LightTest, CopyAndCompare) {
  auto a = make(Light::SPOT), b = make(Light::AMBIENT);
  a->range = 55;
  a->transform()->local.m[12] = 9;
  a->transform()->invalidate();
  // Copying also carries over whether there is a transform: the ambient light gains one from the
  // spot light and loses it again when an ambient light is copied over it.
  b->copy_from(*a);
  EXPECT_TRUE(b->equals(*a));
  ASSERT_NE(b->transform(), nullptr);
  EXPECT_EQ(b->transform()->world_matrix().m[12], 9.0f);
  b->colour.g = 1;
  EXPECT_FALSE(b->equals(*a));
  auto c = make(Light::AMBIENT);
  b->copy_from(*c);
  EXPECT_EQ(b->transform(), nullptr);
  EXPECT_TRUE(b->equals(*c));
}

}  // namespace
