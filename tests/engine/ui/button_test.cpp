// Buttons with scripted input on a fake clock: arming and release, repeats,
// hot keys, toggles, hiding, moves, tooltips and double teardown.
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/key_names.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/widget_focus_list.h"
#include "platform/clock/clock.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"

namespace {

const std::string HEADER = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n";

// Tests move time by assigning this; the buttons see it through fake_now.
std::uint32_t now_ms = 0;
std::uint32_t fake_now() { return now_ms; }
// Names of the sounds played, in order; SetUp empties it for each test.
std::vector<std::string> sounds;
void record_sound(const char* name) { sounds.emplace_back(name); }

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before set_display_mode changes the global layout, so that TearDown can put it back.
    saved_layout = screen_layout;
    set_display_mode(0);
    platform::set_clock_source(fake_now);
    now_ms = 1000;
    sounds.clear();
    saved_player = Button::sound_player;
    Button::sound_player = record_sound;
    scripted::reset();
    ASSERT_TRUE(layout.read_table(table.table));
  }
  void TearDown() override {
    // The player, the clock and the layout are globals, so later tests would inherit whatever is
    // not restored here.
    Button::sound_player = saved_player;
    platform::set_clock_source(nullptr);
    screen_layout = saved_layout;
    scripted::reset();
  }
  // A 32 x 20 button at (100, 100), unscaled, as if drawn last frame.
  void make(Button& b, int click_on_release) {
    ASSERT_EQ(b.create(100, 100, &layout, "TickU", "TickD", "TickO", "TickX", click_on_release, 0, 0, 1, 1),
              1);
    // A button that has not been drawn takes no clicks, so this replaces a real draw.
    b.drawn = 1;
  }
  // Only the up and down pictures have rows. create still succeeds when it is given TickO and
  // TickX, which the table does not hold.
  TableImage table{HEADER + "TickU,BUTTONS,0,0,31,19,0,32,20\nTickD,BUTTONS,32,0,63,19,0,32,20\n"};
  InterfaceLayout layout;
  ScreenLayout saved_layout;
  Button::SoundPlayer saved_player = nullptr;
};

TEST_F(ButtonTest, CreateTakesThePartSizeAndTheDownPictureAsTooltip) {
  Button b;
  make(b, 1);
  // Corners are inclusive: 100 + 32 - 1 = 131 and 100 + 20 - 1 = 119.
  EXPECT_EQ(b.x2, 131);
  EXPECT_EQ(b.y2, 119);
  EXPECT_EQ(b.hit_x2, 131);
  EXPECT_STREQ(b.tooltip_topic, "TickD");
  EXPECT_EQ(b.tooltip_kind, 1);
  EXPECT_STREQ(b.push_sound, "I_BUTPUS");
  EXPECT_STREQ(b.release_sound, "I_BUTPOP");
  Button missing;
  // Without an explicit size, create fails both for an up picture that the table lacks and for a
  // null layout.
  EXPECT_EQ(missing.create(0, 0, &layout, "Nope", nullptr, nullptr, nullptr, 1, 0, 0, 1, 1), 0);
  EXPECT_EQ(missing.create(0, 0, nullptr, "TickU", nullptr, nullptr, nullptr, 1, 0, 0, 1, 1), 0);
  Button sized;
  // "Frame" has no row either, but the size passed at the end replaces the one from the table,
  // giving corners 79 and 23.
  ASSERT_EQ(sized.create(0, 0, &layout, "Frame", nullptr, nullptr, nullptr, 1, 0, 0, 1, 1, 1, 80, 24), 1);
  EXPECT_EQ(sized.x2, 79);
  EXPECT_EQ(sized.y2, 23);
  b.set_tooltip("ABCDEFGHI");  // too long: kept
  EXPECT_STREQ(b.tooltip_topic, "TickD");
}

TEST_F(ButtonTest, RepeatWhileHeldThenClickOnRelease) {
  Button b;
  make(b, 1);
  scripted::press(110, 110);
  EXPECT_EQ(b.process_input(0, 0, -1, 0, 0, 3), 0);
  EXPECT_EQ(sounds, std::vector<std::string>{"I_BUTPUS"});
  scripted::idle();
  // The press came at 1000. The first repeat, -3, is due 500 ms later at 1500 and the next ones
  // every 100 ms, so 1499, 1550 and 1699 give 0.
  const struct {
    std::uint32_t at;
    int result;
  } steps[] = {{1100, 0}, {1499, 0}, {1500, -3}, {1550, 0}, {1600, -3}, {1699, 0}, {1700, -3}};
  for (const auto& s : steps) {
    now_ms = s.at;
    EXPECT_EQ(b.process_input(0, 0, -1, 0, 0, 3), s.result) << s.at;
  }
  // The release point differs from the press point but is still inside, which is enough for a
  // click of 1.
  scripted::release(112, 112);
  EXPECT_EQ(b.process_input(0, 0, -1, 0, 0, 3), 1);
  EXPECT_EQ(b.pressed, 0);
  EXPECT_EQ(sounds.back(), "I_BUTPOP");
}

TEST_F(ButtonTest, ReleasedOutsideGivesNothingButPlaysTheReleaseSound) {
  Button b;
  make(b, 1);
  scripted::press(110, 110);
  b.process_input();
  scripted::idle();
  scripted::move(400, 400);
  EXPECT_EQ(b.process_input(), 0);  // held outside: still armed
  EXPECT_EQ(b.pressed, 1);
  // Letting go outside disarms the button without a click, yet the pop sound still follows the
  // push sound.
  scripted::release(400, 400);
  EXPECT_EQ(b.process_input(), 0);
  EXPECT_EQ(b.pressed, 0);
  EXPECT_EQ(sounds, (std::vector<std::string>{"I_BUTPUS", "I_BUTPOP"}));
}

TEST_F(ButtonTest, HotKeyArmsOnTheLowerCaseLetterAndFiresOnRelease) {
  Button b;
  make(b, 1);
  scripted::key_press('a');
  EXPECT_EQ(b.process_input('A'), 0);
  // The hot key is passed as 'A' but matched against the typed 'a', and trigger keeps the typed
  // code, whose release is awaited.
  EXPECT_EQ(b.trigger, static_cast<std::uint32_t>('a'));
  scripted::idle();
  EXPECT_EQ(b.process_input('A'), 0);  // still held
  scripted::key_release();
  // A hot key click gives 3, where the left button gives 1 and the right one 2.
  EXPECT_EQ(b.process_input('A'), 3);
  scripted::key_press('b');
  EXPECT_EQ(b.process_input('A'), 0);
  EXPECT_EQ(b.pressed, 0);
}

TEST_F(ButtonTest, ToggleAlternatesUnlessLatched) {
  for (int latch : {0, 1}) {
    Button b;
    // With click_on_release 0 the press itself is the click, so no release is scripted between the
    // rounds.
    make(b, 0);
    for (int click = 0; click < 3; ++click) {
      scripted::press(110, 110);
      EXPECT_EQ(b.process_input(0, 0, -1, 0, latch, 0), 1);
      // Unlatched, three clicks leave pressed at 1, 0, 1; latched, it stays at 1 and the click is
      // still reported.
      EXPECT_EQ(b.pressed, latch ? 1 : (click + 1) % 2) << latch << " " << click;
    }
  }
}

TEST_F(ButtonTest, ShownAgainTakesNoClickBeforeItWasDrawn) {
  Button b;
  make(b, 0);
  // Hiding and showing discards the drawn mark, so a press on the old spot is ignored until the
  // mark is set again. The same scripted press then counts.
  b.hide();
  b.show();
  scripted::press(110, 110);
  EXPECT_EQ(b.process_input(), 0);
  b.drawn = 1;
  EXPECT_EQ(b.process_input(), 1);
  b.disable();
  EXPECT_EQ(b.process_input(), 0);
}

TEST_F(ButtonTest, RightButtonAndDoubleClick) {
  Button b;
  make(b, 1);
  scripted::press(110, 110, 2);
  EXPECT_EQ(b.process_input(), 0);
  EXPECT_EQ(b.pressed, 0);  // right presses need allow_right
  // The fourth argument lets the right button arm the widget; its release then gives 2.
  EXPECT_EQ(b.process_input(0, 0, -1, 1), 0);
  scripted::release(110, 110, 2);
  EXPECT_EQ(b.process_input(0, 0, -1, 1), 2);
  // Button 1 with a click count of 2. process_click answers at once, although this button was made
  // to click on release.
  scripted::press(110, 110, 1, 2);
  EXPECT_EQ(b.process_click(), 1);
  EXPECT_EQ(b.pressed, 1);
}

TEST_F(ButtonTest, MovesKeepTheHotAreaWithThePicture) {
  Button b;
  make(b, 1);
  // Absolute move: -1 for the far corner keeps the size, so x2 = 10 + 31 = 41 and y2 = 20 + 19 =
  // 39.
  b.move(10, 20, -1, -1, false);
  EXPECT_EQ(b.x1, 10);
  EXPECT_EQ(b.x2, 41);
  EXPECT_EQ(b.hit_y2, 39);
  // Relative move: x1 and x2 both shift by 5, to 15 and 46. The given 10 is added to y2 in place
  // of the 5, so 39 becomes 49 and the button grows taller.
  b.move(5, 5, -1, 10, true);
  EXPECT_EQ(b.x1, 15);
  EXPECT_EQ(b.x2, 46);
  EXPECT_EQ(b.hit_x2, 46);
  EXPECT_EQ(b.y2, 49);
  EXPECT_EQ(b.hit_y2, 49);
  // The corners are relative to the button, whose x1 is 15, so the second one lies at 15 + 10 =
  // 25.
  b.set_triangle_area(0, 0, 10, 0, 0, 10, true);
  EXPECT_EQ(b.tri_x2, 25);
  b.move(100, 200, -1, -1, false);  // absolute: the triangle moves with the rectangle
  // x1 went from 15 to 100, a shift of 85 that takes tri_x2 from 25 to 110. y1 went from 25 to
  // 200, taking tri_y3 from 35 to 210.
  EXPECT_EQ(b.tri_x1, 100);
  EXPECT_EQ(b.tri_x2, 110);
  EXPECT_EQ(b.tri_y3, 210);
}

TEST_F(ButtonTest, DrawRegistersTheTooltipOfItsState) {
  Button b;
  make(b, 1);
  b.set_disabled_tooltip("Locked");
  scripted::move(110, 110);
  // Emptied first, so that a topic found afterwards must come from this draw.
  help_text.hovered_topic[0] = 0;
  b.draw();  // no texture: nothing drawn, the tooltip registered all the same
  EXPECT_STREQ(help_text.hovered_topic, "TickD");
  b.disable();
  b.draw();
  EXPECT_STREQ(help_text.hovered_topic, "Locked");
  b.enable();
  // A tooltip given as text replaces the topic: the title is registered and the topic is left
  // empty.
  b.set_tooltip_text("Title", "Text");
  b.draw();
  EXPECT_STREQ(help_text.hovered_title, "Title");
  EXPECT_EQ(help_text.hovered_topic[0], 0);
  help_text.hovered_topic[0] = 0;
  scripted::move(10, 10);
  b.set_tooltip("TickD");
  b.draw();
  EXPECT_EQ(help_text.hovered_topic[0], 0);  // not under the mouse
}

TEST_F(ButtonTest, A640LayoutButtonIsHitWhereItIsScaledTo) {
  Button b;
  // The 1 after the two zeros marks 640 x 480 coordinates. Scaled by 1.25, the corner 100 becomes
  // 125, and the size 32 x 20 becomes 40 x 25.
  ASSERT_EQ(b.create(100, 100, &layout, "TickU", "TickD", nullptr, nullptr, 0, 0, 1, 1, 1), 1);
  b.drawn = 1;
  scripted::press(160, 145);  // inside (125, 125)-(164, 149) on 800 x 600, outside the 640 rectangle
  EXPECT_EQ(b.process_input(), 1);
  // Back to the plain rectangle (100, 100)-(131, 119), which the same point misses.
  b.set_unscaled();
  scripted::press(160, 145);
  EXPECT_EQ(b.process_input(), 0);
}

TEST_F(ButtonTest, ReleaseTwiceIsHarmless) {
  Button b;
  make(b, 1);
  EXPECT_EQ(b.release(), 1);
  // The second release also reports 1, and the released button then neither draws nor takes input.
  EXPECT_EQ(b.release(), 1);
  EXPECT_EQ(b.created, 0);
  EXPECT_EQ(b.draw(), 0);
  scripted::press(110, 110);
  EXPECT_EQ(b.process_input(), 0);
}

}  // namespace

namespace {

TEST(WidgetFocusList, TabCyclesInFocusOrderAndShiftTabGoesBack) {
  scripted::reset();
  Widget a, b, c;
  // The focus order b, c, a differs from the order of adding, so the steps below show which one
  // counts.
  a.focus_order = 3, b.focus_order = 1, c.focus_order = 2;
  WidgetFocusList list;
  list.add(&a);
  EXPECT_EQ(list.step(), nullptr);  // one widget: nothing to cycle
  list.add(&b);
  list.add(&c);
  // Adding a widget twice has no effect; the count stays at 3.
  list.add(&c);
  EXPECT_EQ(list.count(), 3);
  // Key 9 is Tab. It stays scripted, so each step call below sees it again.
  scripted::key_press(9);
  EXPECT_EQ(list.step(), &b);  // no focus yet: the first
  EXPECT_EQ(list.step(), &c);
  EXPECT_EQ(list.step(), &a);
  EXPECT_EQ(list.step(), &b);  // wraps
  input.modifiers = MOD_LEFT_SHIFT;
  // Going back from b, the first in order, wraps round to a, the last.
  EXPECT_EQ(list.step(), &a);
  input.modifiers = 0;
  // a holds the focus at this point, so removing it must also clear focused, or the list would
  // keep pointing at a widget it no longer holds.
  list.remove(&a);
  EXPECT_EQ(list.focused, nullptr);
  EXPECT_EQ(list.count(), 2);
  scripted::reset();
}

}  // namespace
