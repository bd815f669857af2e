// The floating read-outs' list: what an added read-out holds, when one is
// dropped, how the number reads, and how each ages frame by frame.
#include "game/screens/kit/action_cost_display.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/engine/sound/sound_table_fixture.h"

namespace {

// A read-out needs a zoo on show and an initialised display. The settings are parsed before init,
// which takes them over, and the clock is put back after each test.
class ActionCostDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values are chosen for easy sums: a fade-in of 100 ms, full strength until 400 ms and an
    // end at 1000 ms.
    const std::string text =
        "{DRAWCOST}\r\n[FADEIN]100.0\r\n[SHOWTIME]1000.0\r\n[FADEOUT]400.0\r\n[YOFFSET]40\r\n[XOFFSET]3\r\n"
        "[SINCONST]6.9\r\n";
    ASSERT_TRUE(game_play_res.parse(text.data(), text.size())) << game_play_res.error();
    zoo = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
    ASSERT_NE(zoo, nullptr);
    saved_clock = app.real_time_ms;
    zoo_view.zoo_id = static_cast<std::int16_t>(zoo->id);
    action_cost_display.init();
  }
  void TearDown() override {
    action_cost_display.clear();
    zoo_view.zoo_id = 0;
    app.real_time_ms = saved_clock;
    zoo_array.release_all();
    firm_array.release();
    game_play_res.release();
  }
  // The clock is set by hand, so a test picks the age of a read-out exactly. Ageing and removal
  // both happen inside draw.
  void frame_at(std::uint32_t ms) {
    app.real_time_ms = ms;
    action_cost_display.draw();
  }
  void add(float amount, std::uint8_t kind = 0) {
    action_cost_display.show_cost(1, 1, 1, 1, amount, READOUT_RED, 0, kind, 0.0f);
  }

  Zoo* zoo = nullptr;
  std::uint32_t saved_clock = 0;
};

TEST_F(ActionCostDisplayTest, TheSettingsAreReadAsTheirKindsOfNumber) {
  EXPECT_EQ(action_cost_display.fade_in, 100.0f);
  EXPECT_EQ(action_cost_display.show_time, 1000.0f);
  EXPECT_EQ(action_cost_display.fade_out, 400.0f);
  EXPECT_EQ(action_cost_display.y_offset, 40);
  EXPECT_EQ(action_cost_display.x_offset, 3);
  // The file says 6.9 and the display keeps 6, so the fraction is dropped and not rounded.
  EXPECT_EQ(action_cost_display.sway_const, 6) << "whole radians, truncated";
}

TEST_F(ActionCostDisplayTest, AReadOutKeepsItsCauseWithCornersInAnyOrder) {
  // The two calls name opposite corners of the same area, once as (7, 2) to (3, 5) and once the
  // other way round. Both must be stored with the smaller values first.
  action_cost_display.show_cost(7, 2, 3, 5, 12.0f, READOUT_GREEN, 1, 2, 16.0f);
  action_cost_display.show_cost(3, 5, 7, 2, 12.0f, READOUT_GREEN, 1, 2, 16.0f);
  ASSERT_EQ(action_cost_display.count(), 2);
  for (int i = 1; i <= 2; ++i) {
    const CostReadout& r = *action_cost_display.get(i);
    EXPECT_EQ(r.x1, 3);
    EXPECT_EQ(r.y1, 2);
    EXPECT_EQ(r.x2, 7);
    EXPECT_EQ(r.y2, 5);
    EXPECT_EQ(r.zoo_id, zoo->id);
    // The mark for not yet started is -1 because 0 is a valid clock time, as a later test shows.
    EXPECT_EQ(r.start_time, -1.0f) << "the clock starts at the first draw";
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.screen_centred, 1);
    EXPECT_EQ(r.height, 16.0f);
    EXPECT_EQ(r.colour.g, 255);
  }
}

TEST_F(ActionCostDisplayTest, WithoutAZooOnShowOrAfterClearNothingIsAdded) {
  zoo_view.zoo_id = 0;
  add(5.0f);
  EXPECT_EQ(action_cost_display.count(), 0);
  zoo_view.zoo_id = static_cast<std::int16_t>(zoo->id);
  // After clear the display refuses new read-outs until it is initialised again, even with a zoo
  // on show.
  action_cost_display.clear();
  add(5.0f);
  EXPECT_FALSE(action_cost_display.ready());
  action_cost_display.draw();  // a released display draws nothing and does not fail
}

// The fraction is cut off, so 1234.9 reads 1,234. An amount too large for a 32-bit integer is held
// at 2,147,483,520, the largest float below 2 to the power of 31.
TEST_F(ActionCostDisplayTest, NumbersAreWholeWithSeparatorsAndNegativesInParentheses) {
  const struct {
    float amount;
    const char* text;
  } cases[] = {
      {1234.9f, "1,234"}, {-1234.9f, "(1,234)"}, {0.0f, "0"}, {999.0f, "999"}, {3e12f, "2,147,483,520"}};
  for (const auto& c : cases) EXPECT_STREQ(ActionCostDisplay::amount_text(c.amount), c.text) << c.amount;
}

TEST_F(ActionCostDisplayTest, AReadOutFadesInHoldsFadesAndGoesOnTheFirstFramePastItsLife) {
  add(10.0f);
  frame_at(0);  // a first draw at clock 0 still starts the life
  const CostReadout& first = *action_cost_display.get(1);
  EXPECT_EQ(first.start_time, 0.0f);
  EXPECT_EQ(first.colour.a, 0);
  // Half of the 100 ms fade-in gives 255 * 0.5 = 127.5, cut to 127.
  frame_at(50);
  EXPECT_EQ(first.colour.a, 127) << "half-way through the fade-in";
  frame_at(300);
  EXPECT_EQ(first.colour.a, 255);
  // The second read-out is added between two frames, and its life starts at the next draw, at 500
  // ms.
  add(20.0f);
  frame_at(500);  // the second starts here; the first fades by (1 - 100 / 600)
  // The fade runs over the 600 ms from 400 to 1000: 255 * (1 - 100 / 600) = 212.5, cut to 212.
  EXPECT_EQ(first.colour.a, 212);
  frame_at(800);
  // The factor at 800 ms is 1 - 400 / 600, and it is applied to the 212 left by the last frame,
  // not to 255. That gives 70.
  EXPECT_EQ(first.colour.a, 70) << "the fade compounds on what the last frame left";
  frame_at(1000);
  ASSERT_EQ(action_cost_display.count(), 2) << "at its life's end it is still there";
  // The removal needs an age above 1000, so the frame at exactly 1000 keeps the read-out. From
  // here on the reference to the first one must not be used.
  frame_at(1001);
  ASSERT_EQ(action_cost_display.count(), 1);
  // The list closes up, so the second read-out is now number 1 and has to be fetched again.
  const CostReadout& second = *action_cost_display.get(1);
  EXPECT_EQ(second.amount, 20.0f);
  // Its age was 500 in the frame before, which left 212. At an age of 501 the factor is 1 - 101 /
  // 600, and 212 times that is 176.
  EXPECT_EQ(second.colour.a, 176) << "the next one is still drawn in that frame";
  // The second read-out is now 1100 ms old, so it goes too.
  frame_at(1600);
  EXPECT_EQ(action_cost_display.count(), 0);
}

// Money sells: its read-out plays the selling sound once; the icons' kinds
// play nothing, and a read-out that is not added plays nothing either.
class ActionCostSound : public FakeSoundTest {
 protected:
  // A sound needs a running app, a volume above 0 and a known row. The row is loaded before the
  // sound manager is set up.
  void SetUp() override {
    FakeSoundTest::SetUp();
    saved_running = app.running;
    app.running = 1;
    app.quit_requested = 0;
    config.sound_volume = 70;
    // The table holds just the selling sound, so a voice that is taken can be playing nothing
    // else.
    set.records.push_back(sound_record(row("INTERFAC", "I_SELL")));
    ASSERT_TRUE(sound_res.load_rows(set.rows()));
    sound_man.init();
    zoo = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
    ASSERT_NE(zoo, nullptr);
    action_cost_display.init();
    zoo_view.zoo_id = 0;  // no zoo on show, whatever a test before left
  }
  void TearDown() override {
    action_cost_display.clear();
    zoo_view.zoo_id = 0;
    zoo_array.release_all();
    firm_array.release();
    sound_man.release();
    sound_res.release();
    app.running = saved_running;
    FakeSoundTest::TearDown();
  }
  SoundRowSet set;
  Zoo* zoo = nullptr;
  std::uint8_t saved_running = 0;
};

TEST_F(ActionCostSound, OnlyAnAddedMoneyReadOutPlaysTheSellingSound) {
  // The sounds are watched through the next free voice: the number stays at 1 while nothing plays
  // and goes to 2 once a voice is taken.
  ASSERT_EQ(sound_man.free_voice(), 1);
  action_cost_display.show_cost(0, 0, 0, 0, 5.0f, READOUT_RED, 0, 0, 0.0f);
  EXPECT_EQ(sound_man.free_voice(), 1) << "no zoo on show: no read-out, no sound";
  zoo_view.zoo_id = static_cast<std::int16_t>(zoo->id);
  // These three read-outs are added, as the count at the end shows, so their silence comes from
  // the kind and not from a refusal.
  for (std::uint8_t kind : {1, 2, 9}) action_cost_display.show_cost(0, 0, 0, 0, 5.0f, READOUT_GREEN, 0, kind, 0.0f);
  EXPECT_EQ(sound_man.free_voice(), 1) << "the icon kinds are silent";
  action_cost_display.show_cost(0, 0, 0, 0, 5.0f, READOUT_RED, 0, 0, 0.0f);
  EXPECT_EQ(sound_man.free_voice(), 2) << "I_SELL plays";
  // Three icon read-outs and one of money make four. The very first call left nothing behind.
  EXPECT_EQ(action_cost_display.count(), 4);
}

}  // namespace
