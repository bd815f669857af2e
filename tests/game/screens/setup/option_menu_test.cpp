// The system menu: which entries a free game, an open, a won and a lost
// scenario show and where, and the questions that end the game: saving first
// opens the save screen with the leaving step as its follow-up (closing it
// unsaved still leaves), going ahead leaves at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/setup/save_load_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

class OptionMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);  // 1024 x 768
    scripted::reset();
    load_kit_layout(layout_opmenu, "opmenu");
    ASSERT_EQ(option_menu.init(), 1);
    ASSERT_EQ(save_load_panel.init(), 1);
    game_file_array.init();
    app.quit_requested = 0;  // no quit asked for yet, whatever an earlier test left
  }
  void TearDown() override {
    popup_box.close();
    // Closed without their slides: a panel left sliding would slide on after its next start-up.
    hide_at_once(save_load_panel);
    save_load_panel.deinit();
    hide_at_once(option_menu);
    option_menu.deinit();
    layout_opmenu.free();
    game_file_array.clear();
    game.scenario_number = 0;
    game.result = 0;
    app.quit_requested = 0;
    loading_screen.set_phase(0);
    scripted::reset();
    screen_layout = saved_layout;
  }
  ScreenLayout saved_layout;
  TempRoot root;
  BoxRecorder boxes;  // texts the test does not load are reported missing
};

struct Shown {
  const char* name;
  Button OptionMenu::*button;
};
constexpr Shown ENTRIES[] = {{"options", &OptionMenu::options_button},
                             {"save game", &OptionMenu::save_button},
                             {"load game", &OptionMenu::load_button},
                             {"save exhibit", &OptionMenu::save_exhibit_button},
                             {"load exhibit", &OptionMenu::load_exhibit_button},
                             {"restart", &OptionMenu::restart_button},
                             {"career", &OptionMenu::career_button},
                             {"main menu", &OptionMenu::main_menu_button},
                             {"quit", &OptionMenu::quit_button},
                             {"next", &OptionMenu::next_button}};

// Each case: the scenario and its result byte, the panel's height and each
// entry's row below the top (0 hidden), in the ENTRIES order.
TEST_F(OptionMenuTest, TheGameDecidesTheEntriesTheirRowsAndTheHeight) {
  const struct {
    const char* game;
    std::int16_t scenario;
    std::int8_t result;
    std::int16_t height;
    std::int16_t rows[10];
  } cases[] = {
      {"free game", 0, 0, 308, {50, 83, 116, 149, 182, 0, 0, 215, 248, 0}},
      {"scenario open", 3, 0, 370, {50, 83, 116, 149, 182, 215, 248, 281, 314, 0}},
      {"goals met", 3, 1, 333, {50, 83, 116, 149, 182, 215, 0, 248, 0, 281}},
      {"time over", 3, -1, 333, {50, 83, 116, 149, 182, 215, 248, 248, 281, 0}},
  };
  for (const auto& c : cases) {
    game.scenario_number = c.scenario;
    game.result = c.result;
    option_menu.show();
    EXPECT_EQ(option_menu.height, c.height) << c.game;
    EXPECT_EQ(option_menu.y1, 768 - c.height - 45) << c.game;
    EXPECT_EQ(option_menu.x1, 1024 - 222) << c.game;
    option_menu.slide_state = 0, option_menu.x1 = option_menu.home_x;  // the slide has ended
    option_menu.x2 = static_cast<std::int16_t>(option_menu.x1 + option_menu.width - 1);
    option_menu.relayout();
    for (std::size_t e = 0; e < std::size(ENTRIES); ++e) {
      const Button& b = option_menu.*ENTRIES[e].button;
      const bool shown = c.rows[e] != 0;
      EXPECT_EQ(b.is_visible(), shown) << c.game << ": " << ENTRIES[e].name;
      if (!shown) continue;
      EXPECT_EQ(b.y1, option_menu.y1 + c.rows[e]) << c.game << ": " << ENTRIES[e].name;
      EXPECT_EQ(b.x1, option_menu.x1 + 32) << c.game << ": " << ENTRIES[e].name;
      EXPECT_EQ(b.x2 - b.x1 + 1, 145);
    }
    EXPECT_EQ(option_menu.close_button.x1, option_menu.x2 - 24) << c.game;
    EXPECT_EQ(option_menu.close_button.y1, option_menu.y1 + 7) << c.game;
    EXPECT_FALSE(option_menu.spare_button.is_visible());
    option_menu.hide();
  }
}

// The four questions' first answer saves first: the save screen opens in
// save mode carrying the question's leaving step.
TEST_F(OptionMenuTest, SavingFirstOpensTheSaveScreenWithTheQuestionsFollowUp) {
  const struct {
    void (*answer)(std::uint8_t);
    std::uint8_t follow_up;
  } questions[] = {{OptionMenu::on_restart_answer, LEAVE_RESTART},
                   {OptionMenu::on_career_answer, LEAVE_CAREER},
                   {OptionMenu::on_main_menu_answer, LEAVE_MAIN_MENU},
                   {OptionMenu::on_quit_answer, LEAVE_QUIT}};
  game.scenario_number = 3;
  for (const auto& q : questions) {
    option_menu.show();
    q.answer(PopupBox::OK);
    ASSERT_TRUE(save_load_panel.is_open()) << int(q.follow_up);
    EXPECT_EQ(save_load_panel.mode, SaveLoadPanel::SAVE);
    EXPECT_EQ(save_load_panel.follow_up, q.follow_up);
    EXPECT_FALSE(option_menu.is_open()) << "the save screen closed the menu";
    EXPECT_EQ(app.quit_requested, 0);
    save_load_panel.follow_up = LEAVE_NONE;
    save_load_panel.hide();
  }
}

TEST_F(OptionMenuTest, ClosingTheSaveScreenUnsavedStillQuitsAndTheSecondAnswerQuitsAtOnce) {
  option_menu.show();
  OptionMenu::on_quit_answer(PopupBox::CANCEL);
  EXPECT_FALSE(save_load_panel.is_open());
  EXPECT_EQ(app.quit_requested, 0) << "the cross answers nothing";
  OptionMenu::on_quit_answer(PopupBox::OK);
  ASSERT_TRUE(save_load_panel.is_open());
  save_load_panel.hide();  // closed without saving
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_EQ(loading_screen.phase, 6);

  app.quit_requested = 0;
  loading_screen.set_phase(0);
  option_menu.show();
  OptionMenu::on_quit_answer(PopupBox::ALT);
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_FALSE(save_load_panel.is_open()) << "going ahead saves nothing";
}

// A click on the quit entry asks with the two captioned answers and the cross.
TEST_F(OptionMenuTest, TheQuitEntryAsksWithTwoCaptionedAnswers) {
  option_menu.show();
  app.real_time_ms += 10000;  // the slide has ended by the next frame
  option_menu.draw();
  Button& quit = option_menu.quit_button;
  const int x = (quit.x1 + quit.x2) / 2, y = (quit.y1 + quit.y2) / 2;
  quit.drawn = 1;
  scripted::press(x, y);
  option_menu.process_input(false);
  scripted::release(x, y);
  option_menu.process_input(false);
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_TRUE(popup_box.alt_button.is_visible()) << "button set 3";
  EXPECT_EQ(popup_box.answer_callback, &OptionMenu::on_quit_answer);
  EXPECT_EQ(app.quit_requested, 0);
}

}  // namespace
