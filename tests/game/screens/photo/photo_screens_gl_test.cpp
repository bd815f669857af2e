// The top bar and the photo album on the OpenGL device in an off-screen
// window, drawn from the data kit's pictures: the bar's buttons, its
// statistic frames and white figures, the album button pressed while the
// album is open; the album's large photo in its picture area, and its grid
// with the decoded thumbnails and the current one framed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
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
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"
#include "tests/support/kit_generated.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/picture_files.h"

namespace gfx = platform::gfx;

namespace {

// Puts two panels on a real OpenGL device and judges them by reading pixels back from the back
// buffer. The fixture opens the window and renderer, then the view and the 2D layer, then writes
// generated pictures into a temporary root and loads them with their layouts and fonts, and last
// makes a zoo and three photos. A test opens its panels, draws them through frame() and samples
// points with seen() or counts bright ones with white_pixels(). Panels, layouts, fonts and the
// photo collection are globals, so TearDown has to bring them back to rest before the device
// closes.
constexpr std::uint32_t BACKDROP = 0xFF102030u;
constexpr int SCREEN_W = 1024, SCREEN_H = 768;
// Red and blue differ by 0x40, far beyond the comparison's tolerance, so a picture decoded with
// these two channels swapped would fail.
constexpr std::uint32_t PHOTO_RGB = 0xC04080;

std::string photo_kit_file(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares blue, green and red separately and leaves alpha out, because the shift stops before 24.
// With the default tolerance a wanted red of 0xC0 (192) accepts 178 to 206.
void expect_colour(std::uint32_t got, std::uint32_t want, const char* what, int tolerance = 14) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << what << std::hex << ": got 0x" << got << ", want 0x" << want;
}

class PhotoScreensGlTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Both globals are copied before the first assertion: a failed ASSERT leaves SetUp, but
    // TearDown still runs and writes these copies back.
    saved_layout = screen_layout;
    saved_config = config;
    ASSERT_TRUE(gl.open("photo", SCREEN_W, SCREEN_H)) << SDL_GetError();
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
    view.set_clear(true, true, BACKDROP);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    scripted::reset();
    scripted::move(0, 0);
    // Each row ties a texture name to the generator of its picture and to the table its layout is
    // read from. The picture must be in the temporary root before load() asks for it by name.
    const struct {
      const char* texture;
      const char* generator;
      const char* table;
      InterfaceLayout* layout;
    } screens[] = {{"topbar", "top_bar_atlas", "sets/interfac/topbar.csv", &layout_topbar},
                   {"PHOTOALB", "photo_album_atlas", "sets/interfac/photoalb.csv", &layout_photoalb},
                   {"COMMONIN", "common_interface_atlas", "sets/interfac/commonin.csv", &layout_common}};
    for (const auto& s : screens) {
      const auto& picture = kit_generated(s.generator, {});
      root.write(std::string("TEXTURE/") + s.texture + ".TGA", std::string(picture.begin(), picture.end()));
      TableImage table(photo_kit_file(s.table));
      ASSERT_TRUE(s.layout->read_table(table.table)) << s.table;
      // The table is read straight from memory here, so the layout's flag is set by hand.
      s.layout->loaded = 1;
      held.push_back(texture_manager.load(s.texture, TextureManager::LOAD_2D));
      ASSERT_NE(held.back(), nullptr) << s.texture;
    }
    // Only three fonts of the table are made. TearDown releases the same three, so a font added to
    // this filter must be added there too.
    for (const FontSpec& f : FONT_TABLE) {
      if (f.font != &font_verdana_10 && f.font != &font_verdana_10_bold && f.font != &font_verdana12_bold_outline)
        continue;
      const auto& picture = kit_generated("font_picture", {f.name});
      root.write(std::string("TEXTURE/") + f.name + ".TGA", std::string(picture.begin(), picture.end()));
      ASSERT_EQ(f.font->init(f.name, f.cell_width, f.cell_height, f.cells_per_row, f.first, f.last, 1, f.spacing, 0),
                1);
    }
    texture_manager.finish_loads();
    make_zoo(8, {});
    zoo_view.zoo_id = zoo->id;
    // Three photos of the game in one colour.
    const std::vector<std::uint32_t> big(400 * 300, PHOTO_RGB), small(76 * 56, PHOTO_RGB);
    const auto photo = datakit::jpeg_picture(400, 300, big), thumb = datakit::jpeg_picture(76, 56, small);
    // Each number gets two files, for example PHOTO000.JPG at 400 x 300 and XHOTO000.JPG at 76 x
    // 56 for the grid. They have to be written before the collection loads the folder.
    for (int i = 0; i < 3; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "PHOTO/CURRENT/PHOTO%03d.JPG", i);
      root.write(name, std::string(photo.begin(), photo.end()));
      std::snprintf(name, sizeof name, "PHOTO/CURRENT/XHOTO%03d.JPG", i);
      root.write(name, std::string(thumb.begin(), thumb.end()));
    }
    current_photo_collection.load(CURRENT_PHOTO_FOLDER);
    // The album keeps its tab between openings: start on the game's photos.
    photo_album.photo_mode = 1;
    photo_album.show_collection = 0;
  }
  void TearDown() override {
    // The qualified call runs the base class's hide() even where a panel overrides it, and
    // clearing slide_state leaves no slide for the next user of these global panels.
    for (Panel* p : std::initializer_list<Panel*>{&top_menu_bar, &photo_album}) {
      p->Panel::hide();
      p->slide_state = 0;
      p->deinit();
    }
    current_photo_collection.clear();
    ZooEditFixture::TearDown();
    // Fonts, textures and surfaces are let go while the device is still there; gl.close()
    // therefore comes after them.
    for (Font2D* f : {&font_verdana_10, &font_verdana_10_bold, &font_verdana12_bold_outline}) f->release();
    for (Texture* t : held) texture_manager.release(t);
    for (InterfaceLayout* l : {&layout_topbar, &layout_photoalb, &layout_common}) l->free();
    scripted::reset();
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    view.release();
    gl.close();
    config = saved_config;
    screen_layout = saved_layout;
  }
  template <class Draw>
  void frame(Draw draw) {
    // The view goes first because it clears to BACKDROP; drawn later it would wipe the panel. The
    // 2D layer is rendered after the scene ends, so pixels are worth reading only once frame() has
    // returned.
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    draw();
    renderer.device->end_scene();
    view_2d.render();
  }
  // Alpha is forced to 255, so the value does not depend on what the back buffer keeps in that
  // byte.
  std::uint32_t seen(int x, int y) { return surface_pixel(*renderer.back_buffer, x, y) | 0xFF000000u; }
  // Counts the pixels of a rectangle, both corners included, whose three channels are all above
  // 200. A channel of exactly 200 does not count, and neither does the cash frame's ground
  // 0x6A5A2C.
  int white_pixels(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const std::uint32_t p = seen(x, y);
        n += (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200;
      }
    return n;
  }

  TempRoot root;
  GlTestRenderer gl;
  View3D view;
  std::vector<Texture*> held;
  Config saved_config;
  ScreenLayout saved_layout;
};

TEST_F(PhotoScreensGlTest, TheTopBarShowsItsButtonsFramesAndFiguresAndTheOpenAlbum) {
  ASSERT_EQ(top_menu_bar.init(), 1);
  ASSERT_EQ(photo_album.init(), 1);
  set_cash(123456.0);
  photo_album.open();
  // Runs after the album is opened, so that the bar can take over the open state before it is
  // drawn with the button pressed.
  top_menu_bar.process_derived();
  frame([] { top_menu_bar.draw(); });
  // Sample points are written as a corner plus an offset inside the picture: 920 + 4 and 1 + 3
  // read pixel (924, 4).
  expect_colour(seen(920 + 4, 1 + 3), 0xFF3A6A8Au, "the camera button, up");
  expect_colour(seen(952 + 4, 1 + 3), 0xFF674F1Fu, "the album button, pressed while the album is open");
  expect_colour(seen(990 + 4, 1 + 3), 0xFF2F8A3Au, "the map button, up");
  expect_colour(seen(252 + 5, 2 + 10), 0xFF6A5A2Cu, "inside the cash frame", 20);
  // The area holds 74 x 14 = 1036 pixels; more than 15 white ones prove a figure without fixing
  // the exact shape of its digits.
  EXPECT_GT(white_pixels(277, 3, 350, 16), 15) << "the cash figure";
  EXPECT_EQ(white_pixels(0, 3, 6, 20), 0) << "nothing left of the visitors frame";
}

TEST_F(PhotoScreensGlTest, TheAlbumShowsTheLargePhotoAndThenItsGrid) {
  ASSERT_EQ(photo_album.init(), 1);
  // Photos count from 1 here, so 2 is the middle one of the three, which the grid must later
  // frame.
  photo_album.current_photo = 2;
  photo_album.open();
  photo_album.slide_state = 0;
  frame([] { photo_album.draw(); });
  // The points below are relative to the panel's corner, so they hold wherever the album is
  // placed.
  const int x1 = photo_album.x1, y1 = photo_album.y1;
  ASSERT_EQ(current_photo_collection.count(), 3);
  ASSERT_NE(photo_album.large_photo, nullptr) << "the photo decoded";
  // The offset 200, 150 is half of 400 x 300, which puts the sample in the middle of the picture
  // area that starts at 42, 53.
  expect_colour(seen(x1 + 42 + 200, y1 + 53 + 150), 0xFF000000u | PHOTO_RGB, "the large photo");
  expect_colour(seen(x1 + 10, y1 + 200), 0xFF284A3Cu, "the album's ground", 20);
  EXPECT_GT(white_pixels(x1 + 215, y1 + 383, x1 + 279, y1 + 393), 5) << "the counter";
  // The grid is switched on by hand instead of by a click: button state, scroll bar and thumbnails
  // are each set directly.
  photo_album.thumbnail_button.set_pressed(1);
  photo_album.scroll_bar.show();
  photo_album.fill_thumbnails();
  for (int n = 0; n < 3; ++n) frame([] { photo_album.draw(); });
  // Grid cells are 95 pixels apart, starting at 50, 145 and 240. An offset of 20 lands inside a
  // thumbnail, while 1 lands on the frame around the current cell.
  expect_colour(seen(x1 + 50 + 20, y1 + 58 + 20), 0xFF000000u | PHOTO_RGB, "the first thumbnail");
  expect_colour(seen(x1 + 50 + 95 + 1, y1 + 58 + 30), 0xFFFFC020u, "the current (second) item's frame");
  expect_colour(seen(x1 + 50 + 190 + 20, y1 + 58 + 20), 0xFF000000u | PHOTO_RGB, "the third thumbnail");
  photo_album.clear_thumbnails();
  photo_album.release_large_photo();
}

}  // namespace
