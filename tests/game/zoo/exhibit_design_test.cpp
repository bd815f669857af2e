// Exhibit designs: capturing a fenced cage, placing it turned or straight,
// the refusals of the test pass, the costs and the undo record.
#include "game/zoo/exhibit_design.h"

#include <functional>

#include "game/data/economy_constants.h"
#include "game/data/terrain_res.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/view/exhibit_place_command.h"
#include "game/zoo/exhibit_file.h"
#include "game/zoo/exhibit_hooks.h"
#include "tests/support/bare_unit.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/shown_hint.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Item types count from 1 in the order of ROWS, so a new row needs its name at the same place
// here.
enum : std::int16_t { FENCE = 1, POST, ROCK, LOG };

// The last number is the price that the cost checks add up, and the log is the one item two cells
// wide.
const std::vector<ItemRow> ROWS = {
    {"FENCE", 5, 42, 1, ITEM_TYPE_BARRIER, 1, 1, 10.0f},
    {"POST", 5, 43, 1, 0, 1, 1, 5.0f},
    {"ROCK", 12, 45, 1, 0, 1, 1, 100.0f},
    {"LOG", 12, 46, 1, 0, 2, 1, 60.0f},
};

// The rock's research is unfinished while `locked` is set.
struct RockResearch : ExhibitHooks {
  bool locked = false;
  float research_progress(const Zoo&, int kind, int id) override {
    // 101 counts as finished and 40 does not. Anything but the rock is always finished.
    return kind == 4 && id == ROCK && locked ? 40.0f : 101.0f;
  }
};

// A 30 x 30 zoo with a fence ring on cells 5 .. 10 both ways round the cage
// cells 6 .. 9; corner heights rising to the south-east and terrain 3 over
// the box; a named rock and a log inside.
class ExhibitDesignTest : public ZooEditFixture {
 protected:
  // Cash of 1e6 keeps money from refusing a placement unless a test lowers it. The two rates make
  // costs easy to follow: 0.5 for each unit of height and 2 for each repainted corner.
  void SetUp() override {
    make_zoo(30, ROWS);
    set_cash(1e6);
    saved_economy = economy;
    economy.edit_terrain = 0.5f;
    economy.edit_texture = 2.0f;
    set_exhibit_hooks(&hooks);
  }
  // The refusal test also calls this in the middle of its loop, so it must leave everything ready
  // for another SetUp.
  void TearDown() override {
    set_exhibit_hooks(nullptr);
    economy = saved_economy;
    terrain_res.release();
    ZooEditFixture::TearDown();
    units.clear();
  }
  void fence_ring() {
    for (int i = 5; i <= 10; ++i) {
      add(FENCE, i, 5), add(FENCE, i, 10);
      // The corner cells were already fenced by the rows above. Skipping them gives 12 + 8 = 20
      // pieces with none doubled.
      if (i != 5 && i != 10) add(FENCE, 5, i), add(FENCE, 10, i);
    }
    // Six cells have seven corners, hence 11 and not 10. The slope is 2 along x and 1 along y, so
    // all four outer corners differ in height (0, 12, 6 and 18) and a wrong turn shows.
    for (int j = 5; j <= 11; ++j)
      for (int i = 5; i <= 11; ++i) {
        zoo->corner(i, j)->z = float(2 * (i - 5) + (j - 5));
        zoo->corner(i, j)->set_terrain_type(3);
      }
    rock = add(ROCK, 7, 7);
    rock->set_name("Big Rock");
    add(LOG, 8, 9);
    zoo->recal_is_unit_passable(0, 0, 29, 29);
    zoo->recal_all_cages();
  }
  // Valid after fence_ring, whose last step gives the enclosed cells their area id.
  Cage& cage() { return *zoo->cage_array.get(zoo->cell(7, 7)->area_id()); }
  // A one-cell cage with its ring: 3 x 3 cells, flat, terrain 2 inside.
  static ExhibitDesign small_design() {
    ExhibitDesign d;
    d.allocate(3, 3);
    for (std::uint8_t& c : d.cells) c = EXHIBIT_CELL_RING;
    d.cell(1, 1) = EXHIBIT_CELL_CAGE;
    for (ExhibitCorner& c : d.corners) c.terrain = 2;
    return d;
  }
  Item* item_at(int x, int y) {
    // Item numbers start at 1. An item matches by its first cell alone, so the two-cell log is not
    // found at its second.
    for (std::int32_t n = 1; n <= zoo->item_count(true); ++n)
      if (Item* i = zoo->item(n, true); i->x1 == x && i->z1 == y) return i;
    return nullptr;
  }

  RockResearch hooks;
  EconomyConstants saved_economy;
  Item* rock = nullptr;
};

TEST_F(ExhibitDesignTest, CaptureSaveLoadAndPlaceReproducesTheExhibit) {
  TempRoot root;
  load_test_terrains({"T1", "T2", "T3"}, 4, 4);
  fence_ring();
  ExhibitDesign captured;
  captured.capture(cage());
  ASSERT_EQ(captured.width, 6);
  ASSERT_EQ(captured.height, 6);
  EXPECT_EQ(captured.cell(0, 0), EXHIBIT_CELL_RING);
  EXPECT_EQ(captured.cell(1, 1), EXHIBIT_CELL_CAGE);
  EXPECT_EQ(captured.count(), 22);  // 20 fence pieces, the rock and the log

  ExhibitFile file;
  file.set_path("EXHIBIT\\EXHI0000.XBT");
  ASSERT_TRUE(file.save_design(captured, "Rocks")) << file.message;
  ExhibitDesign loaded;
  ASSERT_TRUE(file.load_design(loaded)) << file.message;
  EXPECT_EQ(loaded.count(), captured.count());

  // With a null command, place is a test pass: it returns the cost and builds nothing, or gives -1
  // for a refusal. The second call must then build for the same cost.
  const float cost = loaded.place(*zoo, 18, 18, 0, nullptr);
  ASSERT_GE(cost, 0.0f) << shown_hint();
  ExhibitPlaceCommand command(*zoo);
  EXPECT_FLOAT_EQ(loaded.place(*zoo, 18, 18, 0, &command), cost);
  for (int cy = 0; cy <= 6; ++cy)
    for (int cx = 0; cx <= 6; ++cx) {
      const ZooCorner& from = *zoo->corner(5 + cx, 5 + cy);
      const ZooCorner& to = *zoo->corner(18 + cx, 18 + cy);
      EXPECT_FLOAT_EQ(to.z, from.z) << cx << "," << cy;
      // The outer corners touch no cage cell. They take the design's height but keep the map's
      // terrain 1, while the 5 x 5 inner corners are repainted with 3.
      const bool cage_corner = cx >= 1 && cx <= 5 && cy >= 1 && cy <= 5;
      EXPECT_EQ(to.terrain_type(), cage_corner ? 3 : 1) << cx << "," << cy;
      EXPECT_TRUE(to.has(CORNER_BUILDABLE));
    }
  // The rock stood at (7, 7), two cells in from the ring's corner at (5, 5), so its copy is at 18
  // + 2. The log at (8, 9) goes to (21, 22) likewise.
  Item* copy = item_at(20, 20);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type, ROCK);
  EXPECT_STREQ(copy->custom_name, "Big Rock");
  ASSERT_NE(item_at(21, 22), nullptr);
  EXPECT_EQ(item_at(21, 22)->type, LOG);
  EXPECT_EQ(command.placed_count(), 22);
  // The copy encloses a cage of its own.
  EXPECT_NE(zoo->cell(20, 20)->area_id(), 0);
  EXPECT_NE(zoo->cell(20, 20)->area_id(), zoo->cell(7, 7)->area_id());
}

// Turns count in eighths of a circle, the same unit as an item's direction, so 4 is a half turn
// and 2 a quarter.
TEST_F(ExhibitDesignTest, TurningMovesCellsItemsAndFacings) {
  fence_ring();
  ExhibitDesign design;
  design.capture(cage());
  for (ExhibitEntry& e : design.entries)
    if (e.item_type == LOG) e.direction = 7;
  ExhibitPlaceCommand half(*zoo);
  ASSERT_GE(design.place(*zoo, 18, 18, 4, &half), 0.0f);
  // Half a turn: design cell (dx, dy) lands on (18 + 5 - dx, 18 + 5 - dy).
  Item* log = item_at(18 + 6 - 3 - 2, 18 + 6 - 4 - 1);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->type, LOG);
  // 7 + 4 = 11, which wraps at 8 to 3.
  EXPECT_EQ(log->direction, 3);
  EXPECT_FLOAT_EQ(zoo->corner(18, 18)->z, zoo->corner(11, 11)->z);
  // Frees the ground, since the quarter turn is placed on the same cells.
  half.undo();

  ExhibitPlaceCommand quarter(*zoo);
  ASSERT_GE(design.place(*zoo, 18, 18, 2, &quarter), 0.0f);
  // A quarter turn: design cell (dx, dy) lands on (18 + 5 - dy, 18 + dx);
  // the rock at (2, 2) goes to (21, 20).
  ASSERT_NE(item_at(21, 20), nullptr);
  EXPECT_EQ(item_at(21, 20)->type, ROCK);

  clear_hint();
  // Turns of 1 and 8 are refused with -1 like bad ground, but leave no hint for the player.
  EXPECT_FLOAT_EQ(design.place(*zoo, 1, 20, 1, nullptr), -1.0f);
  EXPECT_FLOAT_EQ(design.place(*zoo, 1, 20, 8, nullptr), -1.0f);
  EXPECT_EQ(shown_hint(), 0);
}

TEST_F(ExhibitDesignTest, ALockedEntryCostsNothingAndIsNotBuilt) {
  fence_ring();
  ExhibitDesign design;
  design.capture(cage());
  const float unlocked = design.place(*zoo, 18, 18, 0, nullptr);
  hooks.locked = true;
  EXPECT_TRUE(design.has_locked_items(*zoo));
  // The rock's price of 100 drops out, and a locked item does not refuse the whole design. When it
  // is built, 21 of the 22 pieces are placed.
  EXPECT_FLOAT_EQ(design.place(*zoo, 18, 18, 0, nullptr), unlocked - 100.0f);
  ExhibitPlaceCommand command(*zoo);
  design.place(*zoo, 18, 18, 0, &command);
  EXPECT_EQ(item_at(20, 20), nullptr);
  EXPECT_EQ(command.placed_count(), 21);
}

// Under the game's own answers the firm's research locks an item, and the
// running scenario's two cost ratios weigh the height and the repainting.
TEST_F(ExhibitDesignTest, TheFirmsResearchAndTheScenariosRatiosCount) {
  const GameHooksScope game_hooks;
  ExhibitDesign design = small_design();
  design.corner(1, 1).z = 40.0f;
  design.entries.push_back({"", ROCK, 0, 1, 1, 0, 0.0f, 0.0f});
  // One corner raised by 40 at 0.5, four cage corners at 2 and the rock: 20 + 8 + 100 = 128.
  const float plain = 40.0f * 0.5f + 4 * 2.0f + 100.0f;
  EXPECT_FALSE(design.has_locked_items(*zoo));
  EXPECT_FLOAT_EQ(design.place(*zoo, 2, 2, 0, nullptr), plain) << "a free game: ratios 1";
  item_res[ROCK].research_speed = 1.0f;  // to be researched, and nobody has
  EXPECT_TRUE(design.has_locked_items(*zoo));
  EXPECT_FLOAT_EQ(design.place(*zoo, 2, 2, 0, nullptr), plain - 100.0f);
  // The rock is free to build again, so the scenario's figure below includes its 100.
  item_res[ROCK].research_speed = 0.0f;

  std::string error;
  scenario_res.release();
  ASSERT_TRUE(scenario_res.add_script(
      "SCENARIO1", "EXTRA_ADJUST_TERRAIN_COST_RATIO 3\nEXTRA_BLEND_TEXTURE_COST_RATIO 0.5\n", error));
  scenario_res.finish_scripts();
  scenario_res.scenario(1).items_available = {ROCK};
  game.scenario_number = 1;
  // The height costs 20 * 3 = 60, the repainting 8 * 0.5 = 4 and the rock an unchanged 100, which
  // makes 164.
  EXPECT_FLOAT_EQ(design.place(*zoo, 2, 2, 0, nullptr), 40.0f * 0.5f * 3 + 4 * 2.0f * 0.5f + 100.0f);
  // Back to a free game before the scenario data is released, as both are global.
  game.scenario_number = 0;
  scenario_res.release();
}

// Heights are limited to the range -40 to 448, and the cost is taken from the limited values: 244
// + 8 + 100 = 352 instead of the 408 that the raw heights would give.
TEST_F(ExhibitDesignTest, HeightsAreClampedAndCostedClampedAndUndoPutsAllBack) {
  ExhibitDesign design = small_design();
  design.corner(1, 1).z = 500.0f;
  design.corner(2, 2).z = -100.0f;
  design.entries.push_back({"", ROCK, 0, 1, 1, 0, 0.0f, 0.0f});
  // (448 + 40) of height at 0.5, four cage corners repainted at 2, the rock.
  const float expected = 488.0f * 0.5f + 4 * 2.0f + 100.0f;
  EXPECT_FLOAT_EQ(design.place(*zoo, 2, 2, 0, nullptr), expected);
  ExhibitPlaceCommand command(*zoo);
  EXPECT_FLOAT_EQ(design.place(*zoo, 2, 2, 0, &command), expected);
  EXPECT_FLOAT_EQ(zoo->corner(3, 3)->z, 448.0f);
  EXPECT_FLOAT_EQ(zoo->corner(4, 4)->z, -40.0f);
  EXPECT_EQ(zoo->corner(3, 3)->terrain_type(), 2);
  EXPECT_EQ(zoo->corner(2, 2)->terrain_type(), 1);  // a ring corner keeps the map's
  EXPECT_DOUBLE_EQ(group->balance(0), 1e6 - expected);
  // The rock's price alone is added to this balance. The earthwork and paint, 244 + 8 = 252, go
  // into the firm's year value checked next.
  EXPECT_DOUBLE_EQ(group->balance(1), 100.0);
  EXPECT_DOUBLE_EQ(zoo->firm()->year_value(8), 488.0 * 0.5 + 8.0);

  command.undo();
  EXPECT_FLOAT_EQ(zoo->corner(3, 3)->z, 0.0f);
  EXPECT_FLOAT_EQ(zoo->corner(4, 4)->z, 0.0f);
  EXPECT_EQ(zoo->corner(3, 3)->terrain_type(), 1);
  EXPECT_EQ(item_at(3, 3), nullptr);
  EXPECT_DOUBLE_EQ(group->balance(0), 1e6);
  EXPECT_DOUBLE_EQ(group->balance(1), 0.0);
}

// The cage touches x = 0, so its three columns gain one ring column and its three rows gain two.
// Design column 0 is then the cage itself, while row 0 is the ring at y = 2.
TEST_F(ExhibitDesignTest, ACageAtTheMapEdgeIsCapturedSmallerOnThatSide) {
  Cage edge;
  edge.init(zoo->id);
  edge.area_id = 7;
  edge.x1 = 0, edge.y1 = 3, edge.x2 = 2, edge.y2 = 5;
  // The cells carry the cage's area id because capture works on a hand-made cage here, without a
  // fence or a recalculation.
  for (int y = 3; y <= 5; ++y)
    for (int x = 0; x <= 2; ++x) zoo->cell(x, y)->set_area_id(7);
  ExhibitDesign design;
  design.capture(edge);
  EXPECT_EQ(design.width, 4);   // no ring column west of the map
  EXPECT_EQ(design.height, 5);  // ring rows on both sides
  EXPECT_EQ(design.cell(0, 1), EXHIBIT_CELL_CAGE);
  EXPECT_EQ(design.cell(3, 1), EXHIBIT_CELL_RING);
  EXPECT_EQ(design.cell(0, 0), EXHIBIT_CELL_RING);
}

// The design covers cells 3 to 5 when placed at (3, 3), and its corners reach (6, 6). A rock at
// (6, 4) is therefore outside it and still refused as a neighbour. At 28 the three cells would
// pass the edge of the 30-cell map.
TEST_F(ExhibitDesignTest, EachRefusalLeavesItsHint) {
  struct Case {
    const char* what;
    int px, py;
    // Takes the fixture and not the zoo, because the zoo is made anew for each case before this
    // runs.
    std::function<void(ExhibitDesignTest&)> set_up;
    std::int32_t hint;
  };
  const Case cases[] = {
      {"off the map", 28, 3, [](ExhibitDesignTest&) {}, 76},
      {"outside the walls", 3, 3, [](ExhibitDesignTest& t) { t.zoo->cell(4, 4)->set_flag(CELL_OUTSIDE, true); }, 76},
      {"an item on a cell", 3, 3, [](ExhibitDesignTest& t) { t.add(ROCK, 5, 5); }, 77},
      {"an item beside", 3, 3, [](ExhibitDesignTest& t) { t.add(ROCK, 6, 4); }, 77},
      {"a road", 3, 3, [](ExhibitDesignTest& t) { t.zoo->cell(3, 4)->set_road_piece_id(1); }, 78},
      {"another cage", 3, 3, [](ExhibitDesignTest& t) { t.zoo->cell(4, 4)->set_area_id(2); }, 79},
      {"a fixed corner", 3, 3,
       [](ExhibitDesignTest& t) { t.zoo->corner(6, 6)->set_bit(CORNER_BUILDABLE, false); }, 107},
      {"a visitor", 3, 3,
       [](ExhibitDesignTest& t) { t.add_unit<BareUnit>(4, 4, ZOO_LIST_VISITORS)->size = 1; }, 111},
      {"no money", 3, 3, [](ExhibitDesignTest& t) { t.set_cash(50.0); }, 83},
  };
  ExhibitDesign design = small_design();
  design.entries.push_back({"", ROCK, 0, 1, 1, 0, 0.0f, 0.0f});
  for (const Case& c : cases) {
    // Each case gets a fresh zoo, so one obstacle cannot cause the next refusal. The TearDown run
    // by the test framework at the end matches the last SetUp.
    TearDown();
    SetUp();
    c.set_up(*this);
    // Without this, the hint of the case before could pass for this one's.
    clear_hint();
    EXPECT_FLOAT_EQ(design.place(*zoo, c.px, c.py, 0, nullptr), -1.0f) << c.what;
    EXPECT_EQ(shown_hint(), c.hint) << c.what;
  }
}

}  // namespace
