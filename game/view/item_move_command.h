#pragma once
// The undo record of moving an item: where and how it stood before, and its
// creation stamp. The undo moves it back when the old place still takes it.
#include <cstdint>

#include "game/view/zoo_command.h"

class Item;

class ItemMoveCommand : public ZooCommand {
 public:
  explicit ItemMoveCommand(const Item& item);
  void undo() override;

  std::int32_t item_id;
  std::uint8_t facing;
  std::int16_t x, y;  // top-left tile
  std::int32_t stamp;
};
