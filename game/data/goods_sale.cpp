/*
 * Answers what a shop's sale entry is, costs and looks like, books its sales, and owns the entries
 * in a slot array. An entry is either a product or an adopted animal, and nearly every query
 * branches on that. Goods and animal numbers are looked up again on each use, so a stale or loaded
 * number yields an empty or zero answer. Saving and loading go through the slot list, with the
 * stored counts and money checked on reading.
 */
#include "game/data/goods_sale.h"

#include <cstdio>
#include <cstring>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_rules.h"
#include "engine/core/saved_slots.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/goods_res.h"
#include "game/data/job_applicant.h"
#include "game/data/species_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/money_limits.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"

SaleArray sale_array;

namespace {
// A goods number that names no record reads as none.
const GoodsType* goods_of(int number) {
  // Goods are numbered from 1. With 40 goods, both 0 and 41 give null.
  return number >= 1 && number <= goods_res.count() ? &goods_res.record(static_cast<std::int16_t>(number))
                                                    : nullptr;
}

// The animal (unit id) whose stuffed toy an entry sells; null when it is gone.
UnitAnimal* sold_animal(int unit_id) {
  // The slot is tested before it is fetched, since an entry can outlast its animal.
  Unit* u = unit_id >= 1 && !unit_array.is_free(unit_id) ? unit_array.get(unit_id) : nullptr;
  return u ? u->as_animal() : nullptr;
}

const char* animal_name(int unit_id) {
  UnitAnimal* a = sold_animal(unit_id);
  return a ? a->display_name() : "";
}
}  // namespace

std::uint8_t GoodsSale::kind() const {
  if (is_animal()) return GOODS_GIFT;
  const GoodsType* g = goods_of(goods);
  return g ? g->kind : 0;
}

// An animal's entry has goods 0, so its price and description come from the stuffed toy's record.
std::int16_t GoodsSale::goods_number() const { return is_animal() ? goods_res.stuffed_toy() : goods; }

float GoodsSale::price() const {
  const GoodsType* g = goods_of(goods_number());
  return g ? g->price : 0.0f;
}

const char* GoodsSale::description() const {
  const GoodsType* g = goods_of(goods_number());
  return g ? g->description : "";
}

int GoodsSale::rating() const {
  // The rating is the living animal's own, cut to a whole number, and 0 once the animal is gone.
  if (is_animal()) {
    UnitAnimal* a = sold_animal(animal);
    return a ? static_cast<int>(a->rating()) : 0;
  }
  const GoodsType* g = goods_of(goods);
  return g ? g->rating : 0;
}

float GoodsSale::research_progress() const {
  // A toy needs no research and reports itself as complete.
  return is_animal() ? 100.0f : item_firm_research(item, RESEARCH_GOODS, goods);
}

bool GoodsSale::needs_research() const {
  const GoodsType* g = goods_of(goods);
  // A research speed of 0 marks goods that are on sale without research.
  return !is_animal() && g && g->research_speed > 0;
}

const char* GoodsSale::label() const {
  // Only an animal's label uses this shared buffer; a product returns the name held in its table
  // row.
  static char text[160];
  if (!is_animal()) {
    const GoodsType* g = goods_of(goods);
    return g ? g->name : "";
  }
  std::snprintf(text, sizeof text, "%s", t_good.text_8(animal_name(animal)));
  return text;
}

const char* GoodsSale::picture_key() const {
  static char key[12];
  if (!is_animal()) {
    const GoodsType* g = goods_of(goods);
    return g ? g->code : "";
  }
  UnitAnimal* sold = sold_animal(animal);
  const int subspecies = sold ? sold->subspecies() : 0;
  // An animal that is gone has subspecies 0 and leaves here too, before the table is indexed.
  if (subspecies < 1 || subspecies > species_res.subspecies_count()) return "";
  // Only subspecies 10 and 11 have a second picture. Any sex other than 'M' adds "F" to the code.
  const bool female_picture =
      (subspecies == 10 || subspecies == 11) && sold->sex() != 'M';
  std::snprintf(key, sizeof key, "%s%s", species_res.subspecies(static_cast<std::int16_t>(subspecies)).code,
                female_picture ? "F" : "");
  return key;
}

float GoodsSale::sell() {
  const float p = price();
  // With a price of 10 and a share of 0.4, revenue grows by 10 and profit by 4, and 6 is booked as
  // the remainder.
  const float q = p * unit_constants.visitor.bgoods_share;
  ++sales;
  revenue += p;
  profit += q;
  book_goods_sale(item, goods_number(), p, p - q, q);
  // The sale still counts when the animal is gone; only the reputation gain is skipped.
  if (UnitAnimal* a = is_animal() ? sold_animal(animal) : nullptr) a->add_sales_reputation(1);
  return p;
}

bool GoodsSale::write(File& file) { return write_image(file, *this, FILE_SIZE); }

namespace {

// What a stored sale holds, and why (its floats are finite already; its
// item, goods and animal are checked where they are used).
const SavedRule<GoodsSale> SALE_RULES[] = {
    {"sales", [](const GoodsSale& g) { return g.sales >= 0; }, "a count of goods sold, shown and summed"},
    {"money",
     [](const GoodsSale& g) {
       // Both bounds are needed because revenue and profit are stored as signed amounts.
       return saved_range::within(g.revenue, -BOOKS_LIMIT, BOOKS_LIMIT) &&
              saved_range::within(g.profit, -BOOKS_LIMIT, BOOKS_LIMIT);
     },
     "the scenarios' goals sum them over every stall"},
};

}  // namespace

bool GoodsSale::read(File& file) {
  StoredImage image;
  // The rules run only after a complete read, so they never judge a half-filled entry.
  return image.read(file, *this, FILE_SIZE) && !broken_rule(*this, SALE_RULES);
}

GoodsSale* SaleArray::add(std::int32_t item, std::int16_t goods, std::int16_t animal) {
  auto* entry = new GoodsSale;
  // The entry carries its own slot number, which is saved with it and tells read_saved where it
  // belongs.
  entry->slot = static_cast<std::int16_t>(slots_.add(entry));
  entry->item = item;
  entry->goods = goods;
  entry->animal = animal;
  return entry;
}

GoodsSale* SaleArray::get(int slot) const { return slots_.get(slot); }

void SaleArray::remove(int slot) {
  GoodsSale* entry = get(slot);
  // Removing an empty slot does nothing.
  if (entry == nullptr) return;
  delete entry;
  slots_.remove(slot);
}

void SaleArray::release() {
  // Counting down keeps the loop valid even if a removal shortens the list.
  for (int slot = slots_.size(); slot >= 1; --slot) remove(slot);
  slots_.clear();
}

bool SaleArray::write_saved(File& file) {
  return write_slot_list(file, slots_, [&file](GoodsSale& entry) { return entry.write(file); });
}

bool SaleArray::read_saved(File& file) {
  const bool ok = read_slot_list(
      file, slots_, [](std::int32_t) { return new GoodsSale; }, [&file](GoodsSale& entry) { return entry.read(file); },
      [](const GoodsSale& entry) { return entry.slot; });
  // An entry read in part may name another slot: the list goes whole, and
  // the shops' slots then name nothing.
  if (!ok) release();
  return ok;
}
