// A zoo's environment: light stages and their blend over the day, the
// neutral fallbacks, clouds, the sun flare, the weather's schedule, light,
// events and end, lightning bolts and the saved block.
#include "game/zoo/environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/effects/billboard.h"
#include "engine/effects/lens_flare.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/screen_layout.h"
#include "engine/render/sector.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"
#include "engine/ui/view2d.h"
#include "game/data/environment_sys_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/screens/setup/ending_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/environment_constants.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

// Items and units append to this one list, so a test can check the order of calls across both
// kinds. It outlives a single test, which is why WeatherEvents clears it before it registers its
// objects.
std::vector<std::string> event_log;

// Stands in for a real item and logs the events it receives as "item <id> <code>".
class RecordingItem : public Item {
 public:
  std::int32_t handle_event(std::int32_t code, std::va_list) override {
    event_log.push_back("item " + std::to_string(item_id) + " " + std::to_string(code));
    // With mark_on_stop set, the item raises bit 0 of its own flags from inside the stop-rain
    // event. The rain test relies on this to see the environment take a marked item out of the zoo
    // after the event has been handed round.
    if (code == GO_EVENT_STOP_RAIN && mark_on_stop) flags |= 1;
    return 0;
  }
  bool mark_on_stop = false;
};

// Logs like RecordingItem, but never changes its own state, so a unit stays in the zoo through
// every event.
class RecordingUnit : public BareUnit {
 public:
  std::int32_t handle_event(std::int32_t code, std::va_list) override {
    event_log.push_back("unit " + std::to_string(id) + " " + std::to_string(code));
    return 0;
  }
};

// Replaces the drawing of the lens flare with a list of part names in the order they were asked
// for. An empty list after a draw means that no flare was shown.
class FlareRecorder : public LensFlareOverlay {
 public:
  void draw_part(const FlarePart& part) override { parts.emplace_back(part.part_name); }
  // The same size as the viewport the flare test sets, whose edges 0 to 319 and 0 to 239 are
  // inclusive.
  void screen_size(std::int32_t& w, std::int32_t& h) override { w = 320, h = 240; }
  std::vector<std::string> parts;
};

// The tests vary red alone, so one channel is enough to check a colour blend by hand.
StageLight light(std::uint8_t type, float red, float vdir, float hdir) { return {type, 1, red, 0, 0, 255, vdir, hdir}; }

// Light settings 1 A, 2 B, 3 C (no fog), 4 WET, 5 LIGHTNING.
void add_light_setting(const char* name, float ambient_red, float sun_red, float vdir, float hdir, float rayleigh,
                       bool fog, float fog_red) {
  LightSetting& s = environment_sys_res.light_settings.emplace_back();
  // The index is taken after the entry is added, so the first setting gets 1 and not 0. Stages
  // name their light setting by this number, which leaves 0 free to mean none.
  s.index = static_cast<std::int16_t>(environment_sys_res.light_settings.size());
  std::snprintf(s.name, sizeof s.name, "%s", name);
  // The ambient light gets the sun's heading but a zero vertical angle. Its heading therefore
  // shows the plain blend even when the sun's heading is taken from the camera.
  s.lights[0] = light(0, ambient_red, 0.0f, hdir);
  s.lights[1] = light(1, sun_red, vdir, hdir);
  s.light_count = 2;
  s.scattering.set_defaults();
  s.scattering.rayleigh_multiplier = rayleigh;
  s.has_fog_colour = fog ? 1 : 0;
  // The red is stored even when has_fog_colour is 0, and the blend must then not use it. Setting C
  // depends on that.
  s.fog_colour[0] = fog_red;
}

// The reference points into the vector and may dangle once another environment is added, so finish
// with one entry before you make the next.
EnvironmentSetting& add_environment(const char* name, std::vector<LightStageChange> stages) {
  EnvironmentSetting& e = environment_sys_res.environments.emplace_back();
  e.index = static_cast<std::int16_t>(environment_sys_res.environments.size());
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.stages = std::move(stages);
  return e;
}

// Fills the global setting tables with small round numbers and binds an Environment to a scene of
// its own. Tests call start() to set the clock and bind, then move calendar.minutes and update.
class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables are global. They must be empty here, or the fixed numbers 1 to 5 used by the
    // stages below would name other light settings.
    environment_sys_res.release();
    add_light_setting("A", 200, 100, 0.2f, 0.5f, 1.0f, true, 10);
    add_light_setting("B", 0, 200, 0.6f, 1.5f, 3.0f, true, 30);
    add_light_setting("C", 100, 50, 0.4f, 3.0f, 5.0f, false, 0);
    add_light_setting("WET", 0, 0, 0.0f, 0.0f, 0.0f, true, 0);
    add_light_setting("LIGHTNING", 255, 255, 1.0f, 0.0f, 9.0f, false, 0);
    add_environment("DAY3", {{1, 360}, {2, 720}, {3, 1200}});
    // Both stages start at the same minute, which makes the span between them zero.
    add_environment("TWIN", {{1, 360}, {2, 360}});
    // Both stages use setting A, so the light is constant over the day and a change in it can come
    // from the weather alone. The rain names light setting 4, WET, with probability 100 and a
    // weight of 50 percent.
    EnvironmentSetting& wet = add_environment("WETDAY", {{1, 360}, {1, 1200}});
    wet.rain = {"NO_SUCH_EFFECT", 4, 100, 50};
    EnvironmentSetting& cold = add_environment("COLD", {{1, 360}});
    cold.snow = {"NO_SUCH_EFFECT", 4, 100, 50};
    // No sky or clouds unless a test asks, whatever device an earlier test made.
    saved_shaders = renderer.vertex_shaders_usable;
    // Must be cleared before start(), because init decides then whether to build the cloud layers.
    renderer.vertex_shaders_usable = 0;
  }
  void TearDown() override {
    // The environment lets go of its lights and sectors before the setting tables it reads are
    // emptied.
    env.release();
    calendar.minutes = 0;
    environment_sys_res.release();
    renderer.vertex_shaders_usable = saved_shaders;
  }
  void start(const char* name, float time) {
    // The clock comes first because init picks the stage from the current time. The null zoo in
    // the next line means no items or units are there to receive weather events.
    calendar.minutes = time;
    env.init(name, nullptr, &scene);
  }
  Light& ambient() { return *env.lights[0]; }
  Light& sun() { return *env.lights[1]; }

  BoxRecorder boxes;
  std::int32_t saved_shaders = 0;
  // Declared before env, so env is destroyed first and the scene it is bound to still exists at
  // that moment.
  Scene scene;
  Environment env;
};

// Calls pick_stage without init. A time before the first start changes nothing: the first call
// leaves the initial stage 0, while the last one leaves stage 2, because the small hours still
// belong to the evening's stage. After the last stage the next one wraps to 0.
TEST_F(EnvironmentTest, StagePickingKeepsTheStageBeforeTheFirstStart) {
  env.setting = 1;  // stages at 360, 720, 1200
  env.pick_stage(100);
  EXPECT_EQ(env.current_stage, 0);
  env.pick_stage(700);
  EXPECT_EQ(env.current_stage, 0);
  EXPECT_EQ(env.next_stage, 1);
  env.pick_stage(1250);
  EXPECT_EQ(env.current_stage, 2);
  EXPECT_EQ(env.next_stage, 0);
  env.pick_stage(100);
  EXPECT_EQ(env.current_stage, 2);
}

// At 540 the blend is (540 - 360) / (720 - 360) = 0.5, so every expected value is the mean of A
// and B: ambient red (200 + 0) / 2 = 100, sun red (100 + 200) / 2 = 150, pitch 0.4, heading 1.0,
// rayleigh 2 and fog red 20.
TEST_F(EnvironmentTest, LightsScatteringAndFogBlendBetweenStages) {
  start("day3", 540);  // halfway from A (360) to B (720)
  ASSERT_EQ(scene.light_count(), 2);
  EXPECT_FLOAT_EQ(env.fog_colour.v[0], 255.0f);  // until the first frame
  env.update_light();
  EXPECT_EQ(ambient().colour.r, 100);
  EXPECT_EQ(sun().colour.r, 150);
  EXPECT_FLOAT_EQ(sun().pitch, 0.4f);
  EXPECT_FLOAT_EQ(sun().heading, 1.0f);
  EXPECT_FLOAT_EQ(env.scattering.rayleigh_multiplier, 2.0f);
  EXPECT_FLOAT_EQ(env.fog_colour.v[0], 20.0f);

  // From 1200 (C, no fog) over midnight to 360: span 600, at 60 f = 0.5.
  calendar.minutes = 1250;
  // This update in the evening is needed to reach stage 2. Going straight from 540 to 60 would
  // keep stage 0, since a time before the first start leaves the stage as it is.
  env.update_light();
  calendar.minutes = 60;
  env.update_light();
  EXPECT_EQ(env.current_stage, 2);
  EXPECT_EQ(env.next_stage, 0);
  // Halfway from C to A: ambient (100 + 200) / 2 = 150 and, in the next line, rayleigh (5 + 1) / 2
  // = 3.
  EXPECT_EQ(ambient().colour.r, 150);
  EXPECT_FLOAT_EQ(env.scattering.rayleigh_multiplier, 3.0f);
  EXPECT_FLOAT_EQ(env.fog_colour.v[0], 20.0f);  // C has no fog colour: kept
}

// Unlike pick_stage, init has no earlier stage to keep, so at minute 60 it must choose the last
// one itself. The light then matches the one reached by running over midnight.
TEST_F(EnvironmentTest, AStartBeforeTheFirstStageUsesLastNightsStage) {
  start("DAY3", 60);
  EXPECT_EQ(env.current_stage, 2);
  env.update_light();
  EXPECT_EQ(ambient().colour.r, 150);
}

TEST_F(EnvironmentTest, AngleAndLinearBlends) {
  const struct {
    // Angles blend the short way round the circle: 7.0 is the same direction as 0.717, and its
    // mean with 0.2 is 0.458 rather than 3.6. The third row shows that the order of the angles
    // does not matter at t = 0.5.
    float a, b, t, result;
  } cases[] = {{0.5f, 1.5f, 0.25f, 1.25f}, {7.0f, 0.2f, 0.5f, 0.458f}, {0.2f, 7.0f, 0.5f, 0.458f}, {1.0f, 1.0f, 0.3f, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(angle_lerp(c.a, c.b, c.t), c.result, 1e-3) << c.a << " " << c.b;
  EXPECT_FLOAT_EQ(lerp_towards(0, 10, 1), 10.0f);
  EXPECT_FLOAT_EQ(lerp_towards(10, 0, 0.25f), 7.5f);
  EXPECT_FLOAT_EQ(lerp_towards(0, 20, 0.5f), 10.0f);
}

TEST_F(EnvironmentTest, TwoStagesAtOneTimeSwitchWithoutDividingByZero) {
  // At 500 the later twin, B, is current and A is next, with both starts at 360. The zero span
  // must count as a finished blend, which gives A's ambient red of 200 and not B's 0.
  start("TWIN", 500);
  env.update_light();
  EXPECT_EQ(env.current_stage, 1);
  EXPECT_EQ(ambient().colour.r, 200);  // f = 1: all of the next stage (A)
  EXPECT_TRUE(std::isfinite(sun().pitch));
}

TEST_F(EnvironmentTest, UnknownSettingsAndStagesFallBackToANeutralLight) {
  // An unknown name makes init return false, yet the environment is bound, keeps the name and
  // lights the scene. A caller may go on using it after the failure.
  EXPECT_FALSE(env.init("NO_SUCH_ZOO", nullptr, &scene));
  EXPECT_TRUE(env.is_bound());
  EXPECT_EQ(env.setting_name(), "NO_SUCH_ZOO");
  ASSERT_EQ(scene.light_count(), 2);
  env.update();
  const LightSetting& neutral = neutral_light_setting();
  EXPECT_EQ(ambient().colour.r, static_cast<std::uint8_t>(neutral.lights[0].red));
  // Addresses are compared, so a stage index out of range must yield the shared neutral setting
  // itself and not a copy.
  EXPECT_EQ(env.stage_light_setting(5), &neutral);
  env.release();
  EXPECT_EQ(scene.light_count(), 0);

  // A stage naming no light setting.
  environment_sys_res.environments[0].stages[1].light_setting = 0;
  start("DAY3", 540);
  EXPECT_EQ(env.stage_light_setting(1), &neutral);
  env.update_light();
  // At 540 the blend is 0.5 between A's sun red of 100 and the neutral one, cut to a whole number
  // by the cast.
  EXPECT_EQ(sun().colour.r, static_cast<std::uint8_t>((100 + neutral.lights[1].red) / 2));
}

// The following flag and the brightness are both set before start(), because the sun already has
// its intensity when init returns. The ambient light takes neither of them.
TEST_F(EnvironmentTest, DirectionalLightFollowsTheCameraAndTakesTheBrightness) {
  environment_sys_res.environments[0].light_follows_camera = 1;
  environment_constants.directional_brightness = 0.7f;
  View3D view;
  view.init();
  CameraState state;
  state.heading = 2.0f;
  view.set_camera_state(state);
  // The global now points at a local view, so it has to be null again before this function ends.
  zoo_view.view = &view;
  start("DAY3", 540);
  EXPECT_FLOAT_EQ(sun().intensity, 0.7f);
  EXPECT_FLOAT_EQ(ambient().intensity, 1.0f);
  env.update_light();
  // The camera's heading of 2.0 replaces the blend, which would have been 1.0.
  EXPECT_FLOAT_EQ(sun().heading, 2.0f);
  EXPECT_FLOAT_EQ(ambient().heading, 1.0f);  // the HDir blend
  // The constants are global too, and the changed brightness would carry over into later tests.
  environment_constants = EnvironmentConstants{};
  zoo_view.view = nullptr;
}

TEST_F(EnvironmentTest, StageLightsCastShadowsAsThePlayerSetThem) {
  const std::uint8_t saved = config.shadow_level;
  for (const int level : {0, 2}) {
    config.shadow_level = static_cast<std::uint8_t>(level);
    // Each level needs a fresh release and start, as the shadow setting is tested on lights newly
    // made by init.
    env.release();
    start("DAY3", 540);
    EXPECT_EQ(sun().casts_shadows(), level != 0) << level;
  }
  config.shadow_level = saved;
}

// Each layer is a square of 42 by 42 vertices, 500 apart, from -10000 to 10500 on both axes.
// Vertex 41 ends the first row and 1763, which is 42 * 42 - 1, is the last of all. The upper layer
// repeats its texture half as often as the lower one.
TEST_F(EnvironmentTest, CloudLayersAreGridsAroundTheCamera) {
  renderer.vertex_shaders_usable = 1;
  start("DAY3", 540);
  // The flag matters during init alone, so it goes back at once and a failed assertion below
  // cannot leave it set.
  renderer.vertex_shaders_usable = 0;
  ASSERT_NE(env.cloud_sectors[0], nullptr);
  ASSERT_NE(env.cloud_sectors[1], nullptr);
  const struct {
    int layer, vertex;
    float u, v, x, y;
  } cases[] = {{0, 41, 10, 0, 10500, -10000}, {1, 41, 5, 0, 10500, -10000},
               {0, 1763, 10, 20, 10500, 10500}, {1, 1763, 5, 10, 10500, 10500}, {0, 0, 0, 0, -10000, -10000}};
  for (const auto& c : cases) {
    Plane& plane = *env.cloud_sectors[c.layer]->plane;
    std::uint32_t size = 0;
    const std::uint8_t* v = plane.get_vertices(&size) + std::size_t(c.vertex) * size;
    float f[9];
    // The first six floats hold the position and what follows it. The four bytes at offset 24 are
    // skipped, and u and v at offset 28 land in f[6] and f[7].
    std::memcpy(f, v, 24);
    std::memcpy(f + 6, v + 28, 8);
    EXPECT_FLOAT_EQ(f[6], c.u) << c.layer << " " << c.vertex;
    EXPECT_FLOAT_EQ(f[7], c.v) << c.layer << " " << c.vertex;
    EXPECT_FLOAT_EQ(f[0], c.x);
    EXPECT_FLOAT_EQ(f[1], c.y);
    EXPECT_FLOAT_EQ(f[2], c.layer == 0 ? environment_constants.cloud_layer_1_height
                                       : environment_constants.cloud_layer_2_height);
  }
  Plane& lower = *env.cloud_sectors[0]->plane;
  EXPECT_EQ(lower.vertex_count, 42 * 42);
  EXPECT_EQ(lower.materials[0].alpha_mode, 2u);
  EXPECT_EQ(lower.materials[0].side_mode, 0x100u);
  env.release();
  EXPECT_EQ(scene.sector_count(), 0);
}

TEST_F(EnvironmentTest, SunFlareShowsOnlyWhenTheSunIsAheadAndNoWeatherRuns) {
  FlareRecorder flare;
  set_lens_flare_overlay(&flare);
  // The assertions below can leave the test early. This guard still takes the overlay pointer
  // back, and being declared after flare it runs before flare is destroyed.
  struct Restore {
    ~Restore() { set_lens_flare_overlay(nullptr); }
  } restore;
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 319, 239);
  zoo_view.view = &view;
  start("DAY3", 540);
  // Find a heading that looks at the sun and one that turns away from it.
  int ahead = -1, behind = -1;
  // Tries 16 headings around the circle instead of fixing one, so the test does not depend on
  // which way heading 0 looks.
  for (int k = 0; k < 16; ++k) {
    CameraState state;
    state.heading = 6.2831853f * static_cast<float>(k) / 16.0f;
    state.pitch = -0.4f;  // looking up
    state.distance = 10.0f;
    view.set_camera_state(state);
    std::int32_t x = 0, y = 0;
    // Reset on each round, because a depth still at 0 is how the loop below recognises a sun that
    // is not ahead. A heading where the point is unseen but has a depth counts as neither case.
    float depth = 0;
    const bool seen = view.project({-1000, -1000, 640}, x, y, &depth);
    if (seen && ahead < 0) ahead = k;
    if (!seen && depth == 0.0f && behind < 0) behind = k;
  }
  ASSERT_GE(ahead, 0);
  ASSERT_GE(behind, 0);
  // Sets the same camera as the search for heading k and empties the list first, so the returned
  // count belongs to one draw.
  const auto flare_parts = [&](int k) {
    CameraState state;
    state.heading = 6.2831853f * static_cast<float>(k) / 16.0f;
    state.pitch = -0.4f;
    state.distance = 10.0f;
    view.set_camera_state(state);
    flare.parts.clear();
    env.draw_sun_flare();
    return flare.parts.size();
  };
  EXPECT_GT(flare_parts(ahead), 0u);
  EXPECT_EQ(flare.parts[0], "sun01a");
  EXPECT_EQ(flare_parts(behind), 0u);
  // The camera still finds the sun here, so the running rain is the one thing that can suppress
  // the flare.
  env.weather[Environment::RAIN].flags = WeatherSlot::RUNNING;
  EXPECT_EQ(flare_parts(ahead), 0u);
  env.weather[Environment::RAIN].flags = 0;
  set_lens_flare_overlay(nullptr);
  zoo_view.view = nullptr;
}

// A start time of 0 means no weather of that kind today. In the first case both have probability
// 100, yet the snow stays at 0: rain is decided first and rules snow out for the day.
TEST_F(EnvironmentTest, WeatherIsScheduledAtNineByProbability) {
  struct Case {
    float rain, snow;
    float rain_start, snow_start;
  };
  const Case cases[] = {{100, 100, 540, 0}, {0, 100, 0, 540}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    EnvironmentSetting& e = environment_sys_res.environments[0];
    e.rain.probability = c.rain;
    e.snow.probability = c.snow;
    start("DAY3", 100);
    // The choice is random, so it is repeated over five days. Probabilities of 0 and 100 must give
    // the same result on every one of them.
    for (int day = 0; day < 5; ++day) {
      env.new_day();
      EXPECT_FLOAT_EQ(env.weather[0].start_time, c.rain_start);
      EXPECT_FLOAT_EQ(env.weather[1].start_time, c.snow_start);
    }
  }
}

// A seed after which the next draw from 0 to 180 gives 180.
std::int32_t seed_drawing_180() {
  for (std::int32_t s = 1; s < 100000; ++s) {
    // The search leaves the generator past the draw it tested. The caller has to set the returned
    // seed again to get the 180. A return of 0 means no seed was found.
    util.set_seed(s);
    if (util.random_range(0, 180) == 180) return s;
  }
  return 0;
}

// Adds a real zoo with two items and two units, so that the events sent by the weather can be
// logged.
class WeatherEvents : public EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    event_log.clear();
    item_res.release();
    // Kind 40, used by the item type below, needs 41 entries to be a valid index.
    item_res.kinds.resize(41);
    ItemType& t = item_res.types.emplace_back();
    t.id = 1;
    t.item_class = 31;
    t.kind = 40;
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
    for (int i = 0; i < 2; ++i) {
      items[i] = new RecordingItem();  // the item array owns its items
      RecordingItem& item = *items[i];
      item.type = 1;
      // The items stand on the single cells (2, 2) and (5, 2), so they do not overlap.
      item.x1 = item.x2 = static_cast<std::int16_t>(2 + 3 * i);
      item.z1 = item.z2 = 2;
      item_array.add(&item);
      zoo->register_item(item);
    }
    for (RecordingUnit& unit : units) {
      // The unit goes into the array first, because the zoo's list in the next line stores its id.
      unit_array.add(&unit);
      add_id(zoo->list(ZOO_LIST_UNITS), unit.id);
    }
  }
  void TearDown() override {
    // The environment was given the zoo, so it is released while the zoo still exists.
    env.release();
    for (RecordingItem* item : items) {
      if (item == nullptr) continue;  // removed by the test
      // The zoo forgets the item before the array that owns it removes it. The other order would
      // read an item that is already gone.
      zoo->unregister_item(*item);
      item_array.remove(item->item_id);
    }
    // The units are members of the fixture, so the array must drop them before they are destroyed.
    for (RecordingUnit& unit : units) unit_array.remove(unit.id);
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
    EnvironmentTest::TearDown();
  }
  // Builds the same text as the recorder's handle_event. It reads the item, so it must not be
  // called for one that has been removed.
  std::string item(int i, int code) { return "item " + std::to_string(items[i]->item_id) + " " + std::to_string(code); }
  std::string unit(int i, int code) { return "unit " + std::to_string(units[i].id) + " " + std::to_string(code); }

  Zoo* zoo = nullptr;
  RecordingItem* items[2] = {};
  RecordingUnit units[2];
};

TEST_F(WeatherEvents, RainRunsFromNineTintsTheLightAndEndsWithItemsBeforeUnits) {
  calendar.minutes = 100;
  env.init("WETDAY", zoo, &scene);
  // The rain is already scheduled by init, without a call to new_day, because minute 100 lies
  // before nine.
  ASSERT_FLOAT_EQ(env.weather[0].start_time, 540.0f);
  env.update();
  EXPECT_FALSE(env.weather[0].running());

  // Seeded right before the update that starts the rain, so that no other draw uses up the 180.
  // The duration is then 400 + 180 = 580 minutes.
  util.set_seed(seed_drawing_180());
  calendar.minutes = 540;
  env.update();
  ASSERT_TRUE(env.weather[0].running());
  EXPECT_FLOAT_EQ(env.weather[0].duration, 580.0f);
  // Units are visited from the last to the first, and items hear nothing of the start.
  EXPECT_EQ(event_log, (std::vector<std::string>{unit(1, GO_EVENT_START_RAIN), unit(0, GO_EVENT_START_RAIN)}));
  // Half of the weather's light (red 0) over the stage's red 200.
  EXPECT_EQ(ambient().colour.r, 100);
  // Half of A's fog red 10 and half of WET's 0 make 5. In the same way rayleigh 1 and 0 make 0.5.
  EXPECT_FLOAT_EQ(env.fog_colour.v[0], 5.0f);
  EXPECT_FLOAT_EQ(env.scattering.rayleigh_multiplier, 0.5f);

  event_log.clear();
  items[0]->mark_on_stop = true;
  // Kept now, because the item no longer exists after the update that ends the rain.
  const std::int32_t gone_id = items[0]->item_id;
  calendar.minutes = 1120;  // 580 minutes: not yet over
  env.update();
  EXPECT_TRUE(env.weather[0].running());
  EXPECT_TRUE(event_log.empty());
  // The rain ends when more than its duration has passed: 1120 - 540 = 580 is still running, while
  // 581 is not.
  calendar.minutes = 1121;
  env.update();
  EXPECT_FALSE(env.weather[0].running());
  // Cleared so that the same day's rain does not start a second time.
  EXPECT_FLOAT_EQ(env.weather[0].start_time, 0.0f);
  ASSERT_EQ(event_log.size(), 4u);
  // Tests that the text begins with "item". The order of the two items between themselves is left
  // open, but both must come before the units.
  EXPECT_EQ(event_log[0].rfind("item", 0), 0u);
  EXPECT_EQ(event_log[1].rfind("item", 0), 0u);
  EXPECT_EQ(event_log[2], unit(1, GO_EVENT_STOP_RAIN));
  EXPECT_EQ(event_log[3], unit(0, GO_EVENT_STOP_RAIN));
  // The item the rain's end marked is gone.
  EXPECT_EQ(zoo->item_count(false) + zoo->item_count(true), 1);
  EXPECT_EQ(item_array.get(gone_id), nullptr);
  // Tells TearDown to pass over the removed item.
  items[0] = nullptr;
  // The stages alone again.
  env.update();
  EXPECT_EQ(ambient().colour.r, 200);
}

TEST_F(WeatherEvents, SnowStartsWithItsEventAndEndsWithoutAny) {
  calendar.minutes = 100;
  env.init("COLD", zoo, &scene);
  ASSERT_FLOAT_EQ(env.weather[1].start_time, 540.0f);
  // An hour after the scheduled start. An update that misses the exact minute must still start the
  // snow.
  calendar.minutes = 600;
  env.update();
  ASSERT_TRUE(env.weather[1].running());
  EXPECT_EQ(event_log, (std::vector<std::string>{unit(1, GO_EVENT_START_SNOW), unit(0, GO_EVENT_START_SNOW)}));
  event_log.clear();
  // Well past the longest duration, so no seed is needed here.
  calendar.minutes = 1300;
  env.update();
  EXPECT_FALSE(env.weather[1].running());
  EXPECT_TRUE(event_log.empty());
  EXPECT_EQ(zoo->item_count(false) + zoo->item_count(true), 2);  // nothing to take away
}

// Makes a bolt with exact times, where strike_lightning would draw them at random. It has no
// sector, and it is handed over by being put into env.bolts.
LightningBolt* bolt(std::uint32_t start, std::uint32_t flash_end, std::uint32_t end) {
  auto* b = new LightningBolt();
  b->billboard = new Billboard();
  b->start_time = start;
  b->flash_end_time = flash_end;
  b->end_time = end;
  return b;
}

// One bolt flashes at a time. At 60 the second is due but the first still flashes. At 120 the
// first stops and no other starts in that update. At 130 the second, whose flash lasts until 150,
// gets its turn.
TEST_F(EnvironmentTest, OverlappingBoltsFlashOneAfterTheOther) {
  start("DAY3", 540);
  LightningBolt* first = bolt(0, 100, 1000);
  LightningBolt* second = bolt(50, 150, 1000);
  env.bolts = {first, second};
  const struct {
    std::uint32_t now;
    std::int16_t first, second;
  } steps[] = {{10, 1, 0}, {60, 1, 0}, {120, 0, 0}, {130, 0, 1}, {200, 0, 0}};
  for (const auto& s : steps) {
    app.game_time_ms = s.now;
    // The order matters: update_light writes the stage blend, rayleigh 2, and a flash in
    // update_lightning then replaces it with LIGHTNING's 9. Reversed, the blend would wipe out the
    // flash.
    env.update_light();
    env.update_lightning();
    EXPECT_EQ(first->flashing, s.first) << s.now;
    EXPECT_EQ(second->flashing, s.second) << s.now;
    EXPECT_FLOAT_EQ(env.scattering.rayleigh_multiplier, (s.first || s.second) ? 9.0f : 2.0f) << s.now;
  }
  // A bolt whose flash time passed while another flashed never flashes.
  LightningBolt* late = bolt(250, 260, 2000);
  LightningBolt* early = bolt(240, 400, 2000);
  // The bolt that starts flashing at 240 is put first. It flashes until 400, past the other's
  // whole flash time of 250 to 260.
  env.bolts.push_back(early);
  env.bolts.push_back(late);
  for (std::uint32_t now : {245u, 270u, 410u}) {
    app.game_time_ms = now;
    env.update_lightning();
    EXPECT_EQ(late->flashing, 0) << now;
  }
  app.game_time_ms = 1500;  // the first two are over
  env.update_lightning();
  EXPECT_EQ(env.bolts.size(), 2u);
  app.game_time_ms = 0;
  EXPECT_EQ(env.flashing_bolt(), nullptr);
  // Set by hand to show that clear_lightning removes the flashing bolt and leaves the waiting one
  // in the list.
  early->flashing = 1;
  env.clear_lightning();
  EXPECT_EQ(env.bolts, std::vector<LightningBolt*>{late});
}

// A flashing bolt whitens the whole screen through the 2-D overlay while the game runs.
TEST_F(EnvironmentTest, AFlashFillsTheScreenThroughTheOverlay) {
  const ScreenLayout saved_layout = screen_layout;
  const std::uint8_t saved_running = app.running;
  set_display_mode(0);
  view_2d.init();
  start("DAY3", 540);
  LightningBolt* b = bolt(0, 100, 1000);
  env.bolts = {b};
  app.running = 1;
  env.draw_lightning_flash();
  EXPECT_EQ(view_2d.batch()->vertex_count, 0);  // not flashing yet
  b->flashing = 1;
  env.draw_lightning_flash();
  ASSERT_EQ(view_2d.batch()->vertex_count, 4);
  const auto* v = reinterpret_cast<const Vertex5*>(view_2d.batch()->vertices.data());
  EXPECT_EQ(v[0].colour, 0x96FFFFFFu);
  // The overlay measures from the centre of an 800 x 600 screen, moved by half a pixel: -400 - 0.5
  // here and 300 - 0.5 in the next line.
  EXPECT_FLOAT_EQ(v[0].position.x, -400.5f);
  EXPECT_FLOAT_EQ(v[2].position.y, 299.5f);
  view_2d.release();
  app.running = saved_running;
  screen_layout = saved_layout;
}

TEST_F(EnvironmentTest, StrikesPlaceBoltsAheadOfTheCameraOneAfterAnother) {
  View3D view;
  view.init();
  CameraState state;
  state.focus = {100, 200, 50};
  state.distance = 300;
  view.set_camera_state(state);
  zoo_view.view = &view;
  start("DAY3", 540);
  const EnvironmentConstants& c = environment_constants;
  // A random value may lie half the spread below or above its constant, so these two factors bound
  // every time and height checked below.
  const float low = 1.0f - c.bolt_spread / 2, high = 1.0f + c.bolt_spread / 2;
  app.game_time_ms = 1000;
  env.strike_lightning(3);
  ASSERT_EQ(env.bolts.size(), 3u);
  EXPECT_EQ(scene.sector_count(), 3);
  EXPECT_EQ(env.bolts[0]->start_time, 1000u);
  for (std::size_t k = 0; k < 3; ++k) {
    const LightningBolt& b = *env.bolts[k];
    ASSERT_NE(b.sector, nullptr);
    EXPECT_EQ(b.sector->group, -10);
    ASSERT_EQ(b.sector->plane, b.billboard->get_plane());
    EXPECT_EQ(b.sector->plane->vertex_type, 5);
    EXPECT_EQ(b.sector->plane->materials[0].side_mode, 0x100u);
    // The times are cut to whole milliseconds, so the lower bound allows one less.
    EXPECT_GE(b.end_time - b.start_time, std::uint32_t(float(c.bolt_time) * low) - 1) << k;
    EXPECT_LE(b.end_time - b.start_time, std::uint32_t(float(c.bolt_time) * high)) << k;
    EXPECT_LE(b.flash_end_time - b.start_time, std::uint32_t(float(c.bolt_flash_time) * high)) << k;
    const float z = b.billboard->position.z - state.focus.z - float(c.bolt_min_height);
    EXPECT_GE(z, float(c.bolt_max_height - c.bolt_min_height) * low - 0.5f) << k;
    EXPECT_LE(z, float(c.bolt_max_height - c.bolt_min_height) * high + 0.5f) << k;
    if (k > 0) {
      // The next bolt starts after the end of the one before it plus a pause. The strikes
      // therefore never overlap.
      const std::uint32_t pause = b.start_time - env.bolts[k - 1]->end_time;
      EXPECT_GE(pause, std::uint32_t(float(c.bolt_interval) * low) - 1) << k;
      EXPECT_LE(pause, std::uint32_t(float(c.bolt_interval) * high)) << k;
    }
  }
  env.release();
  EXPECT_EQ(scene.sector_count(), 0);
  app.game_time_ms = 0;
  zoo_view.view = nullptr;
}

TEST_F(EnvironmentTest, CrowsDrawNothingWhileTheEndingScreenIsOpen) {
  start("DAY3", 540);
  // The seed serves as a witness: if it is still 77 after 100 frames, update_crows made no random
  // draw at all. One call after the screen is hidden must change it.
  util.set_seed(77);
  ending_screen.show();
  for (int frame = 0; frame < 100; ++frame) env.update_crows();
  ending_screen.hide();
  EXPECT_EQ(util.get_seed(), 77);
  env.update_crows();
  EXPECT_NE(util.get_seed(), 77);
}

TEST_F(EnvironmentTest, SavedFormKeepsStageAndTimesAndStopsRunningWeather) {
  TempRoot root;
  start("DAY3", 800);
  env.weather[0].start_time = 540;
  env.weather[0].duration = 500;
  env.weather[0].flags = WeatherSlot::RUNNING;
  {
    File file;
    ASSERT_TRUE(file.create("ENV.DAT", true, true));
    ASSERT_TRUE(env.write(file));
    ASSERT_TRUE(file.close());
  }
  // block(2) the stage, then block(4) start and block(4) duration of rain and of snow.
  const std::string bytes = root.read("ENV.DAT");
  // A block is a two-byte length and its data: 2 + 2 for the stage and four times 2 + 4 for the
  // weather, 28 bytes in all.
  ASSERT_EQ(bytes.size(), 4u + 4 * 6u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x01\x00", 4));
  EXPECT_EQ(bytes.substr(4, 2), std::string("\x04\x00", 2));
  // Spoils the state, so that the values checked later can come from the file alone.
  env.set_light_stage(0);
  env.weather[0].start_time = 0;
  {
    File file;
    ASSERT_TRUE(file.open_read("ENV.DAT", true, true));
    ASSERT_TRUE(env.read(file));
    // The failed read comes before the checks below, which thereby also show that it left the
    // loaded values alone.
    EXPECT_FALSE(env.read(file));  // nothing more
  }
  EXPECT_EQ(env.current_stage, 1);
  // The next stage is not in the file and has to be worked out from the current one.
  EXPECT_EQ(env.next_stage, 2);
  EXPECT_FLOAT_EQ(env.weather[0].start_time, 540.0f);
  EXPECT_FLOAT_EQ(env.weather[0].duration, 500.0f);
  EXPECT_FALSE(env.weather[0].running());
  // A stage out of range in the file: the first stage.
  root.write("ENV.DAT", std::string("\x02\x00\x63\x00", 4) + bytes.substr(4));
  File file;
  ASSERT_TRUE(file.open_read("ENV.DAT", true, true));
  ASSERT_TRUE(env.read(file));
  // The file names stage 99 while DAY3 has three.
  EXPECT_EQ(env.current_stage, 0);
  // A weather time that is not finite, or past the month's clock (a length
  // of 1e30 wore the items it fell on past every bound): refused.
  for (const char* value : {"\x00\x00\x80\x7F", "\xCA\xF2\x49\x71"}) {
    std::string endless = bytes;
    // Bytes 10 and 11 are the length of the rain's duration block, and its value fills 12 to 15.
    // The explicit length of 4 is needed because one of the values begins with zero bytes.
    endless.replace(12, 4, std::string(value, 4));
    root.write("ENV.DAT", endless);
    File refused;
    ASSERT_TRUE(refused.open_read("ENV.DAT", true, true));
    EXPECT_FALSE(env.read(refused));
  }
}

}  // namespace
