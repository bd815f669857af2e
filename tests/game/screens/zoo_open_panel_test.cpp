// The zoo opening question with scripted keys and clicks: the answer codes a
// notice and a question give, the callback hearing every pass, the panels it
// closes when asked and a second question replacing the first.
#include "game/screens/zoo_open_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/screens/screens.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"

namespace {

// Callbacks record into globals, which outlive a test, so SetUp empties both lists. Two lists let
// a test tell which question's callback was called.
std::vector<int> heard, heard_second;
void note_answer(int code) { heard.push_back(code); }
void note_second(int code) { heard_second.push_back(code); }

constexpr int ENTER = 13, ESCAPE = 27;
// Centres a 386 by 414 window: X = 638 / 2 = 319 and Y = 354 / 2 = 177, so a button expected at X
// + 329 starts at 648.
constexpr int X = (1024 - 386) / 2, Y = (768 - 414) / 2;  // the window at 1024 x 768

class ZooOpenQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before set_display_mode changes the global layout; TearDown puts it back last.
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_zoopenin, "zoopenin");
    ASSERT_EQ(zoo_open_panel.init(), 1);
    heard.clear();
    heard_second.clear();
  }
  void TearDown() override {
    zoo_open_panel.hide();
    zoo_open_panel.slide_state = 0;
    zoo_open_panel.deinit();
    // Closed here rather than in the one test that opens it, so a failed ASSERT there, which
    // leaves the test body early, still gets the cleanup.
    goods_panel.hide();
    goods_panel.deinit();
    layout_zoopenin.free();
    scripted::reset();
    screen_layout = saved_layout;
  }
  // Leaves the question open, settled and drawn, ready for input. It makes no input pass itself,
  // so codes in the lists come from later passes.
  void ask(int picture, int with_no, const char* text, ZooOpenPanel::AnswerCallback callback = note_answer) {
    zoo_open_panel.ask(picture, with_no, text, callback);
    zoo_open_panel.slide_state = 0;  // no slide in the test
    draw();
  }
  // Drawn as the frame draws it before input; without a device the buttons
  // are marked drawn by hand.
  void draw() {
    zoo_open_panel.draw();
    zoo_open_panel.yes_button.drawn = 1;
    if (zoo_open_panel.with_no_button) zoo_open_panel.no_button.drawn = 1;
  }
  void pass() { zoo_open_panel.process_input(false); }
  // Makes two passes, one with the key down and one after its release, so a callback that hears
  // both records two codes for each key.
  void key(int character) {
    scripted::key_press(character);
    pass();
    scripted::key_release();
    pass();
  }

  ScreenLayout saved_layout;
  BoxRecorder boxes;
};

TEST_F(ZooOpenQuestion, ANoticeClosesOnEnterAndStaysOnEscape) {
  ask(1, 0, "The zoo is open.");
  EXPECT_EQ(zoo_open_panel.picture_choice, ZooOpenPanel::PICTURE_OPEN);
  EXPECT_EQ(zoo_open_panel.yes_button.x1, X + 329) << "Yes alone sits where No would";
  EXPECT_EQ(zoo_open_panel.yes_button.y1, Y + 366);
  scripted::idle();
  pass();
  EXPECT_EQ(heard, (std::vector<int>{0})) << "the callback hears idle passes";
  heard.clear();
  key(ESCAPE);
  // Without a No button the Escape code comes on the press pass and the release pass gives 0. With
  // one, the order turns round: 0 on the press, then ANSWER_NO on the release.
  EXPECT_EQ(heard, (std::vector<int>{ZooOpenPanel::ANSWER_ESCAPE, 0})) << "no No button takes Escape";
  EXPECT_TRUE(zoo_open_panel.is_open());
  heard.clear();
  key(ENTER);
  EXPECT_EQ(heard, (std::vector<int>{0, ZooOpenPanel::ANSWER_YES})) << "Yes takes Enter and answers on its release";
  EXPECT_FALSE(zoo_open_panel.is_open());
}

TEST_F(ZooOpenQuestion, AQuestionClosesOnEscapeWithNoAndOnAClickOnYes) {
  ask(2, 1, "Close the zoo? The visitors will leave.");
  EXPECT_EQ(zoo_open_panel.picture_choice, ZooOpenPanel::PICTURE_CLOSE);
  EXPECT_EQ(zoo_open_panel.yes_button.x1, X + 294);
  EXPECT_EQ(zoo_open_panel.no_button.x1, X + 329);
  key(ESCAPE);
  EXPECT_EQ(heard, (std::vector<int>{0, ZooOpenPanel::ANSWER_NO}));
  EXPECT_FALSE(zoo_open_panel.is_open());

  // Asked again on the same panel after it closed, without another init.
  ask(7, 1, "Close the zoo?");
  EXPECT_EQ(zoo_open_panel.picture_choice, ZooOpenPanel::PICTURE_CLOSE) << "any picture but 1 is the closing one";
  heard.clear();
  const Button& yes = zoo_open_panel.yes_button;
  scripted::press(yes.x1 + 5, yes.y1 + 5);
  pass();
  scripted::release(yes.x1 + 5, yes.y1 + 5);
  pass();
  EXPECT_EQ(heard, (std::vector<int>{0, ZooOpenPanel::ANSWER_YES}));
  EXPECT_FALSE(zoo_open_panel.is_open());
}

TEST_F(ZooOpenQuestion, AskingClosesTheOpenPanelsAndASecondAskReplacesTheFirst) {
  ASSERT_EQ(goods_panel.init(), 1);
  goods_panel.show();
  // A writable array, so the caller's text can be overwritten after the ask; the shorter
  // replacement fits its 17 bytes.
  char text[] = "The zoo is open.";
  ask(1, 0, text);
  EXPECT_FALSE(goods_panel.is_open());
  std::strcpy(text, "Changed!!");
  EXPECT_EQ(zoo_open_panel.text, "The zoo is open.") << "the window keeps its own copy";

  ask(2, 1, "Close the zoo?", note_second);
  EXPECT_TRUE(zoo_open_panel.is_open());
  EXPECT_EQ(zoo_open_panel.text, "Close the zoo?");
  EXPECT_EQ(zoo_open_panel.picture_choice, ZooOpenPanel::PICTURE_CLOSE);
  EXPECT_EQ(zoo_open_panel.with_no_button, 1);
  scripted::idle();
  pass();
  // The first question was given no pass, so an empty list also shows that replacing it sends its
  // callback no code.
  EXPECT_TRUE(heard.empty()) << "the first callback hears nothing more";
  EXPECT_EQ(heard_second, (std::vector<int>{0}));

  // Both passes of the Enter key run with a null callback, and the window must still close on the
  // release.
  zoo_open_panel.ask(1, 0, nullptr, nullptr);  // no text, no callback
  zoo_open_panel.slide_state = 0;
  draw();
  key(ENTER);
  EXPECT_FALSE(zoo_open_panel.is_open());
}

}  // namespace
