// The demo teaser with the data kit's whole tree: nothing opens it at
// start-up; opened for the menu it pages 1 to 3 and its last button returns
// to the main menu with the game running again; opened to end the program it
// starts on page 2 and its last button sets the quit flag; a link button
// hands its link file's address to the (recording) opener and quits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/demo_screen.h"
#include "game/screens/setup/loading_screen.h"
#include "platform/app/link_opener.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_tree_suite.h"
#include "tests/support/panel_click.h"

namespace {

std::vector<std::string> teaser_urls;

bool record_teaser_url(const std::string& url) {
  teaser_urls.push_back(url);
  return true;
}

class DemoRun : public GameTreeSuite {
 protected:
  void SetUp() override {
    scripted::reset();
    saved_running = app.running;
    app.running = 1;
    app.game_speed = 1.0f;
    app.quit_requested = 0;
    teaser_urls.clear();
    platform::set_url_opener(record_teaser_url);
  }
  void TearDown() override {
    demo_screen.hide();
    main_menu.hide();
    game.end_game();
    loading_screen.set_phase(0);
    platform::set_url_opener(nullptr);
    app.quit_requested = 0;
    app.running = saved_running;
    app.game_speed = 0.0f;
    scripted::reset();
  }
  // The page drawn, then a click on the button.
  static void click_teaser(Button& b) {
    demo_screen.draw();
    click_on(demo_screen, b);
    scripted::idle();
  }

  std::uint8_t saved_running = 0;
  BoxRecorder boxes;
};

TEST_F(DemoRun, NothingOpensItAtStartUp) {
  demo_screen.deinit();  // as the start-up made it, whatever an earlier test showed
  ASSERT_EQ(demo_screen.init(), 1);
  game.open_main_menu(false);
  main_menu.draw();
  EXPECT_FALSE(demo_screen.is_open());
  EXPECT_EQ(demo_screen.page, 0);
}

TEST_F(DemoRun, ForTheMenuItPagesToTheEndAndReturnsToTheMainMenu) {
  demo_screen.open(DemoScreen::MODE_MENU);
  ASSERT_TRUE(demo_screen.is_open());
  EXPECT_EQ(demo_screen.page, 1);
  EXPECT_EQ(app.game_speed, 0.0f) << "paused";
  EXPECT_STREQ(demo_screen.last_button.pictures[Button::UP].picture_name, "t1out");
  click_teaser(demo_screen.first_button);
  EXPECT_EQ(demo_screen.page, 2);
  click_teaser(demo_screen.second_button);
  EXPECT_EQ(demo_screen.page, 3);
  click_teaser(demo_screen.last_button);
  EXPECT_FALSE(demo_screen.is_open());
  EXPECT_TRUE(main_menu.is_open());
  EXPECT_EQ(app.running, 1) << "the game speed restored";
  EXPECT_EQ(app.quit_requested, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DemoRun, ToEndTheProgramItStartsOnPageTwoAndTheLastButtonQuits) {
  demo_screen.open(DemoScreen::MODE_QUIT);
  EXPECT_EQ(demo_screen.page, 2);
  EXPECT_STREQ(demo_screen.last_button.pictures[Button::UP].picture_name, "t2out");
  click_teaser(demo_screen.first_button);
  EXPECT_EQ(demo_screen.page, 2) << "page 1's button is not on page 2";
  click_teaser(demo_screen.second_button);
  click_teaser(demo_screen.last_button);
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_FALSE(main_menu.is_open());
}

TEST_F(DemoRun, ALinkButtonOpensItsLinkFileAndQuits) {
  struct LinkCase {
    Button* button;
    const char* url;
  };
  const LinkCase cases[] = {{&demo_screen.maker_link_button, "https://www.tolvenk.example/"},
                            {&demo_screen.product_link_button, "https://vantarra.example/"}};
  for (const LinkCase& c : cases) {
    app.quit_requested = 0;
    teaser_urls.clear();
    demo_screen.open(DemoScreen::MODE_MENU);
    demo_screen.page = DemoScreen::LAST_PAGE;
    click_teaser(*c.button);
    EXPECT_EQ(teaser_urls, std::vector<std::string>{c.url});
    EXPECT_EQ(app.quit_requested, 1);
    demo_screen.hide();
  }
}

}  // namespace
