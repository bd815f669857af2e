#pragma once
// Every firm of the game, a firm's id being its slot.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/flow/firm.h"

class File;

class FirmArray {
 public:
  FirmArray() : slots(5) {}
  ~FirmArray() { release(); }
  FirmArray(const FirmArray&) = delete;
  FirmArray& operator=(const FirmArray&) = delete;

  // A new firm for the zoo in a free slot; the zoo takes its id, the firm
  // the zoo's group, which lists it. Null when no zoo has that id.
  Firm* create(std::int16_t zoo_id, const char* name);
  // Destroys the firm's opinions, takes it off its group's list, frees it
  // and empties its slot; the zoo forgets its id.
  void remove(std::int32_t id);
  // Frees every firm and empties the array.
  void release();
  Firm* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  std::int32_t size() const { return slots.size(); }

  // Saved games: the slot list of the firms' records. Reading needs an empty
  // array; the firms read before a failure stay in it.
  bool write(File& file) const;
  bool read(File& file);

  // The firms' periodic work, last slot first.
  void hourly_update();
  void end_of_month();
  void end_of_year();

 private:
  template <class Visit>
  void each_backwards(Visit visit) {
    for (std::int32_t id = slots.size(); id >= 1; --id)
      if (Firm* f = slots.get(id)) visit(*f);
  }
  PointerSlots<Firm> slots;
};

extern FirmArray firm_array;

// The firm of the zoo the item stands in; null when there is none.
Firm* firm_of_item(std::int32_t item_id);
// Research state of a subject for the firm of the item's zoo; an item with
// no firm finds everything researched (100).
float item_firm_research(std::int32_t item_id, int kind, std::int32_t id);
// One sale at an item: income `price` and goods cost `cost` in the firm of
// its zoo and in its group, and the goods' statistics with the margin.
void book_goods_sale(std::int32_t item_id, std::int16_t goods, float price, float cost, float margin);
