// The data kit's pictures that show a thing are pictures, not fills: the
// free game's special maps (their large pictures and their choices), the zoo
// opening's event pictures, every scenario's zoo picture and every
// ready-made exhibit design's thumbnail exist and have detail, measured by their distinct colours and the
// share of neighbouring pixels that differ clearly (a flat fill or a few colour bands has neither).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/res_archive.h"
#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/screens/setup/scenario_preview_panel.h"
#include "platform/image/jpeg_reader.h"
#include "platform/image/tga_reader.h"
#include "tests/support/build_paths.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/contact_sheet.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/png_writer.h"

namespace {

// A picture's pixels, 0xRRGGBB, rows top to bottom.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

struct Detail {
  int colours = 0;     // colours that each cover 1/200 of the picture: a word's blended edge adds none
  double edges = 0.0;  // share of horizontal and vertical neighbours that differ clearly
};

// The floor a picture of a thing clears and a fill or a few bands does not
// (three bands across a 256 x 192 picture: 3 colours, 0.5 % edges; sky and
// grass bands with a title over them: 10 colours, 1.8 to 2.2 % edges).
constexpr int MIN_COLOURS = 16;
constexpr double MIN_EDGES = 0.015;

bool differ(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 24) return true;
  return false;
}

Detail detail_of(const Pixels& p, int x1, int y1, int x2, int y2) {
  std::map<std::uint32_t, int> colours;
  int pairs = 0, edges = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      ++colours[p.at(x, y)];
      if (x < x2) ++pairs, edges += differ(p.at(x, y), p.at(x + 1, y)) ? 1 : 0;
      if (y < y2) ++pairs, edges += differ(p.at(x, y), p.at(x, y + 1)) ? 1 : 0;
    }
  const int area = (x2 - x1 + 1) * (y2 - y1 + 1);
  int covering = 0;
  for (const auto& [colour, count] : colours) covering += count * 200 >= area ? 1 : 0;
  return {covering, pairs ? double(edges) / pairs : 0.0};
}

bool has_detail(const Detail& d) { return d.colours >= MIN_COLOURS && d.edges >= MIN_EDGES; }

Pixels read_texture(const std::string& name) {
  Pixels out;
  std::string path;
  if (!TextureManager::find_file(name.c_str(), "TEXTURE\\", &path)) return out;
  File file;
  if (!file.open_read(path)) return out;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
  if (!file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) return out;
  platform::image::Image image;
  if (!platform::image::read_tga(bytes, image)) return out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  const std::vector<std::uint8_t>& plane = image.plane(0, 0);
  for (std::size_t i = 0; i + 3 < plane.size(); i += 4)
    out.rgb.push_back(std::uint32_t(plane[i + 2]) << 16 | std::uint32_t(plane[i + 1]) << 8 | plane[i]);
  return out;
}

void expect_detail(const std::string& what, const Pixels& p, int x1, int y1, int x2, int y2) {
  ASSERT_GT(p.width, 0) << what << " is missing";
  ASSERT_TRUE(x2 < p.width && y2 < p.height) << what;
  const Detail d = detail_of(p, x1, y1, x2, y2);
  EXPECT_TRUE(has_detail(d)) << what << ": " << d.colours << " colours, " << d.edges
                             << " of its neighbours differ";
}

// The measure itself: a fill and three bands fall below the floor, a
// picture with things in it does not.
TEST(PictureDetailDataKit, TheMeasureTellsAPictureFromAFillOrBands) {
  const auto made = [](auto colour) {
    Pixels p{256, 192, {}};
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) p.rgb.push_back(colour(x, y));
    return p;
  };
  const Pixels fill = made([](int, int) { return 0x4A86C0u; });
  const Pixels bands = made([](int, int y) { return y < 64 ? 0x4A86C0u : y < 128 ? 0x6AA6E0u : 0x3F7A3Au; });
  const Pixels scene = made([](int x, int y) {
    const bool pond = (x - 80) * (x - 80) + (y - 96) * (y - 96) < 1600, road = x % 64 < 6 || y % 48 < 4;
    return pond ? 0x3A6EA5u : road ? 0x9C948Au : 0x3F7A22u + std::uint32_t((x * 7 + y * 13) % 31) * 0x020302u;
  });
  EXPECT_FALSE(has_detail(detail_of(fill, 0, 0, 255, 191)));
  EXPECT_FALSE(has_detail(detail_of(bands, 0, 0, 255, 191)));
  EXPECT_TRUE(has_detail(detail_of(scene, 0, 0, 255, 191)));
}

TEST(PictureDetailDataKit, MapScenarioAndEventPicturesShowTheirThings) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  std::map<std::string, Pixels> setup_pictures;  // the free-game setup's, read once
  for (const char* map : {"S05", "S09", "S10", "S11", "S12", "S15", "S17", "S19", "S20"}) {
    for (const std::string& name : {std::string(map), std::string(map) + "_800"}) {
      const Pixels p = read_texture(name);
      expect_detail(name, p, 0, 0, p.width - 1, p.height - 1);
    }
    // The special map's choice on the setup's special tab, in both screen sizes.
    for (const InterfaceLayout* layout : {&layout_freeg1x7, &layout_freeg8x6}) {
      const LayoutPart* part = layout->find_part(map);
      ASSERT_NE(part, nullptr) << map;
      auto [at, fresh] = setup_pictures.try_emplace(part->texture_name);
      if (fresh) at->second = read_texture(part->texture_name);
      expect_detail(std::string(part->texture_name) + " " + map, at->second, part->src_x1, part->src_y1,
                    part->src_x2, part->src_y2);
    }
  }
  // The zoo opening question's event pictures: the gate open and barred.
  const Pixels notice = read_texture("ZOOPENIN");
  for (const char* event : {"open", "close"}) {
    const LayoutPart* part = layout_zoopenin.find_part(event);
    ASSERT_NE(part, nullptr) << event;
    expect_detail(std::string("ZOOPENIN ") + event, notice, part->src_x1, part->src_y1, part->src_x2,
                  part->src_y2);
  }
  const Pixels first = read_texture("SPREVIEW"), second = read_texture("SPREVIE2");
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const std::string name = ScenarioPreviewPanel::zoo_picture_name(scenario_res.scenario(i));
    const LayoutPart* part = layout_spreview.find_part(name.c_str());
    const bool in_first = part != nullptr;
    if (!part) part = layout_sprevie2.find_part(name.c_str());
    ASSERT_NE(part, nullptr) << "scenario " << i << " has no zoo picture \"" << name << "\"";
    expect_detail("scenario " + std::to_string(i) + "'s " + name, in_first ? first : second, part->src_x1,
                  part->src_y1, part->src_x2, part->src_y2);
  }
  release_game_resources();
  resource_sets.release();
}

// Each ready-made exhibit design's thumbnail is its own: drawn from its
// terrains, fence and items, with detail, and no two alike. The JPEG's
// noise spreads each drawn colour over near shades, so colours are counted
// at four bits a channel. The thumbnails' sheet is written to
// tests/pictures/exhibit_thumbnails.png in the build folder for a look.
TEST(PictureDetailDataKit, EveryExhibitDesignHasAThumbnailOfItsOwn) {
  TempRoot root;
  copy_game_data_tree(root.path());
  ResFile designs("RESOURCE\\EXHIBIT.RES", true), thumbnails("RESOURCE\\EXHIBITJ.RES", true);
  ASSERT_GE(designs.entry_count(), 2);
  datakit::ContactSheet sheet(static_cast<std::uint32_t>(designs.entry_count()), 5, 128, 128);
  std::vector<std::pair<std::string, Pixels>> seen;
  for (int i = 1; i <= designs.entry_count(); ++i) {
    const std::string key = designs.directory_row(i)->name;
    const int at = thumbnails.find(key.c_str());
    ASSERT_NE(at, 0) << key;
    platform::image::Image image;
    ASSERT_TRUE(platform::image::read_jpeg({thumbnails.get_at(at), thumbnails.entry_size_at(at)}, image))
        << key;
    ASSERT_EQ(image.width, 128u) << key;
    ASSERT_EQ(image.height, 128u) << key;
    Pixels p{128, 128, {}}, coarse{128, 128, {}};
    const std::vector<std::uint8_t>& plane = image.plane(0, 0);  // blue, green, red, unused
    ASSERT_EQ(plane.size(), std::size_t(128) * 128 * 4) << key;
    for (std::size_t k = 0; k < plane.size(); k += 4) {
      p.rgb.push_back(std::uint32_t(plane[k + 2]) << 16 | std::uint32_t(plane[k + 1]) << 8 | plane[k]);
      coarse.rgb.push_back(p.rgb.back() & 0xF0F0F0u);
    }
    expect_detail("thumbnail " + key, coarse, 0, 0, 127, 95);
    for (const auto& [other, q] : seen) {
      int differing = 0;
      for (std::size_t k = 0; k < std::size_t(128) * 96; ++k) differing += differ(p.rgb[k], q.rgb[k]) ? 1 : 0;
      EXPECT_GT(differing, 128 * 96 / 50) << key << " looks like " << other;
    }
    std::vector<std::uint32_t> shown;
    for (const std::uint32_t v : p.rgb) shown.push_back(0xFF000000u | v);
    sheet.place(static_cast<std::uint32_t>(i - 1), shown, key);
    seen.emplace_back(key, p);
  }
  const std::filesystem::path out = std::filesystem::path(VANTARRA_BUILT_TREE).parent_path() / "tests" /
                                    "pictures" / "exhibit_thumbnails.png";
  datakit::write_file(out, datakit::png_bytes(sheet.width(), sheet.height(), sheet.pixels()));
}

}  // namespace
