#pragma once
// The plants that dress shores and lakes: item kind 52 grows in lakes, 53 on
// the shore and 54 on sandy shores. Each kind comes in numbered variants
// whose names share a stem ("LPLANT-1", "LPLANT-2", ...).
#include <cstdint>
#include <string>

constexpr std::int16_t KIND_LAKE_PLANT = 52;
constexpr std::int16_t KIND_SHORE_PLANT = 53;
constexpr std::int16_t KIND_SANDY_SHORE_PLANT = 54;

// The stem cuts: after the last '-' of lake and shore plants, after the last
// 'b' of sandy-shore plants.
constexpr char PLANT_CUT = '-';
constexpr char SANDY_PLANT_CUT = 'b';

// The plants a cell's own draws pick for it, each 0 for none; the shore
// plant is for sandy ground when `sandy`.
struct CellPlants {
  std::int16_t lake = 0;
  std::int16_t shore = 0;
  bool sandy = false;
};

// The name of variant n of a plant type: the type's name cut after the last
// `cut` (in either case: the table keeps names in capitals), then n. Empty
// when the name has no such character.
std::string plant_variant_name(const char* name, char cut, int variant);
// The last item type of the kind in item_res; 0 when none.
std::int16_t last_type_of_kind(std::int16_t kind);
