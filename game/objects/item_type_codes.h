#pragma once
// What the zoo's lists ask of an item's type: its class, kind and own number,
// its kind's footprint flags and its use-point group count. The item table
// answers through this source once it registers itself; without a source
// every code reads 0.
#include <cstdint>

// Footprint flags of an item kind record.
enum : std::uint8_t {
  ITEM_KIND_FOOTPRINT_1 = 0x1,  // takes up cells: main list A, solid in the sectors
  ITEM_KIND_FOOTPRINT_2 = 0x2,
  ITEM_KIND_FOOTPRINT_4 = 0x4,
};

struct ItemTypeCodes {
  std::int16_t item_class = 0;  // first code
  std::int16_t kind = 0;        // second code
  std::int16_t number = 0;      // third code: the type's own number in the table
  std::uint8_t kind_flags = 0;
  std::int16_t group_count = 0;  // use-point groups
};

class ItemTypeSource {
 public:
  virtual ~ItemTypeSource() = default;
  virtual ItemTypeCodes codes(std::int16_t type) const = 0;
};

// nullptr puts the empty default back.
void set_item_type_source(const ItemTypeSource* source);
ItemTypeCodes item_type_codes(std::int16_t type);
