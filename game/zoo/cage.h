#pragma once
// One enclosure of a zoo: a 4-connected area of animal-passable cells closed
// off from the public land. The cage rebuild fills the head; animals,
// visitors and the hot-area analyser read the census and the lists.
#include <cstdint>
#include <vector>

#include "engine/core/dyn_array.h"

class File;
class Item;
struct RoadPiece;
class UnitAnimal;
class Zoo;

// The [UVISITOR] settings of the viewing roads, read on first use and kept
// for the run: the search distance in cells and the two height bands.
struct CageViewSettings {
  bool loaded = false;
  std::int32_t distance = 0;                  // "SEANMDIS"
  float view_up = 0.0f, view_down = 0.0f;     // "VUPROADH", "VLOROADH": viewing band
  float near_up = 0.0f, near_down = 0.0f;     // "UPROADH", "LOROADH": the wider band
  void load_once();
};
extern CageViewSettings cage_view_settings;

class Cage {
 public:
  static constexpr std::int32_t CENSUS_SIZE = 14;  // terrain classes 1 to 14
  static constexpr int HEAD_SIZE = 46;             // bytes of the saved head
  // Largest census a saved cage may give; more is a damaged record.
  static constexpr std::int32_t MAX_SAVED_CENSUS = 256;

  enum : std::uint8_t {
    UNCLAIMED = 0x1,       // not yet claimed during a rebuild
    TOUCHES_OUTSIDE = 0x2  // the area reaches the public land: dissolved
  };

  std::int16_t area_id = 0;
  std::int16_t zoo_id = 0;
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float min_z = 0.0f;
  float max_z = 0.0f;
  std::uint8_t food_count = 0;
  std::int32_t cell_count = 0;
  std::int32_t water_cell_count = 0;
  std::uint8_t flags = 0;

  Cage();

  void init(std::int16_t zoo);
  void free_census();
  std::int32_t census_size() const { return std::int32_t(census_.size()); }

  // Height range above 0.
  float value_gap() const;
  float water_percent() const;
  // Counter of a terrain class from 1; 0 outside the census.
  std::int32_t census_count(int terrain_class) const;
  void count_terrain(const Zoo& zoo);

  void add_animal(std::int16_t unit_id);
  void remove_animal(std::int16_t unit_id);
  std::int16_t animal_id(std::int32_t n) const;
  // Null for an n outside the list or a unit that is no animal.
  UnitAnimal* animal(std::int32_t n) const;
  std::int32_t animal_count() const { return animals_.count(); }
  // The zoo's animals standing on the cage's cells, the last first.
  void collect_animals(const Zoo& zoo);
  // An animal hungry enough to start eating at the third need level.
  bool has_hungry_animal() const;

  void add_view_road(std::int16_t road_piece_id);
  void add_near_road(std::int16_t road_piece_id);
  // By the piece's id (low 15 bits); nothing when not listed.
  void remove_view_road(std::int16_t road_piece_id);
  void remove_near_road(std::int16_t road_piece_id);
  std::int16_t view_road_id(std::int32_t n) const;
  std::int16_t near_road_id(std::int32_t n) const;
  RoadPiece* view_road(const Zoo& zoo, std::int32_t n) const;
  RoadPiece* near_road(const Zoo& zoo, std::int32_t n) const;
  std::int32_t view_road_count() const { return view_roads_.count(); }
  std::int32_t near_road_count() const { return near_roads_.count(); }
  void remove_view_road_at(std::int32_t n) { view_roads_.remove_at(n); }
  void remove_near_road_at(std::int32_t n) { near_roads_.remove_at(n); }
  void clear_roads();
  // The road blocks near the cage from which visitors view it, and those
  // within the wider height band.
  void recal_view_roads(const Zoo& zoo);

  void add_item(std::int32_t item_id);
  std::int32_t item_id(std::int32_t n) const;
  Item* item(std::int32_t n) const;
  // The variety items standing in or near the cage.
  void recal_items(const Zoo& zoo);
  // Whether the item is of a kind that recal_items lists.
  static bool lists_item(const Item& item);
  // Position from 1 of the newest entry for the item id, 0 when none.
  std::int32_t find_item(std::int32_t item_id) const;
  void remove_item(std::int32_t item_id);
  std::int32_t item_count() const { return items_.count(); }
  void clear_items() { items_.clear(); }
  void clear_animals() { animals_.clear(); }

  // Saved form (cage_saved.cpp): the 46-byte head, the census counters as
  // one block when present, the four lists.
  bool write(File& file) const;
  // A damaged record (census size out of range, a list that does not fit)
  // fails and leaves the cage as it was.
  bool read(File& file);
  // The head's fields in file order; the census pointer and its size are the
  // caller's, as the census is a vector here.
  template <class Io, class Pointer, class Count>
  void image_fields(Io& io, Pointer& census, Count& census_count) {
    io.i16(area_id).i16(zoo_id).i16(x1).i16(y1).i16(x2).i16(y2).f32(min_z).f32(max_z).u8(food_count);
    io.i32(cell_count).i32(water_cell_count).pointer(census).i32(census_count).u8(flags).pad(8);
  }

 private:
  std::vector<std::int32_t> census_;
  DynArray animals_{2, 10};
  DynArray view_roads_{2, 20};
  DynArray near_roads_{2, 20};
  DynArray items_{4, 20};
};
