// The research result notice as the player sees it, on the OpenGL device in an
// off-screen window: the kit's frame pieces around the subject's picture on
// its green ground, the rule, the kind icon and the button, centred on the
// screen; with the fonts loaded, its title and result in glyphs.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/research.h"
#include "game/people/unit_manager.h"
#include "game/units/unit_array.h"
#include "game/zoo/research_notice.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

// Draws the research notice through the real popup box and renderer, then reads pixels back and
// compares them with expected colours. The fixture brings up the device, the 3D and 2D views and a
// manager with one finished project; the test adds pictures, layouts and the item row before
// opening the box. A frame clears the screen, draws the box inside a scene and ends by drawing the
// 2D batch, and only then are pixels read. A second frame with fonts and texts loaded is judged by
// how many text-coloured pixels it adds to the first.
constexpr std::uint32_t CLEAR = 0xFF102030u;
constexpr int W = 800, H = 600;  // the screen layout of display mode 0

// Binary mode keeps the line ends as stored. A file that cannot be opened gives an empty string
// and no error here.
std::string kit_source(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The test changes global state: the screen layout, the texture level, the unit array, the popup
// box and the model hooks. What SetUp saves or registers, TearDown has to restore or remove, or
// later tests in the same process would inherit it.
class ResearchNoticeGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    ASSERT_TRUE(gl.open("notice", W, H)) << SDL_GetError();
    saved_level = config.texture_level;
    config.texture_level = 1;
    // If the start fails, the text of the first recorded message box is printed, if there is one.
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    set_display_mode(0);  // the box centres itself on the layout's screen
    view.init();
    // The far corner is inclusive, so 800 by 600 ends at (799, 599).
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_clear(true, true, CLEAR);
    // These wrap surfaces that belong to the running renderer, so they are attached after the
    // start and released before the device closes.
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    manager.projects = {{RESEARCH_ITEM, 1, 100.0f, 0}};  // the trough, researched
    // The array is given the address of a fixture member, so TearDown must take the unit out
    // before the fixture is destroyed.
    unit_array.add(&manager);
  }
  void TearDown() override {
    popup_box.close();
    popup_box.deinit();
    unit_array.remove(manager.id);
    layout_resecent.free();
    layout_reseprev.free();
    layout_popupbox.free();
    item_res.release();
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    view.release();
    gl.close();
    config.texture_level = saved_level;
    screen_layout = saved_layout;
  }
  std::uint32_t seen(int x, int y) {
    gfx::LockedRect rect;
    const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, rect.bits, 4);
    renderer.back_buffer->unlock();
    // Alpha is forced to opaque so that the result has the same form as the colour constants,
    // whatever the buffer stores there.
    return p | 0xFF000000u;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  UnitCurator manager;
  std::uint8_t saved_level = 0;
  ScreenLayout saved_layout;
};

// Compares blue, green and red separately and leaves alpha out. Against CLEAR, with blue 0x30 =
// 48, the default tolerance accepts blue from 36 to 60.
void expect_near(std::uint32_t got, std::uint32_t want, const char* what, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}

TEST_F(ResearchNoticeGlTest, TheNoticeDrawsItsFrameAroundTheSubject) {
  for (const auto& [file, args] : {std::pair<const char*, std::vector<std::string>>{"TEXTURE/ReseCent.TGA", {}},
                                   {"TEXTURE/ResePrev.TGA", {"16", "8", "64", "96"}}}) {
    const auto& picture = kit_generated(
        std::strstr(file, "Cent") ? "research_centre_atlas" : "picture_tiles", args);
    root.write(file, std::string(picture.begin(), picture.end()));
  }
  const auto& popup_picture = kit_generated("popup_box_atlas", {});
  root.write("TEXTURE/popupbox.TGA", std::string(popup_picture.begin(), popup_picture.end()));
  TableImage popup(kit_source("sets/interfac/popupbox.csv"));
  ASSERT_TRUE(layout_popupbox.read_table(popup.table));
  layout_popupbox.loaded = 1;
  TableImage centre(kit_source("sets/interfac/resecent.csv"));
  TableImage pictures(kit_source("sets/interfac/reseprev.csv"));
  ASSERT_TRUE(layout_resecent.read_table(centre.table));
  ASSERT_TRUE(layout_reseprev.read_table(pictures.table));
  // The layouts were filled from tables in memory, so the test marks them as loaded itself.
  layout_resecent.loaded = layout_reseprev.loaded = 1;
  // This becomes item 1, the id that the manager's project names.
  fill_item_rows({{"TROUGH", 8, 66, 1, 0, 1, 1, 10.0f}});

  // The interface keeps its textures a while after drawing; so does the test.
  Texture* held[] = {texture_manager.load(ResearchNotice::CENTRE_TEXTURE, TextureManager::LOAD_2D),
                     texture_manager.load(ResearchNotice::PICTURE_TEXTURE, TextureManager::LOAD_2D),
                     texture_manager.load("popupbox", TextureManager::LOAD_2D)};
  ASSERT_NE(held[0], nullptr);
  ASSERT_NE(held[1], nullptr);
  ASSERT_NE(held[2], nullptr);
  // Pending loads are completed before the first frame, so that the sampled pixels do not depend
  // on loading time.
  texture_manager.finish_loads();

  popup_box.init();
  popup_box.open_custom(&ResearchNotice::draw_result, 1);
  popup_box.size_box(ResearchNotice::WIDTH, ResearchNotice::HEIGHT);
  // The notice finds its subject through these two numbers: the manager's unit id and the
  // project's place in the manager's list, counted from 1.
  popup_box.user_value1 = manager.id;
  popup_box.user_value2 = 1;
  view.render();
  ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
  EXPECT_EQ(popup_box.draw(), 1);
  renderer.device->end_scene();
  view_2d.render();  // the frame's end draws the overlay's batch

  const int x0 = (W - ResearchNotice::WIDTH) / 2, y0 = (H - ResearchNotice::HEIGHT) / 2;
  // The last column that still belongs to the box.
  const int xr = x0 + ResearchNotice::WIDTH - 1;
  expect_near(seen(10, 10), CLEAR, "outside the box");
  expect_near(seen(x0 + 5, y0 + 150), 0xFF284A3Cu, "left frame", 16);
  expect_near(seen(x0 + 200, y0 + 100), 0xFF284A3Cu, "middle frame stretched", 16);
  expect_near(seen(xr - 1, y0 + 100), 0xFF7FA860u, "right frame's edge");
  expect_near(seen(x0 + 26, y0 + 60), 0xFFE0B040u, "gold round the window");
  // An item's picture sits up and left, leaving the green ground at the window's far corner.
  expect_near(seen(x0 + 80, y0 + 111), ResearchNotice::PICTURE_GROUND, "picture ground");
  expect_near(seen(x0 + 20 + 28, y0 + 29 + 38), 0xFFF0F0E0u, "the subject's picture");
  expect_near(seen(x0 + 200, y0 + 50), 0xFFFFFFFFu, "rule");
  expect_near(seen(x0 + 78 + 12, y0 + 90 + 12), 0xFF60B060u, "item icon");
  // The acknowledging button: the tick's up picture centred in its slot, on its plate.
  expect_near(seen(x0 + 189, y0 + 165), 0xFF40C040u, "button's tick");
  expect_near(seen(x0 + 183, y0 + 157), 0xFF1A3024u, "button's plate");
  EXPECT_EQ(popup_box.ok_button.drawn, 1);

  // With the fonts and texts loaded the title and the result are written in glyphs:
  // white ink in the title's row, the text colour in the result's.
  const auto count = [&](int x1, int y1, int x2, int y2, bool gold) {
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        std::uint32_t p = 0;
        // Rows are stepped by the pitch, which may be larger than the width times 4.
        std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
        const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
        n += gold ? (r > 200 && g > 150 && b < 90) : (r > 220 && g > 220 && b > 220);
      }
    renderer.back_buffer->unlock();
    return n;
  };
  // Both counts are taken before the fonts exist, as a base for the second frame. The areas end at
  // y0 + 47 and start again at y0 + 52, which keeps the white rule at y0 + 50 out of both.
  const int white_before = count(x0 + 120, y0 + 30, x0 + 325, y0 + 47, false);
  const int gold_before = count(x0 + 120, y0 + 52, x0 + 325, y0 + 80, true);
  write_interface_resources(root);
  init_fonts();
  constexpr char TEXTS[] =
      "T_RESEAR\r\n2\r\n#\r\n10|RESTITLE|1|Research Complete\r\n25|RESDONE|1|Done: %1s.\r\n";
  // The size leaves out the literal's closing zero byte, which is not part of the table text.
  ASSERT_TRUE(t_resear.load_memory("T_RESEAR", TEXTS, sizeof TEXTS - 1));
  // The box is still open with the same subject. The whole frame is drawn again from a cleared
  // screen, so the added pixels come from the text.
  view.render();
  ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
  EXPECT_EQ(popup_box.draw(), 1);
  renderer.device->end_scene();
  view_2d.render();
  // Only a minimum gain is asked for, so the check does not depend on exact glyph shapes or
  // positions.
  EXPECT_GT(count(x0 + 120, y0 + 30, x0 + 325, y0 + 47, false), white_before + 20);
  EXPECT_GT(count(x0 + 120, y0 + 52, x0 + 325, y0 + 80, true), gold_before + 10);
  release_fonts();

  // Gives back the references taken by the three loads above, while the device is still open.
  for (Texture* t : held) texture_manager.release(t);
}

}  // namespace
