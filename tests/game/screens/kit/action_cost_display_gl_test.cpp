// The floating read-out as the player sees it, on the OpenGL device in an
// off-screen window: placing an item shows a white "$" and red digits in the
// large font over the item's projected centre; they rise as the read-out
// ages and are gone once its life is over. A centred read-out stands
// mid-screen whatever the camera shows.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/zoo_picture.h"

namespace gfx = platform::gfx;

namespace {

// The window must have the size of the layout chosen by set_display_mode(0), or the read-out's
// place and the pixels read back would not agree.
constexpr int W = 800, H = 600;  // the screen layout of display mode 0
constexpr std::uint32_t CLEAR = 0xFF102030u;
// The clock starts well above 0, so the checks depend on a read-out's age and not on the clock's
// own value.
constexpr std::uint32_t START = 5000;  // the real-time clock at the first draw

// Where the read-out's inks lie: red digits and white "$".
struct Inks {
  // The edges start beyond the opposite side of the picture, so the first pixel found replaces
  // them. With no such ink they keep these values and the sums stay 0, so a mean must not be taken
  // before the count is checked.
  int red = 0, white = 0;
  int red_left = W, red_top = H, white_right = -1;
  int red_x_sum = 0, red_y_sum = 0;
};

class ActionCostGlTest : public ::testing::Test {
 protected:
  // The order matters: the device is started before the surfaces are attached to its buffers, and
  // the fonts are loaded after view_2d is set up. Globals that other tests share are saved before
  // they are changed.
  void SetUp() override {
    write_interface_resources(root);
    saved_layout = screen_layout;
    saved_clock = app.real_time_ms;
    ASSERT_TRUE(gl.open("costs", W, H)) << SDL_GetError();
    saved_level = config.texture_level;
    config.texture_level = 1;
    // If the start fails, the text of the first message box caught by the recorder is shown as the
    // reason.
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    set_display_mode(0);
    view_2d.init();
    init_fonts();
    ASSERT_EQ(font_large.loaded, 1);

    // One item type priced at 250 is enough. That price is the number looked for on the screen.
    fill_item_rows({{"ROCK", 12, 40, 1, ITEM_TYPE_PLAYER_DELETE, 1, 1, 250.0f}});
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 16, 16, false);
    ASSERT_NE(zoo, nullptr);
    // A cell is 32 units wide, so the camera looks at the middle of the 16 by 16 zoo. The item is
    // placed off that point, at cell 10, 6, so a read-out that ignored its item would stand in the
    // wrong place.
    aim_zoo_view(view, nullptr, W, H, {8 * 32, 8 * 32, 0}, 1.2f, 900);
    zoo_view.view = &view;
    zoo_view.zoo_id = static_cast<std::int16_t>(zoo->id);
    action_cost_display.init();
    // Fully shown from 200 ms to 1800 ms, gone after 2500 ms, rising 40 pixels.
    action_cost_display.fade_in = 200.0f;
    action_cost_display.fade_out = 1800.0f;
    action_cost_display.show_time = 2500.0f;
    action_cost_display.y_offset = 40;
    action_cost_display.x_offset = 0;
    action_cost_display.sway_const = 0;
  }
  void TearDown() override {
    // The read-outs are cleared and the zoo view lets go of the camera before the objects they
    // refer to are released. The device closes after everything that was loaded on it.
    action_cost_display.clear();
    zoo_view.view = nullptr;
    zoo_view.zoo_id = 0;
    zoo_array.release_all();
    item_array.clear();
    firm_array.release();
    group_array.release();
    item_res.release();
    release_fonts();
    view_2d.release();
    view.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    config.texture_level = saved_level;
    screen_layout = saved_layout;
    app.real_time_ms = saved_clock;
  }
  // One drawn frame at the clock's time, read back.
  Inks frame_at(std::uint32_t ms) {
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0);
    // The clock is set before the draw, which takes a read-out's age from it. The text reaches the
    // back buffer with view_2d.render, so the pixels are read after that.
    app.real_time_ms = ms;
    action_cost_display.draw();
    view_2d.render();
    Inks inks;
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        std::uint32_t p = 0;
        // Rows are found through the pitch, which may be larger than 4 * W. The pixel is copied
        // out bytewise, so its address needs no alignment.
        std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
        const int r = channel(p, 16), g = channel(p, 8), b = channel(p, 0);
        // The clear colour has the channels 16, 32 and 48 and counts as neither ink. Faint text at
        // the start of the fade-in stays below both limits too.
        if (r > 150 && g < 90 && b < 90) {
          ++inks.red;
          inks.red_left = std::min(inks.red_left, x);
          inks.red_top = std::min(inks.red_top, y);
          inks.red_x_sum += x;
          inks.red_y_sum += y;
        } else if (r > 170 && g > 170 && b > 170) {
          ++inks.white;
          inks.white_right = std::max(inks.white_right, x);
        }
      }
    renderer.back_buffer->unlock();
    return inks;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  Group* group = nullptr;
  Zoo* zoo = nullptr;
  std::uint8_t saved_level = 0;
  ScreenLayout saved_layout;
  std::uint32_t saved_clock = 0;
};

TEST_F(ActionCostGlTest, APlacedItemsPriceRisesOverItAndGoes) {
  // Placing the item through the zoo is what adds the read-out; the test does not call show_cost
  // itself.
  ASSERT_NE(zoo->add_item(1, 0, 10, 6, true, false), nullptr);
  EXPECT_STREQ(ActionCostDisplay::amount_text(action_cost_display.get(1)->amount), "250");
  ASSERT_EQ(action_cost_display.count(), 1);
  std::int32_t vx = 0, vy = 0, sx = 0, sy = 0;
  // The item's place goes through the same two steps as on the screen: from the world to the view,
  // then from the view to the surface.
  ASSERT_TRUE(view.project({10 * 32, 6 * 32, 0}, vx, vy, nullptr));
  ASSERT_TRUE(view.view_to_surface(vx, vy, sx, sy));

  EXPECT_EQ(frame_at(START).red, 0) << "the first frame starts the fade-in from nothing";
  // At 300 ms the fade-in of 200 ms is over, so the inks have their full strength and pass the
  // colour limits.
  const Inks early = frame_at(START + 300);
  ASSERT_GT(early.red, 20) << "the digits";
  ASSERT_GT(early.white, 5) << "the dollar sign";
  // Two pixels of overlap are allowed for the soft edges of the letters.
  EXPECT_LT(early.white_right, early.red_left + 2) << "the white sign stands before the red digits";
  // The mean of the red pixels gives the middle of the digits. The sign to their left shifts them
  // a little, so the tolerance is wide.
  EXPECT_NEAR(early.red_x_sum / early.red, sx, 40) << "centred over the item";
  EXPECT_LT(early.red_y_sum / early.red, sy) << "above it";
  EXPECT_GT(early.red_y_sum / early.red, sy - 60);

  const Inks later = frame_at(START + 1300);
  ASSERT_GT(later.red, 20);
  // The frames are 1000 ms apart, so the rise is 40 * 1000 / 2500 = 16. The top edge gets smaller
  // because y counts downwards.
  EXPECT_NEAR(early.red_top - later.red_top, 16, 2) << "40 pixels over 2500 ms: 16 in a second";

  // At exactly 2500 ms the life is not yet over. The first frame past it removes the read-out, and
  // the list is empty afterwards.
  frame_at(START + 2500);
  EXPECT_EQ(frame_at(START + 2501).red, 0) << "gone after its life";
  EXPECT_EQ(action_cost_display.count(), 0);
}

TEST_F(ActionCostGlTest, ACentredReadOutStandsMidScreen) {
  // The area covers the whole zoo and the seventh argument asks for the centred place. Kind 7 has
  // no dollar sign, so the digits alone decide the mean.
  action_cost_display.show_cost(0, 0, 15, 15, 8888.0f, READOUT_RED, 1, 7, 0.0f);  // the number alone
  // The first draw starts the life. Without it the frame at 500 ms would have an age of 0 and show
  // nothing.
  frame_at(START);
  const Inks inks = frame_at(START + 500);
  ASSERT_GT(inks.red, 20);
  EXPECT_EQ(inks.white, 0) << "no sign for this kind";
  EXPECT_NEAR(inks.red_x_sum / inks.red, W / 2, 6);
  // At 500 ms the rise is 40 * 500 / 2500 = 8 pixels above the middle.
  EXPECT_NEAR(inks.red_y_sum / inks.red, H / 2 - 8, 14) << "risen 8 of its 40 pixels";
}

}  // namespace
