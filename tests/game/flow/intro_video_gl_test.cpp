// The introduction video as the player sees it, on the OpenGL device in an
// off-screen window: a clip written by the test plays stretched over the
// whole screen, Escape or mouse button 1 ends it on a black screen, and
// without the file nothing is drawn.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/app/app.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"
#include "engine/sound/media_reader.h"
#include "engine/ui/view2d.h"
#include "game/flow/intro_video.h"
#include "platform/clock/clock.h"
#include "platform/media/wmv_clip_writer.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE_CLEAR = 0xFF203080u;
constexpr std::uint32_t FRAME_MS = 100;  // the clip runs at 10 frames a second

std::uint32_t fake_now = 0;
std::uint32_t fake_clock() { return fake_now; }

// 0xRRGGBB of the screen at (x, y).
std::uint32_t screen_at(int x, int y) {
  gfx::LockedRect rect;
  const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
  EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  std::uint32_t p = 0;
  std::memcpy(&p, rect.bits, 4);
  renderer.back_buffer->unlock();
  return p & 0xFFFFFFu;
}

// Whether the four corners and the centre all show `rgb` (within the
// codec's loss).
bool whole_screen_is(std::uint32_t rgb) {
  const int w = view_2d.screen_width(), h = view_2d.screen_height();
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}}) {
    const std::uint32_t p = screen_at(x, y);
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int(p >> shift & 255) - int(rgb >> shift & 255)) > 16) return false;
  }
  return true;
}

class IntroVideoGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("intro", 320, 240)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    renderer.initialised = 1;  // what Renderer::init leaves for the presenting step
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    fake_now = 10000;
    platform::set_clock_source(fake_clock);
    app.media_runtime_available = 1;
    cursor.hidden = 0;  // shown, whatever an earlier test left: each test hides it itself
    renderer.device->clear(gfx::CLEAR_TARGET, BLUE_CLEAR, 1.0f, 0);
  }
  void TearDown() override {
    platform::set_clock_source(nullptr);
    app.media_runtime_available = 0;
    input.current = CurrentEvent{};
    input.buttons[0].click_count = 0;
    cursor.hidden = 0;
    renderer.initialised = 0;
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
  }
  void write_clip(const std::vector<std::uint32_t>& colours) {
    std::string error;
    ASSERT_TRUE(platform::write_wmv_clip((root.path() / "INTRO.WMV").string(), 64, 48, 10, colours, &error))
        << error;
  }
  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
};

// Each pass of the loop first polls the input: there the test looks at what
// the pass before presented, moves the clock a frame on and, at pass
// `stop_at`, puts the stopping event in.
struct Player {
  enum Stop { NONE, ESCAPE, MOUSE };
  Stop stop = NONE;
  int stop_at = 0;
  int polls = 0;
  std::vector<bool> red_seen, green_seen, cursor_shown;

  void operator()() {
    ++polls;
    cursor_shown.push_back(cursor.hidden == 0);
    if (polls > 1) {
      red_seen.push_back(whole_screen_is(RED));
      green_seen.push_back(whole_screen_is(GREEN));
    }
    input.current = CurrentEvent{};
    input.buttons[0].click_count = 0;
    if (polls == stop_at && stop == ESCAPE) {
      input.current.kind = EVENT_KEY_PRESS;
      input.current.key = IntroVideo::ESCAPE;
    } else if (polls == stop_at && stop == MOUSE) {
      input.current.kind = EVENT_LEFT_PRESS;
      input.current.mouse = 1;
      input.buttons[0].click_count = 1;
    }
    fake_now += FRAME_MS;
  }
};

TEST_F(IntroVideoGlTest, TheClipCoversTheScreenAndEscapeOrAClickEndsItOnBlack) {
  write_clip({RED, RED, RED, GREEN, GREEN, GREEN, GREEN, GREEN});
  for (const Player::Stop stop : {Player::ESCAPE, Player::MOUSE}) {
    SCOPED_TRACE(stop == Player::ESCAPE ? "Escape" : "mouse button 1");
    renderer.device->clear(gfx::CLEAR_TARGET, BLUE_CLEAR, 1.0f, 0);
    cursor.hidden = 1;
    auto player = std::make_shared<Player>();
    player->stop = stop;
    player->stop_at = 6;
    IntroVideo intro;
    intro.poll_input = [player] { (*player)(); };
    ASSERT_TRUE(intro.play());
    // Passes 1-3 presented the red frames, 4 and 5 the green ones; the
    // sixth read the stop and presented nothing but the black screen.
    EXPECT_EQ(intro.passes, 5);
    EXPECT_EQ(player->red_seen, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(player->green_seen, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_TRUE(whole_screen_is(0x000000));
    // The hidden cursor was shown for the video and is hidden again.
    EXPECT_EQ(player->cursor_shown, std::vector<bool>(6, true));
    EXPECT_EQ(cursor.hidden, 1);
  }
}

TEST_F(IntroVideoGlTest, AClipLeftToRunEndsByItselfOnBlack) {
  write_clip({RED, GREEN, GREEN});
  auto player = std::make_shared<Player>();
  IntroVideo intro;
  intro.poll_input = [player] { (*player)(); };
  ASSERT_TRUE(intro.play());
  EXPECT_EQ(intro.passes, 2);  // the last frame ends the clip without a present of its own
  EXPECT_EQ(player->polls, 3);
  EXPECT_TRUE(whole_screen_is(0x000000));
  EXPECT_EQ(cursor.hidden, 0);
}

TEST_F(IntroVideoGlTest, WithoutTheFileNothingIsDrawn) {
  int polls = 0;
  IntroVideo intro;
  intro.poll_input = [&polls] { ++polls; };
  EXPECT_FALSE(intro.play());
  EXPECT_EQ(polls, 0);
  EXPECT_EQ(intro.passes, 0);
  EXPECT_TRUE(whole_screen_is(BLUE_CLEAR & 0xFFFFFFu));
}

// A clip of sound only, with no sound device to play it, gives the loop
// nothing to wait for: it ends at once instead of spinning for ever.
TEST_F(IntroVideoGlTest, AClipWithNothingToShowOrHearEndsAtOnce) {
  ASSERT_TRUE(write_tone_ogg(root.path() / "INTRO.WMV", 0.5));
  int polls = 0;
  IntroVideo intro;
  intro.poll_input = [&polls] { ++polls; };
  EXPECT_TRUE(intro.play());
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(intro.passes, 0);
  EXPECT_TRUE(whole_screen_is(0x000000));
}

// The reader's answers as the clock passes the frames' times: 2 for a new
// frame, 1 between frames, 4 with the last one, 3 after it; a seek starts
// the frames again.
TEST_F(IntroVideoGlTest, TheReaderShowsEachFrameWhenItsTimeComes) {
  write_clip({RED, GREEN, RED});
  MediaReader reader;
  ASSERT_TRUE(reader.open("intro.wmv", nullptr));
  ASSERT_TRUE(reader.has_video_texture());
  EXPECT_FALSE(reader.has_audio());
  EXPECT_EQ(reader.video_width(), 64);
  EXPECT_EQ(reader.video_height(), 48);
  ASSERT_NE(reader.video_texture(), nullptr);
  EXPECT_EQ(reader.video_texture()->width(), 64);
  const int expected[][2] = {{0, MediaReader::FRAME_READY},   {50, MediaReader::PLAYING},
                             {100, MediaReader::FRAME_READY}, {150, MediaReader::PLAYING},
                             {200, MediaReader::ENDED_WITH_FRAME}, {250, MediaReader::ENDED}};
  for (const auto& [t, result] : expected) EXPECT_EQ(reader.update(std::uint32_t(t)), result) << t;
  EXPECT_EQ(reader.last_video_time, 200u);
  reader.seek(0);  // and from the start again
  EXPECT_EQ(reader.update(0), MediaReader::FRAME_READY);
  EXPECT_EQ(reader.last_video_time, 0u);
  reader.close();
  EXPECT_FALSE(reader.has_video_texture());
  EXPECT_EQ(reader.video_texture(), nullptr);
}

}  // namespace
