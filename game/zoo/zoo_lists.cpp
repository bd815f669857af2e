// Entering items into the zoo's lists and sectors, and the questions asked of
// those lists.
#include <algorithm>

#include "engine/core/util.h"
#include "game/data/goods_sale.h"
#include "game/flow/firm.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/zoo/id_list.h"
#include "game/zoo/item_list_watch.h"
#include "game/zoo/zoo.h"

namespace {

constexpr std::int16_t KIND_ENTRANCE = 55;
constexpr std::int16_t KIND_AUTO_DOOR = 56;

using ListSet = std::uint32_t;
// One bit per list in a 32-bit set, so the ZooList values must stay below 32.
constexpr ListSet bit(ZooList list) { return ListSet{1} << list; }

// Every list an item belongs in, each test on its own.
ListSet lists_of(Item& item) {
  const ItemTypeCodes codes = item.type_codes();
  // An item goes into exactly one of the two main lists, chosen by its kind flag; the tests below
  // only add further lists.
  ListSet set = bit((codes.kind_flags & ITEM_KIND_LIST) ? ZOO_LIST_MAIN_A : ZOO_LIST_MAIN_B);
  if (codes.kind == 65) set |= bit(ZOO_LIST_SEATS_65);
  if (item.as_boat_ride()) set |= bit(ZOO_LIST_BOAT_RIDES);
  if (item.as_kind_51()) set |= bit(ZOO_LIST_KIND51);
  if (item.as_fence_door()) set |= bit(ZOO_LIST_FENCE_DOORS);
  if (codes.group_count > 0) set |= bit(ZOO_LIST_INTERACTIVE);
  if (codes.kind == 112) set |= bit(ZOO_LIST_SEATS_112);
  if (codes.kind == 60) set |= bit(ZOO_LIST_RESTROOMS);
  if (item.as_shop()) set |= bit(ZOO_LIST_SHOPS);
  if (codes.kind == 103) set |= bit(ZOO_LIST_FOOD_DRINK);
  if (item.as_train_station()) set |= bit(ZOO_LIST_TRAIN_STATIONS);
  if (codes.item_class == ITEM_CLASS_FENCE) set |= bit(ZOO_LIST_FENCES);
  if (item.as_structure()) set |= bit(ZOO_LIST_STRUCTURES);
  return set;
}

// A zero code matches anything, and the codes that are given must all agree: class 0, kind 60,
// type 0 takes every item of kind 60.
bool matches(const Item& item, int item_class, int kind, int type) {
  const ItemTypeCodes codes = item.type_codes();
  return (item_class == 0 || codes.item_class == item_class) && (kind == 0 || codes.kind == kind) &&
         (type == 0 || codes.number == type);
}

ZooList main_list(bool list_flag) { return list_flag ? ZOO_LIST_MAIN_A : ZOO_LIST_MAIN_B; }

}  // namespace

// Visits the sectors that a cell rectangle touches, each 8 cells on a side. Rounding down finds
// the first cell of a sector: x from 10 to 17 visits the sectors at 8 and 16. An item across a
// border is therefore visited in several sectors, which callers that collect items must allow for.
// The const_cast lets const queries share this walk with the calls that add and remove items.
template <class Visit>
void Zoo::for_sectors(int x1, int y1, int x2, int y2, Visit visit) const {
  for (int sx = (x1 / 8) * 8; sx <= x2; sx += 8)
    for (int sy = (y1 / 8) * 8; sy <= y2; sy += 8) visit(const_cast<Zoo*>(this)->sector(sx, sy));
}

void Zoo::register_item(Item& item) {
  item_list_watch_touch();
  const ListSet set = lists_of(item);
  for (int i = 0; i < ZOO_LIST_COUNT; ++i)
    if (set & bit(ZooList(i))) add_to(ZooList(i), item.item_id);
  enter_sectors(item);
  // Lists and sectors are filled before this point, so a zoo without a firm still holds the item;
  // only the entrance and the automatic doors need the firm.
  Firm* f = firm();
  if (!f) return;
  const std::int16_t kind = item.type_codes().kind;
  if (kind == KIND_ENTRANCE) f->set_entrance_id(item.item_id);
  // A full door list refuses the door; the item still stands.
  if (kind == KIND_AUTO_DOOR) f->add_auto_door(item.item_id);
}

// Finds the sectors from the item's present rectangle. To move an item, leave before its
// coordinates change and enter after; otherwise the old sectors keep an item that is no longer
// there.
void Zoo::leave_sectors(Item& item) {
  for_sectors(item.x1, item.z1, item.x2, item.z2, [&item](ZooSector& s) { s.remove_item(item); });
}

void Zoo::enter_sectors(Item& item) {
  for_sectors(item.x1, item.z1, item.x2, item.z2, [&item](ZooSector& s) { s.add_item(item); });
}

void Zoo::unregister_item(Item& item) {
  item_list_watch_touch();
  // The lists are worked out again from the item, not remembered from when it was registered. Its
  // type codes must still be the same here, or an id stays behind in a list.
  const ListSet set = lists_of(item);
  for (int i = 0; i < ZOO_LIST_COUNT; ++i)
    if (set & bit(ZooList(i))) remove_last_id(lists_[i], item.item_id);
  leave_sectors(item);
  Firm* f = firm();
  if (!f) return;
  const std::int16_t kind = item.type_codes().kind;
  // Only the current entrance clears the id: removing a stale one must not
  // take the zoo's entrance, and with it the outside area, away.
  if (kind == KIND_ENTRANCE && f->entrance_id() == item.item_id) f->set_entrance_id(0);
  if (kind == KIND_AUTO_DOOR) f->remove_auto_door(item.item_id);
}

Item* Zoo::entrance() const {
  const Firm* f = firm();
  return f ? item_array.get(f->entrance_id()) : nullptr;
}

// Positions count from 1, and one outside 1 .. count gives null. The numbered and typed getters
// below all pass through this check, so their callers may ask for a position beyond the end but
// must test the answer.
Item* Zoo::item_in(ZooList which, std::int32_t n) const {
  if (n < 1 || n > lists_[which].count()) return nullptr;
  return item_array.get(id_at(lists_[which], n));
}

Item* Zoo::item(std::int32_t n, bool list_flag) const { return item_in(main_list(list_flag), n); }
std::int32_t Zoo::item_count(bool list_flag) const { return list_count(main_list(list_flag)); }

Item* Zoo::item_of_list2(std::int32_t n) const { return item_in(ZOO_LIST_SEATS_65, n); }
Item* Zoo::item_of_list6(std::int32_t n) const { return item_in(ZOO_LIST_INTERACTIVE, n); }
Item* Zoo::item_of_list7(std::int32_t n) const { return item_in(ZOO_LIST_SEATS_112, n); }
Item* Zoo::item_of_list8(std::int32_t n) const { return item_in(ZOO_LIST_RESTROOMS, n); }
Item* Zoo::item_of_list10(std::int32_t n) const { return item_in(ZOO_LIST_FOOD_DRINK, n); }
Item* Zoo::item_of_list12(std::int32_t n) const { return item_in(ZOO_LIST_FENCES, n); }

ItemBoatRide* Zoo::boat_ride(std::int32_t n) const {
  Item* i = item_in(ZOO_LIST_BOAT_RIDES, n);
  return i ? i->as_boat_ride() : nullptr;
}

ItemKind51* Zoo::kind51_item(std::int32_t n) const {
  Item* i = item_in(ZOO_LIST_KIND51, n);
  return i ? i->as_kind_51() : nullptr;
}

ItemFenceDoor* Zoo::fence_door(std::int32_t n) const {
  Item* i = item_in(ZOO_LIST_FENCE_DOORS, n);
  return i ? i->as_fence_door() : nullptr;
}

ItemShop* Zoo::shop(std::int32_t n) const {
  Item* i = item_in(ZOO_LIST_SHOPS, n);
  return i ? i->as_shop() : nullptr;
}

ItemTrainStation* Zoo::train_station(std::int32_t n) const {
  Item* i = item_in(ZOO_LIST_TRAIN_STATIONS, n);
  return i ? i->as_train_station() : nullptr;
}

ItemStructure* Zoo::structure(std::int32_t n) const {
  Item* i = item_in(ZOO_LIST_STRUCTURES, n);
  return i ? i->as_structure() : nullptr;
}

// Appends to out without clearing it, so the caller decides what it holds beforehand.
void Zoo::items_in_area(std::vector<Item*>& out, int x1, int y1, int x2, int y2, bool solid,
                        std::uint8_t kind_flags) const {
  // Marks where the finds of earlier sectors end. An item lying across two sectors is added by the
  // first, seen then moves past it, and the second sector finds it in that range and leaves it
  // out. Finds of the current sector are not compared with each other.
  std::size_t seen = 0;
  for_sectors(x1, y1, x2, y2, [&](const ZooSector& s) {
    for (std::int32_t n = s.item_count(solid); n >= 1; --n) {
      Item* item = s.item(n, solid);
      // A sector also holds items that miss the asked rectangle, so each one is tested for real
      // overlap.
      if (!item || !Util::rects_overlap(item->x1, item->z1, item->x2, item->z2, x1, y1, x2, y2)) continue;
      // Zero flags mean no filter; otherwise one shared bit is enough.
      if (kind_flags && !(item->kind_info().flags & kind_flags)) continue;
      // Worked out anew for each item, because push_back may move the vector's storage and
      // invalidate older iterators.
      const auto first_seen = out.begin() + static_cast<std::ptrdiff_t>(seen);
      if (std::find(out.begin(), first_seen, item) == first_seen) out.push_back(item);
    }
    seen = out.size();
  });
}

std::int32_t Zoo::count_items_of_type(int item_class, int kind, int type, bool list_flag) const {
  // With no filter the list's length is the answer, without looking up a single item.
  if (item_class <= 0 && kind <= 0 && type <= 0) return item_count(list_flag);
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= item_count(list_flag); ++n)
    if (const Item* i = item(n, list_flag); i && matches(*i, item_class, kind, type)) ++count;
  return count;
}

// Reads the whole main list instead of the sectors, so an item counts once however many sectors it
// spans, and one outside the rectangle still counts when its gap is no more than distance.
std::int32_t Zoo::count_items_in_area(int item_class, int kind, int type, bool list_flag, int x1, int y1, int x2,
                                      int y2, int distance) const {
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= item_count(list_flag); ++n) {
    const Item* i = item(n, list_flag);
    if (i && matches(*i, item_class, kind, type) &&
        Util::rect_gap(i->x1, i->z1, i->x2, i->z2, x1, y1, x2, y2) <= distance)
      ++count;
  }
  return count;
}

std::int32_t Zoo::count_shops_selling(int goods_category) const {
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= standard_server_count(); ++n) {
    const ItemShop* s = shop(n);
    if (!s) continue;
    for (std::int32_t k = 1; k <= s->sale_count(); ++k)
      if (const GoodsSale* sale = s->sale(k); sale && sale->kind() == goods_category) {
        ++count;
        // A shop counts once, even when several of its sales are of this category.
        break;
      }
  }
  return count;
}
