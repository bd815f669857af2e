// The visitors' built-in orders: taking a seat (with its photographs and
// talks), watching an animal and stealing from a stall.
#include <cstdio>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/units/built_in_order_table.h"
#include "game/units/built_in_order_words.h"
#include "game/units/built_in_orders.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/zoo.h"

using order_words::action;
using order_words::Arrival;
using order_words::finish;
using order_words::live_unit;
using order_words::play;

namespace {

// The kinds are matched against item type codes: the first two are carried during a photograph,
// and the third marks the seats where stay_seated looks for a talk partner.
constexpr std::int16_t KIND_CAMERA = 70, KIND_FLASH = 71, KIND_TALK_TABLE = 112;
constexpr int EXPENSE_STOLEN = 9;
constexpr float MONTH_MINUTES = 1440.0f;
constexpr std::int16_t FLIGHT_TILES = 10;

// --- photographs: four steps of carried camera and flash, then the fifth action ---

// The photo step 1 to 4 has completed: swap what is carried, give the next step's action.
void photo_step(Unit& unit, int step) {
  // The visitor holds the camera, then the flash, then the camera again, and nothing after step 4.
  // A swap drops the old thing before the new one is carried, so the two are not held together and
  // the fifth action starts without either.
  switch (step) {
    case 1: order_words::carry_new_of_kind(unit, KIND_CAMERA, 1); break;
    case 2:
      unit.drop_carried_items_of_kind(KIND_CAMERA, false);
      order_words::carry_new_of_kind(unit, KIND_FLASH, 1);
      break;
    case 3:
      unit.drop_carried_items_of_kind(KIND_FLASH, false);
      order_words::carry_new_of_kind(unit, KIND_CAMERA, 1);
      break;
    case 4: unit.drop_carried_items_of_kind(KIND_CAMERA, false); break;
    default: break;
  }
}

// Steps are numbered from 1 but the array starts at 0, so steps[step] is the action that follows a
// completed step: after step 2 it is steps[2], the third action.
struct PhotoChain {
  std::int16_t steps[5];
  // 1 to 5 for an action of the chain, else 0.
  int step_of(std::int16_t code) const {
    for (int i = 0; i < 5; ++i)
      if (steps[i] == code) return i + 1;
    return 0;
  }
};

PhotoChain photo_chain(const char* prefix) {
  PhotoChain c{};
  char name[40];
  for (int i = 0; i < 5; ++i) {
    // The prefix "TAKE_PHOTO" gives TAKE_PHOTO1 to TAKE_PHOTO5. The longest prefix passed in has
    // 16 characters, so with its digit and terminator it fits the buffer; a much longer one would
    // be cut and name the wrong action.
    std::snprintf(name, sizeof name, "%s%d", prefix, i + 1);
    c.steps[i] = action(name);
  }
  return c;
}

// Plays the chain's next action after step 1-4; false for any other action.
bool run_photo(Unit& unit, const PhotoChain& chain) {
  const int step = chain.step_of(unit.action.code);
  // Step 5 is refused like a foreign action because no entry follows it. The callers test steps[4]
  // themselves and return to sitting or looking.
  if (step < 1 || step > 4) return false;
  photo_step(unit, step);
  play(unit, chain.steps[step]);
  return true;
}

// --- seats ---

struct SeatActions {
  std::int16_t down_l = action("SIT_PICNIC_TABLE_DOWN_L"), down_r = action("SIT_PICNIC_TABLE_DOWN_R");
  std::int16_t up_l = action("SIT_PICNIC_TABLE_UP_L"), up_r = action("SIT_PICNIC_TABLE_UP_R");
  std::int16_t bench_down = action("SIT_BENCH_DOWN"), bench_up = action("SIT_BENCH_UP");
  std::int16_t idle = action("SIT_IDLE");
  std::int16_t talk_listen = action("SIT_TALK_LISTEN"), listen_talk = action("SIT_LISTEN_TALK");
  std::int16_t around1 = action("SIT_SEE_AROUND1"), around2 = action("SIT_SEE_AROUND2");
  PhotoChain photo_l = photo_chain("SIT_TAKE_PHOTO_L"), photo_r = photo_chain("SIT_TAKE_PHOTO_R");
};

// The action names are looked up on the first call and kept, so later steps compare plain codes.
const SeatActions& seat_actions() {
  static const SeatActions a;
  return a;
}

enum class SeatSide { NONE, LEFT, RIGHT, BENCH };

// The side by the name of the use point the first reservation holds.
SeatSide seat_side(Unit& unit) {
  const Item* seat = order_words::reserved_item(unit);
  if (!seat) return SeatSide::NONE;
  const ItemPart* part = seat->item_type().part(unit.use_points[0].use_point, unit.use_points[0].position);
  if (!part) return SeatSide::NONE;
  if (Util::equals_ignore_case(part->name, "USE_RESTING_L")) return SeatSide::LEFT;
  if (Util::equals_ignore_case(part->name, "USE_RESTING_R")) return SeatSide::RIGHT;
  if (Util::equals_ignore_case(part->name, "USE_RESTING")) return SeatSide::BENCH;
  return SeatSide::NONE;
}

// A unit that is no visitor counts as rested, so it gets up once SIT_IDLE has completed.
float tired_level(Unit& unit) {
  const UnitVisitor* visitor = unit.as_visitor();
  return visitor ? visitor->tired_level : 0.0f;
}

// At the table the visitor sits beside the bench point: half a cell and a
// cell along the facing, to its left (s = 1) or right (s = -1). False for an
// odd facing.
bool move_to_table_side(Unit& unit, float s) {
  // Facing 0 with s = 1 gives x + 48 and z - 32; s = -1 gives x + 48 and z + 32. The tile fields
  // are left alone, which lets get_up put the visitor back from its tile.
  switch (unit.facing.direction8()) {
    case 0: unit.x += 48.0f, unit.z -= 32.0f * s; break;
    case 2: unit.x += 32.0f * s, unit.z += 48.0f; break;
    case 4: unit.x -= 48.0f, unit.z += 32.0f * s; break;
    case 6: unit.x -= 32.0f * s, unit.z -= 48.0f; break;
    default: return false;
  }
  return true;
}

// A visitor at the same seat, sitting idle on the same order, facing this
// one across the table in its row or column.
Unit* talk_partner(Unit& unit, const Item& seat, std::int32_t code) {
  const SeatActions& a = seat_actions();
  for (int n = 1; n <= seat.item_type().group_count && n <= Item::USE_GROUPS; ++n) {
    Unit* other = live_unit(seat.use_point_user(n));
    if (!other || other == &unit || !other->as_visitor()) continue;
    const BuiltInOrder* order = other->head_built_in_order();
    // The partner must be idle because stay_seated replaces its action. Cutting into a photo chain
    // would skip the steps that put the camera or flash away.
    if (!order || order->code != code || other->action.code != a.idle) continue;
    // The mask wraps negative differences: facing 0 against 4 gives -4, and -4 & 7 is 4, the same
    // as 4 against 0. Other differences mean the two are not face to face.
    if (((other->facing.direction8() - unit.facing.direction8()) & 7) != 4) continue;
    if (other->tile_x == unit.tile_x || other->tile_z == unit.tile_z) return other;
  }
  return nullptr;
}

// SIT_IDLE has completed with the visitor still tired.
void stay_seated(Unit& unit, std::int32_t code) {
  const SeatActions& a = seat_actions();
  Item* seat = order_words::reserved_item(unit);
  // The rolls are independent and tried in order, so a later choice comes up only when the earlier
  // ones have missed. If none applies, SIT_IDLE plays again and its completion leads back here.
  if (util.random_range(0, 100) <= 15) return play(unit, a.around1);
  if (util.random_range(0, 100) <= 15) return play(unit, a.around2);
  // Photographs are for a visitor alone at the seat. Starting the chain is enough: run_photo
  // carries it on as its actions complete.
  if (util.random_range(0, 100) <= 15 && seat && seat->use_point_users_count() <= 1)
    return play(unit, util.random(2) != 0 ? a.photo_l.steps[0] : a.photo_r.steps[0]);
  if (seat && seat->type_codes().kind == KIND_TALK_TABLE) {
    if (Unit* partner = talk_partner(unit, *seat, code)) {
      // One draw decides both roles, so one talks while the other listens. Both actions start in
      // this call, and each visitor's own sit order later brings it back to SIT_IDLE.
      const bool talks = util.random(2) != 0;
      play(unit, talks ? a.talk_listen : a.listen_talk);
      play(*partner, talks ? a.listen_talk : a.talk_listen);
      return;
    }
  }
  play(unit, a.idle);
}

void get_up(Unit& unit) {
  const SeatActions& a = seat_actions();
  const SeatSide side = seat_side(unit);
  if (side == SeatSide::LEFT || side == SeatSide::RIGHT) {
    // This takes back the sideways shift of move_to_table_side before the getting-up action
    // starts. A bench sitter was not shifted and has already turned about after sitting down, so
    // it needs neither step.
    unit.set_position(unit.tile_x, unit.tile_z);
    order_words::turn_about(unit);
    play(unit, side == SeatSide::LEFT ? a.up_l : a.up_r);
  } else {
    play(unit, a.bench_up);
  }
}

// The visitor stands at its seat's use point: it sits down by the point's name.
std::int32_t sit_down(Unit& unit, BuiltInOrder& record) {
  const SeatActions& a = seat_actions();
  // The visitor is put on the seat before the action is chosen, and the step function puts it back
  // on the ground once it has got up.
  if (Item* seat = order_words::reserved_item(unit)) unit.stand_on_item(*seat);
  switch (seat_side(unit)) {
    case SeatSide::LEFT: play(unit, a.down_l); return 0;
    case SeatSide::RIGHT: play(unit, a.down_r); return 0;
    case SeatSide::BENCH: play(unit, a.bench_down); return 0;
    case SeatSide::NONE: break;
  }
  // No action: the test repeats on the next frame, a bounded number of times.
  return order_words::wait_again(record);
}

// --- watching ---

struct WatchActions {
  std::int16_t see = action("SEE_ANIMAL"), wave = action("SEE_ANIMAL_WAVE_HAND");
  std::int16_t clap = action("SEE_ANIMAL_CLAP_HAND"), excited = action("SEE_ANIMAL_EXCITED");
  PhotoChain photo = photo_chain("TAKE_PHOTO");
};

const WatchActions& watch_actions() {
  static const WatchActions a;
  return a;
}

// The animal is looked up by id each time it is needed, because it can be gone between two steps.
// An id that now leads to no live animal gives null.
UnitAnimal* watched_animal(const BuiltInOrder& record) {
  Unit* unit = live_unit(record.parameter);
  return unit ? unit->as_animal() : nullptr;
}

ByteAngle direction_to(const Unit& unit, const Unit& animal) {
  // Two units on the same spot have no direction between them. Keeping the present facing makes
  // the angle to turn zero, so the watching can start.
  if (animal.x == unit.x && animal.z == unit.z) return unit.facing;
  ByteAngle angle;
  angle.set_from_vector(animal.x - unit.x, animal.z - unit.z);
  return angle;
}

float minutes_since(float then) {
  const float d = unit_hooks().calendar_time() - then;
  // Calendar time starts again each month: from 1430 to 10 the difference is -1420, and adding
  // 1440 gives the true 20 minutes. One correction is enough for spans shorter than a month.
  return d < 0.0f ? d + MONTH_MINUTES : d;
}

// SEE_ANIMAL has completed within the watching time.
void react(Unit& unit, const BuiltInOrder& record) {
  const WatchActions& a = watch_actions();
  UnitAnimal* animal = watched_animal(record);
  const float rating = animal ? animal->rating() : 0.0f;
  const UnitVisitor* visitor = unit.as_visitor();
  // The rating is weighed against a draw up to 130, so at 65 about half the looks lead to a
  // reaction, and at 100 still not all do. A vanished animal rates 0, and a visitor carrying an
  // umbrella just keeps looking.
  if (util.random_float_range(0.0f, 130.0f) > rating || !visitor || visitor->carried_umbrella() != 0)
    return play(unit, a.see);
  switch (util.random_range(1, 7)) {
    case 1: return play(unit, a.photo.steps[0]);
    case 2:
    case 3: return play(unit, a.wave);
    case 4:
    case 5: return play(unit, a.clap);
    default: return play(unit, a.excited);
  }
}

// --- stealing ---

void book_theft(Unit& unit, float amount) {
  Zoo* map = unit.zoo();
  Firm* firm = map ? map->firm() : nullptr;
  // Without a firm there are no books, and the theft goes on unrecorded.
  if (!firm) return;
  book_in_firm_and_group(firm, firm->group(), [&](auto& books) { books.add_expense(EXPENSE_STOLEN, amount); });
}

std::int16_t clamp_to(std::int32_t v, std::int16_t size) {
  return static_cast<std::int16_t>(v < 0 ? 0 : v > size - 1 ? size - 1 : v);
}

// IDLE, and the order fails.
std::int32_t fail(Unit& unit) {
  play(unit, ACTION_IDLE);
  return 2;
}

// VISITOR_STEAL has played: the money, the turn, the step away and the flight.
std::int32_t flee(Unit& unit) {
  Item* stall = order_words::reserved_item(unit);
  unit.stand_on_ground();
  const VisitorSettings& s = unit_constants.visitor;
  const float amount = util.random_float_range(s.steaacmn, s.steaacmx);
  // The loss is booked before the way out is tested, so it stands even when the flight fails
  // below.
  book_theft(unit, amount);
  if (stall)
    action_cost_display.show_cost(stall->x1, stall->z1, stall->x2, stall->z2, amount, READOUT_RED, 0, 0,
                                  0.0f);
  // Adding 270 degrees is a quarter turn the other way, which points the thief along the stall
  // instead of at it.
  unit.facing.set_degrees(unit.facing.degrees() + 270.0f);
  const std::int32_t dir = unit.facing.direction8();
  std::int16_t dx = 0, dz = 0;
  // A diagonal facing leaves both offsets at 0, so the next tile is the thief's own and the search
  // below is centred there.
  if (dir % 2 == 0) Unit::direction_offset(dir, dx, dz);
  const auto next_x = static_cast<std::int16_t>(unit.tile_x + dx), next_z = static_cast<std::int16_t>(unit.tile_z + dz);
  Zoo* map = unit.zoo();
  if (!map || !unit.can_move_to_tile(next_x, next_z)) return fail(unit);
  unit.set_position(next_x, next_z);
  TileSearch search;
  // The search takes its settings from the unit after the step away, then has its centre moved ten
  // tiles on and held inside the map. From x = 4 with dx = -1 the sum is -6, which becomes 0.
  search.from_unit(unit);
  search.x = clamp_to(next_x + FLIGHT_TILES * dx, map->width);
  search.z = clamp_to(next_z + FLIGHT_TILES * dz, map->height);
  search.area = 0;
  search.on_road = 1;
  std::int16_t to_x = 0, to_z = 0;
  if (!unit.find_free_tile(to_x, to_z, &search)) return fail(unit);
  // What is left of the walk to the stall is cleared before the new walk begins.
  unit.clear_path();
  unit.clear_waypoints();
  unit.clear_passages();
  unit.blocked_count = 0;
  // The flight is a second walk under the same order. This flag tells the next arrival in
  // step_visitor_steal_order to finish instead of stealing again.
  if (UnitVisitor* visitor = unit.as_visitor()) visitor->visitor_flags |= UnitVisitor::FLAG_FLEEING;
  unit.walk_to(to_x, to_z, 1);
  return 0;
}

}  // namespace

// Arrival is handled first; after that the action just completed is the whole state of the order,
// and each branch picks what follows it. A result of 0 keeps the order running.
std::int32_t step_visitor_sit_order(Unit& unit) {
  const SeatActions& a = seat_actions();
  BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  switch (order_words::arrive(unit)) {
    case Arrival::GOING_ON: return 0;
    case Arrival::ENDED: return 1;
    case Arrival::ARRIVED: return sit_down(unit, *head);
    case Arrival::OTHER: break;
  }
  const std::int16_t done = unit.action.code;
  if (done == a.down_l || done == a.down_r) {
    if (!move_to_table_side(unit, done == a.down_l ? 1.0f : -1.0f)) return 1;
    play(unit, a.idle);
  } else if (done == a.bench_down) {
    // The visitor walks up facing the bench, so it is turned once the sitting-down action has
    // played.
    order_words::turn_about(unit);
    play(unit, a.idle);
  } else if (done == a.talk_listen || done == a.listen_talk || done == a.around1 || done == a.around2 ||
             done == a.photo_l.steps[4] || done == a.photo_r.steps[4]) {
    play(unit, a.idle);
  } else if (done == a.idle) {
    if (tired_level(unit) > 0.0f) {
      stay_seated(unit, head->code);
    } else {
      get_up(unit);
    }
  } else if (done == a.bench_up) {
    unit.set_tile(unit.tile_x, unit.tile_z);
    unit.stand_on_ground();
    return finish(unit);
  } else if (done == a.up_l || done == a.up_r) {
    unit.stand_on_ground();
    // The chains are tried in turn, and the second only when the first does not know the action.
    // An action that belongs to neither ends the sitting with 1.
    return finish(unit);
  } else if (!run_photo(unit, a.photo_l) && !run_photo(unit, a.photo_r)) {
    return 1;
  }
  return 0;
}

void begin_see_animal_order(Unit& unit, BuiltInOrder& record) {
  // The watching time runs from here, so turning towards the animal uses up part of it.
  unit.order_time = unit_hooks().calendar_time();
  if (const UnitAnimal* animal = watched_animal(record)) {
    unit.turn_to(direction_to(unit, *animal));
  } else {
    play(unit, ACTION_IDLE);
  }
}

std::int32_t step_see_animal_order(Unit& unit) {
  const WatchActions& a = watch_actions();
  const BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  const std::int16_t done = unit.action.code;
  if (order_words::turn_completed(unit)) {
    const UnitAnimal* animal = watched_animal(*head);
    if (!animal) return finish(unit);
    const ByteAngle toward = direction_to(unit, *animal);
    // Angles count 256 to the circle, and multiplying both sides avoids a rounded division. A
    // distance of 42 is about 59 degrees and passes; 43 is about 60.5 and causes another turn, as
    // the animal may have moved during the last one.
    if (unit.facing.distance_to(toward) * 360 > 60 * 256) {
      unit.turn_to(toward);
    } else {
      play(unit, a.see);
    }
  } else if (done == a.wave || done == a.clap || done == a.excited || done == a.photo.steps[4]) {
    play(unit, a.see);
  } else if (done == a.see) {
    // Time is tested only when a look has completed, so a wave or photo chain already begun is
    // played out even if it runs past the limit.
    if (minutes_since(unit.order_time) > static_cast<float>(head->extra)) return finish(unit);
    react(unit, *head);
  } else if (!run_photo(unit, a.photo)) {
    return 1;
  }
  return 0;
}

// The order arrives twice: first at the stall, where the theft plays, then at the end of the
// flight, where the fleeing flag makes it finish.
std::int32_t step_visitor_steal_order(Unit& unit) {
  static const std::int16_t steal = action("VISITOR_STEAL");
  BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  switch (order_words::arrive(unit)) {
    case Arrival::GOING_ON: return 0;
    case Arrival::ENDED: return 1;
    case Arrival::ARRIVED: {
      UnitVisitor* visitor = unit.as_visitor();
      if (visitor && (visitor->visitor_flags & UnitVisitor::FLAG_FLEEING)) {
        // The flag is cleared before finishing; left set, it would make the visitor's next steal
        // order end on arrival without a theft.
        visitor->visitor_flags &= static_cast<std::uint8_t>(~UnitVisitor::FLAG_FLEEING);
        return finish(unit);
      }
      Item* stall = order_words::reserved_item(unit);
      if (stall) unit.stand_on_item(*stall);
      play(unit, steal);
      // The server's own order is issued as the theft starts, so the two figures act together.
      if (stall && stall->server_figure) stall->server_figure->issue_order("ORDER_STDSVR_STEAL", 0, -1, 0);
      return 0;
    }
    case Arrival::OTHER: break;
  }
  return unit.action.code == steal ? flee(unit) : 1;
}
