/*
 * Builds a zoo from a text description by driving the game's own zoo code, then hands it to a
 * callback that takes what it needs, such as the zoo file's image. The text is split into lines,
 * the tree's tables are loaded, an empty zoo is made from the first line and the other lines are
 * applied in order; derived state is worked out last. Zoo, items and tables sit in globals, so one
 * described zoo exists at a time and must be torn down before its tables. Bad input surfaces as
 * KitError.
 */
#include "tools/datakit/zoomaps/zoo_map_maker.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/resource_sets.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_least.h"
#include "game/zoo/zoo_file_units.h"
#include "platform/files/path_resolver.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/zoomaps/exhibit_thumbnails.h"
#include "tools/datakit/zoomaps/zoo_map_preview.h"

namespace datakit {

namespace {

// A map's animals are this many days old: grown, far from old.
constexpr std::int32_t GROWN_ANIMAL_DAYS = 3 * 365;

// The game's start-up steps a map needs: its settings and the tables its
// names come from.
const std::set<std::string> TABLE_STEPS = {
    "game_play_res.init()", "bone_name_res.init()", "animation_res.init()", "model_res.init()",  "item_res.init()",
    "dynamic_grass_res.init()", "terrain_res.init()", "decor_res.init()", "road_res.init()",
    "species_res.init()", "model_species_res.init()",
};


// One line of a description, its words after the command.
struct Line {
  int line_number = 0;
  std::string command;
  std::vector<std::string> words;

  // Being noreturn, this lets the number readers below end in a catch block without returning a
  // value.
  [[noreturn]] void fail(const std::string& why) const {
    throw KitError("line " + std::to_string(line_number) + " (" + command + "): " + why);
  }
  // Checks only the minimum, since several commands take optional words at the end. Call it before
  // indexing words directly.
  void need(std::size_t n) const {
    if (words.size() < n) fail("needs " + std::to_string(n) + " values");
  }
  // stoi stops at the first character it cannot use, so the used length is compared with the
  // word's: "12x" reads as 12 with 2 of 3 characters used and is refused. That throw lands in the
  // catch below, giving the same message as a missing word or an overflow.
  int integer(std::size_t i) const {
    try {
      std::size_t used = 0;
      const int v = std::stoi(words.at(i), &used);
      if (used != words[i].size()) throw std::invalid_argument("");
      return v;
    } catch (const std::exception&) {
      fail("\"" + (i < words.size() ? words[i] : std::string()) + "\" is not a whole number");
    }
  }
  float real(std::size_t i) const {
    try {
      return std::stof(words.at(i));
    } catch (const std::exception&) {
      fail("\"" + (i < words.size() ? words[i] : std::string()) + "\" is not a number");
    }
  }
  // The words from i on, joined by single spaces.
  std::string rest(std::size_t i) const {
    std::string s;
    for (; i < words.size(); ++i) s += (s.empty() ? "" : " ") + words[i];
    return s;
  }
};

// The zoo, its items and decorations, firm and group live only while a map is made.
struct World {
  // Units are removed while their zoos still exist, and the arrays are emptied only afterwards.
  // Ids start at 1, and a slot without a zoo is skipped.
  ~World() {
    for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
      if (Zoo* zoo = zoo_array.get(id)) remove_all_units(*zoo);
    zoo_array.release_all();
    item_array.clear();
    decor_array.clear();
    firm_array.release();
    group_array.release();
  }
};

std::vector<Line> parse(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  // Blank and comment-only lines are dropped but still counted, so an error names the line as it
  // stands in the source. A '#' cuts the line wherever it stands, even inside a name. Carriage
  // returns count as white space, so either line ending works.
  for (int n = 1; std::getline(in, raw); ++n) {
    if (const std::size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    Line line;
    line.line_number = n;
    if (!(words >> line.command)) continue;
    for (std::string w; words >> w;) line.words.push_back(w);
    lines.push_back(std::move(line));
  }
  return lines;
}

// The terrain must fit the bits of CORNER_TERRAIN_MASK; a larger number would spill into the bits
// kept beside it, as in base_terrain.
std::uint8_t terrain_named(const Line& line, const std::string& name) {
  const std::int16_t t = terrain_res.find_terrain(name.c_str());
  if (t < 1 || t > CORNER_TERRAIN_MASK) line.fail("no terrain \"" + name + "\"");
  return static_cast<std::uint8_t>(t);
}

std::int16_t item_named(const Line& line, const std::string& name) {
  const int t = item_res.find(name.c_str());
  if (t == 0) line.fail("no item type \"" + name + "\"");
  return static_cast<std::int16_t>(t);
}

// Corners x1 .. x2 by y1 .. y2 of the grid, clamped to it.
template <class Visit>
void for_corners(const Zoo& zoo, const Line& line, Visit visit) {
  // Both ends are included and corners run up to width and height themselves, one more than the
  // cells: "0 0 2 1" visits 3 x 2 = 6 corners. A second corner left of or above the first visits
  // none.
  line.need(4);
  const int x1 = std::max(0, line.integer(0)), y1 = std::max(0, line.integer(1));
  const int x2 = std::min<int>(zoo.width, line.integer(2)), y2 = std::min<int>(zoo.height, line.integer(3));
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) visit(x, y);
}

void place_item(Zoo& zoo, const Line& line) {
  line.need(4);
  const std::int16_t type = item_named(line, line.words[0]);
  const int x = line.integer(1), y = line.integer(2), facing = line.integer(3);
  if (!zoo.can_place_in_area(type, facing, x, y, false, nullptr)) line.fail("the item does not fit there");
  Item* item = zoo.add_item(type, facing, x, y, false, false);
  // Words from the fifth on are the item's own name, which may hold spaces.
  if (line.words.size() > 4) item->set_name(line.rest(4).c_str());
}

// Items of one type every `step` cells from (x1, y1) to (x2, y2) in a row or column.
void place_row(Zoo& zoo, const Line& line) {
  line.need(7);
  const std::int16_t type = item_named(line, line.words[0]);
  const int x1 = line.integer(1), y1 = line.integer(2), x2 = line.integer(3), y2 = line.integer(4);
  const int step = std::max(1, line.integer(5)), facing = line.integer(6);
  // A direction that does not advance gets step 0, and at least one must advance or the loop would
  // not end. When both do, the row runs diagonally: (0, 0) to (6, 4) by 2 places items at 0, 0,
  // then 2, 2, then 4, 4.
  const int dx = x2 > x1 ? step : 0, dy = y2 > y1 ? step : 0;
  if (dx == 0 && dy == 0) line.fail("a row runs right or down");
  for (int x = x1, y = y1; x <= x2 && y <= y2; x += dx, y += dy) {
    if (!zoo.can_place_in_area(type, facing, x, y, false, nullptr))
      line.fail("the item at " + std::to_string(x) + ", " + std::to_string(y) + " does not fit");
    zoo.add_item(type, facing, x, y, false, false);
  }
}

// An animal standing on a cell, grown: "animal SUBSPECIES X Y M|F".
void place_animal(Zoo& zoo, const Line& line) {
  line.need(4);
  const std::string& code = line.words[0];
  // The code has to be shorter than the fixed array it is copied into, leaving at least one byte
  // after it; the copy below writes no terminator itself.
  if (code.size() >= sizeof(AnimalEntry::subspecies) || species_res.find_subspecies(code.c_str()) < 1)
    line.fail("no subspecies \"" + code + "\"");
  AnimalEntry entry;
  std::copy(code.begin(), code.end(), entry.subspecies);
  entry.x = static_cast<std::int16_t>(line.integer(1));
  entry.y = static_cast<std::int16_t>(line.integer(2));
  if (!zoo.in_map(entry.x, entry.y)) line.fail("the animal is off the map");
  if (line.words[3] != "M" && line.words[3] != "F") line.fail("the sex is M or F");
  // The sex is stored as the letter's character code, which is why only these two exact words are
  // let through.
  entry.gender = static_cast<std::uint8_t>(line.words[3][0]);
  entry.adult = 1;
  entry.age = GROWN_ANIMAL_DAYS;
  entry.has_tail = false;
  // Success is judged by the count: if it has not changed after the call, no animal was made and
  // the line fails.
  const std::int32_t before = zoo.animal_count();
  add_animal_from_file(zoo, entry);
  if (zoo.animal_count() == before) line.fail("the animal could not be made");
}

// Commands act at once on the same zoo, so their order in the description counts: a "ground" after
// a "paint" covers the painted corners again.
void apply(Zoo& zoo, const Line& line) {
  const std::string& c = line.command;
  if (c == "ground") {
    line.need(1);
    const std::uint8_t t = terrain_named(line, line.rest(0));
    for (int x = 0; x <= zoo.width; ++x)
      for (int y = 0; y <= zoo.height; ++y) zoo.corner(x, y)->set_terrain_type(t);
  } else if (c == "base") {
    line.need(1);
    // Only the terrain bits are replaced; the other bits of base_terrain keep their value.
    zoo.base_terrain = static_cast<std::uint8_t>((zoo.base_terrain & ~CORNER_TERRAIN_MASK) |
                                                 terrain_named(line, line.rest(0)));
  } else if (c == "rect") {
    line.need(5);
    zoo.zoo_x1 = static_cast<std::int16_t>(line.integer(0));
    zoo.zoo_y1 = static_cast<std::int16_t>(line.integer(1));
    zoo.zoo_x2 = static_cast<std::int16_t>(line.integer(2));
    zoo.zoo_y2 = static_cast<std::int16_t>(line.integer(3));
    zoo.target_num_visitor = static_cast<std::int16_t>(line.integer(4));
  } else if (c == "height") {
    line.need(5);
    const float z = line.real(4);
    // for_corners reads just the first four words, which leaves the fifth for the height here and
    // for the terrain name in "paint".
    for_corners(zoo, line, [&](int x, int y) { zoo.corner(x, y)->z = z; });
  } else if (c == "paint") {
    line.need(5);
    const std::uint8_t t = terrain_named(line, line.rest(4));
    for_corners(zoo, line, [&](int x, int y) { zoo.corner(x, y)->set_terrain_type(t); });
  } else if (c == "item") {
    place_item(zoo, line);
  } else if (c == "animal") {
    place_animal(zoo, line);
  } else if (c == "row") {
    place_row(zoo, line);
  } else if (c == "fence") {
    line.need(5);
    const std::int16_t post = item_named(line, line.words[0]);
    // The line runs along x first unless a sixth word is exactly "y".
    const bool x_first = line.words.size() < 6 || line.words[5] != "y";
    zoo.place_item_line(post, 0, line.integer(1), line.integer(2), line.integer(3), line.integer(4), x_first,
                        nullptr, false);
  } else if (c == "road") {
    line.need(5);
    const std::int32_t type = road_res.find(line.words[0].c_str());
    if (type == 0) line.fail("no road type \"" + line.words[0] + "\"");
    // Steps four cells at a time from the start, so the end need not be hit: x from 8 to 15 sets 8
    // and 12. Points off the map are passed over without an error.
    for (int x = line.integer(1); x <= line.integer(3); x += 4)
      for (int y = line.integer(2); y <= line.integer(4); y += 4)
        if (zoo.in_map(x, y)) zoo.set_road(x, y, static_cast<std::uint16_t>(type));
  } else if (c == "decor") {
    line.need(3);
    const int kind = decor_res.find(line.words[0].c_str());
    if (kind == 0) line.fail("no decoration \"" + line.words[0] + "\"");
    const int x = line.integer(1), y = line.integer(2);
    const float heading = line.words.size() > 3 ? line.real(3) : 0.0f;
    // A cell is 32 units wide and the decoration stands in its middle: cell 3 gives 32 * 3 + 16 =
    // 112. The height is sampled from the ground as it is at this line, so shape the land first.
    const float wx = 32.0f * x + 16.0f, wy = 32.0f * y + 16.0f;
    if (!zoo.add_decor(static_cast<std::int16_t>(kind), 0, x, y, {wx, wy, zoo.ground_height(wx, wy)}, heading))
      line.fail("the decoration is off the map");
  } else {
    line.fail("unknown command");
  }
}

}  // namespace

// The old root is saved in the initialiser list, before the body replaces it, so that the
// destructor can put it back.
TreeTables::TreeTables(const std::filesystem::path& game_dir) : previous(platform::game_root()) {
  platform::set_game_root(game_dir.string());
  resource_sets.load();
  const int set = resource_sets.find_set("STD");
  if (set == 0 || !resource_sets.select(set)) throw KitError("the tree has no RESOURCE\\STD.SET");
  // The steps run in the order of the game's own start-up list, not that of the set, which serves
  // only as a filter. Each one run is noted for release.
  for (const ResourceStep& step : resource_steps())
    if (TABLE_STEPS.count(step.text)) {
      step.init();
      loaded.push_back(&step);
    }
  resource_sets.close_set();
}

TreeTables::~TreeTables() {
  // Released in reverse order, so a table goes before those loaded ahead of it.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->release();
  resource_sets.release();
  platform::set_game_root(previous);
}

void with_described_zoo(const std::string& source, const TreeContext& tree, const std::function<void(Zoo&)>& use) {
  std::ifstream in(tree.data_dir / source, std::ios::binary);
  if (!in) throw KitError("cannot read " + (tree.data_dir / source).string());
  std::ostringstream text;
  text << in.rdbuf();
  const std::vector<Line> lines = parse(text.str());
  if (lines.empty() || lines[0].command != "size") throw KitError(source + ": the first line gives the size");
  lines[0].need(2);

  // Declared before the world, so destroyed after it: the zoo and its items are torn down while
  // the tables are still loaded. Swapping these two lines would reverse that.
  const TreeTables tables(tree.game_dir);
  const World world;
  Zoo* zoo = zoo_array.add_zoo(nullptr, group_array.create_group(0.0f), lines[0].integer(0),
                               lines[0].integer(1), false);
  if (!zoo) lines[0].fail("a side is outside 1 to 480");
  try {
    zoo->recal_is_unit_passable(0, 0, zoo->width - 1, zoo->height - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) apply(*zoo, lines[i]);
  } catch (const KitError& e) {
    throw KitError(source + ": " + e.what());
  }
  // What the game works out after a load, so the written flags agree with it.
  zoo->recal_everything_after_adjust_z(0, 0, zoo->width - 1, zoo->height - 1, false);
  zoo->update_water_zones(0, 0, zoo->width - 1, zoo->height - 1);
  zoo->recal_is_outside_area();
  zoo->recal_all_cages();
  // The zoo dies when this function returns, so the callback must copy out whatever it wants to
  // keep and hold no reference to it.
  use(*zoo);
}

std::vector<std::uint8_t> zoo_map(const std::vector<std::string>& args, const TreeContext& tree) {
  if (args.size() != 1) throw KitError("zoo_map: give the description's source path");
  std::vector<std::uint8_t> image;
  // The file image is built inside the callback, while the zoo still exists, and outlives it as
  // plain bytes.
  with_described_zoo(args[0], tree, [&image](Zoo& zoo) { image = ZooFile().image(zoo); });
  return image;
}

// The generators share zoo_map's signature. The exhibit thumbnails are registered here too, though
// they read a designs archive and need no described zoo.
void register_zoo_maps() {
  register_tree_generator("zoo_map", zoo_map);
  register_tree_generator("zoo_preview_atlas", zoo_preview_atlas);
  register_tree_generator("zoo_preview2_atlas", zoo_preview2_atlas);
  register_tree_generator("zoo_map_picture", zoo_map_picture);
  register_tree_generator("zoo_free_game_atlas", zoo_free_game_atlas);
  register_tree_generator("exhibit_thumbnails_archive", exhibit_thumbnails_archive);
}

}  // namespace datakit
