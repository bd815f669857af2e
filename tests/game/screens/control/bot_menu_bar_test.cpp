// The bottom bar over a zoo with its firm: the speed lights and the game
// speed, the panel toggles, opening and closing the zoo, the first
// scenario's building buttons, and the message ticker.
#include "game/screens/control/bot_menu_bar.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/app/app.h"
#include "engine/app/screen_hooks.h"
#include "engine/ui/text_tables.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/message_store.h"
#include "game/screens/panel_registry.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"

namespace {

class BarOverZoo : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    constexpr char TEXTS[] = "T_BOTBAR\r\n4\r\n#\r\n1||0|Close?\r\n2||0|Closed.\r\n3||0|Open.\r\n13||0|Undo\r\n";
    ASSERT_TRUE(t_botbar.load_memory("T_BOTBAR", TEXTS, sizeof TEXTS - 1));
    load_kit_layout(layout_botbar, "botbar");
    ASSERT_EQ(bot_menu_bar.init(), 1);
    ASSERT_EQ(zoo_open_panel.init(), 1);
    saved_scenario = game.scenario_number;
    game.scenario_number = 0;
    frame();
  }
  void TearDown() override {
    zoo_view.close_panels(false, false);
    for (Panel* p : std::initializer_list<Panel*>{&report_panel, &staff_panel, &visitor_panel})
      p->slide_state = 0;
    zoo_open_panel.deinit();
    bot_menu_bar.deinit();
    layout_botbar.free();
    app.set_speed(1, false);
    game.scenario_number = saved_scenario;
    CatalogueFixture::TearDown();
  }
  // One tick and one drawn frame; without a device the buttons count as drawn.
  void frame() {
    bot_menu_bar.process_derived();
    bot_menu_bar.draw();
    BotMenuBar& b = bot_menu_bar;
    for (Button* button : {&b.close_zoo_button, &b.open_zoo_button, &b.report_button, &b.career_button,
                           &b.staff_button, &b.animal_button, &b.visitor_button, &b.terrain_button, &b.hire_button,
                           &b.adopt_button, &b.enrichment_button, &b.add_item_button, &b.undo_button,
                           &b.system_menu_button, &b.messages_button, &b.play_button, &b.stop_button})
      button->drawn = 1;
    for (Button& light : b.speed_lights) light.drawn = 1;
  }
  void click(const Button& b) {
    click_panel_button(bot_menu_bar, b, [this] { frame(); });
  }
  std::vector<int> lit() const {
    std::vector<int> on;
    for (int n = 0; n < BotMenuBar::SPEED_LIGHTS; ++n)
      if (bot_menu_bar.speed_lights[n].pressed) on.push_back(n + 1);
    return on;
  }
  std::int16_t saved_scenario = 0;
};

// Level 0 pauses or resumes (keep_paused holds a paused game), 1-3 set the
// speed, 4 the fast run; the lights show the level and stay while paused.
TEST_F(BarOverZoo, SetSpeedDrivesTheGameAndLightsTheLevel) {
  const std::uint32_t saved_clock = app.real_time_ms;
  app.real_time_ms = 5000;  // the fast run keeps its start on this clock
  const struct {
    int level;
    bool paused_before;
    std::uint8_t keep_paused;
    bool running_after;
    float speed_after;
    std::vector<int> lights;
  } cases[] = {
      {0, false, 0, false, 0.0f, {1, 2}}, {0, false, 1, false, 0.0f, {1, 2}}, {0, true, 0, true, 2.0f, {1, 2}},
      {0, true, 1, false, 0.0f, {1, 2}},  {1, false, 0, true, 1.0f, {1}},     {1, true, 1, true, 1.0f, {1}},
      {3, true, 0, true, 3.0f, {1, 2, 3}}, {4, false, 0, true, 4.0f, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    bot_menu_bar.set_speed(2, 0);
    if (c.paused_before) bot_menu_bar.set_speed(0, 0);
    ASSERT_EQ(app.running, c.paused_before ? 0 : 1);
    bot_menu_bar.set_speed(c.level, c.keep_paused);
    bot_menu_bar.process_derived();
    EXPECT_EQ(app.running != 0, c.running_after) << c.level << " " << c.paused_before << int(c.keep_paused);
    EXPECT_EQ(app.game_speed, c.speed_after) << c.level;
    EXPECT_EQ(lit(), c.lights) << c.level << " from " << (c.paused_before ? "paused" : "running");
    EXPECT_EQ(app.in_fast_run(), c.level == 4) << c.level;
  }
  // Light 3 after light 4 ends the fast run.
  click(bot_menu_bar.speed_lights[3]);
  EXPECT_TRUE(app.in_fast_run());
  click(bot_menu_bar.speed_lights[2]);
  EXPECT_FALSE(app.in_fast_run());
  EXPECT_EQ(app.game_speed, 3.0f);
  EXPECT_EQ(lit(), (std::vector<int>{1, 2, 3}));
  // The application's speed keys reach the bar through the screens' hooks.
  register_screen_hooks();
  screen_hooks().set_speed(1, false);
  set_screen_hooks(nullptr);
  EXPECT_EQ(app.game_speed, 1.0f);
  EXPECT_EQ(lit(), (std::vector<int>{1}));
  app.real_time_ms = saved_clock;
}

// Play pauses; the stop button in its place resumes at the same level.
TEST_F(BarOverZoo, PlayPausesAndStopResumesAtTheSameLevel) {
  click(bot_menu_bar.speed_lights[1]);
  frame();
  EXPECT_EQ(bot_menu_bar.play_button.enabled, 1);
  EXPECT_EQ(bot_menu_bar.stop_button.enabled, 0);
  click(bot_menu_bar.play_button);
  EXPECT_EQ(app.running, 0);
  frame();
  EXPECT_EQ(bot_menu_bar.stop_button.enabled, 1);
  EXPECT_EQ(bot_menu_bar.play_button.enabled, 0);
  click(bot_menu_bar.stop_button);
  EXPECT_EQ(app.running, 1);
  EXPECT_EQ(app.game_speed, 2.0f);
  EXPECT_EQ(lit(), (std::vector<int>{1, 2}));
}

// A toggle opens its panel, a second click closes it; opening one closes another.
TEST_F(BarOverZoo, TogglesOpenAndCloseTheirPanelsOneAtATime) {
  click(bot_menu_bar.report_button);
  EXPECT_TRUE(report_panel.is_open());
  EXPECT_EQ(bot_menu_bar.report_button.pressed, 1);
  report_panel.slide_state = 0;
  click(bot_menu_bar.report_button);
  EXPECT_FALSE(report_panel.is_open());
  EXPECT_EQ(bot_menu_bar.report_button.pressed, 0);

  click(bot_menu_bar.staff_button);
  EXPECT_TRUE(staff_panel.is_open());
  click(bot_menu_bar.visitor_button);
  EXPECT_TRUE(visitor_panel.is_open());
  EXPECT_FALSE(staff_panel.is_open()) << "opening the visitors closed the staff";
  EXPECT_EQ(bot_menu_bar.staff_button.pressed, 0);
  EXPECT_EQ(bot_menu_bar.visitor_button.pressed, 1);
  click(bot_menu_bar.report_button);
  EXPECT_TRUE(report_panel.is_open());
  EXPECT_FALSE(visitor_panel.is_open());
  click(bot_menu_bar.system_menu_button);
  EXPECT_TRUE(option_menu.is_open());
  EXPECT_FALSE(report_panel.is_open());
}

// With visitors the bar asks and "no" keeps the zoo open; an empty zoo closes at once.
TEST_F(BarOverZoo, ClosingAZooWithVisitorsAsksFirst) {
  zoo->open();
  add_unit(3, 3, ZOO_LIST_VISITORS);
  frame();
  click(bot_menu_bar.close_zoo_button);
  EXPECT_TRUE(zoo_open_panel.is_open());
  EXPECT_EQ(zoo_open_panel.with_no_button, 1);
  EXPECT_STREQ(zoo_open_panel.text.c_str(), "Close?");
  ASSERT_NE(zoo_open_panel.answer_callback, nullptr);
  zoo_open_panel.answer_callback(ZooOpenPanel::ANSWER_NO);
  EXPECT_TRUE(zoo->is_open()) << "no keeps it open";
  zoo->list(ZOO_LIST_VISITORS).clear();  // the stand-in visitor is not sent home
  zoo_open_panel.answer_callback(ZooOpenPanel::ANSWER_YES);
  EXPECT_FALSE(zoo->is_open());
  zoo_open_panel.hide();

  frame();
  EXPECT_EQ(bot_menu_bar.open_zoo_button.enabled, 1) << "the open button takes its place";
  click(bot_menu_bar.open_zoo_button);
  EXPECT_TRUE(zoo->is_open());
  EXPECT_STREQ(zoo_open_panel.text.c_str(), "Open.");
  zoo_open_panel.hide();

  frame();
  click(bot_menu_bar.close_zoo_button);
  EXPECT_FALSE(zoo->is_open()) << "closed at once";
  EXPECT_EQ(zoo_open_panel.with_no_button, 0);
  EXPECT_EQ(zoo_open_panel.answer_callback, nullptr);
  EXPECT_STREQ(zoo_open_panel.text.c_str(), "Closed.");
}

// The first scenario disables the five building buttons with their own
// tooltips; a free game has no career.
TEST_F(BarOverZoo, TheFirstScenarioDisablesTheBuildingButtons) {
  BotMenuBar& b = bot_menu_bar;
  const struct {
    Button* button;
    const char* tooltip;
  } building[] = {{&b.terrain_button, "TerrainD"},
                  {&b.hire_button, "BHireD"},
                  {&b.adopt_button, "BAdoptD"},
                  {&b.enrichment_button, "BEnrichD"},
                  {&b.add_item_button, "BAddViID"}};
  EXPECT_EQ(b.career_button.enabled, 0);
  EXPECT_STRCASEEQ(b.career_button.pictures[Button::UP].picture_name, "1PU");
  game.scenario_number = 1;
  frame();
  for (const auto& x : building) {
    EXPECT_EQ(x.button->enabled, 0) << x.tooltip;
    EXPECT_STREQ(x.button->disabled_tooltip_topic, x.tooltip);
  }
  EXPECT_EQ(b.career_button.enabled, 1);
  EXPECT_EQ(b.staff_button.enabled, 1);
  click(b.terrain_button);
  EXPECT_FALSE(terrain_editor.is_open());
  game.scenario_number = 2;
  frame();
  for (const auto& x : building) {
    EXPECT_EQ(x.button->enabled, 1) << x.tooltip;
    EXPECT_STREQ(x.button->disabled_tooltip_topic, "") << x.tooltip;
  }
}

class Ticker : public BarOverZoo {
 protected:
  Firm& firm() { return *zoo->firm(); }
  std::int8_t state_of(std::int16_t number) { return message_store.get(number)->state; }
  // Ticks and frames until the ticker is idle again; how many it took.
  int scroll_out() {
    int n = 0;
    do {
      frame();
      ++n;
    } while (bot_menu_bar.ticker_running && n < 1000);
    return n;
  }
};

TEST_F(Ticker, NewMessagesScrollOldestFirstAndStaleOnesNever) {
  calendar.minutes = 600.0f;
  const std::int16_t first = firm().post_message(1, 0, "First _news_");
  const std::int16_t second = firm().post_message(1, 0, "Second");
  calendar.minutes = 661.0f;
  const std::int16_t old = firm().post_message(1, 0, "Old");
  message_store.get(old)->minutes = 600;  // 61 game minutes before now
  Unit* gone = add_unit(5, 5, ZOO_LIST_ANIMALS);
  const std::int16_t about_gone = firm().post_message(1, gone->id, "Gone");
  gone->created_clock += 1;  // another unit took its number
  calendar.minutes = 620.0f;

  frame();
  EXPECT_EQ(bot_menu_bar.ticker_index, 1);
  EXPECT_EQ(state_of(first), BotMenuBar::TICKER_SHOWING);
  EXPECT_EQ(state_of(second), BotMenuBar::TICKER_NEW);
  EXPECT_EQ(bot_menu_bar.ticker_text, "First _news_");
  scroll_out();
  EXPECT_EQ(state_of(first), BotMenuBar::TICKER_DONE);
  frame();
  EXPECT_EQ(bot_menu_bar.ticker_index, 2);
  EXPECT_EQ(bot_menu_bar.ticker_text, "Second");
  scroll_out();
  EXPECT_EQ(state_of(second), BotMenuBar::TICKER_DONE);
  calendar.minutes = 661.0f;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(bot_menu_bar.ticker_running);
  EXPECT_EQ(state_of(old), BotMenuBar::TICKER_DONE) << "61 minutes old";
  EXPECT_EQ(state_of(about_gone), BotMenuBar::TICKER_DONE) << "its unit is gone";
}

// A message whose text changes while it scrolls is shown again with its new text;
// one gone from the list while it scrolled sets the ticker back.
TEST_F(Ticker, AReplacedTextIsShownAgainAndAGoneMessageResetsTheTicker) {
  calendar.minutes = 100.0f;
  const std::int16_t n = firm().post_message(1, 0, "Short");
  frame();
  message_store.get(n)->set_text("A much longer text than before");
  scroll_out();
  EXPECT_EQ(state_of(n), BotMenuBar::TICKER_SHOWING) << "not done: its text changed";
  frame();
  EXPECT_EQ(bot_menu_bar.ticker_text, "A much longer text than before");
  firm().delete_message(1);
  frame();
  EXPECT_EQ(bot_menu_bar.ticker_index, -1);
  EXPECT_FALSE(bot_menu_bar.ticker_running);
}

}  // namespace
