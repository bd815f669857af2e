#pragma once
// The undo record of an item action: the items it placed (id and creation
// stamp) and a snapshot of each item it removed, so that one undo deletes
// the former and re-creates the latter. Map operations fill it while they
// work; it may also serve briefly as a recorder that no view holds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/view/item_snapshot.h"
#include "game/view/shaped_item_command.h"
#include "game/view/zoo_command.h"

class Item;
class Zoo;

class ItemEditCommand : public ZooCommand {
 public:
  struct Placed {
    std::int32_t id;
    std::int32_t stamp;  // the item's creation stamp
  };
  using Removed = ItemSnapshot;

  explicit ItemEditCommand(Zoo& zoo);
  ~ItemEditCommand() override;

  void add_placed_item(const Item& item);
  // A boat ride also leaves a snapshot of its track as the nested command.
  void add_removed_item(Item& item);
  void set_linked_items(const Item& item, const Item* other);
  std::int32_t placed_count() const { return static_cast<std::int32_t>(placed.size()); }
  std::int32_t removed_count() const { return static_cast<std::int32_t>(removed.size()); }

  // Removes what was placed, re-creates what was removed (fence doors after
  // the fences that hold them) and refunds both costs.
  void undo() override;

  std::uint8_t refund = 1;  // 0: the undo books no money
  ActionCost write_off;     // category 7 loss in value of removed items
  std::int16_t zoo_id;
  std::int32_t linked_item = 0;   // the train station whose track is edited
  std::int32_t linked_item2 = 0;  // the piece a re-created piece follows
  std::unique_ptr<ShapedItemCommand> nested;  // a removed boat ride's track
  std::vector<Placed> placed;
  std::vector<Removed> removed;
};
