#pragma once
// What placed shops offer: one sale entry per product on sale, or per adopted
// animal sold as a stuffed toy, kept in the slot array `sale_array` whose slot
// numbers stay stable while entries come and go.
#include <cstdint>

#include "engine/core/pointer_slots.h"

class File;

struct GoodsSale {
  static constexpr int FILE_SIZE = 23;

  std::int16_t slot = 0;
  std::int32_t item = 0;    // the selling item's id
  std::int16_t goods = 0;   // 0 for an adopted animal's entry
  std::int16_t animal = 0;  // unit id of an adopted animal; 0 for goods
  std::uint8_t offered = 0;
  std::int32_t sales = 0;
  float revenue = 0;
  float profit = 0;

  bool is_animal() const { return animal != 0; }
  std::uint8_t kind() const;
  std::int16_t goods_number() const;
  float price() const;
  const char* description() const;
  int rating() const;
  float research_progress() const;
  bool needs_research() const;
  // The name shown (an animal's entry: its name in the goods text), valid until the next call.
  const char* label() const;
  // The picture's key, valid until the next call.
  const char* picture_key() const;
  // Books one sale and returns the price; the unit constant [UVISITOR]
  // "BGoods$%" is the share of it that is profit.
  float sell();

  // The 23 bytes saved with the game, in this order.
  template <class Io>
  void image_fields(Io& io) {
    io.i16(slot).i32(item).i16(goods).i16(animal).u8(offered).i32(sales).f32(revenue).f32(profit);
  }
  // The saved record: block(23). Reading takes the item, goods and animal as
  // stored (every use checks them); false on a short file, or a count or
  // money no stall reaches.
  bool write(File& file);
  bool read(File& file);
};

class SaleArray {
 public:
  SaleArray() : slots_(200) {}
  ~SaleArray() { release(); }

  GoodsSale* add(std::int32_t item, std::int16_t goods, std::int16_t animal);
  void remove(int slot);
  void release();
  GoodsSale* get(int slot) const;
  bool is_free(int slot) const { return get(slot) == nullptr; }
  int count() const { return slots_.size(); }
  // The saved game's section: the slot list of the entries, free slots kept.
  // A list that fails to read is emptied.
  bool write_saved(File& file);
  bool read_saved(File& file);

 private:
  PointerSlots<GoodsSale> slots_;
};

extern SaleArray sale_array;
