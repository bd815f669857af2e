// The scenario screen's won splash on the OpenGL device at 1024 x 768 from
// the data kit's whole tree: the "sc" picture (572 x 224) stands centred
// across the screen, its top 50 pixels above the middle, and nothing of the
// map's backgrounds is drawn behind it. Closed for more than ten seconds,
// the screen gives both its pictures back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/screens/scenario_panel.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t SPLASH_RIM = 0x7FA860u;  // the kit's plate rim

bool splash_near(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(got >> shift & 255) - int(want >> shift & 255)) > tolerance) return false;
  return true;
}

class ScenarioSplashGl : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    view_2d.init();
  }
  void TearDown() override {
    scenario_panel.hide();
    game.result = 0;
    view_2d.release();
    DataTreeGlFixture::TearDown();
  }
  void frame() {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    scenario_panel.draw();
    renderer.device->end_scene();
    view_2d.render();
  }
};

TEST_F(ScenarioSplashGl, TheWonSplashStandsCentredOverNoBackground) {
  game.result = 1;
  scenario_panel.show(ScenarioPanel::SPLASH);
  frame();
  frame();  // the pictures are in from the second frame on
  const int left = (1024 - 572) / 2, top = (768 - 224) / 2 - 50, right = left + 571, bottom = top + 223;
  for (const auto& [x, y] : {std::pair{left, top + 100}, std::pair{right, top + 100}, std::pair{left + 200, top},
                             std::pair{left + 200, bottom}})
    EXPECT_TRUE(splash_near(back_buffer_rgb(x, y), SPLASH_RIM)) << x << "," << y << " on the splash's rim";
  for (const auto& [x, y] : {std::pair{left - 2, top + 100}, std::pair{right + 2, top + 100}, std::pair{left + 200, top - 2},
                             std::pair{10, 10}})
    EXPECT_TRUE(splash_near(back_buffer_rgb(x, y), DATA_TREE_CLEAR, 2)) << x << "," << y << " beside it, the view";
}

TEST_F(ScenarioSplashGl, ClosedForTenSecondsItGivesBothPicturesBack) {
  scenario_panel.show(ScenarioPanel::PATH);
  frame();
  ASSERT_NE(scenario_panel.texture, nullptr);
  ASSERT_NE(scenario_panel.back_texture, nullptr);
  const std::uint32_t saved_time = app.real_time_ms;
  app.real_time_ms = 50000;
  scenario_panel.hide();
  app.real_time_ms += Panel::TEXTURE_KEEP_MS;
  scenario_panel.process();
  EXPECT_NE(scenario_panel.back_texture, nullptr) << "ten seconds are not past yet";
  app.real_time_ms += 1;
  scenario_panel.process();
  EXPECT_EQ(scenario_panel.back_texture, nullptr);
  EXPECT_EQ(scenario_panel.texture, nullptr);
  app.real_time_ms = saved_time;
}

}  // namespace
