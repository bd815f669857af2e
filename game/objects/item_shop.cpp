/*
 * Builds and maintains the list of things a shop sells. Placing a shop fills the list from the
 * goods table and, at toy shops, from the zoo's animals; the static toy functions later add or
 * drop entries across shops. The sales figures live in the shared sale_array and a shop holds only
 * slot numbers, so a slot has to leave the shop's list before it is freed, and a saved list makes
 * sense only beside the same sale_array contents.
 */
#include "game/flow/scenario_res.h"
#include "game/objects/item_shop.h"

#include "engine/core/read_stream.h"
#include "game/objects/item_res.h"
#include "game/objects/saved_blocks.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/objects/item_array.h"
#include "game/objects/item_hooks.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

void ItemShop::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x,
                     std::int16_t z) {
  Item::place(zoo, new_type, new_direction, x, z);
  // Both listings choose by item_type(), so they have to follow Item::place, which takes the new
  // type.
  list_goods();
  if (item_type().kind == STUFFED_TOY_KIND) list_stuffed_toys();
}

void ItemShop::list_goods() {
  const std::int16_t kind = item_type().kind;
  const bool scenario = game.scenario_number >= 1;
  // The general stuffed toy goods is skipped below because toys are listed per animal, with goods
  // 0.
  const std::int16_t toy = goods_res.stuffed_toy();
  for (std::int16_t i = 1; i <= goods_res.count(); ++i) {
    const GoodsType& g = goods_res.record(i);
    if (g.selling_item_kind != kind || i == toy) continue;
    // The level limit applies in scenarios only: at running level 2 a goods of level 3 gets no
    // entry, while a free game lists it.
    if (scenario && g.level > running_scenario_level()) continue;
    GoodsSale* entry = sale_array.add(item_id, i, 0);
    // Unfinished research still gives an entry, only not offered: 99.5 gives 0, 100 gives 1.
    entry->offered = item_firm_research(item_id, RESEARCH_GOODS, i) >= 100.0f ? 1 : 0;
    add_sale(*entry);
  }
}

void ItemShop::list_stuffed_toys() {
  const Zoo* z = const_cast<ItemShop*>(this)->zoo();
  if (!z) return;
  const DynArray& animals = z->list(ZOO_LIST_ANIMALS);
  for (std::int32_t n = 1; n <= animals.count(); ++n) {
    const auto animal = static_cast<std::int16_t>(id_at(animals, n));
    // Goods 0 with an animal number marks a toy entry; find_sale(animal, 0) looks for the same
    // pair.
    if (item_hooks().sells_stuffed_toy(animal)) add_sale(*sale_array.add(item_id, 0, animal));
  }
}

void ItemShop::release() {
  sales.clear(true);
  Item::release();
}

// Clears the period's figures only; what is listed and what is offered stay as they are.
void ItemShop::reset_period_stats() {
  for (std::int32_t n = 1; n <= sales.count(); ++n) {
    if (GoodsSale* entry = sale(n)) {
      entry->sales = 0;
      entry->revenue = 0.0f;
      entry->profit = 0.0f;
    }
  }
}

void ItemShop::add_sale(const GoodsSale& entry) { sales.add(&entry.slot); }

void ItemShop::remove_sale(const GoodsSale& entry) {
  for (std::int32_t n = sales.count(); n >= 1; --n) {
    // List elements come back as words, so the cast restores the signed slot number before
    // comparing.
    if (static_cast<std::int16_t>(sales.get_word(n)) != entry.slot) continue;
    sales.remove_at(n);
    return;
  }
}

std::int32_t ItemShop::find_sale(std::int16_t animal, std::int16_t goods) const {
  for (std::int32_t n = sales.count(); n >= 1; --n) {
    const GoodsSale* entry = sale(n);
    // The owner test passes over a listed slot whose entry belongs to another item.
    if (entry && entry->item == item_id && entry->animal == animal && entry->goods == goods) return n;
  }
  return 0;
}

GoodsSale* ItemShop::sale(std::int32_t n) const {
  // Since find_sale answers 0 for "none", its result can be passed here directly and gives null.
  if (n < 1 || n > sales.count()) return nullptr;
  return sale_array.get(static_cast<std::int16_t>(sales.get_word(n)));
}

void ItemShop::switch_stuffed_toy(Zoo& zoo, std::int16_t animal, bool on) {
  // The flag is stored as well as the entries changed, because list_stuffed_toys consults it when
  // a shop is placed later.
  item_hooks().set_sells_stuffed_toy(animal, on);
  if (on)
    add_stuffed_toy(zoo, animal);
  else
    remove_stuffed_toys(animal);
}

void ItemShop::add_stuffed_toy(Zoo& zoo, std::int16_t animal) {
  for (std::int32_t n = 1; n <= zoo.standard_server_count(); ++n) {
    ItemShop* shop = zoo.shop(n);
    // The find_sale test keeps a repeated switch-on from listing the same toy twice.
    if (!shop || shop->item_type().kind != STUFFED_TOY_KIND || shop->find_sale(animal, 0)) continue;
    GoodsSale* entry = sale_array.add(shop->item_id, 0, animal);
    entry->offered = 1;
    shop->add_sale(*entry);
  }
}

void ItemShop::remove_stuffed_toys(std::int16_t animal) {
  for (int slot = sale_array.count(); slot >= 1; --slot) {
    const GoodsSale* entry = sale_array.get(slot);
    if (!entry || entry->animal != animal) continue;
    // Entries outlive their shops, so the item slot is tested before it is fetched; a seller that
    // is gone or is no shop is passed over and the entry is still freed.
    Item* seller = item_array.is_free(entry->item) ? nullptr : item_array.get(entry->item);
    // Comes before the slot is freed, since remove_sale reads the entry's slot and the shop must
    // not keep a freed number.
    if (ItemShop* shop = seller ? seller->as_shop() : nullptr) shop->remove_sale(*entry);
    sale_array.remove(slot);
  }
}

// --- saved form ---

// An empty image of the shop's own, then its list.
bool ItemShop::write(File& file) { return Item::write(file) && write_empty_image(file) && write_sales(file); }

bool ItemShop::read(File& file) {
  if (!Item::read(file) || !read_empty_image(file)) return false;
  ReadStream stream;
  return stream.attach_file(file) && read_sales(stream);
}

bool ItemShop::read_sales(ReadStream& stream) {
  // A refused list leaves the shop with none rather than half of one.
  if (sales.read(stream)) return true;
  sales.clear(true);
  return false;
}
