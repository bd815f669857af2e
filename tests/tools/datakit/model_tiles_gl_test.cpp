// The catalogue and adoption tiles the kit draws from its own models: one per
// item type, road type and animal model record, and the job description's
// picture of every staff kind, each a picture with detail (not
// a flat fill or a few bands), the same bytes as the build's own tree. The
// tiles' contact sheet is written to tests/pictures/model_tiles.png in the
// build folder for a look.
#include "tools/datakit/preview/model_tiles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "game/data/data_table.h"
#include "game/data/model_species_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/zoo/road_res.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/contact_sheet.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/png_writer.h"
#include "tools/datakit/preview/job_pictures.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Picture {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
};

// An uncompressed 32-bit TGA, as the kit writes its tiles; empty otherwise.
Picture read_tga(const std::vector<std::uint8_t>& b) {
  Picture p;
  if (b.size() < 18 || b[2] != 2 || b[16] != 32) return p;
  const std::uint32_t w = b[12] | b[13] << 8, h = b[14] | b[15] << 8;
  const std::size_t start = 18 + b[0];
  if (b.size() < start + std::size_t(w) * h * 4) return p;
  const bool top_down = (b[17] & 0x20) != 0;
  p.width = w;
  p.height = h;
  p.pixels.resize(std::size_t(w) * h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint8_t* q = &b[start + (std::size_t(top_down ? y : h - 1 - y) * w + x) * 4];
      p.pixels[std::size_t(y) * w + x] = std::uint32_t(q[3]) << 24 | q[2] << 16 | q[1] << 8 | q[0];
    }
  return p;
}

int luma(std::uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

// The detail of a picture: its distinct colours, and its edge pixels (a
// brightness step of more than 24 to the right or below neighbour, a clear
// pixel counting as black). A flat fill has one colour and no edges; a few
// bands have a few colours and edges along a few lines only.
void measure(const Picture& p, std::size_t* colours, std::size_t* edges) {
  std::set<std::uint32_t> seen;
  *edges = 0;
  const auto shown = [&](std::uint32_t x, std::uint32_t y) {
    const std::uint32_t v = p.pixels[std::size_t(y) * p.width + x];
    return v >> 24 ? v : 0u;
  };
  for (std::uint32_t y = 0; y < p.height; ++y)
    for (std::uint32_t x = 0; x < p.width; ++x) {
      const std::uint32_t v = shown(x, y);
      seen.insert(v);
      const bool right = x + 1 < p.width && std::abs(luma(v) - luma(shown(x + 1, y))) > 24;
      const bool below = y + 1 < p.height && std::abs(luma(v) - luma(shown(x, y + 1))) > 24;
      if (right || below) ++*edges;
    }
  *colours = seen.size();
}

class ModelTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    window = open_gl_test_window("hold", 64, 64);  // keeps the GL library loaded between devices
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    pin_gl_driver_libraries();
    if (window) SDL_DestroyWindow(window);
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
};

TEST_F(ModelTiles, EveryItemTypeAndAnimalModelHasADetailedTileAsTheBuildMadeIt) {
  const std::vector<datakit::ModelTile> drawn = datakit::write_model_tiles(root.path());
  for (const datakit::ModelTile& t : drawn) EXPECT_EQ(t.note, "") << t.name;

  // The tiles the screens ask for, read from the tables on their own; the
  // records of one model share its tile, and names are found without case.
  std::vector<std::pair<std::string, std::uint32_t>> wanted;
  std::set<std::string> listed;
  const auto want = [&](const char* name, std::uint32_t side) {
    std::string key = std::string("_") + name;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (listed.insert(key).second) wanted.emplace_back(std::string("_") + name, side);
  };
  resource_sets.load();
  ASSERT_TRUE(resource_sets.select(resource_sets.find_set("STD")));
  item_res.init();
  ASSERT_GT(item_res.count(), 100);
  for (int i = 1; i <= item_res.count(); ++i) want(item_res[i].name, 64);
  // The catalogue's path tiles: each road type's and the path remover's.
  terrain_res.init();
  road_res.init();
  ASSERT_GT(road_res.count(), 0);
  for (int i = 1; i <= road_res.count(); ++i) want(road_res[i].key, 64);
  want("RemovePath", 64);
  road_res.release();
  terrain_res.release();
  item_res.release();
  model_species_res.load(open_data_table("MSPECIES", ModelSpeciesRes::RECORD_LENGTH, CountWidth::bits16));
  ASSERT_GT(model_species_res.count(), 50);
  for (int i = 1; i <= model_species_res.count(); ++i) want(model_species_res.record(i).model_name, 128);
  model_species_res.release();
  resource_sets.close_set();
  resource_sets.release();

  // The kit's own tiles measured at least 10 colours (the bridge, a plain
  // slab) and 110 edge pixels (a wire fence); a flat fill has 1 colour and no
  // edges, three colour bands 3 colours.
  constexpr std::size_t MIN_COLOURS = 8, MIN_EDGES = 64;
  const fs::path built = fs::path(VANTARRA_BUILT_TREE) / datakit::MODEL_TILE_FOLDER;
  const bool build_made_tiles = fs::exists(VANTARRA_BUILT_TREE_STAMP) && fs::is_directory(built);
  datakit::ContactSheet sheet(static_cast<std::uint32_t>(wanted.size()), 24, 64, 64);
  std::uint32_t placed = 0;
  for (const auto& [name, side] : wanted) {
    const fs::path file = root.path() / datakit::MODEL_TILE_FOLDER / (name + ".TGA");
    const std::vector<std::uint8_t> bytes = bytes_of(file);
    const Picture p = read_tga(bytes);
    ASSERT_EQ(p.width, side) << name;
    ASSERT_EQ(p.height, side) << name;
    std::size_t colours = 0, edges = 0;
    measure(p, &colours, &edges);
    EXPECT_GE(colours, MIN_COLOURS) << name;
    EXPECT_GE(edges, MIN_EDGES) << name;
    if (side == 128) {  // clear around the animal, so the panel's backdrop shows
      EXPECT_EQ(p.pixels.front() >> 24, 0u) << name;
      EXPECT_GT(std::count_if(p.pixels.begin(), p.pixels.end(), [](std::uint32_t v) { return v >> 24 == 0xFF; }),
                500)
          << name;
    }
    // The same sources give the same bytes with the same renderer.
    if (build_made_tiles) EXPECT_EQ(bytes, bytes_of(built / (name + ".TGA"))) << name;
    // The sheet shows every tile at 64 x 64: an adoption tile is shrunk by
    // the mean of 2 x 2 pixels, over the preview's background where clear.
    const std::uint32_t scale = side / 64;
    std::vector<std::uint32_t> shown(64 * 64);
    for (std::uint32_t y = 0; y < 64; ++y)
      for (std::uint32_t x = 0; x < 64; ++x) {
        std::uint32_t sum[3] = {};
        for (std::uint32_t dy = 0; dy < scale; ++dy)
          for (std::uint32_t dx = 0; dx < scale; ++dx) {
            std::uint32_t v = p.pixels[std::size_t(y * scale + dy) * side + x * scale + dx];
            if (v >> 24 == 0) v = datakit::PREVIEW_BACKGROUND;
            for (int c = 0; c < 3; ++c) sum[c] += (v >> (16 - 8 * c)) & 0xFF;
          }
        const std::uint32_t n = scale * scale;
        shown[y * 64 + x] = 0xFF000000u | (sum[0] / n) << 16 | (sum[1] / n) << 8 | sum[2] / n;
      }
    sheet.place(placed++, shown, name);
  }
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;  // every table and texture is there
  const fs::path out = fs::path(VANTARRA_BUILT_TREE).parent_path() / "tests" / "pictures" / "model_tiles.png";
  datakit::write_file(out, datakit::png_bytes(sheet.width(), sheet.height(), sheet.pixels()));
}

// Each staff kind's job picture, painted into the job description's
// texture where its layout part lies, shows its worker at work in a yard,
// with detail, sky above and grass below, the worker right of the middle,
// each kind its own, and the same bytes as the build's tree. The kit's pictures
// measured 1,400 to 2,100 distinct colours and 6,200 to 7,800 edge pixels
// (a flat fill has 1 colour and no edges); the speckled yard has edges of
// its own, so the worker is looked for down its column.
TEST_F(ModelTiles, EveryStaffKindHasAJobPictureOfItsWorkerAtWork) {
  const std::vector<datakit::ModelTile> drawn = datakit::write_model_tiles(root.path());
  int jobs = 0;
  for (const datakit::ModelTile& t : drawn)
    if (t.name.rfind(datakit::JOB_PICTURE_NAME, 0) == 0) {
      ++jobs;
      EXPECT_EQ(t.note, "") << t.name;
    }
  EXPECT_EQ(jobs, datakit::LAST_JOB_KIND - datakit::FIRST_JOB_KIND + 1);
  const std::vector<std::uint8_t> bytes = bytes_of(datakit::game_file(datakit::JOB_PICTURES_TEXTURE, root.path()));
  const Picture sheet = read_tga(bytes);
  ASSERT_GE(sheet.width, datakit::JOB_PICTURE_STEP_X * 4 + datakit::JOB_PICTURE_WIDTH) << "the kit's TGA";
  ASSERT_GE(sheet.height, datakit::JOB_PICTURE_TOP + datakit::JOB_PICTURE_STEP_Y + datakit::JOB_PICTURE_HEIGHT);
  // The layout cuts each kind's picture where it is painted.
  std::ifstream csv(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/stafinfo.csv");
  std::map<int, std::pair<std::uint32_t, std::uint32_t>> cut;
  for (std::string line; std::getline(csv, line);) {
    int kind = 0;
    unsigned x = 0, y = 0;
    char texture[33] = {};
    if (std::sscanf(line.c_str(), "%d,%32[^,],%u,%u", &kind, texture, &x, &y) == 4) cut[kind] = {x, y};
  }
  const fs::path built = datakit::game_file(datakit::JOB_PICTURES_TEXTURE, VANTARRA_BUILT_TREE);
  if (fs::exists(VANTARRA_BUILT_TREE_STAMP) && fs::exists(built)) EXPECT_EQ(bytes, bytes_of(built));

  constexpr std::uint32_t W = datakit::JOB_PICTURE_WIDTH, H = datakit::JOB_PICTURE_HEIGHT;
  std::vector<Picture> seen;
  for (int kind = datakit::FIRST_JOB_KIND; kind <= datakit::LAST_JOB_KIND; ++kind) {
    SCOPED_TRACE(kind);
    const std::uint32_t left = datakit::JOB_PICTURE_STEP_X * std::uint32_t((kind - datakit::FIRST_JOB_KIND) % 5);
    const std::uint32_t top =
        datakit::JOB_PICTURE_TOP + datakit::JOB_PICTURE_STEP_Y * std::uint32_t((kind - datakit::FIRST_JOB_KIND) / 5);
    EXPECT_EQ(cut[kind], std::make_pair(left, top)) << "the layout's part";
    Picture p{W, H, {}};
    for (std::uint32_t y = 0; y < H; ++y)
      for (std::uint32_t x = 0; x < W; ++x) p.pixels.push_back(sheet.pixels[std::size_t(top + y) * sheet.width + left + x]);
    std::size_t colours = 0, edges = 0;
    measure(p, &colours, &edges);
    EXPECT_GE(colours, 200u);
    EXPECT_GE(edges, 1000u);
    const auto at = [&p](std::uint32_t x, std::uint32_t y) { return p.pixels[std::size_t(y) * W + x]; };
    const auto red = [](std::uint32_t v) { return int(v >> 16 & 0xFF); };
    const auto green = [](std::uint32_t v) { return int(v >> 8 & 0xFF); };
    const auto blue = [](std::uint32_t v) { return int(v & 0xFF); };
    EXPECT_GT(blue(at(W - 3, 2)), red(at(W - 3, 2))) << "sky at the top";
    EXPECT_GT(green(at(W - 3, H - 3)), red(at(W - 3, H - 3))) << "grass at the bottom";
    // The worker stands right of the middle, the item left of it: down the
    // worker's column many pixels are neither the sky nor the grass of the
    // right edge.
    int worker = 0;
    for (std::uint32_t y = 0; y < H; ++y)
      worker += std::abs(luma(at(W / 2 + 30, y)) - luma(at(W - 3, y))) > 60 ? 1 : 0;
    EXPECT_GT(worker, 40) << "no worker right of the middle";
    for (std::size_t k = 0; k < seen.size(); ++k)
      EXPECT_NE(seen[k].pixels, p.pixels) << "the same picture as kind " << k + datakit::FIRST_JOB_KIND;
    seen.push_back(std::move(p));
  }
}

}  // namespace
