// Adding, removing and moving items: the cells, lists, sectors, books and
// recalculations an item's place touches. The callers have asked the
// placement tests first and keep the undo records.
#include <vector>

#include "engine/core/byte_angle.h"
#include "game/animals/unit_animal.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_kind167.h"
#include "game/view/item_edit_command.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/screens/animal/subject_windows.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/screens/people/staff_panel.h"
#include "game/units/unit_array.h"
#include "game/units/unit_grid.h"
#include "game/view/zoo_view.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/item_place_rules.h"
#include "game/zoo/zoo.h"
#include "game/zoo/walk_changes.h"

using namespace place_rules;

namespace {

constexpr std::int16_t KIND_FILLER = 185;  // what kind 167 puts on cells it frees
constexpr std::int16_t KIND_RUBBISH_A = 62, KIND_RUBBISH_B = 63;
constexpr std::int16_t KIND_CLASS_FLOCK = 3;  // kind record class of items that carry flocks
constexpr std::uint8_t ALL_ANIMAL_MARKS = 0xFF;
constexpr std::uint8_t KIND_OVERLAY_2 = 0x2, KIND_OVERLAY_4 = 0x4;

// Set while no kind-167 item is being taken apart; the inner removal of
// that item, made while it is clear, takes the ordinary path.
bool kind167_guard = true;

// The zoo's cells as an item type's footprint grid sees them.
class ZooFootprintCells : public FootprintCells {
 public:
  explicit ZooFootprintCells(Zoo& z) : zoo(z) {}
  std::uint8_t footprint_code(int x, int z) const override {
    return zoo.in_map(x, z) ? static_cast<std::uint8_t>(zoo.cell(x, z)->occupancy_value()) : 0;
  }
  void set_footprint_code(int x, int z, std::uint8_t code) override {
    if (!zoo.in_map(x, z)) return;
    zoo.cell(x, z)->set_occupancy_value(code);
    note_walk_change();
    stamp_walk_cells(zoo, x, z, x, z);
  }

 private:
  Zoo& zoo;
};

// Books an amount in the firm and, when the zoo has one, its group.
template <class Book>
void book(Zoo& zoo, Book entry) {
  book_in_firm_and_group(zoo.firm(), zoo.group(), entry);
}

std::int16_t type_index(const ItemType* t) { return static_cast<std::int16_t>(t - item_res.types.data()); }

}  // namespace

void Zoo::write_item_footprint(Item& item, bool on) {
  const ItemType& t = item.item_type();
  const std::uint8_t kind_flags = item.kind_info().flags;
  int x1 = item.x1, y1 = item.z1, x2 = item.x2, y2 = item.z2;
  if (!clamp_to_map(x1, y1, x2, y2)) return;
  if (kind_flags & ITEM_KIND_LIST) {
    ZooFootprintCells cells(*this);
    if (!t.mark_footprint_mask(item.x1, item.z1, item.x2, item.z2, item.direction, cells, on))
      mark_item_footprint(x1, y1, x2, y2, on ? ((t.flags & ITEM_TYPE_PASSABLE) ? -1 : 1) : 0);
  }
  if (kind_flags & KIND_OVERLAY_2) set_item_flag_100(x1, y1, x2, y2, on);
  if (kind_flags & KIND_OVERLAY_4) set_item_flag_200(x1, y1, x2, y2, on);
  if (t.item_class == ITEM_CLASS_FENCE) mark_class5_footprint(x1, y1, x2, y2, on);
  if (t.flags & ITEM_TYPE_BARRIER) mark_barrier_footprint(x1, y1, x2, y2, on);
  if (t.item_class == CLASS_WALL) mark_wall_footprint(x1, y1, x2, y2, on);
}

void Zoo::mark_all_animals() {
  for (std::int32_t n = 1; n <= animal_count(); ++n)
    if (UnitAnimal* a = animal(n)) a->add_flags(ALL_ANIMAL_MARKS);
}

void Zoo::refresh_cage_items() {
  if (cage_items_holds_ > 0) {
    cage_items_due_ = true;
    return;
  }
  cage_items_due_ = false;
  for (std::int32_t i = 1; i <= cage_array.size(); ++i)
    if (Cage* cage = cage_array.get(i)) cage->recal_items(*this);
}

Zoo::CageItemsHold::CageItemsHold(Zoo& zoo) : zoo_(zoo) { ++zoo_.cage_items_holds_; }

Zoo::CageItemsHold::~CageItemsHold() {
  if (--zoo_.cage_items_holds_ == 0 && zoo_.cage_items_due_) zoo_.refresh_cage_items();
}

void Zoo::mark_firm_for_item(const Item& item) {
  Firm* f = firm();
  if (!f) return;
  const std::int16_t kind = item.item_type().kind;
  if (item.kind_info().flags & KIND_OVERLAY_2) {
    f->mark_facility_variety_dirty();
    f->mark_decor_dirty();
  }
  if (kind == KIND_RUBBISH_A || kind == KIND_RUBBISH_B) f->mark_hygiene_dirty();
}

// A kind-167 item takes over the walk-through items under it; the cells
// they leave uncovered get filler items. Both are recorded for its removal.
void Zoo::take_over_passable_items(Item& item) {
  ItemKind167* taker = item.as_kind_167();
  if (!taker) return;
  const Rect own = rect_of(item);
  for (std::int32_t n = item_count(true); n >= 1; --n) {
    Item* other = this->item(n, true);
    if (!other || other == &item || !(other->item_type().flags & ITEM_TYPE_PASSABLE)) continue;
    const Rect taken = rect_of(*other);
    if (!taken.overlaps(own)) continue;
    taker->record_removed_item(*other);
    remove_item(*other, false, false, true);
    for (int y = taken.y1; y <= taken.y2; ++y)
      for (int x = taken.x1; x <= taken.x2; ++x) {
        const ItemType* filler = own.contains(x, y) ? nullptr : item_res.random_of_kind(KIND_FILLER);
        if (!filler) continue;
        if (Item* added = add_item(type_index(filler), 0, x, y, false, false)) taker->record_placed_item(*added);
      }
  }
}

// A boat ride's basin: water along both banks, the channel deep between.
void Zoo::shape_boat_basin(ItemBoatRide& ride) {
  const int x = ride.x1, y = ride.z1, x2 = ride.x2, y2 = ride.z2;
  const bool along_x = ride.direction == 0 || ride.direction == 4;
  if (along_x) {
    ride.dig_rect(x + 1, y + 1, x + 2, y2 - 1, -16.0f, -16.0f);
    ride.dig_rect(x2 - 2, y + 1, x2 - 1, y2 - 1, -16.0f, -16.0f);
    ride.dig_rect(x + 2, y + 1, x2 - 2, y2 - 1, -64.0f, -56.0f);
  } else {
    ride.dig_rect(x + 1, y + 1, x2 - 1, y + 2, -16.0f, -16.0f);
    ride.dig_rect(x + 1, y2 - 2, x2 - 1, y2 - 1, -16.0f, -16.0f);
    ride.dig_rect(x + 1, y + 2, x2 - 1, y2 - 2, -64.0f, -56.0f);
  }
  invalidate_area(x - 1, y - 1, x2 + 1, y2 + 1, 7);
  recal_everything_after_adjust_z(x - 1, y - 1, x2 + 1, y2 + 1, true);
}

Item* Zoo::add_item(std::int16_t type, int facing, int x, int y, bool pay, bool rebuild_cages) {
  const std::int32_t item_id = item_array.create(id, type, static_cast<std::uint8_t>(facing),
                                                 static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  Item& item = *item_array.get(item_id);
  const ItemType& t = item.item_type();
  if (t.kind == KIND_TAKE_OVER) take_over_passable_items(item);
  if (ItemBoatRide* ride = item.as_boat_ride()) shape_boat_basin(*ride);
  write_item_footprint(item, true);
  register_item(item);
  // A cage lists only variety items (kinds that show the repair sign) near
  // it, and its area changes only as the cages are rebuilt: any other new
  // item leaves every list as it was. A take-over and a boat ride change
  // what stands around them, so they refresh too.
  if (rebuild_cages && t.item_class == ITEM_CLASS_FENCE)
    recal_all_cages();
  else if (Cage::lists_item(item) || t.kind == KIND_TAKE_OVER || item.as_boat_ride())
    refresh_cage_items();
  if (item.kind_info().item_class == KIND_CLASS_FLOCK) item.add_flock();
  mini_map.request_refresh();
  if (pay) {
    const float price = t.price;
    book(*this, [price](auto& b) { b.move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, price); });
    action_cost_display.show_cost(item.x1, item.z1, item.x2, item.z2, t.price, READOUT_RED, 0, 0, 0.0f);
  }
  mark_firm_for_item(item);
  mark_all_animals();
  return &item;
}

void Zoo::remove_item(Item& item, bool refund, bool rebuild_cages, bool scene_flag) {
  ItemKind167* taker = item.as_kind_167();
  if (!taker || !kind167_guard) {
    remove_item_plainly(item, refund, rebuild_cages, scene_flag);
    return;
  }
  kind167_guard = false;
  // The taker goes first; then the zoo is put back as it was before it came.
  std::unique_ptr<ItemEditCommand> record = taker->take_change_record();
  remove_item(item, refund, rebuild_cages, scene_flag);
  if (record) record->undo();
  kind167_guard = true;
}

void Zoo::release_items() {
  for (bool list_flag : {false, true})
    for (std::int32_t n = item_count(list_flag); n >= 1; --n) {
      Item* i = item(n, list_flag);
      if (!i) continue;
      // Its change record goes unplayed: the items it took over are gone with the map.
      if (ItemKind167* taker = i->as_kind_167()) taker->take_change_record();
      remove_item_plainly(*i, false, false, false);
    }
}

namespace {

// Everyone using or inside the item lets go of it; linked track lets go too.
void release_item_links(Zoo& zoo, Item& item) {
  for (int group = 1; group <= Item::USE_GROUPS; ++group) {
    const std::int16_t user = item.use_point_user(group);
    if (!user) continue;
    if (Unit* u = unit_array.get(user)) u->release_use_point(item);
    item.set_use_point_user(group, user, false);
  }
  while (item.units_inside() > 0) {
    const std::int16_t inside_id = item.unit_inside(item.units_inside());
    item.remove_unit(inside_id);
    if (Unit* u = unit_array.get(inside_id)) u->leave_item();
  }
  if (ItemTrainStation* station = item.as_train_station()) {
    station->detach_all_pieces();
    zoo.invalidate_track_plane();
  }
  if (ItemTrainTrack* track = item.as_train_track()) {
    Item* station = item_array.get(track->station_id);
    if (station && station->as_train_station()) station->as_train_station()->detach_piece(item.item_id);
    zoo.invalidate_track_plane();
  }
}

}  // namespace

void Zoo::remove_item_plainly(Item& item, bool refund, bool rebuild_cages, bool scene_flag) {
  release_item_links(*this, item);
  if (zoo_view.mode == 11 && zoo_view.move_item_id == item.item_id) zoo_view.clear_selection();
  write_item_footprint(item, false);

  const ItemType& t = item.item_type();
  if (refund) {
    const float price = t.price, loss = item.current_value();
    book(*this, [price, loss](auto& b) {
      b.move_balance(ACCOUNT_CASH, ACCOUNT_ASSETS, price);
      b.add_expense(MONEY_WRITE_OFF, loss);
    });
    action_cost_display.show_cost(item.x1, item.z1, item.x2, item.z2, static_cast<float>(price - loss),
                                  READOUT_GREEN, 0, 0, 0.0f);
  }
  const bool rebuild = rebuild_cages && t.item_class == ITEM_CLASS_FENCE;
  if (!rebuild) {
    // Every cage with supplies loses one; the next rebuild counts again.
    for (std::int32_t i = 1; i <= cage_array.size(); ++i) {
      Cage* cage = cage_array.get(i);
      if (!cage) continue;
      if (t.item_class == CLASS_SUPPLY && cage->food_count > 0) --cage->food_count;
      cage->remove_item(item.item_id);
    }
  }
  if (item.kind_info().item_class == KIND_CLASS_FLOCK) remove_item_flock(item);
  close_windows_showing_item(item.item_id);
  close_item_panels_showing(item.item_id);
  mark_firm_for_item(item);

  // A keeper's assignment to an exhibit goes with the exhibit's item.
  for (std::int32_t n = staff_count(); n >= 1; --n)
    if (UnitStaff* s = staff(n))
      if (UnitZooKeeper* keeper = s->as_zoo_keeper()) keeper->remove_assignment(item);

  const bool exhibit = item.as_kind_51() != nullptr;
  item.remove_from_scene(scene_flag);
  unregister_item(item);
  item_array.remove(item.item_id);  // the item is gone from here on
  refresh_theatre_list();
  // The staff panel's exhibit page lists the exhibits still there.
  if (exhibit) staff_panel_exhibit_removed();

  if (rebuild) recal_all_cages();
  mini_map.request_refresh();
  mark_all_animals();
}

namespace {

// A unit inside a moved item goes with it onto its new first cell.
void carry_unit(Zoo& zoo, Unit& unit, int x, int y, int facing) {
  Cage* old_cage = unit.cage();
  const std::int16_t old_x = unit.tile_x, old_z = unit.tile_z;
  unit.tile_x = static_cast<std::int16_t>(x);
  unit.tile_z = static_cast<std::int16_t>(y);
  unit_grid.moved(unit, old_x, old_z);
  encounter_areas.note(zoo, unit);
  unit.x = float(x) * 32.0f;
  unit.z = float(y) * 32.0f;
  unit.facing.set_direction8(facing);
  unit.recalc_z();
  if (!unit.as_animal()) return;
  if (old_cage) old_cage->remove_animal(unit.id);
  if (Cage* cage = zoo.in_map(x, y) ? zoo.cage_array.get(zoo.cell(x, y)->area_id()) : nullptr)
    cage->add_animal(unit.id);
}

}  // namespace

void Zoo::move_item(Item& item, int facing, int x, int y, bool scene_flag) {
  if (item.direction == facing && item.x1 == x && item.z1 == y) {
    zoo_view.reposition_actor(item);
    return;
  }
  const ItemType& t = item.item_type();
  item.remove_from_scene(scene_flag);
  write_item_footprint(item, false);
  leave_sectors(item);
  item.direction = static_cast<std::uint8_t>(facing);
  item.x1 = static_cast<std::int16_t>(x);
  item.z1 = static_cast<std::int16_t>(y);
  item.x2 = static_cast<std::int16_t>(x + t.width_for(facing) - 1);
  item.z2 = static_cast<std::int16_t>(y + t.depth_for(facing) - 1);
  item.update_footprint();
  write_item_footprint(item, true);
  enter_sectors(item);
  for (int n = 1; n <= item.units_inside(); ++n)
    if (Unit* u = unit_array.get(item.unit_inside(n))) carry_unit(*this, *u, x, y, facing);
  if (t.item_class == ITEM_CLASS_FENCE)
    recal_all_cages();
  else if (Cage::lists_item(item))
    refresh_cage_items();
  mini_map.request_refresh();
  mark_all_animals();
}
