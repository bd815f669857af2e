// The item table on small cases built here: definition texts, the fence
// pass, use points placed on the map and footprint masks.
#include "game/objects/item_res.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/dyn_array.h"
#include "engine/core/scoped_temp_list.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/texture_manager.h"
#include "game/objects/item_footprint_mask.h"
#include "platform/image/image.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace {

// Builds one type from a definition text, without a file. Each line feed is widened to CR LF
// before the text goes to read_definition, and any warnings land in the caller's list if one is
// given.
ItemType definition(const std::string& text, std::vector<std::string>* warnings = nullptr, int id = 1) {
  ItemType t;
  t.id = static_cast<std::int16_t>(id);
  std::strcpy(t.name, "TEST");
  t.set_defaults();
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ItemRes::read_definition(t, crlf.data(), crlf.size(), warnings);
  return t;
}

// Each text below goes through a fresh type, so a field that no key names keeps what set_defaults
// gave it.
TEST(ItemDefinition, KeysSetTheirFields) {
  // Flag words: "n..." clears, anything else sets.
  EXPECT_FALSE(definition("PLAYERDELETE no\n").flags & ITEM_TYPE_PLAYER_DELETE);
  // The same key twice: the first line clears the flag and the second sets it again, because "0"
  // does not begin with an n. The key is also found in lower case.
  EXPECT_TRUE(definition("PLAYERDELETE no\nplayerdelete 0\n").flags & ITEM_TYPE_PLAYER_DELETE);
  EXPECT_FALSE(definition("INTERFACESHOW N\n").flags & ITEM_TYPE_INTERFACE_SHOW);

  // GROUP opens a group called Bench and the rest of the line is its first part: name, column,
  // row, size and direction. Directions count in eighths of a turn, so SE is stored as 3 and W,
  // further down, as 6.
  const ItemType seat = definition("INTERACT GROUP Bench seat 1 2 1 SE (FREE_FOR_OVERLAP)\n");
  ASSERT_EQ(seat.group_count, 1);
  ASSERT_EQ(seat.groups[0].size(), 1u);
  const ItemPart& p = seat.groups[0][0];
  EXPECT_STREQ(p.name, "seat");
  EXPECT_EQ(std::make_pair(p.x, p.z), std::make_pair(std::int16_t{1}, std::int16_t{2}));
  EXPECT_EQ(p.size, 1);
  EXPECT_EQ(p.direction, 3);
  EXPECT_EQ(p.free_for_overlap, 1);

  const ItemType shop = definition("STANDARD_SERVER 1.5 0 12 W [HAT]\n", nullptr, 6);
  // The server point is held by pointer, so this check must stop the test before the lines that
  // read through it.
  ASSERT_NE(shop.server_point, nullptr);
  EXPECT_STREQ(shop.server_point->costume, "hat-c");
  EXPECT_EQ(shop.server_point->direction, 6);
  EXPECT_FLOAT_EQ(shop.server_point->position[0], 1.5f);

  // Several keys may share one line, and # ends the line for the reader. MAXZ 1 stands behind such
  // a mark, so the highest height keeps its default of 448.
  const ItemType rest = definition(
      "// a comment line\nVERSION 3 MINZ -20 # the rest is skipped MAXZ 1\nPRICE 250 AIR_RESISTANCE 300\n"
      "PARTICLE_EFFECT smoke 30 90\nDESC A \x82t\x82 stall\nLAMP_LIGHT_POS 1 2 3\nunknown 7 MAXDISTANCE 9\n");
  EXPECT_FLOAT_EQ(rest.lowest_height, -20.0f);
  EXPECT_FLOAT_EQ(rest.highest_height, 448.0f);
  EXPECT_FLOAT_EQ(rest.price, 250.0f);
  EXPECT_EQ(rest.air_resistance, 255);  // kept within its byte
  EXPECT_STREQ(rest.particle_effect, "SMOKE");
  EXPECT_FLOAT_EQ(rest.particle_values[1], 90.0f);
  EXPECT_EQ(rest.description, "A \xE9t\xE9 stall");  // converted from code page 850
  EXPECT_FLOAT_EQ(rest.lamp_light_position[2], 3.0f);
  // The unknown word and its 7 are passed over without losing the key that follows on the same
  // line.
  EXPECT_EQ(rest.max_distance, 9);
}

// The text has a part before any group, nine groups with one part each, another part after them,
// and a tenth group. Names longer than their fields must be cut instead of running into the next
// field.
TEST(ItemDefinition, PartsOutsideGroupsAndLongNamesAreKeptInBounds) {
  std::vector<std::string> warnings;
  std::string text = "INTERACT loose 0 0 1 N\n";
  for (int g = 1; g <= 9; ++g) text += "INTERACT GROUP G" + std::to_string(g) + " p" + std::to_string(g) + " 0 0 1 N\n";
  // This part comes while the ninth group is the current one. It must be dropped with that group
  // and not fall into the eighth, which the size check on groups[7] would show.
  text += "INTERACT late 0 0 1 N\n";
  text += "DISPNAME " + std::string(80, 'd') + "\nFLOCKSCR " + std::string(30, 'f') + "\nINTERFACENAME SHOPPING\n";
  text += "INTERACT GROUP G10 " + std::string(40, 'n') + " 0 0 1 N\n";
  const ItemType t = definition(text, &warnings);
  EXPECT_EQ(t.group_count, 8);
  EXPECT_STREQ(t.groups[0][0].name, "p1");
  EXPECT_EQ(t.groups[7].size(), 1u);  // parts of groups past the eighth are dropped
  EXPECT_EQ(std::strlen(t.display_name), 64u);
  EXPECT_EQ(std::strlen(t.flock_script), 20u);
  // Six characters are kept, so SHOPPING loses its last two. Cutting a name adds nothing to the
  // warnings counted next.
  EXPECT_STREQ(t.interface_name, "SHOPPI");
  // G9, the late part and G10 share a single warning between them.
  EXPECT_EQ(warnings.size(), 2u);  // the part before any group, the groups past eight
  // Group and part numbers start at 1. A number with nothing behind it gives a part of size 0
  // instead of reading outside the arrays, so callers can test the size.
  EXPECT_EQ(t.placed_part(9, 1, 0, 0, 0).size, 0);
  EXPECT_EQ(t.placed_part(1, 2, 0, 0, 0).size, 0);
}

// A part's cell is stored for direction 0 and turned inside the item's rectangle when it is asked
// for.
TEST(ItemType, PartsTurnWithTheItem) {
  ItemType t;
  t.width = 3;
  t.depth = 2;
  t.groups[0].push_back({"seat", 0, 0, 1, 3, 0});
  t.group_count = 1;
  // The part sits in cell (0, 0) of a 3 by 2 type placed at (10, 20). A half turn, direction 4,
  // moves it to the opposite corner: 10 + 3 - 1 = 12 and 20 + 2 - 1 = 21. A quarter turn swaps the
  // sides, so direction 2 gives 10 + 2 - 1 = 11 and row 20.
  const std::pair<int, std::pair<int, int>> cases[] = {{0, {10, 20}}, {2, {11, 20}}, {4, {12, 21}}, {6, {10, 22}}};
  for (const auto& [direction, at] : cases) {
    const ItemPart p = t.placed_part(1, 1, 10, 20, direction);
    EXPECT_EQ(std::make_pair(int{p.x}, int{p.z}), at) << direction;
    // The part's own direction is added to the item's and wraps at 8: 3 + 6 = 9 becomes 1.
    EXPECT_EQ(p.direction, (3 + direction) % 8) << direction;
  }
  // Quarter turns swap width and depth, while a half turn leaves them as they are.
  EXPECT_EQ(t.width_for(2), 2);
  EXPECT_EQ(t.depth_for(2), 3);
  EXPECT_EQ(t.width_for(4), 3);
}

// A fence family: post P at 25, pieces 1 and 4, a door, and a hedge.
TEST(ItemFences, PiecesCostTheirPostPerCellAndShareItsWear) {
  ItemRes res;
  // Appends a type whose id equals its index, so the number returned can be used with res[] after
  // more types have been added.
  const auto add = [&](const char* name, std::int16_t kind, std::int16_t width, float price) {
    ItemType& t = res.types.emplace_back();
    std::strcpy(t.name, name);
    t.id = static_cast<std::int16_t>(res.types.size() - 1);
    t.item_class = ITEM_CLASS_FENCE;
    t.kind = kind;
    t.width = width;
    t.depth = 1;
    t.price = price;
    return t.id;
  };
  const int post = add("FNC_P", ITEM_KIND_FENCE_POST, 1, 25);
  // Wear and description are set on the post alone, so the same values on a piece can come only
  // from the fence pass.
  res[post].air_resistance = 70;
  res[post].description = "Wood";
  const int one = add("FNC_1", ITEM_KIND_FENCE, 1, 0);
  const int four = add("FNC_4", ITEM_KIND_FENCE, 4, 0);
  const int door = add("FNC_D", ITEM_KIND_FENCE_DOOR, 3, 0);
  const int hedge = add("HEDGE_1", ITEM_KIND_FENCE, 2, 9);
  // The pass needs the whole table filled, since pieces take their values from a post found among
  // the types.
  res.apply_fence_pass();

  EXPECT_FLOAT_EQ(res[four].price, 100.0f);  // 4 x 25 x 1
  EXPECT_FLOAT_EQ(res[one].price, 25.0f);
  EXPECT_FLOAT_EQ(res[door].price, 75.0f);
  EXPECT_FLOAT_EQ(res[post].price, 25.0f);   // a post keeps its own price
  EXPECT_FLOAT_EQ(res[hedge].price, 9.0f);   // no post of its family
  // The hedge is 2 wide and the door 3, so the four-cell piece sets the width.
  EXPECT_EQ(res.widest_fence, 4);
  EXPECT_EQ(res[four].air_resistance, 70);
  EXPECT_EQ(res[four].description, "Wood");
  EXPECT_TRUE(res[four].flags & ITEM_TYPE_BARRIER);
  EXPECT_FALSE(res[hedge].flags & ITEM_TYPE_BARRIER);
  // Without models the pieces are flat fences sized from their post.
  EXPECT_FALSE(res[four].flags & ITEM_TYPE_MODELLED_FENCE);
  float low = 0, high = 0;
  // Both heights are written through references. They start at 0, so a call that wrote nothing
  // would fail the next check.
  res[four].model_extent(low, high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(-30.0f, -10.0f));
}

// Lookups with a number outside the table answer with an empty record instead of failing, so
// callers need no range check of their own. The second half follows the shared scratch list
// through random choices.
TEST(ItemRes, UnknownNumbersReadTheZeroedRecordAndRandomChoicesFreeTheScratchList) {
  ItemRes res;
  EXPECT_EQ(res.kind_info(0).flags, 0);
  EXPECT_EQ(res.kind_info(-5).id, 0);
  EXPECT_EQ(res[99].kind, 0);
  EXPECT_EQ(res.class_info(3).code[0], 0);
  EXPECT_EQ(res.random_of_kind(42), nullptr);
  for (int i = 0; i < 3; ++i) {
    ItemType& t = res.types.emplace_back();
    // Types 0 and 2 get kind 42, and type 1 between them gets another kind that must never be
    // picked.
    t.kind = static_cast<std::int16_t>(i == 1 ? 7 : 42);
  }
  // The choice is random, so it is repeated to give a wrong pick a fair chance to show.
  for (int i = 0; i < 20; ++i) {
    const ItemType* t = res.random_of_kind(42);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, 42);
  }
  // The scratch list is shared by the whole program, so it has to be empty again after the choices
  // above.
  EXPECT_EQ(temp_unit_list.count(), 0);
  {
    // The guard claims the list for its scope under a name and line, and the list is empty once
    // the scope has ended.
    ScopedTempList guard(temp_unit_list, "test", 1);
    res.collect_of_kind(42, temp_unit_list);
    EXPECT_EQ(temp_unit_list.count(), 2);
    // Claiming a list that is already held ends the process with code 254, and the message names
    // both claims. The exit happens in a child process, so this test and its own guard carry on.
    EXPECT_EXIT(ScopedTempList(temp_unit_list, "second", 2), ::testing::ExitedWithCode(254),
                "second line 2 while test line 1");
  }
  EXPECT_EQ(temp_unit_list.count(), 0);
}

// 32-bit pixels of a picture, rows of (blue, green, red, alpha) words.
platform::image::Image picture(std::uint32_t width, const std::vector<std::uint32_t>& argb) {
  platform::image::Image img;
  img.format = platform::image::Format::A8R8G8B8;
  img.width = width;
  // The height follows from the pixel count, so the count must be a multiple of a width that is
  // not zero.
  img.height = static_cast<std::uint32_t>(argb.size()) / width;
  img.levels = 1;
  auto& plane = img.planes.emplace_back();
  // Each word is stored lowest byte first: 0xFFFEFFFF becomes FF, FF, FE, FF, that is blue, green,
  // red, alpha.
  for (std::uint32_t c : argb)
    for (int b = 0; b < 4; ++b) plane.push_back(static_cast<std::uint8_t>(c >> (8 * b)));
  return img;
}

// Occupancy codes of a small map, cells outside it ignored.
struct Cells : FootprintCells {
  std::map<std::pair<int, int>, std::uint8_t> codes;
  // Keeps the order of the writes, which the map of codes cannot show.
  std::vector<std::pair<int, int>> written;
  // A cell that was never set reads as 0, the code of a free cell.
  std::uint8_t footprint_code(int x, int z) const override {
    const auto it = codes.find({x, z});
    return it == codes.end() ? 0 : it->second;
  }
  void set_footprint_code(int x, int z, std::uint8_t code) override {
    codes[{x, z}] = code;
    written.emplace_back(x, z);
  }
};

TEST(ItemFootprintMask, WhitePixelsAreFreeCellsMirroredAcross) {
  // Columns read right to left; alpha plays no part; the third row lies past the picture.
  const auto img = picture(3, {0x00FFFFFF, 0xFFFFFFFF, 0xFF000000,  //
                               0x00000000, 0xFFFEFFFF, 0xFFFFFFFF});
  const std::vector<std::uint8_t> mask = footprint_mask_of(img, 3, 3);
  // The first row is white, white, black and reads mirrored as 1, 0, 0. In the second, 0xFFFEFFFF
  // misses full white by one step of red and so counts as blocked.
  const std::vector<std::uint8_t> expected = {1, 0, 0, 0, 1, 1, 0, 0, 0};
  EXPECT_EQ(mask, expected);
  const std::vector<std::uint8_t> wide = {1, 0, 0, 0};
  // The mirroring runs over the picture's three columns, not the four asked for, so the black
  // pixel still comes first and the fourth cell, past the picture, is free.
  EXPECT_EQ(footprint_mask_of(img, 4, 1), wide);

  ItemType t;
  t.width = 2;
  t.depth = 1;
  t.footprint_mask = {1, 0};
  Cells cells;
  cells.codes[{5, 5}] = 2;  // a unit stands on the first cell
  // True means that the type has a mask, not that a cell was changed: here nothing is written.
  EXPECT_TRUE(t.mark_footprint_mask(5, 5, 6, 5, 0, cells, true));
  EXPECT_EQ(cells.footprint_code(5, 5), 2);  // only free cells take the mask
  EXPECT_TRUE(cells.written.empty());
  // Direction 2 visits the columns from the right, each from its top row.
  EXPECT_TRUE(t.mark_footprint_mask(8, 5, 8, 6, 2, cells, true));
  // The turned 2 by 1 type covers one column of two rows. Its mask {1, 0} then marks (8, 5) and
  // leaves (8, 6) alone.
  const std::vector<std::pair<int, int>> top_of_column = {{8, 5}};
  EXPECT_EQ(cells.written, top_of_column);
  // With the last argument false the same call takes the marks off again, so it needs the same
  // rectangle and direction.
  EXPECT_TRUE(t.mark_footprint_mask(8, 5, 8, 6, 2, cells, false));
  EXPECT_EQ(cells.footprint_code(8, 5), 0);
  // A rectangle larger than the mask stops at the mask's end.
  cells.written.clear();
  // The rectangle has 100 cells but the mask just two entries, and the first of them is the one
  // that marks.
  EXPECT_TRUE(t.mark_footprint_mask(0, 0, 9, 9, 0, cells, true));
  EXPECT_EQ(cells.written.size(), 1u);
  // Without a mask the answer is whether the type has a walkable model.
  t.footprint_mask.clear();
  EXPECT_FALSE(t.mark_footprint_mask(0, 0, 1, 1, 0, cells, true));
  t.walkable_model = 3;
  EXPECT_TRUE(t.mark_footprint_mask(0, 0, 1, 1, 0, cells, true));
}

TEST(ItemFootprintMask, ReadAtItsKeyWithTheSizesKnownThen) {
  TempRoot root;
  // The texture level is a global setting, so it is kept here and put back at the end for the
  // tests that follow.
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;  // the normal texture folder first
  const std::vector<std::uint8_t> tga = datakit::mask_picture({"110", "011"});
  root.write("TEXTURE/STEPMASK.TGA", std::string(tga.begin(), tga.end()));
  std::vector<std::string> warnings;
  // The mask is read when its key is met, so WIDTH and HEIGHT must come before LOCFLAGMAP.
  const ItemType t = definition("WIDTH 3 HEIGHT 2 LOCFLAGMAP STEPMASK\n", &warnings);
  const std::vector<std::uint8_t> steps = {1, 1, 0, 0, 1, 1};
  EXPECT_EQ(t.footprint_mask, steps);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // A mask read before the sizes are known, or changed by them, is dropped.
  EXPECT_TRUE(definition("LOCFLAGMAP STEPMASK\nWIDTH 3\n", &warnings).footprint_mask.empty());
  EXPECT_TRUE(definition("WIDTH 3 HEIGHT 2 LOCFLAGMAP STEPMASK\nWIDTH 4\n", &warnings).footprint_mask.empty());
  // A name that climbs out of the texture folder gives no mask, even though the file name at its
  // end exists.
  EXPECT_TRUE(definition("WIDTH 3 HEIGHT 2 LOCFLAGMAP ..\\..\\STEPMASK\n", &warnings).footprint_mask.empty());
  // One warning for each of the three dropped masks; the good definition before them added none.
  EXPECT_EQ(warnings.size(), 3u);
  config.texture_level = level;
}

// A face goes on the first textured material of each mesh, never the last one.
TEST(ItemFaces, ApplyingAFaceRetexturesTheFirstTexturedMaterial) {
  FakeRenderDevice device;
  TempRoot root;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  const std::vector<std::uint8_t> tga = datakit::test_picture("tga32", 8, 8);
  for (const char* name : {"TEXTURE/SMILE.TGA", "TEXTURE/SKIN.TGA"}) root.write(name, std::string(tga.begin(), tga.end()));
  Texture* skin = texture_manager.load("SKIN", TextureManager::LOAD_2D);
  ASSERT_NE(skin, nullptr);
  Plane mesh;
  // Material 0 stays without a texture, so the first textured one is number 1, and number 2 is the
  // last.
  mesh.create(0, 0, 3, 1);
  mesh.materials[1].set_texture(0, skin);
  mesh.materials[2].set_texture(0, skin);
  // The detail level has its own materials and is searched on its own: here the first textured one
  // is number 0.
  Plane* lod = mesh.new_lod(2);
  lod->create(0, 0, 2, 0);
  lod->materials[0].set_texture(0, skin);
  lod->materials[1].set_texture(0, skin);
  Actor actor;
  actor.plane = &mesh;
  // apply_item_face finds the type by number in the global table, so the type must be added there
  // and not to a local one.
  ItemType& t = item_res.types.emplace_back();
  t.add_face("SMILE");
  const int type = item_res.count();

  // Faces are numbered from 1 and this type has one, so 2 must leave the mesh as it was.
  apply_item_face(&actor, type, 2);  // no such face
  EXPECT_STREQ(mesh.materials[1].textures[0]->name(), "SKIN");
  apply_item_face(&actor, type, 1);
  EXPECT_EQ(mesh.materials[0].textures[0], nullptr);
  EXPECT_STREQ(mesh.materials[1].textures[0]->name(), "SMILE");
  EXPECT_STREQ(mesh.materials[2].textures[0]->name(), "SKIN");
  EXPECT_STREQ(lod->materials[0].textures[0]->name(), "SMILE");
  EXPECT_STREQ(lod->materials[1].textures[0]->name(), "SKIN");

  // The actor lets go of the mesh before it is released, and the skin is released after the mesh
  // that used it. Emptying the global table keeps this type out of later tests.
  actor.plane = nullptr;
  mesh.release();
  texture_manager.release(skin);
  item_res.release();
  config.texture_level = level;
}

}  // namespace
