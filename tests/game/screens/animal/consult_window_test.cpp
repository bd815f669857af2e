// The consultant window: its drawer slides out once the window is in and
// back before it leaves, reversing without a jump; the advice text's lines
// set the scroll range and the advice asked for; the window keeps its unit
// while open, and a unit that is gone leaves no text and no note button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/screen_layout.h"
#include "game/animals/unit_animal.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/animal/note_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/window_layouts.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

constexpr std::uint32_t T = 500;  // SLIDEINT 0.5

class ConsultWindowTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    saved_slide = Panel::slide_seconds();
    Panel::set_slide_seconds(0.5f);
    app.real_time_ms = 10000;
    scripted::reset();
    ASSERT_EQ(window.init_at(406, 103, ConsultWindow::WIDTH, ConsultWindow::HEIGHT), 1);
  }
  void TearDown() override {
    window.deinit();
    note_consultant_panel.hide();
    Panel::set_slide_seconds(saved_slide);
    screen_layout = saved_layout;
    scripted::reset();
    ZooEditFixture::TearDown();
  }
  // The clock moves on and a frame steps the slide (as drawing does).
  void at(std::uint32_t ms) {
    app.real_time_ms = ms;
    window.update_slide();
  }
  // Shown at `start`, slid in at start + T: the drawer starts moving then.
  void slid_in(std::uint32_t start) {
    app.real_time_ms = start;
    window.show(0, 0);
    at(start + T);
    ASSERT_EQ(window.slide_state, ConsultWindow::SLIDE_DRAWER);
    ASSERT_EQ(window.drawer_state, ConsultWindow::DRAWER_EXTENDING);
  }

  WindowLayouts layouts;  // before the window, which takes its buttons from them
  ConsultWindow window;
  ScreenLayout saved_layout;
  float saved_slide = 0.0f;
};

TEST_F(ConsultWindowTest, TheDrawerMovesOutDeceleratingAndBackAccelerating) {
  const struct {
    std::uint32_t t;
    std::int16_t out, back;
  } cases[] = {{0, 0, 128}, {T / 2, 96, 96}, {T, 128, 0}, {T + 100, 128, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ConsultWindow::extending_offset(c.t, T), c.out) << c.t;
    EXPECT_EQ(ConsultWindow::retracting_offset(c.t, T), c.back) << c.t;
  }
  // Extending at t and retracting at T - t meet.
  for (std::uint32_t t = 0; t <= T; t += 25)
    EXPECT_EQ(ConsultWindow::extending_offset(t, T), ConsultWindow::retracting_offset(T - t, T)) << t;
}

TEST_F(ConsultWindowTest, AfterTheSlideInTheDrawerReachesItsEndAndTheWindowRests) {
  slid_in(10000);
  at(10000 + T + T / 2);
  EXPECT_EQ(window.drawer_offset, 96);
  EXPECT_EQ(window.note_button.x1, 406 + 291 - 96) << "the widgets move with the drawer";
  at(10000 + 2 * T);
  EXPECT_EQ(window.drawer_offset, 128);
  EXPECT_EQ(window.slide_state, 0);
  EXPECT_EQ(window.drawer_state, ConsultWindow::DRAWER_IDLE);
  EXPECT_TRUE(window.is_open());
}

TEST_F(ConsultWindowTest, AHideHalfWayRetractsFromWhereItIsAndAShowExtendsAgainWithoutAJump) {
  slid_in(10000);
  const std::uint32_t half = 10000 + T + T / 2;
  at(half);
  ASSERT_EQ(window.drawer_offset, 96);
  window.hide();
  EXPECT_FALSE(window.is_open());
  EXPECT_EQ(window.drawer_state, ConsultWindow::DRAWER_RETRACTING);
  at(half);
  EXPECT_EQ(window.drawer_offset, 96);
  at(half + 100);
  const std::int16_t retracting = window.drawer_offset;
  EXPECT_LT(retracting, 96);
  window.show(0, 0);
  EXPECT_TRUE(window.is_open());
  at(half + 100);
  EXPECT_EQ(window.drawer_offset, retracting) << "extending from where it was";
  at(half + 100 + T);
  EXPECT_EQ(window.drawer_offset, 128);
  // Retracting to the end starts the slide out to the right edge, which closes it.
  window.hide();
  at(half + 100 + 2 * T);
  EXPECT_EQ(window.drawer_offset, 0);
  EXPECT_EQ(window.slide_state, 2);
  at(half + 100 + 3 * T + 1);
  EXPECT_EQ(window.slide_state, 0);
}

TEST_F(ConsultWindowTest, AHideWhileSlidingInSlidesOutWithoutMovingTheDrawer) {
  app.real_time_ms = 10000;
  window.show(0, 0);
  at(10000 + T / 2);
  window.hide();
  EXPECT_EQ(window.slide_state, 2);
  EXPECT_EQ(window.drawer_state, ConsultWindow::DRAWER_IDLE);
  at(10000 + T);
  EXPECT_EQ(window.drawer_offset, 0);
}

std::vector<AdviceEntry> entries(const std::vector<std::pair<std::int16_t, const char*>>& list) {
  std::vector<AdviceEntry> out;
  for (const auto& [advice, text] : list) {
    AdviceEntry e;
    e.advice = advice;
    std::strncpy(e.text, text, AdviceEntry::TEXT_SIZE);
    out.push_back(e);
  }
  return out;
}

// Lines as the line breaks give them.
std::int32_t lines(const char* text) {
  std::int32_t n = 1;
  for (const char* c = text; *c; ++c) n += *c == '\n';
  return n;
}

TEST_F(ConsultWindowTest, TheAdviceLinesSetTheScrollRangeAndTheLineOfTheAdviceAskedFor) {
  const auto three = entries({{4, "a\nb"}, {7, "c\nd"}, {9, "e\nf"}});
  ConsultWindow::AdviceLayout laid = ConsultWindow::lay_out_advice(three, 7, lines);
  EXPECT_EQ(laid.total_lines, 9);
  EXPECT_EQ(laid.scroll_maximum, 8);
  EXPECT_EQ(laid.advice_line, 3);
  EXPECT_EQ(laid.text, "* a\nb\n\n* c\nd\n\n* e\nf\n\n");
  laid = ConsultWindow::lay_out_advice(entries({{1, "a\nb\nc"}, {2, "d\ne"}}), 0, lines);
  EXPECT_EQ(laid.total_lines, 7);
  EXPECT_EQ(laid.scroll_maximum, 1);
  EXPECT_EQ(ConsultWindow::lay_out_advice(three, 5, lines).advice_line, 0) << "not in the list: the top";
  // A long list is cut at 5,000 characters.
  std::vector<AdviceEntry> many(20);
  for (AdviceEntry& e : many) std::memset(e.text, 'x', 400);
  EXPECT_EQ(ConsultWindow::lay_out_advice(many, 0, lines).text.size(), ConsultWindow::TEXT_LIMIT);
}

TEST_F(ConsultWindowTest, AShowWhileOpenKeepsTheOldUnitAndAUnitGoneLeavesNoNoteButton) {
  make_zoo(8, {});
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  ASSERT_EQ(note_consultant_panel.init_at(250, 60, NotePanel::WIDTH), 1);
  window.show(lion->id, 0);
  window.show(999, 3);
  EXPECT_EQ(window.subject_unit, lion->id);
  EXPECT_TRUE(window.subject_exists());
  window.slide_state = 0;
  window.draw();
  EXPECT_TRUE(window.note_button.enabled);
  // The note button pins the consultant note of the window's unit.
  window.note_button.drawn = 1;
  const int x = window.note_button.x1 + 2, y = window.note_button.y1 + 2;
  scripted::press(x, y);
  window.process_input(false);
  scripted::release(x, y);
  window.process_input(false);
  EXPECT_TRUE(note_consultant_panel.is_open());
  EXPECT_EQ(note_consultant_panel.kind, NotePanel::CONSULTANT);
  EXPECT_EQ(note_consultant_panel.subject, lion->id);
  note_consultant_panel.hide();

  window.subject_unit = 999;  // a unit no longer in the game
  EXPECT_FALSE(window.subject_exists());
  window.draw();
  EXPECT_FALSE(window.note_button.enabled);
  note_consultant_panel.deinit();
}

TEST_F(ConsultWindowTest, AFixedTextStartsAtItsFirstLineAndGreysTheNoteButton) {
  window.show_text("One remark");
  EXPECT_EQ(window.subject_unit, 0);
  EXPECT_EQ(window.fixed_text, "One remark");
  window.slide_state = 0;
  window.text_bar.set_value(3);
  window.draw();
  EXPECT_EQ(window.text_bar.value, 1);
  EXPECT_FALSE(window.note_button.enabled);
}

}  // namespace
