/*
 * Renders every ready-made exhibit design as a small top-down picture and packs the JPEGs into one
 * archive. The exported function loads the tree's tables, then decodes each entry, checks its grid
 * sizes and hands it to the drawing code. That paints the ground pixel by pixel and lays the items
 * over it in entry order, so later entries cover earlier ones. Terrain and item lookups go through
 * global tables, so the table holder has to live through the whole loop.
 */
#include "tools/datakit/zoomaps/exhibit_thumbnails.h"

#include <algorithm>
#include <cmath>

#include "engine/core/read_stream.h"
#include "engine/core/res_archive.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/zoo/exhibit_file_format.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/zoomaps/zoo_map_maker.h"

namespace datakit {

namespace {

constexpr std::uint32_t THUMB_SIZE = 128, THUMB_ROWS = 96;
// Item classes by their row in the class table.
constexpr std::int16_t CLASS_PLANT = 2, CLASS_TREE = 3, CLASS_SHRUB = 4, CLASS_ROCK = 7, CLASS_TOY = 8,
                       CLASS_WATER = 12, CLASS_FOOD = 15;
constexpr std::uint32_t THUMB_POND = 0x3A6EA5u, THUMB_GROUND = 0x4F8A32u;

// Each channel is clamped on its own, so a factor above 1 cannot carry into its neighbour: 0xB8
// (184) times 1.5 would be 276 and is held at 255. The top byte is dropped.
std::uint32_t shaded(std::uint32_t colour, float f) {
  const auto c = [f](std::uint32_t v) { return std::uint32_t(std::clamp(float(v) * f, 0.0f, 255.0f)); };
  return c(colour >> 16 & 255) << 16 | c(colour >> 8 & 255) << 8 | c(colour & 255);
}

// The terrain number counts from 1 in the design's own name list and is then resolved by name, so
// it need not agree with the tree's table. Zero, a number past the list and an unknown name all
// give the plain ground colour.
std::uint32_t design_ground_colour(const XbtDesign& d, std::uint8_t terrain) {
  if (terrain < 1 || terrain > d.terrain_names.size()) return THUMB_GROUND;
  const std::int16_t t = terrain_res.find_terrain(d.terrain_names[terrain - 1].c_str());
  if (t < 1) return THUMB_GROUND;
  const std::uint8_t* c = terrain_res[t].colour;
  return std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
}

// The fence family's look: iron bars dark grey, wire pale, wood brown.
std::uint32_t fence_family_colour(const XbtDesign& d) {
  // The first fence entry decides the colour for the whole design.
  for (const XbtEntry& e : d.entries) {
    const int type = item_res.find(e.type_name.c_str());
    if (type < 1 || item_res[type].item_class != ITEM_CLASS_FENCE) continue;
    if (e.type_name.rfind("BAR", 0) == 0) return 0x4A4E56u;
    if (e.type_name.rfind("WIR", 0) == 0) return 0xB8BEC4u;
    return 0x8A6A44u;
  }
  return 0x8A6A44u;
}

// An item seen from above, at its footprint's middle: its class's shape.
struct ItemMark {
  std::uint32_t colour, centre;  // the rim and the lit middle
  float radius;                  // in cells
  bool square;
};

ItemMark item_mark(const ItemType& t) {
  switch (t.item_class) {
    case CLASS_TREE:
      return {0x1F5A1Eu, 0x3E8A2Eu, 1.3f, false};
    case CLASS_PLANT:
    case CLASS_SHRUB:
      return {0x2E6A22u, 0x6AAA3Au, 0.7f, false};
    case CLASS_ROCK:
      return {0x6A6660u, 0xA8A49Cu, 0.8f, false};
    case CLASS_WATER:
      return {0x5A4A3Au, 0x4A8AD0u, 0.55f, true};
    case CLASS_FOOD:
      return {0x8A7A2Au, 0xD8C060u, 0.5f, true};
    case CLASS_TOY:
      return {0x7A3A2Au, 0xD06A3Au, 0.55f, false};
    default:
      return {0x5A3A1Eu, 0x9A6A3Au, 0.6f, true};
  }
}

std::vector<std::uint32_t> draw_thumbnail(const XbtDesign& d) {
  std::vector<std::uint32_t> pixels(std::size_t(THUMB_SIZE) * THUMB_SIZE, 0u);
  if (d.width < 1 || d.height < 1) return pixels;
  // The smaller scale fits both ways: a 40 x 20 design gets min(3.2, 4.8) = 3.2 pixels a cell, so
  // left is 0 and top is (96 - 64) / 2 = 16.
  const float cell = std::min(float(THUMB_SIZE) / float(d.width), float(THUMB_ROWS) / float(d.height));
  const float left = (float(THUMB_SIZE) - cell * float(d.width)) / 2,
              top = (float(THUMB_ROWS) - cell * float(d.height)) / 2;
  // Corners have one more per row than cells, hence the stride of width + 1; this lets the last
  // cell read its right and lower corners.
  const auto corner = [&](int x, int y) -> const XbtCorner& {
    return d.corners[std::size_t(x + y * (d.width + 1))];
  };
  const std::uint32_t fence = fence_family_colour(d);
  const auto cell_colour = [&](int x, int y, std::uint32_t grain) {
    const XbtCorner& c = corner(x, y);
    const float z = (c.z + corner(x + 1, y).z + corner(x, y + 1).z + corner(x + 1, y + 1).z) / 4.0f;
    if (d.cells[std::size_t(x + y * d.width)] == 255) return shaded(fence, 0.9f + 0.03f * float(grain % 5));
    // The slope lights the cell: a first corner 12 units above the opposite one gives 1 + 12 / 40
    // = 1.3, the cap. The grain of 0 to 7 then multiplies that by 0.9 to 1.075.
    const float light = std::clamp(1.0f + (c.z - corner(x + 1, y + 1).z) / 40.0f, 0.7f, 1.3f) *
                        (0.9f + 0.025f * float(grain));
    // A mean height below -16 counts as water and darkens with depth: -28 gives 0.8, and from -40
    // down it stays at 0.6.
    if (z < -16.0f) return shaded(THUMB_POND, std::clamp(1.0f + (z + 16.0f) / 60.0f, 0.6f, 1.0f) * light);
    return shaded(design_ground_colour(d, c.terrain), light);
  };
  for (std::uint32_t py = 0; py < THUMB_ROWS; ++py)
    for (std::uint32_t px = 0; px < THUMB_SIZE; ++px) {
      const float fx = (float(px) + 0.5f - left) / cell, fy = (float(py) + 0.5f - top) / cell;
      if (fx < 0 || fy < 0 || fx >= float(d.width) || fy >= float(d.height)) continue;
      // The grain is hashed from the pixel's position, not drawn at random, so the same design
      // gives the same pixels on every run.
      const std::uint32_t grain = (px * 73856093u ^ py * 19349663u) >> 7 & 7u;
      pixels[std::size_t(py) * THUMB_SIZE + px] = cell_colour(int(fx), int(fy), grain);
    }
  // The items over the ground, each a disc or a square lit in its middle.
  for (const XbtEntry& e : d.entries) {
    const int type = item_res.find(e.type_name.c_str());
    if (type < 1 || item_res[type].item_class == ITEM_CLASS_FENCE) continue;
    const ItemType& t = item_res[type];
    const ItemMark m = item_mark(t);
    // The width is held to at least 1, so the mark sits in the middle of a cell even for a type
    // without a footprint; x = 5 with width 2 centres at 6.
    const float cx = float(e.x) + float(std::max<int>(1, t.width_for(e.direction))) / 2;
    const float cy = float(e.y) + float(std::max<int>(1, t.depth_for(e.direction))) / 2;
    for (std::uint32_t py = 0; py < THUMB_ROWS; ++py)
      for (std::uint32_t px = 0; px < THUMB_SIZE; ++px) {
        const float dx = ((float(px) + 0.5f - left) / cell - cx) / m.radius;
        const float dy = ((float(py) + 0.5f - top) / cell - cy) / m.radius;
        // Both measures reach 1 at the mark's edge: the larger axis distance makes a square, the
        // straight-line distance a disc.
        const float r = m.square ? std::max(std::abs(dx), std::abs(dy)) : std::hypot(dx, dy);
        if (r > 1.0f) continue;
        // Lit from the north-west: the middle and the upper left bright.
        const float lit = std::clamp(1.15f - 0.5f * r - 0.15f * (dx + dy), 0.6f, 1.2f);
        pixels[std::size_t(py) * THUMB_SIZE + px] = shaded(r < 0.55f ? m.centre : m.colour, lit);
      }
  }
  return pixels;
}

}  // namespace

std::vector<std::uint8_t> exhibit_thumbnails_archive(const std::vector<std::string>& args,
                                                     const TreeContext& tree) {
  if (!args.empty()) throw KitError("exhibit_thumbnails_archive takes no arguments");
  // This also points the game root at the tree, so it comes before the archive is opened by its
  // relative path.
  const TreeTables tables(tree.game_dir);
  ResFile designs;
  if (!designs.ResFile_open("RESOURCE\\EXHIBIT.RES", true))
    throw KitError("exhibit_thumbnails_archive: the tree has no RESOURCE\\EXHIBIT.RES");
  ArchiveWriter out(LONG_NAME_ARCHIVE);
  for (int i = 1; i <= designs.entry_count(); ++i) {
    const ResDirectoryRow* row = designs.directory_row(i);
    const std::uint8_t* bytes = designs.get_at(i);
    ReadStream stream;
    XbtHeader header;
    XbtDesign design;
    std::string why;
    // The order matters: the header supplies the version by which the design is read. One
    // unreadable entry stops the whole archive.
    if (!row || !bytes || !stream.open_memory(bytes, designs.entry_size_at(i)) ||
        !read_xbt_header(stream, header, &why) ||
        !read_xbt_design(stream, header.design_version, design, &why))
      throw KitError("exhibit_thumbnails_archive: design " + std::to_string(i) + " does not read: " + why);
    // The drawing indexes both grids without bounds checks, so the sizes must match exactly: 10 x
    // 8 cells need 99 corners and 80 cells.
    if (design.width < 1 || design.height < 1 ||
        design.corners.size() != std::size_t(design.width + 1) * std::size_t(design.height + 1) ||
        design.cells.size() != std::size_t(design.width) * std::size_t(design.height))
      throw KitError("exhibit_thumbnails_archive: design " + std::to_string(i) + " has a torn map");
    out.add(row->name, jpeg_picture(THUMB_SIZE, THUMB_SIZE, draw_thumbnail(design)));
  }
  return out.build();
}

}  // namespace datakit
