#pragma once
// What an undo record keeps of an item it removed, to place it again.
#include <cstdint>
#include <string>

class Item;

struct ItemSnapshot {
  bool has_name = false;
  std::string name;  // the custom name when has_name
  std::int16_t type = 0;
  std::uint8_t facing = 0;
  std::int16_t x = 0, y = 0;  // top-left tile
  std::int16_t texture = 0;
  float height_offset = 0.0f;
  float damage = 0.0f;

  static ItemSnapshot of(const Item& item);
};
