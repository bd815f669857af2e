// The game options screen over a zoo: each slider against its record field
// and back, the circles of a stored value, Close putting back and writing
// the options, and the choices made over the main menu surviving its close.
#include "game/screens/setup/game_option_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <tuple>

#include "engine/app/config.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/game_play_res.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/option_menu.h"
#include "engine/render/scene.h"
#include "game/zoo/zoo.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/temp_root.h"

namespace {

class OptionsScreen : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    saved_config = config;
    config.reset_options();
    constexpr char GRASS[] = "{DYNGRASS}\r\n[MAXDIST]768.0\r\n[MINDIST]128.0\r\n";
    ASSERT_TRUE(game_play_res.parse(GRASS, sizeof GRASS - 1));
    load_kit_layout(layout_gameopti, "gameopti");
    load_kit_layout(layout_mainmenu, "mainmenu");
    ASSERT_EQ(game_option_menu.init(), 1);
    ASSERT_EQ(main_menu.init(), 1);
    ASSERT_NE(zoo->scene, nullptr);
  }
  void TearDown() override {
    game_option_menu.hide();
    game_option_menu.deinit();
    main_menu.hide();
    main_menu.deinit();
    layout_gameopti.free();
    layout_mainmenu.free();
    config = saved_config;
    CatalogueFixture::TearDown();
  }
  void open(std::int32_t page) {
    game_option_menu.page = page;
    game_option_menu.show();
    game_option_menu.slide_state = 0;
    frame();
  }
  // One frame: the page drawn; without a device its controls count as drawn.
  void frame() {
    game_option_menu.draw();
    for (Button* b : {&game_option_menu.ok_button, &game_option_menu.close_button, &game_option_menu.settings_tab,
                      &game_option_menu.detail_tab})
      b->drawn = 1;
    for (int c = 0; c < GameOptionMenu::CIRCLE_COUNT; ++c) game_option_menu.circle(c).drawn = 1;
    for (int s = 0; s < GameOptionMenu::SLIDER_COUNT; ++s) game_option_menu.slider(s).drawn = 1;
  }
  void click(const Button& b) {
    click_panel_button(game_option_menu, b, [this] { frame(); });
  }
  // The slider moved to the value: a press on its thumb there.
  void slide(int index, std::int32_t value) {
    HScrollBar& s = game_option_menu.slider(index);
    s.set_value(value);
    const int x = (s.thumb_start() + s.thumb_end()) / 2, y = (s.y1 + s.y2) / 2;
    scripted::press(x, y);
    game_option_menu.process_input(false);
    scripted::release(x, y);
    game_option_menu.process_input(false);
  }
  // The circle of `label` in the row starting at circle `first` of `count`.
  Button& circle(int first, int count, std::int16_t label) {
    for (int c = first; c < first + count; ++c)
      if (game_option_menu.circle(c).id == label) return game_option_menu.circle(c);
    return game_option_menu.circle(first);
  }
  static constexpr int SHADOW_FIRST = 10;  // filter 2, tooltips 3, terrain 2, water 3

  Config saved_config;
  TempRoot root;
};

TEST_F(OptionsScreen, EverySliderStoresItsFieldAndReopensWhereItWas) {
  const struct {
    int slider;
    std::int32_t page, value;
    double (*field)();
    double stored;
  } cases[] = {
      {0, GameOptionMenu::SETTINGS_PAGE, 4, [] { return double(config.brightness); }, 5},
      {1, GameOptionMenu::SETTINGS_PAGE, 9, [] { return double(config.zoom_speed); }, 10},
      {2, GameOptionMenu::SETTINGS_PAGE, 0, [] { return double(config.mouse_speed); }, 1},
      {3, GameOptionMenu::SETTINGS_PAGE, 7, [] { return double(config.sound_volume); }, 70},
      {4, GameOptionMenu::SETTINGS_PAGE, 10, [] { return double(config.music_volume); }, 100},
      {5, GameOptionMenu::DETAIL_PAGE, 3, [] { return double(config.follow_distance); }, 479},
      {5, GameOptionMenu::DETAIL_PAGE, 9, [] { return double(config.follow_distance); }, 999},
      {6, GameOptionMenu::DETAIL_PAGE, 3, [] { return double(config.draw_distance); }, 4097},
      {6, GameOptionMenu::DETAIL_PAGE, 9, [] { return double(config.draw_distance); }, 8193},
      {7, GameOptionMenu::DETAIL_PAGE, 4, [] { return double(config.grass_density); }, 128 + 4 * (640.0 / 9)},
      {7, GameOptionMenu::DETAIL_PAGE, 0, [] { return double(config.grass_density); }, 128},
  };
  config.sound_volume = 30;
  for (const auto& c : cases) {
    open(c.page);
    slide(c.slider, c.value);
    EXPECT_NEAR(c.field(), c.stored, 0.01) << "slider " << c.slider << " at " << c.value;
    game_option_menu.hide();
    game_option_menu.slider(c.slider).set_value(-1);
    open(c.page);
    EXPECT_EQ(game_option_menu.slider(c.slider).value, c.value) << "slider " << c.slider << " reopened";
    game_option_menu.hide();
  }
  EXPECT_EQ(config.grass_on, 0) << "the grass slider at 0 switches the grass off";
  const std::int16_t draws[] = {220, 306, 393, 479, 566, 653, 739, 826, 913, 999};
  const std::int16_t clips[] = {2049, 2731, 3414, 4097, 4779, 5462, 6145, 6827, 7510, 8193};
  for (int v = 0; v <= 9; ++v) {
    EXPECT_EQ(GameOptionMenu::draw_distance_of(v), draws[v]) << v;
    EXPECT_EQ(GameOptionMenu::clip_distance_of(v), clips[v]) << v;
    EXPECT_EQ(GameOptionMenu::draw_distance_slider_of(draws[v]), v);
    EXPECT_EQ(GameOptionMenu::clip_distance_slider_of(clips[v]), v);
  }
}

// A stored value no circle stands for marks none; a click marks one and stores its value.
TEST_F(OptionsScreen, TheCirclesShowTheStoredValueAndStoreTheChosenOne) {
  config.shadow_level = 2;
  open(GameOptionMenu::DETAIL_PAGE);
  for (int c = SHADOW_FIRST; c < SHADOW_FIRST + 3; ++c)
    EXPECT_EQ(game_option_menu.circle(c).pressed, 0) << c;
  zoo->scene->set_shadows_enabled(false);  // shown without, so the click's rebuild shows
  click(circle(SHADOW_FIRST, 3, 28));
  EXPECT_EQ(config.shadow_level, 3);
  EXPECT_EQ(circle(SHADOW_FIRST, 3, 28).pressed, 1);
  EXPECT_EQ(circle(SHADOW_FIRST, 3, 9).pressed, 0);
  EXPECT_TRUE(zoo->scene->shadows_enabled()) << "every zoo's shadows applied again";
  // While the system menu is open the screen takes no input.
  option_menu.flags |= Panel::OPEN;
  click(circle(SHADOW_FIRST, 3, 9));
  option_menu.flags &= static_cast<std::uint8_t>(~Panel::OPEN);
  EXPECT_EQ(config.shadow_level, 3);
}

// A click's choice shows in the frames after it, on both of the settings
// page's groups, and the detail tab turns the page the screen draws.
TEST_F(OptionsScreen, TheChosenCircleStaysMarkedAndTheDetailTabTurnsThePage) {
  open(GameOptionMenu::SETTINGS_PAGE);
  const auto idle_frames = [this] {
    for (int i = 0; i < 3; ++i) {
      scripted::idle();
      game_option_menu.process_input(false);
      frame();
    }
  };
  for (const auto& [first, count, label] : {std::tuple{0, 2, std::int16_t{4}}, std::tuple{2, 3, std::int16_t{10}}}) {
    click(circle(first, count, label));
    idle_frames();
    for (int c = first; c < first + count; ++c)
      EXPECT_EQ(game_option_menu.circle(c).pressed, game_option_menu.circle(c).id == label ? 1 : 0)
          << "circle " << c;
  }
  EXPECT_EQ(config.mip_filter, 0);
  EXPECT_EQ(config.help_mode, 1);

  click(game_option_menu.detail_tab);
  idle_frames();
  EXPECT_EQ(game_option_menu.page, GameOptionMenu::DETAIL_PAGE);
  EXPECT_EQ(game_option_menu.detail_tab.pressed, 1);
  EXPECT_EQ(game_option_menu.settings_tab.pressed, 0);
  click(game_option_menu.settings_tab);
  EXPECT_EQ(game_option_menu.page, GameOptionMenu::SETTINGS_PAGE);
}

// Close puts back what the screen opened with, writes CONFIG.DAT and
// rebuilds every zoo's shadows and water, changed or not.
TEST_F(OptionsScreen, ClosePutsTheValuesBackAndWritesThem) {
  const auto file = root.path() / "CONFIG.DAT";
  std::filesystem::remove(file);
  config.brightness = 3;
  open(GameOptionMenu::SETTINGS_PAGE);
  slide(0, 9);
  EXPECT_EQ(config.brightness, 10);
  zoo->scene->set_shadows_enabled(config.shadow_level == 0);  // out of step, so the rebuild shows
  click(game_option_menu.close_button);
  EXPECT_FALSE(game_option_menu.is_open());
  EXPECT_EQ(config.brightness, 3);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(CONFIG_SIZE));
  EXPECT_EQ(zoo->scene->shadows_enabled(), config.shadow_level != 0);
  // OK keeps the new value.
  open(GameOptionMenu::DETAIL_PAGE);
  EXPECT_EQ(game_option_menu.page, GameOptionMenu::DETAIL_PAGE) << "the page is kept";
  slide(6, 0);
  click(game_option_menu.ok_button);
  EXPECT_EQ(config.draw_distance, 2049);
}

// Over the main menu a choice goes into the menu's saved bytes too, so it
// outlives the menu's close; Close gives the menu its saved bytes back.
TEST_F(OptionsScreen, OverTheMainMenuTheChoiceSurvivesTheMenusClose) {
  config.shadow_level = 0;
  main_menu.show();
  ASSERT_EQ(config.shadow_level, 3) << "the menu's own display value";
  open(GameOptionMenu::DETAIL_PAGE);
  click(circle(SHADOW_FIRST, 3, 27));
  EXPECT_EQ(config.shadow_level, 1);
  click(game_option_menu.ok_button);
  main_menu.hide();
  EXPECT_EQ(config.shadow_level, 1);

  main_menu.show();
  open(GameOptionMenu::DETAIL_PAGE);
  click(circle(SHADOW_FIRST, 3, 28));
  click(game_option_menu.close_button);
  EXPECT_EQ(config.shadow_level, 3);
  main_menu.hide();
  EXPECT_EQ(config.shadow_level, 1) << "the player's own value is back";
}

}  // namespace
