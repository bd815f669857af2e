// The shared windows as the player sees them, on the OpenGL device in an
// off-screen window, from the data kit's pictures, layouts and fonts: the
// consultant window half-way through its drawer's move shows the drawer 96
// pixels out of the frame with its text; a shrunk note is a 127 x 40 tile;
// the fact sheet shows its subspecies' map and two habitat icons 13 apart.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/species_res.h"
#include "game/screens/animal/adoption_distribution_panel.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/animal/note_panel.h"
#include "tests/engine/ui/kit_popup_layout.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

// Draws one panel at a time through the 2D batch and judges it by the colours of single pixels
// read back. The fixture writes generated pictures into a temporary root, fills the global layouts
// from tables and keeps the loaded textures for release. A test opens its panel, brings it to a
// known moment, calls show() and only then samples with seen() or white_in(), which read what
// show() left in the back buffer. TearDown frees the layouts and restores the saved settings,
// since these are globals.
constexpr std::uint32_t SHARED_WINDOWS_CLEAR = 0xFF102030u;
constexpr std::uint32_t PLATE = 0x1A3024u, PANEL = 0x284A3Cu, SEA = 0x2A5C9Au, RANGE = 0xE07828u;
constexpr std::uint32_t COAST = 0xE8D8A0u, WET = 0x607850u;

// Compares red, green and blue one by one and ignores the top byte, so colours with and without
// alpha can be mixed. The tolerance is inclusive: with the default 20, a wanted channel of 48
// accepts 28 to 68.
bool near(std::uint32_t got, std::uint32_t want, int tolerance = 20) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class SharedWindowsGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the first ASSERT, because googletest still runs TearDown when SetUp fails, and
    // TearDown writes these values back.
    saved_layout = screen_layout;
    saved_level = config.texture_level;
    saved_slide = Panel::slide_seconds();
    config.texture_level = 1;
    ASSERT_TRUE(gl.open("windows", 1024, 768)) << SDL_GetError();
    ASSERT_TRUE(gl.start());
    set_display_mode(1);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    scripted::reset();
    scripted::move(5, 5);
    write_interface_resources(root);
    init_fonts();
    const struct {
      const char* texture;
      const char* generator;
      const char* table;
      InterfaceLayout* layout;
    } pictures[] = {{"CONSULIN", "consult_atlas", "sets/interfac/consulin.csv", &layout_consulin},
                    {"NOTEIN", "note_atlas", "sets/interfac/notein.csv", &layout_notein},
                    {"ADOPTIN", "adoption_atlas", "sets/interfac/adoptin.csv", &layout_adoptin},
                    {"COMMONIN", "common_interface_atlas", "sets/interfac/commonin.csv", &layout_common}};
    for (const auto& p : pictures) {
      const auto& picture = kit_generated(p.generator, {});
      // The picture must lie under TEXTURE before the load below asks for it by the same name.
      root.write(std::string("TEXTURE/") + p.texture + ".TGA", std::string(picture.begin(), picture.end()));
      TableImage table(kit_source(p.table));
      ASSERT_TRUE(p.layout->read_table(table.table)) << p.table;
      // The table was read straight from memory, so the layout is marked as loaded by hand.
      p.layout->loaded = 1;
      held.push_back(texture_manager.load(p.texture, TextureManager::LOAD_2D));
    }
    // One map of Africa for the leopard; the other map's picture is empty.
    for (const char* name : {"distrib1", "distrib2"}) {
      const auto& map = kit_generated("distribution_atlas", {"1024", "256", "AF"});
      root.write(std::string("TEXTURE/") + name + ".TGA", std::string(map.begin(), map.end()));
    }
    // The corners are inclusive: X 0 to 207 is 208 pixels and Y 0 to 111 is 112, matching WIDTH
    // and HEIGHT.
    TableImage maps(
        "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n"
        "LEOPARD,distrib1,0,0,207,111,0,208,112\n");
    ASSERT_TRUE(layout_distrib1.read_table(maps.table));
    layout_distrib1.loaded = 1;
    texture_manager.finish_loads();
    constexpr char ANIMAL_TEXTS[] =
        "T_ANIMAL\r\n4\r\n#\r\n64||0|Advice\r\n65||0|Consultant\r\n82||0|Fact Sheet\r\n91||0|Habitats: \r\n";
    // The 4 in the text matches its four entries; the minus 1 keeps the literal's closing zero out
    // of the length.
    ASSERT_TRUE(t_animal.load_memory("T_ANIMAL", ANIMAL_TEXTS, sizeof ANIMAL_TEXTS - 1));
  }
  void TearDown() override {
    // Textures, fonts and surfaces are given back while the device is still open; gl.close() comes
    // after them.
    for (Texture* t : held)
      if (t) texture_manager.release(t);
    for (InterfaceLayout* l : {&layout_consulin, &layout_notein, &layout_adoptin, &layout_common, &layout_distrib1})
      l->free();
    t_animal.free();
    species_res.release();
    release_fonts();
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    Panel::set_slide_seconds(saved_slide);
    scripted::reset();
    config.texture_level = saved_level;
    screen_layout = saved_layout;
  }
  // Clears colour and depth first, so a pixel the panel leaves alone keeps the clear colour that
  // the tests look for. The batch is emptied after rendering so that nothing carries over into a
  // later call. A failed ASSERT here leaves only this helper, not the calling test.
  void show(Panel& panel) {
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, SHARED_WINDOWS_CLEAR, 1.0f, 0);
    ASSERT_EQ(panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
  std::uint32_t seen(int x, int y) { return back_buffer_rgb(x, y); }
  // Counts the pixels whose three channels are all above 200. Both corners belong to the
  // rectangle, so x 10 to 12 covers three columns.
  int white_in(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const std::uint32_t p = seen(x, y);
        n += (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200;
      }
    return n;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::vector<Texture*> held;
  ScreenLayout saved_layout;
  std::uint8_t saved_level = 0;
  float saved_slide = 0.0f;
};

TEST_F(SharedWindowsGlTest, TheConsultantWindowHalfWayShowsItsDrawer96PixelsOutWithItsText) {
  // With half a second per slide, 20000 to 20500 is one whole slide and 20500 to 20750 is half of
  // one.
  Panel::set_slide_seconds(0.5f);
  ConsultWindow window;
  ASSERT_EQ(window.init_at(406, 103, ConsultWindow::WIDTH, ConsultWindow::HEIGHT), 1);
  app.real_time_ms = 20000;
  window.show_text("Feed the lions every day and keep their water clean.");
  app.real_time_ms = 20500;
  window.update_slide();  // in: the drawer starts
  app.real_time_ms = 20750;
  show(window);
  ASSERT_EQ(window.drawer_offset, 96);
  constexpr int X = 406, Y = 103, O = 96;
  // The drawer's left edge should be at 406 + 3 - 96 = 313. This samples x 317, four pixels inside
  // it, and the next check x 309, four pixels outside.
  EXPECT_TRUE(near(seen(X + 3 - O + 4, Y + 190), PLATE)) << std::hex << seen(X + 3 - O + 4, Y + 190);
  EXPECT_TRUE(near(seen(X + 3 - O - 4, Y + 190), SHARED_WINDOWS_CLEAR & 0xFFFFFFu))
      << "nothing left of the drawer";
  EXPECT_TRUE(near(seen(X + 250, Y + 100), PANEL)) << "the frame, unmoved";
  // The rectangle starts at x 323 because the text moves with the drawer. A count above 20 asks
  // for lettering without depending on the shape of single glyphs.
  EXPECT_GT(white_in(X + 13 - O, Y + 70, X + 180, Y + 110), 20) << "the text in the drawer";
  window.deinit();
}

TEST_F(SharedWindowsGlTest, AShrunkNoteIsA127By40Tile) {
  NotePanel note;
  ASSERT_EQ(note.init_at(250, 60, NotePanel::WIDTH), 1);
  note.show(NotePanel::GOAL, 0);
  note.shrink();
  show(note);
  // The tile should cover x 250 to 376 and y 60 to 99. The samples are (310, 94) inside, (376, 80)
  // on the last column, (390, 80) to the right and (310, 110) below.
  EXPECT_TRUE(near(seen(250 + 60, 60 + 34), PANEL)) << std::hex << seen(310, 94);
  EXPECT_TRUE(near(seen(250 + 126, 60 + 20), 0x7FA860u)) << "its right rim";
  EXPECT_TRUE(near(seen(250 + 140, 60 + 20), SHARED_WINDOWS_CLEAR & 0xFFFFFFu))
      << "nothing right of the tile";
  EXPECT_TRUE(near(seen(250 + 60, 60 + 50), SHARED_WINDOWS_CLEAR & 0xFFFFFFu)) << "nothing below it";
  note.hide();
  note.deinit();
}

TEST_F(SharedWindowsGlTest, TheFactSheetShowsItsMapAndTwoHabitatIcons13Apart) {
  // The tables go in from general to specific, as their rows refer to each other by code: the
  // species names type CAT, the subspecies names species LEOPARD.
  TableImage types("CODE:C:8,NAME:C:32\nCAT,Big cats\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LEOPARD,Leopard\n");
  species_res.load_species(species.table);
  TableImage subspecies(
      "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,CODE2:C:8,SCINAME:C:32,CONTIN:C:32,HABITAT:C:32,"
      "FLAGS:C:11,DIET:C:64,SOCIAL:C:64,STATUS:C:32\n"
      "LEOPARD,LEOPARD,Leopard,A spotted cat.,N,LEOPAR1,Panthera pardus,AF,Coast and swamp,NYNNNNNNNNY,Meat,"
      "Alone,Near threatened\n");
  species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
  AdoptionDistributionPanel sheet;
  ASSERT_EQ(sheet.init_stand_alone(), 1);
  sheet.show_subspecies(1);
  sheet.slide_state = 0;
  show(sheet);
  constexpr int X = 279, Y = 31;
  EXPECT_TRUE(near(seen(X + 44 + 5, Y + 78 + 5), SEA)) << std::hex << seen(X + 49, Y + 83);
  EXPECT_TRUE(near(seen(X + 44 + 110, Y + 78 + 63), RANGE)) << "Africa, where it lives";
  // The icons stand on one row after the label.
  const int row = Y + 169 + 6;
  // -1 means not found yet. The scan runs left to right and keeps the first match, so each value
  // is the left edge of its colour.
  int coast = -1, wet = -1;
  for (int x = X + 268; x < X + 480; ++x) {
    if (coast < 0 && near(seen(x, row), COAST, 8)) coast = x;
    if (wet < 0 && near(seen(x, row), WET, 8)) wet = x;
  }
  // Both must be found, or the difference below would be worked out from a -1.
  ASSERT_GE(coast, 0);
  ASSERT_GE(wet, 0);
  EXPECT_EQ(wet - coast, AdoptionDistributionPanel::ICON_STEP);
  sheet.hide();
  sheet.deinit();
}

}  // namespace
