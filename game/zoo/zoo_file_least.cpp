#include "game/zoo/zoo_file_least.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/byte_order.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/booking.h"
#include "game/flow/game_resources.h"
#include "game/objects/boat_track.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/zoo.h"

namespace {

// The file record each unit was made from, by unit id, for what the unit
// does not hold yet. The unit's address tells a record from one of an
// earlier unit of the same id.
struct KeptRecord {
  const Unit* unit = nullptr;
  AnimalEntry animal;
  StaffEntry staff;
  VisitorEntry visitor;
};
std::map<std::int16_t, KeptRecord> kept;

KeptRecord* kept_for(const Unit& unit) {
  const auto it = kept.find(unit.id);
  return it != kept.end() && it->second.unit == &unit ? &it->second : nullptr;
}

constexpr std::uint8_t STATION_REOPEN = 0x02;
constexpr float MINUTES_PER_MONTH = 1440.0f;
constexpr std::int32_t LEAST_CHOICE_GAP = 15, MOST_CHOICE_GAP = 30;
constexpr std::uint8_t UNIT_FROM_FILE = Unit::FLAG_SHOW_AT_ONCE | Unit::FLAG_FROM_ZOO_FILE;
constexpr std::int16_t KIND_ANIMAL_CONTAINER = 85, KIND_STAFF_ROOM = 50;
constexpr std::int16_t CLASS_ANIMAL_HOME = 6, CLASS_VISITOR_ATTRACTION = 28;
// The kinds a visitor stored inside one lives in again: the education centre,
// restroom, gift shop, telephone, photo booth, viewing stand, restaurant and
// animal theater. Train stations and boat rides take nobody back inside.
constexpr std::int16_t VISITOR_HOME_KINDS[] = {122, 60, 64, 109, 119, 104, 103, 90};

void copy_text(char* out, std::size_t room, const char* text) {
  std::strncpy(out, text, room - 1);
  out[room - 1] = '\0';
}

// The item a unit stands in, as the file stores it: its tile origin or -1.
// A unit still on its live-inside task from the file lives in that task's item.
void item_position(const Unit& unit, std::int16_t& x, std::int16_t& y) {
  const Item* item = unit.inside_item ? item_array.get(unit.inside_item) : nullptr;
  if (!item && unit.task.code == UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE)
    item = item_array.get(static_cast<std::int32_t>(unit.task.argument));
  x = item ? item->x1 : -1;
  y = item ? item->z1 : -1;
}

// The unit is put inside the item (Unit::enter_item).
void enter_item(Unit& unit, Item& item) {
  unit.inside_item = item.item_id;
  item.add_unit(unit.id);
}

// The unit starts the task with the item as its argument; the task puts it
// inside the item.
void live_inside(Unit& unit, const Item& item) { unit.start_task(UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE, item.item_id); }

bool visitor_lives_in(const ItemTypeCodes& codes) {
  if (codes.item_class == CLASS_VISITOR_ATTRACTION) return true;
  return std::find(std::begin(VISITOR_HOME_KINDS), std::end(VISITOR_HOME_KINDS), codes.kind) !=
         std::end(VISITOR_HOME_KINDS);
}

// 1 .. count, or 0 when the model has no such variant.
std::int16_t clamp_variant(std::int16_t v, std::size_t count) {
  return count == 0 ? std::int16_t{0} : std::clamp<std::int16_t>(v, 1, static_cast<std::int16_t>(count));
}

HumanLook look_of(const char* model_name, std::int16_t v1, std::int16_t v2, std::int16_t human_type, char gender) {
  HumanLook look;
  look.model = model_human_res.find(model_name);
  if (look.model == 0) {
    if (const HumanModelRecord* picked = model_human_res.pick(human_type, gender, 0, false, 1, 1))
      look.model = model_human_res.find(picked->model_name);
  }
  if (look.model >= 1 && look.model <= model_human_res.count()) {
    const HumanModelRecord& m = model_human_res.record(look.model);
    look.variant1 = clamp_variant(v1, m.heads.size());
    look.variant2 = clamp_variant(v2, m.bodies.size());
  }
  return look;
}

const char* model_name_of(const HumanLook& look) {
  return look.model >= 1 && look.model <= model_human_res.count() ? model_human_res.record(look.model).model_name
                                                                   : "";
}

void take_from_unit(const UnitHuman& person, std::uint8_t& gender, char (&model)[33], std::int16_t& v1,
                    std::int16_t& v2) {
  gender = static_cast<std::uint8_t>(person.gender);
  copy_text(model, sizeof model, model_name_of(person.look));
  v1 = person.look.variant1;
  v2 = person.look.variant2;
}

AnimalEntry animal_entry(UnitAnimal& a) {
  const KeptRecord* k = kept_for(a);
  AnimalEntry e = k ? k->animal : AnimalEntry{};
  e.x = a.tile_x;
  e.y = a.tile_z;
  if (a.type >= 1 && a.type <= species_res.subspecies_count())
    copy_text(e.subspecies, sizeof e.subspecies, species_res.subspecies(a.type).code);
  e.gender = static_cast<std::uint8_t>(a.sex_letter);
  e.adult = a.is_adult;
  e.age = std::max(0, unit_hooks().calendar_date() - static_cast<std::int32_t>(a.birth_date));
  e.skin = a.skin;
  e.life.capture(a);
  e.has_tail = true;
  e.direction = a.direction();
  item_position(a, e.item_x, e.item_y);
  return e;
}

StaffEntry staff_entry(UnitStaff& s) {
  const KeptRecord* k = kept_for(s);
  StaffEntry e = k ? k->staff : StaffEntry{};
  e.x = s.tile_x;
  e.y = s.tile_z;
  if (s.type >= 1 && s.type <= human_res.count()) copy_text(e.human_type, sizeof e.human_type, human_res.record(s.type).code);
  take_from_unit(s, e.gender, e.model, e.variant1, e.variant2);
  e.direction = s.direction();
  item_position(s, e.item_x, e.item_y);
  e.snapshot.clear();
  e.snapshot.recapture(s);
  e.stored = StaffEntry::STORED_RECORD;  // recaptured whole, whatever the map held
  return e;
}

// The visitor's seven values the file keeps, in the visitor's order.
float* visitor_state(UnitVisitor& v, int i) {
  float* const values[VisitorEntry::STATE_VALUES] = {&v.visiting_desire,   &v.hungry_level, &v.thirsty_level,
                                                     &v.natural_call_level, &v.tired_level,  &v.shopping_desire,
                                                     &v.init_visiting_desire};
  return values[i];
}

// A stored name index: 1 .. the names of the unit-name table, 0 none.
std::int16_t name_index(std::int16_t stored) {
  return stored <= 0 ? std::int16_t{0} : std::min<std::int16_t>(stored, static_cast<std::int16_t>(unit_name_res.count()));
}

VisitEntry visit_entry(const VisitRecord& r) {
  VisitEntry e;
  if (r.task_code > 0) e.task.name = task_name(r.task_code);
  if (r.subspecies >= 1 && r.subspecies <= species_res.subspecies_count())
    copy_text(e.subspecies, sizeof e.subspecies, species_res.subspecies(r.subspecies).code);
  if (r.item_type >= 1 && r.item_type <= item_res.count()) copy_text(e.item_type, sizeof e.item_type, item_res[r.item_type].name);
  byte_order::put_i32(e.value, r.count);
  return e;
}

// A record is kept when its task is known and its subspecies or item type.
void restore_visits(UnitVisitor& v, const std::vector<VisitEntry>& visits) {
  for (const VisitEntry& e : visits) {
    VisitRecord r;
    r.task_code = task_code_by_name(e.task.name.c_str());
    r.subspecies = e.subspecies[0] ? species_res.find_subspecies(e.subspecies) : 0;
    r.item_type = e.item_type[0] ? static_cast<std::int16_t>(item_res.find(e.item_type)) : 0;
    r.count = byte_order::get_i32(e.value);
    if (r.task_code != 0 && (r.subspecies != 0 || r.item_type != 0)) v.restore_visit_record(r);
  }
}

// A diary entry as the map's activity choice: the task, the score, the
// subject's subspecies, the name and the detail's task.
ActivityChoiceEntry choice_entry(const DiaryEntry& d) {
  ActivityChoiceEntry c;
  if (d.task_code > 0) c.task.name = task_name(d.task_code);
  c.score = d.score;
  if (d.subject >= 1 && d.subject <= species_res.subspecies_count())
    copy_text(c.subspecies, sizeof c.subspecies, species_res.subspecies(d.subject).code);
  copy_text(c.text, sizeof c.text, d.name);
  if (d.detail > 0) c.second_task.name = task_name(d.detail);
  return c;
}

// The map's activity choices become the visitor's diary, each entry dated
// back from `now` (minutes of the month): the last 15 to 30 minutes before
// it, each earlier one 15 to 30 before the next, 1440 once below 0. Choices
// naming no task of this game are dropped.
void restore_choices(UnitVisitor& v, const std::vector<ActivityChoiceEntry>& choices, float now) {
  std::vector<DiaryEntry> entries;
  for (const ActivityChoiceEntry& c : choices) {
    DiaryEntry d;
    d.task_code = c.task.name.empty() ? 0 : task_code_by_name(c.task.name.c_str());
    if (d.task_code == 0) continue;
    d.score = c.score;
    d.subject = c.subspecies[0] ? species_res.find_subspecies(c.subspecies) : std::int16_t{0};
    copy_text(d.name, sizeof d.name, c.text);
    d.detail = c.second_task.name.empty() ? 0 : task_code_by_name(c.second_task.name.c_str());
    entries.push_back(d);
  }
  float t = now;
  for (auto d = entries.rbegin(); d != entries.rend(); ++d) {
    t -= static_cast<float>(util.random_range(LEAST_CHOICE_GAP, MOST_CHOICE_GAP));
    if (t < 0.0f) t = MINUTES_PER_MONTH;
    d->start_time = static_cast<std::int32_t>(t);
  }
  for (const DiaryEntry& d : entries) v.restore_diary_entry(d);
}

VisitorEntry visitor_entry(UnitVisitor& v) {
  const KeptRecord* k = kept_for(v);
  VisitorEntry e = k ? k->visitor : VisitorEntry{};
  e.x = v.tile_x;
  e.y = v.tile_z;
  take_from_unit(v, e.gender, e.model, e.variant1, e.variant2);
  copy_text(e.name, sizeof e.name, v.custom_name ? v.custom_name : "");
  e.first_name = v.first_name;
  e.second_name = v.last_name;
  e.direction = v.direction();
  for (int i = 0; i < VisitorEntry::STATE_VALUES; ++i) e.state[i] = *visitor_state(v, i);
  item_position(v, e.item_x, e.item_y);
  e.choices.clear();
  for (const DiaryEntry& d : v.diary) e.choices.push_back(choice_entry(d));
  e.visits.clear();
  for (const VisitRecord& r : v.visits) e.visits.push_back(visit_entry(r));
  return e;
}

}  // namespace

void loading_screen_step(const char* text) { loading_steps().step(text); }

ZooFileUnitLists units_for_file(const Zoo& zoo) {
  ZooFileUnitLists lists;
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n)) lists.animals.push_back(animal_entry(*a));
  // The player character is staff too; loading reads its record and makes nobody.
  for (std::int32_t n = 1; n <= zoo.staff_count(); ++n)
    if (UnitStaff* s = zoo.staff(n)) lists.staff.push_back(staff_entry(*s));
  std::vector<std::int16_t> ids;
  for (std::int32_t n = 1; n <= zoo.visitor_count(); ++n)
    if (UnitVisitor* v = zoo.visitor(n)) {
      lists.visitors.push_back(visitor_entry(*v));
      ids.push_back(v->id);
    }
  // A party: its leader, then its members in list order.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const UnitVisitor* leader = zoo.visitor(static_cast<std::int32_t>(i + 1));
    if (!leader || !leader->is_party_leader()) continue;
    std::vector<std::int32_t>& party = lists.parties.emplace_back();
    party.push_back(static_cast<std::int32_t>(i));
    for (std::size_t j = 0; j < ids.size(); ++j) {
      const UnitVisitor* m = zoo.visitor(static_cast<std::int32_t>(j + 1));
      if (j != i && m && m->party_leader() == leader) party.push_back(static_cast<std::int32_t>(j));
    }
  }
  return lists;
}

void add_animal_from_file(Zoo& zoo, const AnimalEntry& entry) {
  const std::int16_t subspecies = std::max<std::int16_t>(species_res.find_subspecies(entry.subspecies), 1);
  const char sex = entry.gender == 'F' ? 'F' : 'M';
  // Early files name the model; later ones give its age group.
  const std::int16_t model = entry.model_name[0]
                                 ? model_species_res.find_by_name(entry.model_name, sex)
                                 : model_species_res.find(subspecies, sex, entry.adult ? 'A' : 'B');
  AnimalRecord record;
  const std::int16_t highest = model >= 1 ? model_species_res.record(model).skin_count() : 0;
  record.init(std::max<std::int16_t>(model, 1), std::clamp<std::int16_t>(entry.skin, 0, highest),
              unit_hooks().calendar_date() - std::max(entry.age, 0), nullptr, nullptr);
  // A model the tables lack still gives an animal of the stored kind.
  record.subspecies = subspecies;
  record.sex = sex;
  record.adult = entry.adult ? 1 : 0;
  if (entry.has_tail)
    record.take_tail(entry.life);
  else
    record.take_early_values(entry.early_values, entry.early_health, entry.early_disease);
  Unit* unit = zoo.add_animal(entry.x, entry.y, record, false);
  if (!unit) return;
  // The map's animals come free, but like a newborn each enters the asset
  // value at its price: its sale or death writes off what was counted in.
  const float price = unit->as_animal()->price();
  book_in_firm_and_group(zoo.firm(), zoo.group(),
                         [price](auto& books) { books.add_to_balance(ACCOUNT_ASSETS, price); });
  unit->flags |= UNIT_FROM_FILE;
  unit->set_direction(entry.direction);
  kept[unit->id] = KeptRecord{unit, entry, {}, {}};
  if (entry.inside_item())
    if (Item* item = zoo_file_item_at(zoo, entry.item_x, entry.item_y)) {
      const ItemTypeCodes codes = item->type_codes();
      if (codes.kind == KIND_ANIMAL_CONTAINER)
        enter_item(*unit, *item);
      else if (codes.item_class == CLASS_ANIMAL_HOME)
        live_inside(*unit, *item);
    }
  unit->add_flags(0xFF);
}

void add_staff_from_file(Zoo& zoo, const StaffEntry& entry, std::int16_t human_type) {
  const char gender = entry.gender == 'F' ? 'F' : 'M';
  const HumanLook look = look_of(entry.model, entry.variant1, entry.variant2, human_type, gender);
  Unit* unit = zoo.add_staff(entry.x, entry.y, static_cast<std::uint8_t>(gender), human_type, &look);
  if (!unit) return;
  unit->flags |= UNIT_FROM_FILE;
  unit->set_direction(entry.direction);
  // The stored record holds the second variant as the file had it: the
  // clamped look goes with it, so the record cannot undo the clamp.
  StaffEntry clamped = entry;
  if (clamped.snapshot.model > 0) {
    clamped.snapshot.model = look.model;
    clamped.snapshot.variant2 = look.variant2;
  }
  if (UnitStaff* staff = unit->as_staff()) clamped.apply_to(*staff);
  kept[unit->id] = KeptRecord{unit, {}, clamped, {}};
  if (entry.item_x >= 0 && entry.item_y >= 0)
    if (Item* item = zoo_file_item_at(zoo, entry.item_x, entry.item_y);
        item && item->type_codes().kind == KIND_STAFF_ROOM)
      live_inside(*unit, *item);
}

AddedVisitor add_visitor_from_file(Zoo& zoo, const VisitorEntry& entry, std::int16_t companion) {
  const char gender = entry.gender == 'F' ? 'F' : 'M';
  const HumanLook look = look_of(entry.model, entry.variant1, entry.variant2, HUMAN_VISITOR, gender);
  Unit* other = companion ? unit_array.get(companion) : nullptr;
  UnitVisitor* companion_visitor = other ? other->as_visitor() : nullptr;
  // The companion's party: the new visitor follows its leader.
  UnitVisitor* leader = companion_visitor ? companion_visitor->party_leader() : nullptr;
  Unit* unit = zoo.add_visitor(entry.x, entry.y, static_cast<std::uint8_t>(gender), &look, leader);
  UnitVisitor* v = unit ? unit->as_visitor() : nullptr;
  if (!v) return {};
  v->flags |= UNIT_FROM_FILE;
  v->set_direction(entry.direction);
  if (entry.name[0]) v->set_name(entry.name);
  v->first_name = name_index(entry.first_name);
  v->last_name = name_index(entry.second_name);
  for (int i = 0; i < VisitorEntry::STATE_VALUES; ++i) *visitor_state(*v, i) = entry.state[i];
  restore_visits(*v, entry.visits);
  if (entry.stop) v->cancel_all();
  restore_choices(*v, entry.choices, unit_hooks().calendar_time());
  // The writer takes the choices and visits from the visitor.
  VisitorEntry rest = entry;
  rest.choices.clear();
  rest.visits.clear();
  kept[v->id] = KeptRecord{v, {}, {}, std::move(rest)};
  if (entry.item_x >= 0 && entry.item_y >= 0)
    if (Item* item = zoo_file_item_at(zoo, entry.item_x, entry.item_y);
        item && visitor_lives_in(item->type_codes()))
      live_inside(*v, *item);
  return AddedVisitor{v->id, v->party_size()};
}

void remove_all_units(Zoo& zoo) {
  for (std::int32_t n = zoo.unit_count(); n >= 1; --n)
    if (Unit* u = zoo.unit(n)) {
      kept.erase(u->id);
      zoo.remove_unit(*u, false, false);
    }
}

void reopen_train_stations(Zoo& zoo) {
  for (std::int32_t n = 1; n <= zoo.train_station_count(); ++n)
    if (ItemTrainStation* s = zoo.train_station(n); s && (s->flags & STATION_REOPEN) && s->can_open()) s->open();
}

void reopen_boat_rides(Zoo& zoo) {
  for (std::int32_t n = 1; n <= zoo.boat_station_count(); ++n)
    if (ItemBoatRide* r = zoo.boat_ride(n); r && boat_ride_open_flag(*r)) {
      set_boat_ride_open_flag(*r, false);
      if (r->can_open()) r->open();
    }
}

std::vector<BoatTrackSquare> boat_track_squares(const ItemBoatRide& ride) {
  std::vector<BoatTrackSquare> out;
  for (std::int32_t i = 1; i <= ride.piece_count(false); ++i)
    if (const BoatTrackPiece* p = ride.piece(i)) out.push_back({p->x, p->y});
  return out;
}

void add_boat_track_square(ItemBoatRide& ride, std::int16_t x, std::int16_t y) { ride.add_track_piece(x, y); }

void finish_boat_track(ItemBoatRide& ride) {
  ride.link_loose_pieces();
  ride.closed = ride.is_closed_loop() ? 1 : 0;
  if (ride.closed)
    ride.mark_route();
  else
    ride.clear_piece_marks();
}

bool boat_ride_open_flag(const ItemBoatRide& ride) { return ride.is_open(); }

void set_boat_ride_open_flag(ItemBoatRide& ride, bool open) {
  ride.ride_flags = static_cast<std::uint8_t>(open ? (ride.ride_flags | ItemBoatRide::FLAG_OPEN)
                                                  : (ride.ride_flags & ~ItemBoatRide::FLAG_OPEN));
}
