// The loading screen on the recording fake device at 1024 x 768: what each
// phase draws into the 2-D batch at its first step, at a middle step and past
// its expected count (background, centred title, bar frame and fill), that
// phase 0 does nothing at all, that quick steps share a frame only when the
// tests' frame gap is set, how begin completes a phase, and a picture that
// appears later being picked up at the next step.
#include "game/screens/setup/loading_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/cursor.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_records.h"
#include "engine/sound/music_player.h"
#include "engine/sound/stream_channel.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "platform/clock/clock.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/game/screens/animal/catalogue_fixture.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 1024, H = 768;

struct Rect {
  int x1, y1, x2, y2;
  bool operator==(const Rect&) const = default;
};

// The screen's clock: it moves only when a test moves it.
std::uint32_t now_ms = 1000;
std::uint32_t fake_now() { return now_ms; }

// The rectangles of every frame, read from the batch before it is rendered.
std::vector<std::vector<Rect>> frames;

void record_frame(const LoadingScreen&) {
  std::vector<Rect> rects;
  const Plane* plane = view_2d.batch();
  const auto* v = reinterpret_cast<const Vertex5*>(plane->vertices.data());
  for (int i = 0; i + 3 < plane->vertex_count; i += 4)
    rects.push_back({static_cast<int>(v[i].position.x + W / 2 + 0.5f), static_cast<int>(v[i].position.y + H / 2 + 0.5f),
                     static_cast<int>(v[i + 2].position.x + W / 2 - 0.5f),
                     static_cast<int>(v[i + 2].position.y + H / 2 - 0.5f)});
  frames.push_back(rects);
}

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    install_model_scene_hooks();
    view_2d.init();
    load_kit_layout(layout_progress, "progress");
    for (const char* name : {"Progress", "QQv1x7", "load1x7"}) picture(name);
    frames.clear();
    platform::set_clock_source(fake_now);
    LoadingScreen::frame_watcher = record_frame;
    loading_screen.init();
    loading_screen.active = 0;
  }
  void TearDown() override {
    LoadingScreen::frame_watcher = nullptr;
    LoadingScreen::frame_gap_ms = 0;
    platform::set_clock_source(nullptr);
    loading_screen.release();
    loading_screen.set_phase(0);
    music_player.open_flag = 0;
    layout_progress.free();
    view_2d.release();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
  }
  // A named texture the screen's loads find.
  void picture(const char* name) {
    std::shared_ptr<gfx::DeviceTexture> t;
    ASSERT_EQ(fake.device->create_texture(512, 512, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &t),
              gfx::Result::Ok);
    Texture* made = texture_manager.new_texture();
    made->attach(t, Texture::KIND_2D);
    made->set_name(name);
  }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
};

constexpr Rect SCREEN{0, 0, W - 1, H - 1};
constexpr int TITLE_Y = 729, BAR_X = 807, BAR_Y = 732, BAR_LENGTH = 200;

TEST_F(LoadingScreenTest, EachPhaseDrawsItsBackgroundTitleAndBarAtEveryCount) {
  picture("exit1x7");
  const struct {
    int phase, title_width, expected;
    bool bar;
  } phases[] = {{1, 341, 210, true}, {2, 338, 79, true},   {3, 421, 49, true},  {4, 338, 79, true},
                {5, 421, 104, true}, {6, 374, 201, false}, {7, 406, 6, false}};
  for (const auto& p : phases) {
    EXPECT_EQ(LoadingScreen::expected_steps(p.phase), p.expected);
    for (const int count : {0, p.expected / 2, p.expected + 5}) {
      loading_screen.set_phase(p.phase);
      loading_screen.step_count = static_cast<std::int16_t>(count);
      frames.clear();
      loading_screen.step("species_res.init()");
      ASSERT_EQ(frames.size(), 1u) << p.phase;
      EXPECT_EQ(loading_screen.step_count, count + 1) << "counted after drawing";
      const std::vector<Rect>& r = frames[0];
      ASSERT_GE(r.size(), 2u) << p.phase;
      EXPECT_EQ(r[0], SCREEN) << "the background over the screen, phase " << p.phase;
      const int title_x = (W - p.title_width) / 2;
      EXPECT_EQ(r[1], (Rect{title_x, TITLE_Y, title_x + p.title_width - 1, TITLE_Y + 29})) << p.phase;
      if (!p.bar) {
        EXPECT_EQ(r.size(), 2u) << "no bar in phase " << p.phase;
        continue;
      }
      ASSERT_GE(r.size(), 3u) << p.phase;
      EXPECT_EQ(r[2], (Rect{BAR_X, BAR_Y, BAR_X + 202, BAR_Y + 17})) << "the bar's frame";
      const float fraction = std::min(1.0f, static_cast<float>(count) / static_cast<float>(p.expected));
      const int right = BAR_X + static_cast<int>(BAR_LENGTH * fraction);
      if (right < BAR_X + 2) {
        EXPECT_EQ(r.size(), 3u) << "an empty bar at the first step, phase " << p.phase;
      } else {
        ASSERT_EQ(r.size(), 4u) << p.phase << " " << count;
        EXPECT_EQ(r[3], (Rect{BAR_X + 2, BAR_Y + 2, right, BAR_Y + 15})) << p.phase << " at " << count;
      }
    }
  }
}

TEST_F(LoadingScreenTest, PhaseZeroNeitherDrawsNorCountsNorFeedsTheMusic) {
  music_player.open_flag = 1;
  music_player.channel.state = STREAM_PLAY_ONCE;  // nothing to stream, only the stamp moves
  music_player.last_update = 12345;
  const std::uint32_t clock = app.real_time_ms;
  app.real_time_ms = 777;
  loading_screen.set_phase(0);
  loading_screen.step("");
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(loading_screen.step_count, 0);
  EXPECT_EQ(loading_screen.active, 0);
  EXPECT_EQ(music_player.last_update, 12345u);

  loading_screen.set_phase(2);
  loading_screen.step("");
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(loading_screen.active, 1);
  EXPECT_EQ(music_player.last_update, 777u) << "the music streams on during long work";
  app.real_time_ms = clock;
  EXPECT_EQ(cursor.hidden, 0) << "the cursor shows while the screen draws";

  loading_screen.set_phase(9);  // no such phase: none
  EXPECT_EQ(loading_screen.phase, 0);
}

// The game draws every step. With the tests' frame gap, a phase's first step
// draws and later steps once the gap has passed, and every step counts
// whether it drew or not.
TEST_F(LoadingScreenTest, EveryStepDrawsUnlessAGapIsSetThenQuickStepsShareAFrame) {
  loading_screen.set_phase(1);
  for (int i = 0; i < 3; ++i) loading_screen.step("");
  EXPECT_EQ(frames.size(), 3u) << "one frame a step, however quick";
  frames.clear();
  LoadingScreen::frame_gap_ms = 33;
  loading_screen.set_phase(1);
  for (int i = 0; i < 5; ++i) loading_screen.step("");
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(loading_screen.step_count, 5);
  now_ms += 32;
  loading_screen.step("");
  EXPECT_EQ(frames.size(), 1u) << "the gap has not passed";
  now_ms += 1;
  loading_screen.step("");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(loading_screen.step_count, 7);
  ASSERT_EQ(frames[1].size(), 4u) << "the bar shows the steps counted while no frame was drawn";
  EXPECT_EQ(frames[1][3].x2, BAR_X + static_cast<int>(BAR_LENGTH * 6.0f / 210.0f));
  // A new phase draws its first step at once.
  loading_screen.set_phase(3);
  loading_screen.step("");
  EXPECT_EQ(frames.size(), 3u);
  // Begin draws its two full frames however recent the last one was.
  loading_screen.begin();
  EXPECT_EQ(frames.size(), 5u);
}

TEST_F(LoadingScreenTest, BeginDrawsTwoFullFramesThenEndsThePhaseAndHidesTheCursor) {
  loading_screen.set_phase(3);
  loading_screen.step("");
  frames.clear();
  loading_screen.begin();
  ASSERT_EQ(frames.size(), 2u);
  for (const std::vector<Rect>& r : frames) {
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3].x2, BAR_X + BAR_LENGTH) << "the bar is full";
  }
  EXPECT_EQ(loading_screen.phase, 0);
  EXPECT_EQ(loading_screen.active, 0);
  EXPECT_EQ(cursor.hidden, 1);

  // In phase 0 begin draws nothing and only hides the cursor.
  cursor.hidden = 0;
  frames.clear();
  const std::int16_t count = loading_screen.step_count;
  loading_screen.begin();
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(cursor.hidden, 1);
  EXPECT_EQ(loading_screen.step_count, count);
}

TEST_F(LoadingScreenTest, AMissingPictureIsSkippedAndTakenUpAtTheNextStep) {
  loading_screen.set_phase(6);  // the exit picture is not there yet
  loading_screen.step("");
  ASSERT_EQ(frames.size(), 1u);
  ASSERT_EQ(frames[0].size(), 1u) << "only the title";
  EXPECT_EQ(frames[0][0].y1, TITLE_Y);
  picture("exit1x7");
  loading_screen.step("");
  ASSERT_EQ(frames.size(), 2u);
  ASSERT_EQ(frames[1].size(), 2u);
  EXPECT_EQ(frames[1][0], SCREEN);
  // The backgrounds are shared: phases 2 to 5 and 7 hold one loading picture.
  loading_screen.set_phase(2);
  loading_screen.step("");
  Texture* const shared = loading_screen.loading_background;
  ASSERT_NE(shared, nullptr);
  loading_screen.set_phase(7);
  loading_screen.step("");
  EXPECT_EQ(loading_screen.loading_background, shared);
  EXPECT_EQ(loading_screen.start_up_background, nullptr) << "the start-up picture was never needed";
}

// A device's end releases every texture: the screen must neither draw nor
// give back what it held then, and loads its pictures again.
TEST_F(LoadingScreenTest, PicturesHeldAcrossTheDevicesEndAreLoadedAgain) {
  loading_screen.set_phase(2);
  loading_screen.step("");
  ASSERT_NE(loading_screen.loading_background, nullptr);
  // The manager lets go of every texture; those the screen held outlive it.
  Texture* const held[] = {loading_screen.progress_texture, loading_screen.loading_background};
  texture_manager.release_all();
  texture_manager.init();
  for (const char* name : {"Progress", "load1x7"}) picture(name);
  frames.clear();
  loading_screen.step("");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].size(), 4u) << "background, title and bar drawn from the new pictures";
  EXPECT_EQ(loading_screen.loading_background, texture_manager.find("load1x7"));
  for (Texture* t : held) texture_manager.release(t);  // as the engine's end gives them back
}

}  // namespace
