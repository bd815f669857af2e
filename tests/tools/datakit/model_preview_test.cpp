// The model preview draws models of the built data tree on the OpenGL device
// into a contact sheet, and the PNG it is written to decodes back.
#include "tools/datakit/preview/model_preview.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/res_archive.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/model_files.h"
#include "tools/datakit/lib/png_writer.h"

namespace {

std::string text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// A skinned model on the kit's rig: a plate on each bone, so every bone that
// moves moves pixels. Its own .AM3 is the rig's skeleton.
void write_rig_plates(const TempRoot& root) {
  datakit::ModelBody b;
  b.version = 50;
  b.skinned = true;
  b.bones = 5;
  datakit::ModelMaterial m;
  m.texture = 0xFFFFu;
  m.diffuse = {0.9f, 0.8f, 0.2f, 1.0f};
  for (std::uint32_t bone = 0; bone < 5; ++bone) {
    const std::uint16_t first = static_cast<std::uint16_t>(m.vertices.size());
    const float corners[4][2] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    for (const auto& c : corners) {
      datakit::ModelVertex v;
      datakit::ModelInfluence in;
      in.bone = bone;
      in.offset[1] = c[0];
      in.offset[2] = c[1];
      v.influences.push_back(in);
      m.vertices.push_back(v);
    }
    for (std::uint16_t side = 0; side < 2; ++side) {  // both faces
      const std::uint16_t a = first, c = static_cast<std::uint16_t>(first + 2);
      const std::uint16_t b1 = static_cast<std::uint16_t>(first + (side ? 3 : 1));
      const std::uint16_t b2 = static_cast<std::uint16_t>(first + (side ? 1 : 3));
      m.triangles.push_back({{a, b1, c}, {}});
      m.triangles.push_back({{a, c, b2}, {}});
    }
  }
  b.materials.push_back(m);
  root.write("MODEL/ANIMAL/RIGPLATES.AM1", text(datakit::model_bytes(b)));
  root.write("MODEL/ANIMAL/RIGPLATES#2.AM1", text(datakit::model_bytes(b)));  // a companion without settings
  root.write("MODEL/ANIMAL/RIGPLATES.AM3", text(datakit::am3_bytes(datakit::rig_skeleton())));
  // The plates play the rig's own file; the kit's quad keeps its settings.
  datakit::ArchiveWriter settings(LONG_NAME_ARCHIVE);
  const std::string plates = "AM2 KITRIG\r\n", quad = "SIMPLE_SHADOW NO SHADOW\r\n";
  settings.add("RIGPLATES", {plates.begin(), plates.end()});
  settings.add("KITQUAD", {quad.begin(), quad.end()});
  root.write("RESOURCE/MODEL.RES", text(settings.build()));
}

class ModelPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    write_rig_plates(root);
    window = open_gl_test_window("hold", 64, 64);  // keeps the GL library loaded between devices
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    pin_gl_driver_libraries();
    if (window) SDL_DestroyWindow(window);
  }
  std::map<std::string, datakit::PreviewTile> render(datakit::PreviewOptions options) {
    std::vector<datakit::PreviewTile> tiles;
    sheet_pixels = datakit::render_preview(options, &tiles).pixels();
    std::map<std::string, datakit::PreviewTile> by_name;
    for (const auto& t : tiles) by_name[t.name] = t;
    return by_name;
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
  std::vector<std::uint32_t> sheet_pixels;
};

TEST_F(ModelPreview, DrawsEveryModelItIsGiven) {
  datakit::PreviewOptions options;
  options.tile = 64;
  options.models = {"KITQUAD",     "NULL",       "NULL1",         "butterfly", "zoobird",
                    "grass_short", "grass_tall", "grass_flowers", "SKYDOME",   "RIGPLATES.AM1"};
  const auto tiles = render(options);
  ASSERT_EQ(tiles.size(), options.models.size());
  for (const auto& [name, tile] : tiles) {
    if (name == "NULL" || name == "NULL1") {
      EXPECT_EQ(tile.covered, 0u) << name;
      EXPECT_EQ(tile.note, "no geometry") << name;
    } else {
      // Fitted to the tile: seen, but not filling it.
      EXPECT_GT(tile.covered, 64u * 64u / 50) << name;
      EXPECT_LT(tile.covered, 64u * 64u) << name;
      EXPECT_EQ(tile.note, "") << name;
    }
  }
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;  // every model and texture loads quietly
  // A 4 x 3 sheet of 64-pixel tiles with captions.
  EXPECT_EQ(sheet_pixels.size(),
            std::size_t(2 + 4 * 66) * (2 + 3 * (64 + datakit::ContactSheet::CAPTION_HEIGHT + 2)));
}

TEST_F(ModelPreview, PosesSkinnedModelsAtTheActionAndTime) {
  datakit::PreviewOptions options;
  options.tile = 64;
  options.models = {"RIGPLATES"};
  options.action = "WALK";
  const auto at = [&](float ms) {
    options.time_ms = ms;
    render(options);
    return sheet_pixels;
  };
  for (const char* model : {"RIGPLATES", "RIGPLATES#2"}) {  // a companion plays its main model's settings
    options.models = {model};
    const std::vector<std::uint32_t> start = at(0), quarter = at(250), loop_end = at(1000);
    EXPECT_NE(start, quarter) << model;   // the hands swing
    EXPECT_EQ(start, loop_end) << model;  // and are back at the end of the loop
  }
  options.models = {"RIGPLATES"};

  options.action = "JUMP_HIGH";  // not an action of the set: the bind pose, and a note
  options.time_ms = 0;
  EXPECT_EQ(render(options)["RIGPLATES"].note, "no JUMP_HIGH: bind pose");

  options.models = {"NO_SUCH_MODEL"};
  EXPECT_THROW(render(options), datakit::KitError);
}

TEST(PngWriter, WritesStoredBlocksTheReaderTakesApart) {
  EXPECT_EQ(datakit::crc32(std::vector<std::uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}),
            0xCBF43926u);
  // 200 x 100 RGBA rows are 80100 bytes: two stored blocks.
  std::vector<std::uint32_t> pixels(200 * 100);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  const std::vector<std::uint8_t> png = datakit::png_bytes(200, 100, pixels);
  ASSERT_GT(png.size(), 8u + 25u + 12u);
  EXPECT_EQ(text({png.begin(), png.begin() + 8}), "\x89PNG\r\n\x1A\n");
  const auto be32 = [&](std::size_t at) {
    return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
           png[at + 3];
  };
  // Walk the chunks, checking each CRC, and gather the image data.
  std::vector<std::uint8_t> idat;
  std::vector<std::string> types;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t n = be32(at);
    types.push_back(text({png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8)}));
    EXPECT_EQ(be32(at + 8 + n), datakit::crc32(std::span(png).subspan(at + 4, n + 4))) << types.back();
    if (types.back() == "IDAT")
      idat.insert(idat.end(), png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + n));
    at += 12 + n;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_EQ(be32(16), 200u);
  EXPECT_EQ(be32(20), 100u);
  // Undo the stored blocks: each row is filter 0 then R, G, B, A.
  std::vector<std::uint8_t> raw;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = idat[at] & 1;
    const std::size_t n = idat[at + 1] | idat[at + 2] << 8;
    ASSERT_EQ(n ^ 0xFFFF, std::size_t(idat[at + 3] | idat[at + 4] << 8));
    raw.insert(raw.end(), idat.begin() + std::ptrdiff_t(at + 5), idat.begin() + std::ptrdiff_t(at + 5 + n));
    at += 5 + n;
  }
  ASSERT_EQ(raw.size(), 100u * (1 + 200 * 4));
  const std::uint32_t p = pixels[150 * 1 + 200 * 7];  // (150, 7)
  const std::size_t row = 7 * (1 + 200 * 4);
  EXPECT_EQ(raw[row], 0);
  EXPECT_EQ(raw[row + 1 + 150 * 4], std::uint8_t(p >> 16));
  EXPECT_EQ(raw[row + 1 + 150 * 4 + 3], std::uint8_t(p >> 24));
  EXPECT_EQ(at + 4, idat.size());  // the Adler-32 closes the stream
}

}  // namespace
