// The camera under the player's hand: edge scrolling that speeds up with
// its age, the wheel and its settling back, the turn limit, the limits that
// keep the eye over the map, looking at an item from a free side, the ride
// view, and following or close-viewing a unit whose slot another unit took.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/render/view3d.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_array.h"
#include "game/objects/item_train_station.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/camera_pose.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/bare_unit.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/plane_items.h"
#include "tests/support/temp_root.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int MAP = 64;  // cells a side
constexpr std::int16_t T_STALL = 1, T_STATION = 2;

// Plain numbers, so that each case can be worked by hand: an edge scroll's
// speed is the scroll's age in ms (distance^0 x age^1 x 1 + 0).
const std::string SETTINGS =
    "{MOUSEVAR}\n[sc-lr-mf]1.0\n[sc-ed-mf]1.0\n[sc-lr-mt]0.0\n[sc-ed-mt]0.0\n[sc-lr-ap]0.0\n[sc-ed-ap]1.0\n"
    "[sc-lr-dp]0.0\n[sc-ed-dp]0.0\n[moveTime]300\n[decelPer]0.85\n[zm-mw-mf]1.0\n[zm-sd-mf]0.2\n"
    "[rt-xh-mf]1.0\n[rt-yv-mf]1.0\n"
    "{MOUSELIM}\n[scoffset]16.0\n[min_vdir]10.0\n[max_vdir]85.0\n[minCamDs]100.0\n[maxCamDs]3000.0\n"
    "[boundEye]T\n[perspfld]0.75\n";

class ZooViewCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_play_res.parse(SETTINGS.data(), SETTINGS.size())) << game_play_res.error();
    saved_config = config;
    config.zoom_speed = 5;
    saved_frame = app.frame_elapsed_ms;
    app.frame_elapsed_ms = 33;
    scripted::reset();
    input.modifiers = 0;
    input.arrows = 0;
    input.wheel_step = 120;
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.transition = std::make_unique<CameraTransition>();
    zoo_view.transition->init();
    zoo = zoo_array.add_zoo(nullptr, 1, MAP, MAP, false);
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
    set_camera(middle());
  }
  void TearDown() override {
    zoo_view = ZooView{};
    item_array.clear();
    unit_array.release_all();
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
    game_play_res.release();
    tutorial_panel.action_flags = 0;
    scripted::reset();
    input.modifiers = 0;
    config = saved_config;
    app.frame_elapsed_ms = saved_frame;
  }
  // Over the middle of the map, looking along +x, within every limit.
  static CameraState middle() {
    CameraState c;
    c.focus = {MAP * 16.0f, MAP * 16.0f, 0.0f};
    c.heading = 0.0f;
    c.pitch = 0.8f;
    c.distance = 1000.0f;
    c.lens = c.ortho_scale = 0.75f;
    return c;
  }
  // The view shows `c` and no glide is under way towards anything else.
  void set_camera(const CameraState& c) {
    view.set_camera_state(c);
    zoo_view.transition->target = c;
  }
  CameraState camera() const {
    CameraState c;
    view.get_camera_state(c);
    return c;
  }
  const CameraState& target() const { return zoo_view.transition->target; }
  bool gliding() const { return zoo_view.transition->is_running(); }

  View3D view;
  Zoo* zoo = nullptr;
  Config saved_config;
  std::uint32_t saved_frame = 0;
};

TEST_F(ZooViewCamera, TheTopLeftCornerScrollsDiagonallyAndSpeedsUpWithTheScrollsAge) {
  FakeClock clock(10000);
  scripted::move(0, 0);
  zoo_view.update_scroll();
  ASSERT_TRUE(gliding());
  // Looking along +x, the screen's top-left corner lies ahead and to the side: x and y grow alike.
  const float first_x = target().focus.x - camera().focus.x, first_y = target().focus.y - camera().focus.y;
  EXPECT_GT(first_x, 0.0f);
  EXPECT_NEAR(first_x, first_y, 1e-4f);
  // Positions near 1000 hold steps to about 1e-4.
  const float unit_step = 49.0f * 33.0f * 0.000017f;
  EXPECT_NEAR(first_x, unit_step, 2.5e-4f) << "the first frame's age factor is 1";
  EXPECT_EQ(zoo_view.transition->duration, 300u);

  set_camera(target());
  FakeClock::now += 100;
  zoo_view.update_scroll();
  EXPECT_NEAR(target().focus.x - camera().focus.x, 100.0f * unit_step, 2.5e-4f) << "100 ms on, 100 times as fast";

  // Leaving the edge ends the scroll: the next starts slow again.
  scripted::move(500, 400);
  zoo_view.update_scroll();
  EXPECT_EQ(zoo_view.scroll_start_time, 0u);
}

TEST_F(ZooViewCamera, TheArrowKeysScrollLikeTheEdgesExceptInTheSkyTuner) {
  FakeClock clock(10000);
  scripted::move(500, 400);
  input.arrows = Input::ARROW_UP;
  zoo_view.update_scroll();
  ASSERT_TRUE(gliding());
  EXPECT_GT(target().focus.x, camera().focus.x) << "up moves forward, along the view";
  EXPECT_FLOAT_EQ(target().focus.y, camera().focus.y);

  zoo_view.transition->init();
  zoo_view.mode = ZOOVIEW_MODE_SKY_TUNER;
  zoo_view.update_scroll();
  EXPECT_FALSE(gliding());
  input.arrows = 0;
}

// The first tutorial's scrolling step counts the edges and the arrow keys,
// not a drag with both buttons (its lesson measures the camera itself).
TEST_F(ZooViewCamera, InTheFirstTutorialOnlyEdgeAndKeyScrollingMarkTheLesson) {
  FakeClock clock(10000);
  const std::uint8_t was_running = app.running;
  const float speed = app.game_speed;
  TempRoot root;
  root.write("TUTORIAL/tut01.res", "[MESSAGE]Scroll\r\n[POSITION]20,60\r\n[DIMENSION]300,200\r\n");
  tutorial_state.start(1);
  scripted::press(500, 400, 1);
  scripted::press(500, 400, 2);
  scripted::move(700, 400);
  zoo_view.update_scroll();
  EXPECT_TRUE(gliding()) << "the drag scrolls";
  EXPECT_EQ(tutorial_panel.action_flags & TutorialPanel::SCROLLED, 0);
  scripted::reset();
  input.arrows = Input::ARROW_LEFT;
  zoo_view.update_scroll();
  EXPECT_EQ(tutorial_panel.action_flags & TutorialPanel::SCROLLED, TutorialPanel::SCROLLED);
  input.arrows = 0;
  tutorial_state.stop();
  tutorial_state.clear();
  app.running = was_running, app.game_speed = speed;
}

TEST_F(ZooViewCamera, TheWheelZoomsUnlessItTurnsBackOrTheStepTruncatesToNothing) {
  struct Case {
    std::int32_t now, before;
    std::uint8_t zoom_speed;
    float distance_change;  // 0: no glide at all
  } cases[] = {
      {120, 0, 5, -120.0f},                          // one notch forward: 5 x 0.2 x -120
      {120, 120, 5, -120.0f},                        // still turning the same way
      {-120, 0, 5, 120.0f},   {120, -120, 5, 0.0f},  // settling back against the last frame's turn
      {1, 0, 4, 0.0f},                               // 4 x 0.2 x -1 truncates to 0
      {1, 0, 5, -1.0f},
  };
  for (const Case& c : cases) {
    zoo_view.transition->init();
    set_camera(middle());
    config.zoom_speed = c.zoom_speed;
    scripted::wheel(c.now, c.before);
    zoo_view.update_zoom();
    EXPECT_EQ(gliding(), c.distance_change != 0.0f) << c.now << " " << c.before;
    if (gliding()) {
      EXPECT_FLOAT_EQ(target().distance, 1000.0f + c.distance_change) << c.now;
    }
  }
  scripted::wheel(0, 0);
}

TEST_F(ZooViewCamera, AShiftOrCtrlKeyKeepsTheWheelFromZooming) {
  scripted::wheel(120, 0);
  for (const std::uint16_t held : {MOD_LEFT_SHIFT, MOD_RIGHT_CTRL}) {
    input.modifiers = held;
    zoo_view.update_zoom();
    EXPECT_FALSE(gliding()) << held;
  }
}

TEST_F(ZooViewCamera, AHugeDragTurnsAtMostOneHundredSeventyDegrees) {
  scripted::press(0, 300, 2);  // the right button turns
  scripted::move(10000, 300);
  zoo_view.update_rotate();
  ASSERT_TRUE(gliding());
  EXPECT_NEAR(half_open_angle(target().heading - middle().heading), 2.9670596f, 1e-5f);
  EXPECT_FLOAT_EQ(target().pitch, middle().pitch) << "a level drag does not tilt";

  // With the left button down too it is a scroll, not a turn.
  zoo_view.transition->init();
  scripted::press(0, 300, 1);
  scripted::move(10000, 300);
  zoo_view.update_rotate();
  EXPECT_FALSE(gliding());
}

TEST_F(ZooViewCamera, TheBoundEyeLimitPushesTheLookAtPointInUntilTheEyeIsOverTheMap) {
  // At the west edge looking east: the eye would stand far beyond it.
  CameraState s = middle();
  s.focus.x = 0.0f;
  zoo_view.clamp_camera(s);
  const CameraPose pose = CameraPose::from_state(s);
  EXPECT_NEAR(pose.eye.x, -16.0f, 1e-2f) << "on the bound, scoffset beyond the edge";
  EXPECT_NEAR(s.focus.x, -16.0f + 1000.0f * std::cos(0.8f), 1e-2f);
  EXPECT_FLOAT_EQ(s.focus.y, middle().focus.y);

  // The sky tuner and free building take no limits beyond the angles.
  s = middle();
  s.focus.x = -500.0f;
  s.distance = 50000.0f;
  zoo_view.mode = ZOOVIEW_MODE_SKY_TUNER;
  zoo_view.clamp_camera(s);
  EXPECT_FLOAT_EQ(s.focus.x, -500.0f);
  EXPECT_FLOAT_EQ(s.distance, 50000.0f);
}

TEST_F(ZooViewCamera, ClampingKeepsPitchDistanceAndTheLookAtPointWithinTheLimits) {
  CameraState s = middle();
  s.heading = 3.0f * PI;
  s.pitch = 2.0f;
  s.distance = 10.0f;
  s.focus.z = 50.0f;
  s.lens = 1.0f;
  s.roll = 0.3f;
  zoo_view.clamp_camera(s);
  EXPECT_NEAR(s.heading, PI, 1e-5f) << "into (-pi, pi]";
  EXPECT_NEAR(s.pitch, 85.0f * 0.017453292f, 1e-6f);
  EXPECT_FLOAT_EQ(s.distance, 100.0f);
  EXPECT_FLOAT_EQ(s.focus.z, 0.0f);
  EXPECT_FLOAT_EQ(s.lens, 0.75f);
  EXPECT_FLOAT_EQ(s.roll, 0.0f);
}

class ZooViewLookAt : public ZooViewCamera {
 protected:
  void SetUp() override {
    ZooViewCamera::SetUp();
    item_res.release();
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(3);
    ItemType& stall = define_item_type(T_STALL, "STALL", 40, 20);
    stall.width = stall.depth = 2;
    define_item_type(T_STATION, "STATION", 88, 30);
  }
};

TEST_F(ZooViewLookAt, AnItemOnFreeGroundIsSeenFromItsCentreAQuarterTurnOffItsFront) {
  Item* stall = put_item(*zoo, T_STALL, 30, 30, 31, 31, 0);
  zoo_view.look_at_item(*stall, true, true);
  const CameraState s = camera();
  EXPECT_FLOAT_EQ(s.focus.x, 32.0f * 31.0f);
  EXPECT_FLOAT_EQ(s.focus.y, 32.0f * 31.0f);
  EXPECT_NEAR(s.heading, wrap_angle(PI + PI / 4.0f), 1e-6f) << "facing 0: base pi, then pi/4";
  EXPECT_NEAR(s.pitch, PI / 4.0f, 1e-6f);
  EXPECT_FLOAT_EQ(s.distance, 1320.0f) << "100 x 2 cells is below the least distance";
}

TEST_F(ZooViewLookAt, AnItemInTheCornerIsSeenFromTheFirstSideTheLimitsLeaveAlone) {
  // Facing 4 (base 0): from pi/4 and 3pi/4 the eye would stand off the map.
  Item* stall = put_item(*zoo, T_STALL, 0, 0, 1, 1, 4);
  zoo_view.look_at_item(*stall, true, true);
  const CameraState s = camera();
  EXPECT_FLOAT_EQ(s.focus.x, 32.0f);
  EXPECT_FLOAT_EQ(s.focus.y, 32.0f);
  EXPECT_NEAR(s.heading, wrap_angle(1.25f * PI), 1e-6f);
  CameraState clamped = s;
  zoo_view.clamp_camera(clamped);
  EXPECT_TRUE(camera_state_equal(s, clamped)) << "a free view needs no clamping";
}

TEST_F(ZooViewLookAt, AnItemOfAnOddFacingLeavesTheCameraAlone) {
  Item* stall = put_item(*zoo, T_STALL, 30, 30, 31, 31, 3);
  zoo_view.look_at_item(*stall, false, true);
  EXPECT_FALSE(gliding());
  EXPECT_TRUE(camera_state_equal(camera(), middle()));
}

TEST_F(ZooViewLookAt, ARideViewKindBeyondTheEightBecomesTheFirstAndLeavesTheCamera) {
  auto* station = put_item<ItemTrainStation>(*zoo, T_STATION, 20, 20, 22, 22, 0);
  station->system = new TrainSystem;
  auto car = std::make_unique<Train>();
  car->position = {700.0f, 700.0f, 40.0f};
  car->yaw = 0.5f;
  station->system->cars.push_back(std::move(car));
  zoo_view.follow_item(static_cast<std::uint32_t>(station->item_id));
  zoo_view.ride_view_kind = 9;
  EXPECT_TRUE(zoo_view.update_follow());
  EXPECT_EQ(zoo_view.ride_view_kind, 0);
  EXPECT_TRUE(camera_state_equal(camera(), middle()));

  // Kind 0 then sits on the first car, looking its way.
  EXPECT_TRUE(zoo_view.update_follow());
  EXPECT_FLOAT_EQ(camera().focus.x, 700.0f);
  EXPECT_FLOAT_EQ(camera().heading, 0.5f);
  EXPECT_FLOAT_EQ(camera().distance, 10.0f);
}

// Unit slots are reused: a follow or close view must not pass to a newcomer.
class ZooViewFollow : public ZooViewCamera {
 protected:
  BareUnit* file_unit(BareUnit& u, std::uint32_t stamp) {
    u.created_clock = stamp;
    EXPECT_NE(unit_array.add(&u), 0);
    return &u;
  }
  BareUnit first, second;
};

TEST_F(ZooViewFollow, ACloseViewEndsWithItsUnitEvenWhenANewUnitTakesTheSlot) {
  file_unit(first, 1000);
  const auto id = static_cast<std::uint32_t>(first.id);
  zoo_view.follow_unit(id);
  EXPECT_EQ(zoo_view.close_view_target(), &first);
  EXPECT_EQ(zoo_view.update_follow(), false);

  unit_array.remove(first.id);
  file_unit(second, 2000);
  ASSERT_EQ(static_cast<std::uint32_t>(second.id), id) << "the freed slot is taken again";
  EXPECT_EQ(zoo_view.close_view_target(), nullptr);
  EXPECT_EQ(zoo_view.draw_distance(), config.follow_distance) << "no close-view factor for a newcomer";

  // The next close-view request puts the saved camera back.
  set_camera(CameraState{});
  zoo_view.follow_unit(0);
  EXPECT_TRUE(camera_state_equal(camera(), middle()));
}

TEST_F(ZooViewFollow, AFollowedUnitsSlotTakenByANewcomerIsNotFollowed) {
  file_unit(first, 1000);
  zoo_view.set_follow(static_cast<std::uint32_t>(first.id), 800.0f, 0.376f);
  EXPECT_TRUE(zoo_view.update_follow()) << "followed, though it has no actor yet";
  unit_array.remove(first.id);
  file_unit(second, 2000);
  EXPECT_FALSE(zoo_view.update_follow());
  EXPECT_EQ(zoo_view.followed_target(), nullptr);
}

}  // namespace
