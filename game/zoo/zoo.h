#pragma once
// The map of one zoo: a grid of cells with a grid of height corners around
// it, item buckets of 8 x 8 cells, the zoo's 21 id lists of what stands and
// lives on it, its road pieces, road graph and cages. Cell (x, y) has x the
// column; grids are stored row by row; one cell is 32 world units; corner
// (x, y) is the top-left corner of cell (x, y); cell rectangles are x1, y1,
// x2, y2, all inclusive.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/dyn_array.h"
#include "game/zoo/cage_array.h"
#include "game/zoo/environment.h"
#include "game/zoo/fence_family.h"
#include "game/zoo/ground_patch.h"
#include "game/zoo/rect_accumulator.h"
#include "game/zoo/unit_buckets.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo_cell.h"
#include "game/zoo/zoo_sector.h"
#include "platform/math/plane_equation.h"
#include "platform/math/vector.h"

class BusLine;
class Cage;
class Decor;
class File;
class Firm;
class Flock;
class Group;
class HotAreaAnalyzer;
class Item;
class ItemBoatRide;
class ItemEditCommand;
class ItemFenceDoor;
class ItemKind51;
class ItemShop;
class ItemStructure;
class ItemTrainStation;
class Plane;
class RoadGraph;
class Scene;
class Sector;
class StoredImage;
class Unit;
class UnitAnimal;
class UnitPlayerCharacter;
class UnitStaff;
class UnitVisitor;
class Util;
class ZooFile;
struct AnimalRecord;
struct CellPlants;
struct HumanLook;
struct ZoneRecord;

// A grey of the ground's vertex colours: red, green, blue.
struct ShoreShade {
  std::uint8_t r, g, b;
};

// The zoo's lists in the order it holds them.
enum ZooList : int {
  ZOO_LIST_MAIN_A,          // items whose kind takes up cells (footprint flag 1)
  ZOO_LIST_SEATS_65,        // item kind 65
  ZOO_LIST_BOAT_RIDES,      // ItemBoatRide
  ZOO_LIST_KIND51,          // ItemKind51, the exhibit markers
  ZOO_LIST_FENCE_DOORS,     // ItemFenceDoor
  ZOO_LIST_INTERACTIVE,     // item types with a use-point group
  ZOO_LIST_SEATS_112,       // item kind 112
  ZOO_LIST_RESTROOMS,       // item kind 60
  ZOO_LIST_SHOPS,           // ItemShop, the standard servers
  ZOO_LIST_FOOD_DRINK,      // item kind 103
  ZOO_LIST_TRAIN_STATIONS,  // ItemTrainStation
  ZOO_LIST_FENCES,          // item class 5
  ZOO_LIST_STRUCTURES,      // ItemStructure
  ZOO_LIST_UNITS,
  ZOO_LIST_STAFF,
  ZOO_LIST_ANIMALS,
  ZOO_LIST_ZONES,
  ZOO_LIST_MAIN_B,  // items whose kind lacks footprint flag 1
  ZOO_LIST_DECOR,
  ZOO_LIST_FLOCKS,
  ZOO_LIST_VISITORS,
  ZOO_LIST_COUNT
};

// What the saved zoo header stores of the fields the zoo keeps otherwise:
// its grids and tables (vectors here) as present or absent, and the drawing
// state, which a loaded zoo builds anew.
struct ZooImageMarks {
  const void* cells = nullptr;
  const void* corners = nullptr;
  const void* sectors = nullptr;
  const void* scene = nullptr;
  const void* terrain_sectors = nullptr;
  std::int16_t terrain_columns = 0, terrain_rows = 0;
  const void* ground_patches = nullptr;
  std::int16_t patch_columns = 0, patch_rows = 0;
  const void* border_sectors[4] = {};
  const void* planes[3] = {};  // fence, train track, wide
  std::uint8_t pending_set = 0;
  std::int16_t pending[4] = {};
  const void* queues[4] = {};
};

class Zoo {
 public:
  static constexpr int NAME_LENGTH = 32;
  static constexpr int SAVED_SIZE = 168;  // the header of the saved zoo
  // Sides the path finder's stamp grid can hold.
  static constexpr int MAX_SIDE = 480;

  Zoo();
  ~Zoo();
  Zoo(const Zoo&) = delete;
  Zoo& operator=(const Zoo&) = delete;

  // Builds a new empty map for the group; the name comes from the zoo file
  // when one is given. False, changing nothing, when a side is outside 1 to
  // MAX_SIDE.
  bool init(const ZooFile* file, std::int16_t group_id, int width, int height);
  // Frees everything the map holds; width and height become 0. Safe to repeat.
  void release();

  // --- saved games (zoo_saved.cpp) ---
  // The header image, the grids, the sectors, the analyser, the 19 saved id
  // lists, the cages, the road pieces, the environment and the bus line.
  bool write(File& file);
  // Into a zoo just made and filed in zoo_array at its slot: sides 1 to
  // MAX_SIDE, every grid, list and piece checked against the map; the road
  // graph, the scene and the environment are built again. False at the
  // first refusal; the zoo is then left without a map.
  bool read(File& file);
  // The header's fields in file order, with the marks of what the zoo keeps
  // in its own way.
  template <class Io>
  void image_fields(Io& io, ZooImageMarks& m) {
    const auto pointer = [](auto& each_io, const void*& p) { each_io.pointer(p); };
    io.i16(id).i16(group_id).i16(firm_id).i16(player_character_id).text(name).u8(base_terrain);
    io.pointer(m.cells).pointer(m.corners).i16(width).i16(height);
    io.pointer(m.sectors).i16(sector_columns).i16(sector_rows);
    io.pointer(m.scene).pointer(m.terrain_sectors).i16(m.terrain_columns).i16(m.terrain_rows);
    io.pointer(m.ground_patches).i16(m.patch_columns).i16(m.patch_rows).each(m.border_sectors, pointer);
    io.each(m.planes, pointer).pointer(hot_area_analyzer).i16(zoo_x1).i16(zoo_y1).i16(zoo_x2).i16(zoo_y2);
    io.u8(m.pending_set).each(m.pending, [](auto& each_io, std::int16_t& v) { each_io.i16(v); });
    io.each(m.queues, pointer).u8(open_state).f32(last_target_time).i16(target_num_visitor).i16(party_count);
    io.i8(target_adjustment).pointer(road_graph).pointer(bus).pad(3);
  }

  // Unchecked: the hot path of every flood fill and unit step.
  ZooCell* cell(int x, int y) { return cells_.data() + (x + y * width); }
  const ZooCell* cell(int x, int y) const { return cells_.data() + (x + y * width); }
  ZooCorner* corner(int x, int y) { return corners_.data() + (x + y * (width + 1)); }
  const ZooCorner* corner(int x, int y) const { return corners_.data() + (x + y * (width + 1)); }
  // The whole corner grid as stored, (width + 1) x (height + 1): what a terrain undo swaps back.
  std::vector<ZooCorner>& corner_grid() { return corners_; }
  // For coordinates from files or the player: a cell of the map.
  bool in_map(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Over the corners x1 .. x2+1 by y1 .. y2+1 of a cell rectangle.
  float min_corner_z(int x1, int y1, int x2, int y2) const;
  float max_corner_z(int x1, int y1, int x2, int y2) const;
  float average_corner_z(int x1, int y1, int x2, int y2) const;
  // A cell is under water when its corners' mean height is not above the
  // water level; a corner when it lies below it.
  bool cell_under_water(int x, int y) const { return average_corner_z(x, y, x, y) <= WATER_LEVEL; }
  bool corner_under_water(int x, int y) const { return corner(x, y)->z < WATER_LEVEL; }

  // The road type of the cell's road piece, 0 when it has none.
  std::uint16_t road_at_cell(const ZooCell& cell) const;
  bool area_all_road(int x1, int y1, int x2, int y2) const;
  // Cells left when the settings' border size is taken off both sides' length.
  std::int32_t usable_area() const;

  void open() { open_state = 1; }
  // Clears the open flag and sends every visitor home, the admission they
  // paid handed back; units already marked for removal go too.
  void close();
  bool is_open() const { return open_state != 0; }
  Firm* firm() const;
  // The group owning the zoo and its cash; a zoo without a group has none.
  Group* group() const;
  float group_cash() const;
  // The item the firm keeps as the entrance; null when its slot is empty.
  Item* entrance() const;

  // Footprint markers over every cell of an inclusive rectangle inside the map.
  void set_occupancy(int x1, int y1, int x2, int y2, std::uint16_t value);
  void mark_unit_footprint(int x1, int y1, int x2, int y2, bool mark);
  // 1 blocked, -1 gate, 0 clear; units standing there keep their mark.
  void mark_item_footprint(int x1, int y1, int x2, int y2, int value);
  void mark_class5_footprint(int x1, int y1, int x2, int y2, bool on);
  void mark_barrier_footprint(int x1, int y1, int x2, int y2, bool on);
  void mark_wall_footprint(int x1, int y1, int x2, int y2, bool on);
  void set_item_flag_100(int x1, int y1, int x2, int y2, bool on);
  void set_item_flag_200(int x1, int y1, int x2, int y2, bool on);

  // Sets or clears CORNER_HELD on corners x1 .. x2, y1 .. y2, clamped to the
  // grid, leaving alone corners outside the limit rectangle; a limit of 0 is
  // no limit on that side.
  void set_corner_hold(int x1, int y1, int x2, int y2, bool hold, int lx1, int ly1, int lx2, int ly2);
  bool terrain_edit_allowed(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) const { return true; }

  // Clamps a cell rectangle to the map; false when nothing of it is left.
  bool clamp_to_map(int& x1, int& y1, int& x2, int& y2) const;
  // Who may walk on the cells of a rectangle, from their corner heights and
  // the walking limits of the settings; unit passable does both, people first.
  void recal_is_human_passable(int x1, int y1, int x2, int y2);
  void recal_is_animal_passable(int x1, int y1, int x2, int y2);
  void recal_is_unit_passable(int x1, int y1, int x2, int y2);
  // Marks the land reachable on foot from the zoo rectangle without passing
  // a zoo wall or the entrance; with no entrance nothing is outside.
  void recal_is_outside_area();
  // A road cell is an edge when a neighbour of its eight is off the map or
  // has no road; over the rectangle grown by one.
  void recal_is_road_edge(int x1, int y1, int x2, int y2);
  // Finds the enclosures again after fences or heights changed: new areas
  // get cages, areas gone or reaching the outside lose theirs, and each
  // cage's head and census are worked out again.
  void recal_all_cages();
  // Holds back the refresh of the cages' item lists while an edit places a
  // run of items (a fence line and its posts): nothing reads the lists while
  // the edit places them, so they are worked out once, as the outermost hold
  // ends, and come out as a refresh after every item would leave them.
  class CageItemsHold {
   public:
    explicit CageItemsHold(Zoo& zoo);
    ~CageItemsHold();
    CageItemsHold(const CageItemsHold&) = delete;
    CageItemsHold& operator=(const CageItemsHold&) = delete;

   private:
    Zoo& zoo_;
  };
  // After corner heights changed in the rectangle: items, decorations,
  // passability, units, cages and flocks catch up; with water decor the
  // water-edge dressing is laid again. Redrawing is the caller's.
  void recal_everything_after_adjust_z(int x1, int y1, int x2, int y2, bool water_decor);
  // Removes the items a terrain change marked, where they may be removed.
  void revalidate_items();
  // Lifts the road blocks in the rectangle that may no longer stand; true
  // when any road went.
  bool remove_invalid_roads(int x1, int y1, int x2, int y2);

  // Placement tests. A refusal shows one interface text as the zoo view's
  // hint and answers false, changing nothing. `moving` is the item being
  // moved: its own cells and use points do not stand in its way.
  bool can_place_in_area(std::int16_t type, int facing, int x, int y, bool check_cash, const Item* moving);
  bool can_place_fence_door(std::int16_t type, int facing, int x, int y, bool check_cash, const Item* moving);
  bool can_place_boat_ride(std::int16_t type, int facing, int x, int y, bool check_cash);
  bool can_place_bridge(std::int16_t type, int facing, int x, int y, bool check_cash, const Item* moving);
  // A fence line along two legs from (x1, y1) to (x2, y2): with x first
  // along row y1 then down column x2, otherwise down column x1 then along
  // row y2; with check cash, whether the group can pay for it.
  bool check_line_placement(std::int16_t type, int x1, int y1, int x2, int y2, bool x_first, bool check_cash);
  bool can_remove_item(Item& item, bool allow_occupied_container);
  // A facing and cell all negative take the item off the map.
  bool can_move_item(Item& item, int facing, int x, int y);

  // Item edits; the caller has asked the tests first. Adding writes the new
  // item into the cells, lists, sectors and books; removing undoes all that;
  // moving carries the item and the units inside it to a new place.
  Item* add_item(std::int16_t type, int facing, int x, int y, bool pay, bool rebuild_cages);
  void remove_item(Item& item, bool refund, bool rebuild_cages, bool scene_flag);
  void move_item(Item& item, int facing, int x, int y, bool scene_flag);

  // The ground under a point of the map plane (world units, 32 a cell): the
  // plane of the terrain triangle there and its height. Points off the map
  // use the nearest edge cell.
  platform::PlaneEquation ground_plane(float x, float y) const;
  float ground_height(float x, float y) const;
  // Two or three of the cell's corners lie under water.
  bool is_shore_cell(int x, int y) const;

  // The change report of an edit (bits 1 heights, 2 ground surface, 4 the
  // rest; 7 everything): what the drawing must build again.
  void invalidate_area(int x1, int y1, int x2, int y2, std::uint8_t what);
  void invalidate_all(std::uint8_t what) { invalidate_area(0, 0, width - 1, height - 1, what); }
  // The report's part for the units over the (clamped) rectangle.
  void refresh_units(int x1, int y1, int x2, int y2, std::uint8_t what);
  // Drops the drawn fence plane after a fence piece or door changed; the
  // next draw builds it again.
  void invalidate_fence_plane();
  // The train track plane must be built again (track laid, moved or removed).
  void invalidate_track_plane();
  // The border ground must be built again (the base terrain changed).
  void invalidate_border_planes();
  // The drawn planes (zoo_*_plane*.cpp). Water: the plane of every zone
  // overlapping the cell rectangle is built again for the water quality.
  // The others are built only when their sector has no plane: the four
  // border strips in the base terrain, the quads of the flat fences, and the
  // bed under every train station's track but the one left out (0 none).
  void build_water_planes(int x1, int y1, int x2, int y2);
  void build_border_planes();
  void build_fence_plane();
  void build_track_plane(std::int32_t excluded_station);
  // Type a or b of a terrain mix for a corner, always the same for the same corner.
  std::int16_t pick_mix_terrain(std::int16_t a, std::int16_t b, int i, int j) const;
  // Once a frame (mode 1), or everything at once with merging (0) or without
  // (-1): builds the ground patches the change reports asked for; false when
  // nothing was waiting.
  bool rebuild_planes(int mode);
  // The unit normal of a corner from its four neighbours (off the grid: the
  // corner's own height).
  platform::Vector corner_normal(int i, int j) const;
  // Grey 150 up to 255 over the band just above the water line.
  static ShoreShade shore_shade(float z);
  // The ground mask of a cell, "MASK1" to "MASK4", the same every time.
  static void mask_name(std::span<char> out, int x, int y);
  // Terrain brushes. They change corners only (the caller reports the area
  // and reruns the recalculations) and answer the sum of the absolute height
  // changes, 0 when refused. Items and road blocks near a brush keep their
  // corners, narrow the heights it may give, or refuse the stroke. x, y and
  // radii are world units; cell rectangles are inclusive.
  //
  // The rectangle brush: raises (add) or sets the corner heights of a cell
  // rectangle with a fall-off ring of whole cells.
  float raise_terrain_rect(int x1, int y1, int x2, int y2, float amount, std::int16_t fall_off, bool add);
  float raise_terrain_circle(float x, float y, float radius, float amount, float fall_off, bool add);
  // Digs a basin to the lowest height with a rim sloping up to the ground 8
  // cells beyond the radius; with a mix index (0 none) repaints it with the
  // mix's first terrain, counting the corners painted.
  float shape_terrain_circle(std::int16_t& painted, float x, float y, float radius, std::int16_t mix);
  // Checks made before a brush is shown or applied; false sets the hint.
  bool can_raise_terrain_rect(int x1, int y1, int x2, int y2);
  bool can_raise_terrain_circle(float x, float y, float radius);
  bool can_level_terrain_rect(int x1, int y1, int x2, int y2);
  bool can_level_terrain_circle(float x, float y, float radius);
  // Levelling answers the net change: corners clamped back under an item count less.
  float level_terrain_rect(int x1, int y1, int x2, int y2, float z);
  float level_terrain_circle(float x, float y, float radius, float z);
  // The height a level brush proposes: the highest ground, or an item's
  // height nearer to 0.
  float level_height_rect(int x1, int y1, int x2, int y2) const;
  float level_height_circle(float x, float y, float radius) const;
  // Corner rectangle; strength 0 changes nothing, 1 gives each free corner
  // the mean of its 3 x 3 neighbourhood as it was before the call.
  float smooth_z_in_area(int x1, int y1, int x2, int y2, float strength);
  float smooth_z_in_circle(float x, float y, float radius, float strength);
  // 1 the world rectangle lies within the circle, 0 they overlap, -1 apart.
  static int circle_vs_rect(float x, float y, float radius_squared, float x1, float y1, float x2, float y2);
  // The ground height where the line from the centre through the corner
  // meets the rim circle.
  float rim_height(int i, int j, float x, float y, float rim_radius) const;
  // A half-cosine from the amount at t = 0 down to 0 at t = 1.
  static float falloff_profile(float amount, float t);
  // The height one step of a raising brush moves on open ground per unit of
  // its amount: a square of `size` cells with a fall-off of `fall_off` cells,
  // or a circle of diameter `size` cells with a fall-off band of `fall_off`
  // cells, averaged over where the circle's centre falls in a cell.
  static float raise_work_per_unit(bool square, int size, int fall_off);

  // Ground painting: the corners of a cell rectangle or within a circle take
  // terrain type a, or a mix of a and b, but never a corner of the protected
  // type (0 none); painted counts the corners changed. The result is the
  // area changed, unset when nothing changed.
  RectAccumulator paint_terrain_rect(std::int16_t& painted, int x1, int y1, int x2, int y2, std::int16_t a,
                                     std::int16_t b, bool mix, std::int16_t protected_type);
  RectAccumulator paint_terrain_circle(std::int16_t& painted, float x, float y, float radius, std::int16_t a,
                                       std::int16_t b, bool mix, std::int16_t protected_type);
  // Whether a corner rectangle or a circle holds a corner that may be painted.
  bool can_paint_terrain_rect(int x1, int y1, int x2, int y2);
  bool can_paint_terrain_circle(float x, float y, float radius);
  // The terrain editor's empty brush: changes nothing, moves no earth.
  float empty_terrain_rect(std::int16_t& painted, int x1, int y1, int x2, int y2, std::int16_t type);
  // The brushes may change the corner: its editable bit is set and none of
  // its cells lies outside the zoo's walls. Painting also spares the border.
  bool corner_editable(int i, int j) const;
  bool corner_paintable(int i, int j) const;

  // The zoo's scene: one terrain sector per 36 x 36 cells for the actors on
  // the ground, a ground patch per 16 x 16 cells, the border strips and the
  // plane sectors; then the environment is bound and everything redrawn.
  void build_terrain_sectors();
  // Lets go of the grass and flocks shown in the scene, the environment, the
  // zones and the whole scene.
  void release_objects();
  // The terrain sector of a cell, the coordinates clamped to the map; null
  // before the scene is built.
  Sector* terrain_sector(int x, int y) const;
  // The patch of a cell; null off the patch table.
  GroundPatch* ground_patch(int x, int y);

  // The bucket of a cell, the coordinates clamped to the map.
  ZooSector& sector(int x, int y);
  const ZooSector& sector(int x, int y) const { return const_cast<Zoo*>(this)->sector(x, y); }

  // Entering items into the lists and sectors, and taking them out.
  void register_item(Item& item);
  void unregister_item(Item& item);
  // Main list A (flag true) or B, element n from 1; null when none.
  Item* item(std::int32_t n, bool list_flag) const;
  std::int32_t item_count(bool list_flag) const;
  Item* item_of_list2(std::int32_t n) const;
  ItemBoatRide* boat_ride(std::int32_t n) const;
  ItemKind51* kind51_item(std::int32_t n) const;
  ItemFenceDoor* fence_door(std::int32_t n) const;
  Item* item_of_list6(std::int32_t n) const;
  Item* item_of_list7(std::int32_t n) const;
  Item* item_of_list8(std::int32_t n) const;
  ItemShop* shop(std::int32_t n) const;
  Item* item_of_list10(std::int32_t n) const;
  ItemTrainStation* train_station(std::int32_t n) const;
  Item* item_of_list12(std::int32_t n) const;
  ItemStructure* structure(std::int32_t n) const;
  std::int32_t boat_station_count() const { return list_count(ZOO_LIST_BOAT_RIDES); }
  std::int32_t kind51_item_count() const { return list_count(ZOO_LIST_KIND51); }
  std::int32_t fence_door_count() const { return list_count(ZOO_LIST_FENCE_DOORS); }
  std::int32_t interactive_item_count() const { return list_count(ZOO_LIST_INTERACTIVE); }
  std::int32_t standard_server_count() const { return list_count(ZOO_LIST_SHOPS); }
  std::int32_t train_station_count() const { return list_count(ZOO_LIST_TRAIN_STATIONS); }
  std::int32_t item_list12_count() const { return list_count(ZOO_LIST_FENCES); }
  // Appends every item of the chosen sector lists that overlaps the rectangle,
  // each once, to a list of item pointers; with kind flags, only the items
  // whose kind has one of them.
  void items_in_area(std::vector<Item*>& out, int x1, int y1, int x2, int y2, bool solid,
                     std::uint8_t kind_flags = 0) const;
  // Selectors of 0 or less match all: class, kind and type number of the item type.
  std::int32_t count_items_of_type(int item_class, int kind, int type, bool list_flag) const;
  std::int32_t count_items_in_area(int item_class, int kind, int type, bool list_flag, int x1, int y1, int x2,
                                   int y2, int distance) const;
  std::int32_t count_shops_selling(int goods_category) const;

  // Units by list, element n from 1 from unit_array; null when none.
  Unit* unit(std::int32_t n) const;
  UnitAnimal* animal(std::int32_t n) const;
  UnitStaff* staff(std::int32_t n) const;
  UnitVisitor* visitor(std::int32_t n) const;
  std::int32_t unit_count() const { return list_count(ZOO_LIST_UNITS); }
  std::int32_t animal_count() const { return list_count(ZOO_LIST_ANIMALS); }
  std::int32_t staff_count() const { return list_count(ZOO_LIST_STAFF); }
  std::int32_t visitor_count() const { return list_count(ZOO_LIST_VISITORS); }
  // The animals and the staff split by id mod 7, for the encounter scan.
  const UnitBuckets& animal_buckets() const { return animal_buckets_; }
  const UnitBuckets& staff_buckets() const { return staff_buckets_; }

  // --- the zoo's units (zoo_units.cpp, zoo_unit_removal.cpp) ---
  // Lists the unit as this zoo's (units list, then the first of visitor,
  // staff or animal that it is); the new size of the units list.
  std::int32_t register_unit(std::int16_t unit_id);
  // Takes the unit out of the lists, each searched from its last element.
  void unregister_unit(Unit& unit);
  // New units made by the unit factory at tile (x, y) and listed. An animal
  // bought with pay moves its subspecies' price from cash to asset value; a
  // person comes from its gender letter (0: drawn) and look (null: none yet);
  // a visitor without a leader leads its own party.
  Unit* add_animal(int x, int y, const AnimalRecord& data, bool pay);
  Unit* add_staff(int x, int y, std::uint8_t gender, std::int16_t human_type, const HumanLook* look);
  Unit* add_visitor(int x, int y, std::uint8_t gender, const HumanLook* look, UnitVisitor* leader);
  // The unit ends its tasks, leaves the scene (fading with the scene flag)
  // and the zoo, and is deleted; a sold animal books its sale.
  void remove_unit(Unit& unit, bool scene_flag, bool sell);
  // Every unit with its remove bit goes, last first: staff are dismissed,
  // animals written off, visitors counted as departed.
  void remove_flagged_units();
  // The update tick: analyser, units, removals, items, decor, bus, visitor
  // arrival, flocks, then the research notice.
  void process();
  // The firm's month start: the environment starts a new day and the buses
  // leave the scene.
  void new_month();

  // The zone, decoration and flock id lists.
  std::int32_t decor_count() const { return list_count(ZOO_LIST_DECOR); }
  void add_decor_id(std::int32_t id) { add_to(ZOO_LIST_DECOR, id); }
  void remove_decor_at(std::int32_t i) { lists_[ZOO_LIST_DECOR].remove_at(i); }
  std::int32_t flock_count() const { return list_count(ZOO_LIST_FLOCKS); }
  void add_flock_id(std::int32_t id) { add_to(ZOO_LIST_FLOCKS, id); }
  void remove_flock_at(std::int32_t i) { lists_[ZOO_LIST_FLOCKS].remove_at(i); }
  std::int32_t zone_count() const { return list_count(ZOO_LIST_ZONES); }
  void add_zone_id(std::int32_t id) { add_to(ZOO_LIST_ZONES, id); }
  void remove_zone_at(std::int32_t i) { lists_[ZOO_LIST_ZONES].remove_at(i); }

  // --- zones, decorations and the bus line (zoo_water.cpp, zoo_decor.cpp) ---
  // A zone of the kind over a rectangle of the map; null, adding nothing,
  // for a rectangle that is not wholly on the map.
  ZoneRecord* add_zone(int x1, int y1, int x2, int y2, std::uint8_t kind);
  // Zone n (from 1) of the list goes, with its water plane's sector.
  void remove_zone(std::int32_t n);
  ZoneRecord* zone(std::int32_t n) const;
  // From the last zone back, the first of the kind overlapping the
  // rectangle; 0 when none.
  std::int32_t find_zone(int x1, int y1, int x2, int y2, std::uint8_t kind) const;
  // Adds and removes zones over the rectangle so they match the water: one
  // zone per 50 x 50 block holding water, or one for the whole map with
  // river water.
  void update_water_zones(int x1, int y1, int x2, int y2);
  void remove_all_zones();
  // A decoration of the kind (or of the model when the kind is 0) on cell
  // (x, y); a water wave marks its cell. Null off the map.
  Decor* add_decor(std::int16_t kind, std::int16_t model_index, int x, int y, const platform::Vector& position,
                   float heading);
  // Decoration n (from 1) goes; its actor fades out when asked.
  void remove_decor(std::int32_t n, bool fade);
  Decor* decor(std::int32_t n) const;
  // The update's decoration step: the finished ones go.
  void remove_finished_decor();
  void remove_all_decor();
  // Gives a zoo with an entrance its bus line, stopping at the road
  // decoration nearest the entrance.
  void create_bus();
  // The bus's cell (its stop's position / 32) and its direction 0 to 7;
  // false when the zoo has no bus line.
  bool bus_cell(int& x, int& y, int& direction) const;
  // Dresses shores and lakes in the rectangle after the ground changed:
  // water plants, shore plants and waves along the water's edge.
  void update_water_decor(int x1, int y1, int x2, int y2);
  // The plants the cell's own draws pick, the same on every run.
  CellPlants plants_for_cell(int x, int y, Util& draws) const;
  // Applies the player's shadow setting to the zoo's scene.
  void apply_shadow_setting();

  // --- flocks (zoo_flocks.cpp) ---
  // A flock of the FLOCK.RES script over the rectangle; `size` sets the
  // height of its box. Null when the flock table refuses it.
  Flock* add_flock(int x1, int y1, int x2, int y2, float size, const char* script_name);
  void remove_flock(std::int32_t n);
  Flock* flock(std::int32_t n) const;
  // From the last flock back among those of the kind: for kind 1 the first
  // found, for kind 0 the first whose area centres on the rectangle's middle
  // cell; 0 for none and for any other kind.
  std::int32_t find_flock(int x1, int y1, int x2, int y2, std::int16_t kind) const;
  // The terrain heights changed in the rectangle.
  void notify_flocks(int x1, int y1, int x2, int y2);
  // Every tick: the flocks in the camera's view with fewer than 50 boids fly on.
  void update_flocks();
  void remove_all_flocks();
  // Every item that carries a flock seeds it again (after a new scene).
  void add_item_flocks();
  // The butterfly flock an item carries goes with it, and the group it added
  // to the bird flock; the bird flock goes with its last group.
  void remove_item_flock(const Item& item);

  // --- visitors (zoo_visitor_target.cpp) ---
  // Recomputes the visitor target when due and lets one party arrive while
  // the zoo is below it.
  void update_target_num_visitor();
  // Shows the firm's next research result in the popup box when nothing
  // modal is open; run at the end of every update tick.
  void open_research_notice();
  // Parties above the target that are not leaving yet.
  std::int32_t visitors_at_target() const;
  // Party leaders of the zoo whose current task is leaving it.
  std::int32_t leaving_party_leaders() const;
  // One party of `size` visitors arrives on free squares, inside the zoo
  // rectangle when it can; the first member leads the others. The leader's
  // unit id, 0 when size is 0 or no free square was found.
  std::int16_t spawn_visitor_party(int size);
  // Road blocks whose top-left cell lies inside the walls.
  std::int32_t inside_road_count() const;

  // Raw access for the code that keeps a list (units, zones, decor, flocks).
  DynArray& list(ZooList which) { return lists_[which]; }
  const DynArray& list(ZooList which) const { return lists_[which]; }
  std::int32_t list_count(ZooList which) const { return lists_[which].count(); }

  // Roads, block by block, and the runs the player drags: a column leg and a
  // row leg of blocks (the bend takes the other column and row).
  std::uint16_t road_type_at(int x, int y) const;
  // Sets, re-types or (type 0) removes the road of the block holding the
  // cell; the block's road-piece id, 0 after a removal.
  std::int16_t set_road(int x, int y, std::uint16_t type);
  bool can_build_road(int x1, int y1, int x2, int y2, std::uint16_t type) const;
  // Whether the run can be built and paid.
  bool road_run_cost(int ax, int ay, int bx, int by, std::int16_t type, bool bend) const;
  // Lays the run, skipping blocks it may not change; the blocks changed.
  // Without no_undo the view takes the run's undo record.
  std::int16_t build_road(int x1, int y1, int x2, int y2, bool no_undo, std::uint16_t type, bool bend);
  bool can_place_track_square(std::int32_t ride_id, int x1, int y1, int x2, int y2) const;
  // The blocks of the run that may take track; 0 when the money is short.
  std::int16_t boat_track_run_cost(std::int32_t ride_id, int ax, int ay, int bx, int by, bool bend,
                                   bool charge) const;

  // Units put down, picked up and moved. A refusal leaves one hint in the
  // zoo view. The age letter is 'A' adult, 'B' young; a given unit's own
  // cells are not tested.
  UnitPlayerCharacter* player_character() const;
  bool can_place_unit(std::int16_t subspecies, char age, int x1, int y1, int x2, int y2, bool check_price,
                      const Unit* unit) const;
  bool area_is_free(std::int16_t human_type, int x1, int y1, int x2, int y2, const Unit* unit) const;
  bool can_remove_unit(const Unit& unit, bool moving) const;
  bool can_move_unit(const Unit& unit, std::uint8_t direction, int x, int y) const;
  // Makes no tests: callers ask can_move_unit first.
  void move_unit(Unit& unit, std::uint8_t direction, int x, int y, bool fade);

  // Building tools. Each records in the command every item it removes
  // (before it goes) and places (after it is made); `serial` is the texture
  // choice every placed item takes.
  // A fence line of posts joined by pieces of the post's family along two
  // legs as check_line_placement draws them; the total PRICE of what it put.
  float place_item_line(std::int16_t post_type, std::int16_t serial, int x1, int y1, int x2, int y2, bool x_first,
                        ItemEditCommand* command, bool rebuild_cages);
  Item* place_fence_door(std::int16_t type, std::int16_t serial, int facing, int x, int y, ItemEditCommand* command,
                         bool pay);
  Item* place_bridge(std::int16_t type, int facing, int x, int y, ItemEditCommand* command, bool pay);
  void relocate_item(Item& door, int facing, int x, int y, ItemEditCommand* command);
  // Selector 0 all but fences and track, 1 fences, 2 nothing, 3 bridges.
  void clear_area(int x1, int y1, int x2, int y2, ItemEditCommand* command, int selector);
  // Removes the item with what depends on it; with refund the money comes back.
  void demolish_item(Item& item, ItemEditCommand* command, bool refund);
  // The first fence item covering a cell; null when none.
  Item* fence_item_at(int x, int y) const;

  std::int16_t id = 0;        // slot in zoo_array
  std::int16_t group_id = 0;  // the owning group, 0 none
  std::int16_t firm_id = 0;
  std::int16_t player_character_id = 0;  // unit id, 0 none
  char name[NAME_LENGTH + 1] = {};
  std::uint8_t base_terrain = 0;  // low 6 bits terrain type; top two bits kept
  std::int16_t width = 0, height = 0;
  std::int16_t sector_columns = 0, sector_rows = 0;
  HotAreaAnalyzer* hot_area_analyzer = nullptr;
  // The arrival area in front of the zoo, outside its walls.
  std::int16_t zoo_x1 = 0, zoo_y1 = 0, zoo_x2 = 0, zoo_y2 = 0;
  std::uint8_t open_state = 0;   // 1 open to visitors
  float last_target_time = 0.0f;  // calendar time of day at the last visitor target
  std::int16_t target_num_visitor = 0;
  std::int16_t party_count = 0;  // visitors leading their own party
  std::int8_t target_adjustment = 0;
  // The developers' visitor target switch and value; nothing reads them.
  std::uint8_t debug_target_switch = 0;
  std::int32_t debug_target_value = 0;
  RoadGraph* road_graph = nullptr;
  BusLine* bus = nullptr;
  CageArray cage_array;
  RoadPieceArray road_piece_array;

  // Drawing: the scene and its sectors (the sectors belong to the scene).
  static constexpr int TERRAIN_BLOCK = 36;  // cells a side of a terrain sector
  Scene* scene = nullptr;
  std::vector<Sector*> terrain_sectors;  // row by row
  std::int16_t terrain_columns = 0, terrain_rows = 0;
  std::vector<GroundPatch> ground_patches;  // row by row
  std::int16_t patch_columns = 0, patch_rows = 0;
  Sector* border_sectors[4] = {};
  Sector* fence_plane_sector = nullptr;
  Sector* track_plane_sector = nullptr;
  Sector* wide_sector = nullptr;
  // The redraw's two patch queues and the area waiting to be reported.
  GroundPatch* first_queue_head = nullptr;
  GroundPatch* first_queue_tail = nullptr;
  GroundPatch* second_queue_head = nullptr;
  GroundPatch* second_queue_tail = nullptr;
  RectAccumulator pending_area;
  Environment environment;
  // Rain or snow falling over the zoo now.
  bool raining() const { return environment.weather[0].running(); }
  bool snowing() const { return environment.weather[1].running(); }

 private:
  // --- saved games (zoo_saved.cpp) ---
  bool read_map(File& file, const StoredImage& stored, const ZooImageMarks& m);
  bool read_grids(File& file);
  bool read_roads(File& file);
  // Every road piece is a block of this map whose cells carry its id, and
  // every cell's road id names the piece of its block.
  bool roads_fit_cells() const;
  // A failed read leaves no map behind, and no lists naming anything.
  void forget_map();
  // The unit grid and the encounter buckets, from the unit lists as read.
  void refile_units();

  void fill_cage_areas();
  void set_block_road_id(int bx, int by, std::uint16_t piece_id);
  void recal_cage_roads();
  void remove_recorded(Item& item, ItemEditCommand* command, bool rebuild_cages);
  Item* add_recorded(std::int16_t type, int facing, int x, int y, std::int16_t serial, ItemEditCommand* command,
                     bool pay, bool rebuild_cages);
  Item* add_fence_piece(std::int16_t family, int length, int facing, int x, int y, std::int16_t serial,
                        ItemEditCommand* command);
  void cut_fence_piece(Item& piece, int cx, int cy, std::int16_t serial, ItemEditCommand* command);
  int fence_cell_use(std::int16_t post_type, int x, int y, std::uint8_t facing, int length, Item** found);
  float place_fence_run(std::int16_t post_type, std::int16_t serial, int x, int y, int dx, int dy, int n,
                        ItemEditCommand* command);
  bool fence_post_held(const Item& post) const;
  std::vector<std::int32_t> fence_items_near(const TileRect& r, const char* family, int distance) const;
  void remove_unless_held(std::int32_t id, ItemEditCommand* command, float& price, float& loss);
  void demolish_fence_post(Item& post, ItemEditCommand* command, float& price, float& loss);
  void demolish_fence_piece(Item& piece, ItemEditCommand* command, float& price, float& loss);
  ItemBoatRide* ride_under_bridge(int x, int y) const;
  void rework_bridge_span(ItemBoatRide* ride, std::int16_t type, int facing, int x, int y, bool dig);
  void lay_bridge_road(std::int16_t type, int facing, int x, int y);
  void settle_removal(float price, float loss, const TileRect& at);
  void clear_fences(const TileRect& area, ItemEditCommand* command, float& price, float& loss);
  void measure_cages();
  void count_cage_supplies();
  // The cell marks an item's footprint writes (on) or clears.
  void write_item_footprint(Item& item, bool on);
  void remove_item_plainly(Item& item, bool refund, bool rebuild_cages, bool scene_flag);
  void take_over_passable_items(Item& item);
  void shape_boat_basin(ItemBoatRide& ride);
  void mark_all_animals();
  void refresh_cage_items();
  void mark_firm_for_item(const Item& item);
  // The sector buckets of the item's rectangle, its lists untouched.
  void leave_sectors(Item& item);
  void enter_sectors(Item& item);
  void add_to(ZooList which, std::int32_t id);
  Item* item_in(ZooList which, std::int32_t n) const;
  Unit* unit_in(ZooList which, std::int32_t n) const;
  // The factory's units of the lists go with the map.
  void release_units();
  // Every item of the map goes with it, without money; nothing a kind-167
  // item took over comes back.
  void release_items();
  // The cage's company changed: every animal in it judges it again.
  static void mark_cage_animals(Cage& cage);
  // A free square for a new visitor of footprint s; false after the tries.
  bool find_visitor_spot(int s, int& x, int& y) const;
  // Calls visit(sector) for every bucket a cell rectangle touches.
  template <class Visit>
  void for_sectors(int x1, int y1, int x2, int y2, Visit visit) const;
  // The redraw's patches over a cell rectangle and its two patch queues.
  template <class Visit>
  void for_patches(int x1, int y1, int x2, int y2, Visit visit);
  void queue_first(GroundPatch& patch);
  void unqueue_first(GroundPatch& patch);
  bool in_second_queue(const GroundPatch& patch) const;
  void queue_second(GroundPatch& patch);
  void unqueue_second(GroundPatch& patch);
  void build_patches();
  void build_plane_sectors();
  Plane* zone_water_plane(ZoneRecord& zone);
  void fill_water_plane(Plane& plane, const ZoneRecord& zone, std::uint8_t quality);
  void add_fence_quad(Plane& plane, Item& fence);
  void add_track_bed(Plane& plane, const ItemTrainStation& station);
  const char* environment_setting() const;
  void release_scene();

  // Open CageItemsHolds, and whether a refresh waits for the last to end.
  int cage_items_holds_ = 0;
  bool cage_items_due_ = false;
  std::vector<ZooCell> cells_;
  std::vector<ZooCorner> corners_;
  std::vector<ZooSector> sectors_;
  DynArray lists_[ZOO_LIST_COUNT];
  UnitBuckets animal_buckets_, staff_buckets_;
};
