// The zoo view's frame input with scripted events (the popup box before
// everything, the tutorial panel before the mode), switching between zoos,
// the fog a switch sets, and the saved section's camera.
#include "game/view/zoo_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/render/main_scene.h"
#include "engine/ui/font2d.h"
#include "engine/ui/popup_box.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/screens/screens.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/kit_popup_layout.h"
#include "tests/support/temp_root.h"

namespace {

CameraState camera_at(float x) {
  CameraState c;
  c.focus = {x, 100.0f, 0.0f};
  c.pitch = 0.6f;
  c.distance = 600.0f;
  return c;
}

class ZooViewInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit.loaded);
    ASSERT_EQ(popup_box.init(), 1);
    saved_time = app.real_time_ms;
    app.real_time_ms = 5000;
    app.frame_elapsed_ms = 33;
    zoo_view = ZooView{};
    zoo_view.view = &main_view;
    zoo_view.transition = std::make_unique<CameraTransition>();
    zoo_view.transition->init();
    // A camera move under way, 500 ms along when the frame runs.
    zoo_view.transition->start(camera_at(0.0f), camera_at(1000.0f));
    app.real_time_ms += 500;
    // The goal notes lie under the popup box and beyond it.
    ASSERT_EQ(note_goal_panel.init_at(117, 139, NotePanel::GOAL_WIDTH), 1);
    note_goal_panel.show(NotePanel::GOAL, 0);
    note_goal_panel.flags |= Panel::DRAWN;
  }
  void TearDown() override {
    popup_box.close();
    popup_box.deinit();
    note_goal_panel.hide();
    note_goal_panel.deinit();
    tutorial_panel.hide();
    tutorial_panel.deinit();
    game.scenario_number = 0;
    app.real_time_ms = saved_time;
    zoo_view = ZooView{};
  }
  void open_popup() {
    popup_box.open(nullptr, "Sell the giraffe?", nullptr, 1, 0, 0, OPAQUE_WHITE_COLOUR);
    popup_box.draw();
    popup_box.ok_button.drawn = popup_box.ok_button.visible;
  }
  bool camera_moved() const { return zoo_view.transition->progress > 0.0f; }
  bool notes_dragged() const { return (note_goal_panel.flags & Panel::DRAGGING) != 0; }

  KitPopupLayout kit;
  std::uint32_t saved_time = 0;
};

TEST_F(ZooViewInput, AnOpenPopupBoxKeepsTheInputFromEverythingBehindIt) {
  open_popup();
  scripted::press(130, 150);  // on the notes, off the box
  zoo_view.detect();
  EXPECT_FALSE(notes_dragged());
  EXPECT_FALSE(camera_moved());
  EXPECT_EQ(zoo_view.handled_input_frames, 0u);

  // With the box closed the same press reaches the notes, and nothing behind them.
  popup_box.close();
  zoo_view.detect();
  EXPECT_TRUE(notes_dragged());
  EXPECT_FALSE(camera_moved());
  EXPECT_EQ(zoo_view.handled_input_frames, 0u);

  // A press on no panel moves the camera and reaches the mode.
  note_goal_panel.hide();
  scripted::press(10, 590);
  zoo_view.detect();
  EXPECT_TRUE(camera_moved());
  EXPECT_EQ(zoo_view.handled_input_frames, 1u);
}

TEST_F(ZooViewInput, TheReleaseThatClosesThePopupBoxReachesNothingElse) {
  note_goal_panel.hide();  // nothing under the box but the zoo
  open_popup();
  const int tx = popup_box.ok_button.x1 + 8, ty = popup_box.ok_button.y1 + 7;
  scripted::press(tx, ty);
  zoo_view.detect();
  scripted::release(tx, ty);
  zoo_view.detect();
  ASSERT_FALSE(popup_box.is_open());
  EXPECT_FALSE(camera_moved()) << "the release is the box's";
  EXPECT_EQ(zoo_view.handled_input_frames, 0u) << "the mode under the box must not act on it";
}

TEST_F(ZooViewInput, WhileTheTutorialPanelTakesTheInputTheCameraRunsButNotTheMode) {
  game.scenario_number = 1;
  ASSERT_EQ(tutorial_panel.Panel::init(600, 0, 200, 100, 0, 1, 0, 0, 1, 0), 1);
  tutorial_panel.show();
  tutorial_panel.set_window(600, 0, 200, 100);  // the window starts where its page puts it
  tutorial_panel.flags |= Panel::DRAWN;
  scripted::press(650, 50);
  zoo_view.detect();
  EXPECT_TRUE(camera_moved());
  EXPECT_EQ(zoo_view.handled_input_frames, 0u);

  game.scenario_number = 0;  // outside a scenario the tutorial panel is not asked
  zoo_view.detect();
  EXPECT_EQ(zoo_view.handled_input_frames, 1u);
}

class ZooViewZoos : public ::testing::Test {
 protected:
  void TearDown() override {
    zoo_array.release_all();
    firm_array.release();
    zoo_view = ZooView{};
    message_panel.list_changed = 0;
  }
  // Zoos in the slots marked 1; the others left free.
  void make(std::initializer_list<int> present) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < present.size(); ++i) {
      Zoo* z = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
      ASSERT_NE(z, nullptr);
      ids.push_back(z->id);
    }
    int slot = 0;
    for (int keep : present) {
      if (!keep) zoo_array.remove_zoo(ids[static_cast<std::size_t>(slot)]);
      ++slot;
    }
  }
};

TEST_F(ZooViewZoos, CyclingVisitsTheZoosThereAndStopsAfterOneRound) {
  const struct {
    std::initializer_list<int> slots;
    std::int16_t from, step, shown;
    bool switched;
  } cases[] = {
      {{1, 0, 1}, 3, 1, 1, true},      // past the last slot back to the first
      {{1, 0, 1}, 1, -1, 3, true},     // and the other way
      {{0, 1, 0}, 2, 1, 2, false},     // the only zoo: nothing to switch to
      {{1, 0, 0}, 1, 1, 1, true},      // a wrap onto the zoo on show shows it again
      {{0, 1, 0, 0}, 2, 2, 2, false},  // a step of 2 over four slots never lands on 2 again
      {{1, 1, 1}, 1, 2, 3, true},
  };
  for (const auto& c : cases) {
    make(c.slots);
    zoo_view.zoo_id = c.from;
    message_panel.list_changed = 0;
    zoo_view.cycle_zoo(c.step);
    EXPECT_EQ(zoo_view.zoo_id, c.shown) << c.from << " by " << c.step;
    EXPECT_EQ(message_panel.list_changed != 0, c.switched) << c.from << " by " << c.step;
    zoo_array.release_all();
    firm_array.release();
  }
}

TEST_F(ZooViewZoos, ASwitchSetsTheFogOnlyWhenTheSettingAsksForIt) {
  make({1});
  zoo_view.view = &main_view;
  main_view.set_camera_state(camera_at(0.0f));
  main_view.set_fog_enabled(false);
  main_view.set_fog_mode(View3D::FOG_LINEAR_TEXTURE);
  zoo_view.switch_fog_distance = 500.0f;
  zoo_view.switch_fog_enabled = 0;
  zoo_view.set_zoo(1);
  EXPECT_FALSE(main_view.fog_enabled());
  EXPECT_EQ(main_view.fog_mode(), View3D::FOG_LINEAR_TEXTURE);

  const float saved_far = main_view.far_perspective;
  main_view.set_projection(0.0f, 3000.0f, 0.0f);
  zoo_view.switch_fog_enabled = 1;
  zoo_view.set_zoo(1);
  EXPECT_TRUE(main_view.fog_enabled());
  EXPECT_EQ(main_view.fog_mode(), View3D::FOG_DEVICE);
  EXPECT_EQ(main_view.fog_start, 2500.0f);
  EXPECT_EQ(main_view.fog_end, 3000.0f);
  main_view.far_perspective = saved_far;
  main_view.set_fog_enabled(false);
  main_view.set_fog_mode(0);
}

TEST_F(ZooViewZoos, TheSavedSectionRestoresTheCameraBitForBitInModeZero) {
  make({1, 1});
  TempRoot root;
  CameraState c;
  c.mode = 1;
  c.focus = {-0.0f, std::numeric_limits<float>::denorm_min(), 1234.5678f};
  c.heading = -3.1415925f, c.pitch = 1.5707963f, c.roll = 1e-30f;
  c.distance = 98765.43f, c.lens = 0.7500001f, c.ortho_scale = 3.0f;
  main_view.set_camera_state(c);
  main_view.get_camera_state(c);  // as the view holds it
  zoo_view.zoo_id = 2;
  {
    File f;
    ASSERT_TRUE(f.create("VIEW.BIN", false, true));
    ASSERT_TRUE(zoo_view.write(f));
    ASSERT_TRUE(f.close());
  }
  main_view.set_camera_state(CameraState{});
  zoo_view.zoo_id = 1;
  zoo_view.mode = ZOOVIEW_MODE_PICK_EXHIBIT;
  zoo_view.close_view_unit = 7;  // a close view's end must not put its camera over the loaded one
  {
    File f;
    ASSERT_TRUE(f.open_read("VIEW.BIN", false, true));
    ASSERT_TRUE(zoo_view.read(f));
  }
  CameraState back;
  main_view.get_camera_state(back);
  const float want[] = {c.focus.x, c.focus.y,  c.focus.z, c.heading,    c.pitch,
                        c.roll,    c.distance, c.lens,    c.ortho_scale};
  const float got[] = {back.focus.x, back.focus.y,  back.focus.z, back.heading,    back.pitch,
                       back.roll,    back.distance, back.lens,    back.ortho_scale};
  EXPECT_EQ(std::memcmp(want, got, sizeof want), 0);
  EXPECT_EQ(back.mode, 1);
  EXPECT_EQ(zoo_view.zoo_id, 2);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  main_view.set_camera_state(CameraState{});
}

}  // namespace
