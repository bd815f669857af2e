// The staff's parts of a saved unit record, each after its base's: the staff
// member's 22 bytes; a manager's 22 and its research projects (21 bytes
// each), then an empty block of its kind; the worker's 4; the zoo keeper's
// 42 and its assignments as an array image, then the player character's
// empty block; the tour guide's 12, the maintenance worker's 17 and the
// grounds keeper's 11. Each image is the class's fields in declaration order.
#include <cstdint>
#include <vector>

#include "engine/core/dyn_array.h"
#include "engine/core/file.h"
#include "engine/core/saved_rules.h"
#include "game/flow/money_limits.h"
#include "game/objects/item_res.h"
#include "game/people/person_image.h"
#include "game/people/staff_kinds.h"

namespace {

// Saves and restores the staff classes one layer at a time: each write or read calls its base
// class's first and stops if that fails, then handles its own part, so both directions must keep
// the same order. An image wraps a reference to the live object, and its single image_fields lists
// the fields for writing, for reading and for the check that floats are finite. Reading therefore
// fills the object directly, and the checks run afterwards on what is already there, so a false
// result can leave the member partly filled.
constexpr std::size_t STAFF_IMAGE_SIZE = 22, MANAGER_IMAGE_SIZE = 22, WORKER_IMAGE_SIZE = 4,
                      KEEPER_IMAGE_SIZE = 42, TOUR_GUIDE_IMAGE_SIZE = 12, MAINTENANCE_IMAGE_SIZE = 17,
                      GROUNDS_KEEPER_IMAGE_SIZE = 11;
// The keeper's assignments as an array of item ids: its growth step.
constexpr std::int32_t ASSIGNMENT_GROW_STEP = 4;

struct StaffImage {
  UnitStaff& s;
  template <class Io>
  void image_fields(Io& io) {
    io.f32(s.diligence).f32(s.target_morale).f32(s.morale).f32(s.salary).f32(s.salary_owed);
    io.u8(s.staff_flags).u8(s.player_ordered);
  }
};

// The project list is stored as a presence value and a count; the projects
// follow the image.
struct ManagerImage {
  UnitManager& m;
  // Only whether it is null carries meaning: writing passes the vector's data address, and reading
  // just asks the StoredImage whether a value was there.
  const void* projects = nullptr;
  std::int16_t project_count = 0;
  template <class Io>
  void image_fields(Io& io) {
    // The presence value takes 4 of the 22 bytes: 8 for the two floats, 4 for it, 2 for the count
    // and 8 for the last two integers.
    io.f32(m.management).f32(m.knowledge).pointer(projects).i16(project_count);
    io.i32(m.office).i32(m.office_time);
  }
};

struct WorkerImage {
  UnitWorker& w;
  template <class Io>
  void image_fields(Io& io) {
    io.f32(w.training_level);
  }
};

struct KeeperImage {
  UnitZooKeeper& k;
  template <class Io>
  void image_fields(Io& io) {
    // Four floats (16 bytes), three shorts (6), four food types (8) and the last four fields (12)
    // add up to 42; the food list has a fixed length, so unused slots are stored too.
    io.f32(k.subdue).f32(k.care).f32(k.feeding).f32(k.curing);
    io.i16(k.feeding_cage).i16(k.watched_cage).i16(k.watch_countdown);
    io.each(k.food_list, [](auto& o, std::int16_t& type) { o.i16(type); });
    io.i16(k.food_list_count).i32(k.second_car_item).i32(k.car_item).i16(k.dart_count);
  }
};

// The remembered block is saved together with its heat, because after loading hot_block_cooled
// still compares the present heat with hot_value.
struct TourGuideImage {
  UnitTourGuide& g;
  template <class Io>
  void image_fields(Io& io) {
    io.f32(g.communication).i16(g.hot_block_x).i16(g.hot_block_z).f32(g.hot_value);
  }
};

struct MaintenanceImage {
  UnitMaintenance& m;
  template <class Io>
  void image_fields(Io& io) {
    io.i16(m.tool_type).i16(m.repair_tool_type).f32(m.technical);
    io.i32(m.sign_item).i32(m.last_target).u8(m.repeat_count);
  }
};

struct GroundsKeeperImage {
  UnitGroundsKeeper& g;
  template <class Io>
  void image_fields(Io& io) {
    io.f32(g.cleaning).i32(g.last_rubbish_target).i16(g.last_road_target).u8(g.repeat_count);
  }
};

// The image is taken by value so that a temporary can be passed; the copy still refers to the same
// object.
template <class Image>
bool write_part(File& file, Image image, std::size_t size) {
  return ::write_image(file, image, size);
}

// Reads the image, then checks its floats and, with `sound`, what else the
// class asks of what was read.
template <class Image, class Check>
bool read_part(File& file, Image image, std::size_t size, Check sound) {
  // The order matters: floats are tested only once the image has been read, and `sound` runs last,
  // so a class's check can count on finite values.
  StoredImage stored;
  return stored.read(file, image, size) && floats_finite(image) && sound(image);
}

template <class Image>
bool read_part(File& file, Image image, std::size_t size) {
  return read_part(file, image, size, [](Image&) { return true; });
}

// The limit comes from the item table, so item_res has to be loaded before a keeper or maintenance
// worker is read.
bool item_type_or_none(std::int16_t type) { return record_or_none(type, item_res.count()); }

// What a stored staff member holds, and why (its floats are finite already).
const SavedRule<UnitStaff> STAFF_RULES[] = {
    {"salary",
     [](const UnitStaff& s) {
       return saved_range::within(s.salary, 0.0f, 32767.0f) &&
              saved_range::within(s.salary_owed, -ACCOUNT_LIMIT, ACCOUNT_LIMIT);
     },
     "it is paid from the cash each month, and the staff pages show it as a whole number"},
};

}  // namespace

// --- the staff member ---

bool UnitStaff::write(File& file) {
  return UnitHuman::write(file) && write_part(file, StaffImage{*this}, STAFF_IMAGE_SIZE);
}

bool UnitStaff::read(File& file) {
  return UnitHuman::read(file) && read_part(file, StaffImage{*this}, STAFF_IMAGE_SIZE) &&
         !broken_rule(*this, STAFF_RULES);
}

// --- managers ---

bool UnitManager::write(File& file) {
  if (!UnitStaff::write(file)) return false;
  if (projects.size() > 0x7FFF) return false;  // more than the count can say
  // An empty list is passed as null explicitly, since data() of an empty vector may still return
  // an address. The cast cannot overflow after the test above: 32767 projects fit, 32768 are
  // refused.
  ManagerImage image{*this, projects.empty() ? nullptr : projects.data(),
                     static_cast<std::int16_t>(projects.size())};
  if (!::write_image(file, image, MANAGER_IMAGE_SIZE)) return false;
  return write_entries(file, projects, ResearchProject::RECORD_SIZE);
}

bool UnitManager::read(File& file) {
  if (!UnitStaff::read(file)) return false;
  ManagerImage image{*this};
  // The StoredImage is held here instead of going through read_part, because it is needed after
  // the image is read to tell whether a project list was present.
  StoredImage stored;
  if (!stored.read(file, image, MANAGER_IMAGE_SIZE) || !floats_finite(image)) return false;
  // An invalid office id ends the read before the project entries are taken.
  return id_field(office) && read_entries(file, stored.had(&image.projects), image.project_count, projects,
                                          ResearchProject::RECORD_SIZE);
}

// The five kinds add no fields of their own.
bool UnitFacilityManager::write(File& file) { return UnitManager::write(file) && write_empty_image(file); }
bool UnitFacilityManager::read(File& file) { return UnitManager::read(file) && read_empty_image(file); }
bool UnitCurator::write(File& file) { return UnitManager::write(file) && write_empty_image(file); }
bool UnitCurator::read(File& file) { return UnitManager::read(file) && read_empty_image(file); }
bool UnitVet::write(File& file) { return UnitManager::write(file) && write_empty_image(file); }
bool UnitVet::read(File& file) { return UnitManager::read(file) && read_empty_image(file); }
bool UnitVisitorService::write(File& file) { return UnitManager::write(file) && write_empty_image(file); }
bool UnitVisitorService::read(File& file) { return UnitManager::read(file) && read_empty_image(file); }
bool UnitEducationDirector::write(File& file) { return UnitManager::write(file) && write_empty_image(file); }
bool UnitEducationDirector::read(File& file) { return UnitManager::read(file) && read_empty_image(file); }

// --- workers ---

bool UnitWorker::write(File& file) {
  return UnitStaff::write(file) && write_part(file, WorkerImage{*this}, WORKER_IMAGE_SIZE);
}

bool UnitWorker::read(File& file) {
  return UnitStaff::read(file) && read_part(file, WorkerImage{*this}, WORKER_IMAGE_SIZE);
}

bool UnitZooKeeper::write(File& file) {
  if (!UnitWorker::write(file) || !write_part(file, KeeperImage{*this}, KEEPER_IMAGE_SIZE)) return false;
  // Elements are 4 bytes, the size of an item id; read builds its list with the same two values.
  DynArray list(4, ASSIGNMENT_GROW_STEP);
  for (const std::int32_t item_id : assignments) list.add(&item_id);
  return list.write(file);
}

bool UnitZooKeeper::read(File& file) {
  if (!UnitWorker::read(file)) return false;
  const bool sound = read_part(file, KeeperImage{*this}, KEEPER_IMAGE_SIZE, [](KeeperImage& i) {
    const UnitZooKeeper& k = i.k;
    // The count may cover at most the four slots, and the loop below checks each slot's type, also
    // those beyond the count.
    if (k.food_list_count < 0 || k.food_list_count > 4 || k.dart_count < 0) return false;
    for (const std::int16_t type : k.food_list)
      if (!item_type_or_none(type)) return false;
    return id_field(k.feeding_cage) && id_field(k.watched_cage) && id_field(k.second_car_item) &&
           id_field(k.car_item);
  });
  // A count of 0 keeps the refused types from being used as list entries later. A failure in the
  // base has already returned and leaves the count alone.
  if (!sound) {
    food_list_count = 0;
    return false;
  }
  DynArray list(4, ASSIGNMENT_GROW_STEP);
  if (!list.read(file)) return false;
  // The old assignments go only once the whole list has been read. The list counts from 1. An
  // invalid id stops the loop with the ones before it kept: for 7, an invalid id and 9,
  // assignments holds just 7 and the result is false.
  assignments.clear();
  for (std::int32_t i = 1; i <= list.count(); ++i) {
    const auto item_id = static_cast<std::int32_t>(list.get_word(i));
    if (!id_field(item_id)) return false;
    assignments.push_back(item_id);
  }
  return true;
}

bool UnitPlayerCharacter::write(File& file) { return UnitZooKeeper::write(file) && write_empty_image(file); }
bool UnitPlayerCharacter::read(File& file) { return UnitZooKeeper::read(file) && read_empty_image(file); }

bool UnitTourGuide::write(File& file) {
  return UnitWorker::write(file) && write_part(file, TourGuideImage{*this}, TOUR_GUIDE_IMAGE_SIZE);
}

bool UnitTourGuide::read(File& file) {
  return UnitWorker::read(file) && read_part(file, TourGuideImage{*this}, TOUR_GUIDE_IMAGE_SIZE);
}

bool UnitMaintenance::write(File& file) {
  return UnitWorker::write(file) && write_part(file, MaintenanceImage{*this}, MAINTENANCE_IMAGE_SIZE);
}

bool UnitMaintenance::read(File& file) {
  if (!UnitWorker::read(file)) return false;
  // The result is kept rather than returned at once, so that both tool types can be cleared on
  // refusal.
  const bool sound =
      read_part(file, MaintenanceImage{*this}, MAINTENANCE_IMAGE_SIZE, [](MaintenanceImage& i) {
        return item_type_or_none(i.m.tool_type) && item_type_or_none(i.m.repair_tool_type) &&
               id_field(i.m.sign_item) && id_field(i.m.last_target);
      });
  // A refused tool type must not make an item later.
  if (!sound) tool_type = repair_tool_type = 0;
  return sound;
}

bool UnitGroundsKeeper::write(File& file) {
  return UnitWorker::write(file) && write_part(file, GroundsKeeperImage{*this}, GROUNDS_KEEPER_IMAGE_SIZE);
}

bool UnitGroundsKeeper::read(File& file) {
  return UnitWorker::read(file) &&
         read_part(file, GroundsKeeperImage{*this}, GROUNDS_KEEPER_IMAGE_SIZE, [](GroundsKeeperImage& i) {
           // Both targets pass the same id test, although one is stored in 4 bytes and the other
           // in 2.
           return id_field(i.g.last_rubbish_target) && id_field(i.g.last_road_target);
         });
}
