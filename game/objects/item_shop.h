#pragma once
// A shop (item class 31): the food, drink and gift stands. It lists what it
// sells by the slots of their entries in sale_array; the entries carry the
// sales figures and stay in sale_array when the shop goes. Shops of kind 64
// also sell the stuffed toys of the zoo's animals, one entry per animal.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "game/objects/item.h"

class ReadStream;
struct GoodsSale;

class ItemShop : public Item {
 public:
  static constexpr std::int16_t STUFFED_TOY_KIND = 64;

  bool write(File& file) override;
  bool read(File& file) override;
  // Lists every goods of the shop's kind the game offers (on sale when
  // researched) and, at a kind-64 shop, the toys of the flagged animals.
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  void release() override;
  ItemShop* as_shop() override { return this; }
  void reset_period_stats() override;

  void add_sale(const GoodsSale& entry);
  // Takes the last listing of the entry off the list; the entry stays.
  void remove_sale(const GoodsSale& entry);
  // List index (from 1) of the last entry of this shop for the animal and
  // goods; 0 when none.
  std::int32_t find_sale(std::int16_t animal, std::int16_t goods) const;
  // The entry of list element n (from 1); null when none.
  GoodsSale* sale(std::int32_t n) const;
  std::int32_t sale_count() const { return sales.count(); }

  // An animal's stuffed toy goes on sale at every kind-64 shop of the zoo
  // that lacks it, or off sale everywhere (its entries freed).
  static void switch_stuffed_toy(Zoo& zoo, std::int16_t animal, bool on);
  static void add_stuffed_toy(Zoo& zoo, std::int16_t animal);
  // Every entry of the animal is taken off its shop (in any zoo) and freed.
  static void remove_stuffed_toys(std::int16_t animal);

  // The saved block after the item's: the list in the DynArray form.
  bool write_sales(File& file) const { return sales.write(file); }
  bool read_sales(ReadStream& stream);

 private:
  void list_goods();
  void list_stuffed_toys();

  DynArray sales{2, 5};  // i16 slots in sale_array
};
