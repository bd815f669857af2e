// What a player sees of the kit's models, drawn by the model preview on the
// OpenGL device: no two animal kinds look alike, buildings and items wear
// colours and textures, and every model draws from the front and the back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/preview/model_preview.h"

namespace {

constexpr std::uint32_t TILE = 96;
constexpr std::uint32_t BLOCK = 8;  // the likeness is measured on blocks of 8 x 8 pixels

// One adult model of every animal kind.
const char* const KINDS[] = {"anteater",    "bear_grizzly", "camel_drom", "cheetah",  "croco_nile", "deer_red",
                             "elephant_afr", "giraffe",     "gorilla",    "hippo",    "jaguar",     "kangaroo",
                             "koala",        "leopard",     "lion_afr",   "komodo",   "mandrill",   "ostrich",
                             "panda",        "panther",     "penguin",    "puma",     "rhino",      "tiger",
                             "tortoise_gal", "zebra"};

using Tile = std::vector<std::uint32_t>;

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }
bool covered(std::uint32_t p) { return p != datakit::PREVIEW_BACKGROUND; }

// How unlike two tiles of one camera are, 0 to 1: both are shrunk to blocks
// (each block's mean colour over model and background alike, so it holds the
// silhouette and the colours), and the blocks either tile covers differ by
// their mean colour difference. Small poses shifts hardly count; a different
// shape or coat does.
float unlikeness(const Tile& a, const Tile& b) {
  const std::uint32_t n = TILE / BLOCK;
  double sum = 0;
  int blocks = 0;
  for (std::uint32_t by = 0; by < n; ++by)
    for (std::uint32_t bx = 0; bx < n; ++bx) {
      int mean_a[3] = {}, mean_b[3] = {};
      bool any = false;
      for (std::uint32_t y = by * BLOCK; y < (by + 1) * BLOCK; ++y)
        for (std::uint32_t x = bx * BLOCK; x < (bx + 1) * BLOCK; ++x) {
          const std::uint32_t pa = a[y * TILE + x], pb = b[y * TILE + x];
          any = any || covered(pa) || covered(pb);
          for (int c = 0; c < 3; ++c) {
            mean_a[c] += channel(pa, 16 - 8 * c);
            mean_b[c] += channel(pb, 16 - 8 * c);
          }
        }
      if (!any) continue;
      ++blocks;
      for (int c = 0; c < 3; ++c) sum += std::abs(mean_a[c] - mean_b[c]) / double(BLOCK * BLOCK) / 765.0;
    }
  return blocks ? static_cast<float>(sum / blocks) : 0.0f;
}

// Mean saturation of the covered pixels, and their texture: the mean
// brightness step between covered neighbours along a row. A plain white
// model has neither; a grey one has texture.
void colourfulness(const Tile& t, float* saturation, float* texture) {
  double s = 0, steps = 0;
  int n = 0, pairs = 0;
  for (std::uint32_t y = 0; y < TILE; ++y)
    for (std::uint32_t x = 0; x < TILE; ++x) {
      const std::uint32_t p = t[y * TILE + x];
      if (!covered(p)) continue;
      const int hi = std::max({channel(p, 16), channel(p, 8), channel(p, 0)});
      const int lo = std::min({channel(p, 16), channel(p, 8), channel(p, 0)});
      s += hi ? double(hi - lo) / hi : 0.0;
      ++n;
      if (x + 1 < TILE && covered(t[y * TILE + x + 1])) {
        const std::uint32_t q = t[y * TILE + x + 1];
        const auto luma = [](std::uint32_t v) { return channel(v, 16) + channel(v, 8) + channel(v, 0); };
        steps += std::abs(luma(p) - luma(q)) / 3.0;
        ++pairs;
      }
    }
  *saturation = n ? static_cast<float>(s / n) : 0.0f;
  *texture = pairs ? static_cast<float>(steps / pairs) : 0.0f;
}

// The names of the item table's rows, from the kit's source.
std::vector<std::string> item_table_models() {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/std/item.csv");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("CLASS:", 0) == 0) continue;
    std::stringstream fields(line);
    std::string field;
    for (int f = 0; f < 3 && std::getline(fields, field, ','); ++f) {
    }
    names.push_back(field);
  }
  return names;
}

class ModelLooks : public ::testing::Test {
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
  // Draws the models and cuts the sheet into its tiles.
  std::vector<Tile> draw(datakit::PreviewOptions options, std::vector<datakit::PreviewTile>* notes = nullptr) {
    std::vector<datakit::PreviewTile> tiles;
    const datakit::ContactSheet sheet = datakit::render_preview(options, &tiles);
    std::vector<Tile> out;
    for (std::uint32_t i = 0; i < tiles.size(); ++i) {
      std::uint32_t x0 = 0, y0 = 0;
      sheet.tile_origin(i, x0, y0);
      Tile t;
      for (std::uint32_t y = 0; y < options.tile; ++y)
        for (std::uint32_t x = 0; x < options.tile; ++x) t.push_back(sheet.pixels()[(y0 + y) * sheet.width() + x0 + x]);
      out.push_back(std::move(t));
    }
    if (notes) *notes = tiles;
    return out;
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
};

TEST_F(ModelLooks, NoTwoAnimalKindsLookAlike) {
  datakit::PreviewOptions options;
  options.tile = TILE;
  options.models.assign(std::begin(KINDS), std::end(KINDS));
  const std::vector<Tile> tiles = draw(options);
  ASSERT_EQ(tiles.size(), std::size(KINDS));
  // The four spotted cats of one body that the kit once made measured
  // 0.026 to 0.054 apart, the cheetah and the leopard the closest.
  constexpr float ALIKE = 0.03f;
  for (std::size_t i = 0; i < tiles.size(); ++i)
    for (std::size_t j = i + 1; j < tiles.size(); ++j)
      EXPECT_GT(unlikeness(tiles[i], tiles[j]), ALIKE) << KINDS[i] << " and " << KINDS[j];
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

TEST_F(ModelLooks, BuildingsAndItemsAreColouredAndEveryItemRowDraws) {
  datakit::PreviewOptions options;
  options.tile = TILE;
  options.models = item_table_models();
  ASSERT_GE(options.models.size(), 40u);
  // The models the items show besides their own: the train's cars, the
  // boats, the bus, the crowns, the road, the outer wall and the repair sign.
  for (const char* more : {"TRN_Toll", "TRN_Toll-1", "TRN_Toll-2", "TRN_CartL", "TRN_CartR-2", "BOAT01_SMALL",
                           "BOAT01_BIG", "Bus", "crown", "crown5x5", "Road", "OutsideWall", "repair"})
    options.models.push_back(more);
  std::vector<datakit::PreviewTile> notes;
  const std::vector<Tile> tiles = draw(options, &notes);  // throws for a row without a model
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_GT(notes[i].covered, 0u) << notes[i].name;
    float saturation = 0, texture = 0;
    colourfulness(tiles[i], &saturation, &texture);
    // The kit's untextured white test quad measures saturation 0.03, texture 0.
    EXPECT_TRUE(saturation > 0.12f || texture > 3.0f)
        << notes[i].name << ": saturation " << saturation << ", texture " << texture;
  }
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;  // every texture they name is there
}

TEST_F(ModelLooks, EveryModelDrawsFromTheFrontAndTheBack) {
  model_species_res.create_rare_models();  // as the game does at start-up
  datakit::PreviewOptions options;
  options.tile = 32;
  options.companions = true;
  for (const float heading : {90.0f, -90.0f}) {  // the front and the back
    options.heading_degrees = heading;
    std::vector<datakit::PreviewTile> tiles;
    draw(options, &tiles);
    ASSERT_GT(tiles.size(), 500u);
    int rare = 0;
    for (const datakit::PreviewTile& t : tiles) {
      if (t.name.rfind("Rare", 0) == 0) ++rare;
      if (t.name == "NULL" || t.name == "NULL1") {
        EXPECT_EQ(t.note, "no geometry");  // the empty carriers
        continue;
      }
      EXPECT_EQ(t.note, "") << t.name << " at " << heading;  // no bind pose, and something drawn
      EXPECT_GT(t.covered, 0u) << t.name << " at " << heading;
    }
    EXPECT_EQ(rare, 24 * 3) << "the rare variants with their companions";
  }
  for (const auto& b : boxes.boxes) ADD_FAILURE() << b.text;
}

}  // namespace
