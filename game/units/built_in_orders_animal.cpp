// The animals' built-in orders: sleeping (on the ground or on a tree), the
// collapse of a tranquilized animal, the lying and resting routines, the
// cat rocks and the hippo's sun rock, and the komodo dragon's rocks and log.
#include <array>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/built_in_order_words.h"
#include "game/units/built_in_orders.h"
#include "game/units/unit.h"

using order_words::action;
using order_words::Arrival;
using order_words::finish;
using order_words::play;

namespace {

// --- sleeping ---

struct SleepActions {
  // Looked up by name when the one instance is built, at the first sleep order; later steps only
  // compare numbers.
  std::int16_t sit_down = action("SIT_DOWN"), sit_up = action("SIT_UP");
  std::int16_t down = action("SLEEP_DOWN"), sleeping = action("SLEEPING"), special = action("SLEEP_SPECIAL");
  std::int16_t up = action("SLEEP_UP");
  std::int16_t climb_up = action("CLIMB_TREE1"), climb_down = action("CLIMB_TREE3");
  std::int16_t tree = action("SLEEP_ON_TREE"), tree_idle = action("SLEEP_ON_TREE_IDLE");
  std::int16_t tree_up = action("SLEEP_ON_TREE_UP");
};

const SleepActions& sleep_actions() {
  static const SleepActions a;
  return a;
}

// A leopard or panther holding a use point sleeps on its tree.
bool climber(Unit& unit) { return (unit.as_leopard() || unit.as_panther()) && unit.use_point_count > 0; }

// A unit that is no animal counts as fully rested, so its sleep ends at the next check.
float sleepy_level(Unit& unit) {
  const UnitAnimal* animal = unit.as_animal();
  return animal ? animal->sleepy_level : 0.0f;
}

// A unit that is no animal counts as not adult and so gets the shorter baby jump where the two
// differ.
bool is_adult(Unit& unit) {
  const UnitAnimal* animal = unit.as_animal();
  return animal && animal->is_adult != 0;
}

// Does nothing when the reservation is gone or its item no longer exists.
void stand_on_reserved_item(Unit& unit) {
  if (Item* item = order_words::reserved_item(unit)) unit.stand_on_item(*item);
}

// --- the lying family ---

struct LieRow {
  // The order's row number in the built-in order table: 7 is UNIT_ORDER_LION_LIE_DOWN.
  std::int32_t code;
  const char* down;
  const char* idle;
  const char* up;
  // Filled from the front, null after the last one: the step stops rolling at the first gap.
  const char* extras[3];
  std::int32_t threshold;  // of 20, the same for each extra of the row
};

// clang-format off
const LieRow LIE_ROWS[] = {
    {7, "LION_LIE_DOWN", "LION_LIE_IDLE", "LION_LIE_UP", {"LION_LIE_YAWN", "LION_LIE_SHAKE_HEAD", "LION_LIE_SELF_LICK"}, 1},
    {13, "TIGER_LIE_DOWN", "TIGER_LIE_IDLE", "TIGER_LIE_UP", {"TIGER_LIE_YAWN", "TIGER_LIE_SELF_LICK", nullptr}, 1},
    {14, "HIPPO_LIE_DOWN", "HIPPO_LIE_IDLE", "HIPPO_LIE_UP", {"HIPPO_LIE_YAWN", nullptr, nullptr}, 1},
    {16, "GORILLA_SIT_BEGIN", "GORILLA_SIT_IDLE", "GORILLA_SIT_END",
     {"GORILLA_SIT_SCRATCH_BODY", "GORILLA_SIT_HEAD_TURN_L", "GORILLA_SIT_HEAD_TURN_R"}, 6},
    {34, "DEER_LIE_DOWN", "DEER_LIE_IDLE", "DEER_LIE_GET_UP", {"DEER_LIE_LOOK_AROUND", "DEER_LIE_YAWN", nullptr}, 6},
    {35, "CAMEL_LIE_DOWN_START", "CAMEL_LIE_DOWN_IDLE", "CAMEL_LIE_DOWN_END", {"CAMEL_LIE_DOWN_LOOK_AROUND", nullptr, nullptr}, 6},
    {36, "KOMODO_DRAGON_LIE1", "KOMODO_DRAGON_LIE2", "KOMODO_DRAGON_LIE3", {"KOMODO_DRAGON_LIE_SP", nullptr, nullptr}, 1},
};
// clang-format on

struct LieCodes {
  std::int16_t down = -1, idle = -1, up = -1;
  std::int16_t extras[3] = {-1, -1, -1};
  std::int32_t threshold = 0;
};

// The codes of order `code`'s row; a row of -1 codes for any other order.
const LieCodes& lie_codes(std::int32_t code) {
  // Indexed directly by order code, hence one entry more than there are orders. The names are
  // resolved once, at the first call, and the codes are kept from then on.
  static const std::array<LieCodes, BUILT_IN_ORDER_COUNT + 1> table = [] {
    std::array<LieCodes, BUILT_IN_ORDER_COUNT + 1> t{};
    for (const LieRow& row : LIE_ROWS) {
      LieCodes& c = t[static_cast<std::size_t>(row.code)];
      c.down = action(row.down);
      c.idle = action(row.idle);
      c.up = action(row.up);
      for (int i = 0; i < 3; ++i) c.extras[i] = row.extras[i] ? action(row.extras[i]) : -1;
      c.threshold = row.threshold;
    }
    return t;
  }();
  // Entry 0 belongs to no order and keeps its -1 codes, so it serves codes out of range.
  return table[code >= 1 && code <= BUILT_IN_ORDER_COUNT ? static_cast<std::size_t>(code) : 0];
}

// --- the rock family ---

struct RockRow {
  std::int32_t code;
  const char* begin;
  const char* loop;
  const char* end;
  // Tiles from the resting place to the landing place, for adults and for young animals.
  std::int16_t adult_jump, baby_jump;
};

// clang-format off
const RockRow ROCK_ROWS[] = {
    {8, "LION_LIE_ON_CAT_ROCK_BEGIN", "LION_LIE_ON_CAT_ROCK_LOOP", "LION_LIE_ON_CAT_ROCK_END", 9, 9},
    {9, "LEOPARD_LIE_ON_CAT_ROCK_BEGIN", "LEOPARD_LIE_ON_CAT_ROCK_LOOP", "LEOPARD_LIE_ON_CAT_ROCK_END", 9, 7},
    {10, "PUMA_LIE_ON_CAT_ROCK_BEGIN", "PUMA_LIE_ON_CAT_ROCK_LOOP", "PUMA_LIE_ON_CAT_ROCK_END", 9, 7},
    {11, "CHEETAH_LIE_ON_CAT_ROCK_BEGIN", "CHEETAH_LIE_ON_CAT_ROCK_LOOP", "CHEETAH_LIE_ON_CAT_ROCK_END", 9, 7},
    {12, "PANTHER_LIE_ON_CAT_ROCK_BEGIN", "PANTHER_LIE_ON_CAT_ROCK_LOOP", "PANTHER_LIE_ON_CAT_ROCK_END", 9, 8},
    {15, "HIPPO_LIE_ON_SUN_ROCK_BEGIN", "HIPPO_LIE_ON_SUN_ROCK_LOOP", "HIPPO_LIE_ON_SUN_ROCK_END", 11, 11},
};
// clang-format on

struct RockCodes {
  std::int16_t begin = -1, loop = -1, end = -1;
  std::int16_t adult_jump = 0, baby_jump = 0;
};

// Built once like the lying table; orders that are not rock orders keep codes of -1 and jumps of
// 0.
const RockCodes& rock_codes(std::int32_t code) {
  static const std::array<RockCodes, BUILT_IN_ORDER_COUNT + 1> table = [] {
    std::array<RockCodes, BUILT_IN_ORDER_COUNT + 1> t{};
    for (const RockRow& row : ROCK_ROWS)
      t[static_cast<std::size_t>(row.code)] =
          RockCodes{action(row.begin), action(row.loop), action(row.end), row.adult_jump, row.baby_jump};
    return t;
  }();
  return table[code >= 1 && code <= BUILT_IN_ORDER_COUNT ? static_cast<std::size_t>(code) : 0];
}

// The jump off the rock: the tile `d` ahead along an even compass facing.
// 1 ended (odd facing), 0 jumped or waiting for the next loop.
std::int32_t jump_off(Unit& unit, const RockCodes& codes) {
  // An adult puma at x = 20 facing direction 4 aims for x = 11; a young one, with a jump of 7,
  // aims for x = 13.
  const std::int16_t d = is_adult(unit) ? codes.adult_jump : codes.baby_jump;
  std::int16_t x = unit.tile_x, z = unit.tile_z;
  switch (unit.facing.direction8()) {
    case 0: x = static_cast<std::int16_t>(x + d); break;
    case 2: z = static_cast<std::int16_t>(z + d); break;
    case 4: x = static_cast<std::int16_t>(x - d); break;
    case 6: z = static_cast<std::int16_t>(z - d); break;
    default: return 1;
  }
  // The tile is tested before anything changes. If it is taken, the animal plays another loop and
  // tries again when that ends, because the time is still up then.
  if (unit.can_move_to_tile(x, z)) {
    unit.set_position(x, z);
    play(unit, codes.end);
  } else {
    play(unit, codes.loop);
  }
  return 0;
}

// --- the komodo dragon's places ---

enum class WayDown { NONE, TURN_ABOUT, END_POINT };

struct DragonRow {
  std::int32_t code;
  const char* names[4];  // actions 1, 2, the special one and 3
  WayDown way_down;
};

// The names are matched by position to first, rest, special and last, so the special action stands
// third although it is not part of the fixed sequence.
const DragonRow DRAGON_ROWS[] = {
    {37,
     {"KOMODO_DRAGON_HEAD_ON_ROCK1", "KOMODO_DRAGON_HEAD_ON_ROCK2", "KOMODO_DRAGON_HEAD_ON_ROCK_SP",
      "KOMODO_DRAGON_HEAD_ON_ROCK3"},
     WayDown::NONE},
    {38,
     {"KOMODO_DRAGON_CLIMB_ROCK1", "KOMODO_DRAGON_CLIMB_ROCK2", "KOMODO_DRAGON_CLIMB_ROCK_SP",
      "KOMODO_DRAGON_CLIMB_ROCK3"},
     WayDown::TURN_ABOUT},
    {39,
     {"KOMODO_DRAGON_CLIMB_SB_ROCK1", "KOMODO_DRAGON_CLIMB_SB_ROCK2", "KOMODO_DRAGON_CLIMB_SB_ROCK_SP",
      "KOMODO_DRAGON_CLIMB_SB_ROCK3"},
     WayDown::END_POINT},
    {40,
     {"KOMODO_DRAGON_CLIMB_LOG1", "KOMODO_DRAGON_CLIMB_LOG2", "KOMODO_DRAGON_CLIMB_LOG_SP",
      "KOMODO_DRAGON_CLIMB_LOG3"},
     WayDown::TURN_ABOUT},
};

struct DragonCodes {
  // The normal course is first, rest repeated, last; special is an occasional break that returns
  // to rest.
  std::int16_t first = -1, rest = -1, special = -1, last = -1;
  WayDown way_down = WayDown::NONE;
};

const DragonCodes& dragon_codes(std::int32_t code) {
  static const std::array<DragonCodes, BUILT_IN_ORDER_COUNT + 1> table = [] {
    std::array<DragonCodes, BUILT_IN_ORDER_COUNT + 1> t{};
    for (const DragonRow& row : DRAGON_ROWS)
      t[static_cast<std::size_t>(row.code)] = DragonCodes{action(row.names[0]), action(row.names[1]),
                                                          action(row.names[2]), action(row.names[3]), row.way_down};
    return t;
  }();
  return table[code >= 1 && code <= BUILT_IN_ORDER_COUNT ? static_cast<std::size_t>(code) : 0];
}

// Moves the dragon to the sun-bathing rock's end point; false while it has
// no such point or the tile there is taken.
bool move_to_end_point(Unit& unit) {
  // All the tests come before the move, so a false result leaves the dragon where it was and the
  // call can be repeated.
  Item* rock = order_words::reserved_item(unit);
  std::int16_t point = 0, position = 0;
  if (!rock || !unit.find_use_point(*rock, &point, &position, "USE_SUNBROCK_KDRAGON_END")) return false;
  const ItemType& type = rock->item_type();
  if (!type.part(point, position)) return false;
  // Works out the point's tile on the map from the rock's corner and direction, so a turned rock
  // gives a turned end point.
  const ItemPart p = type.placed_part(point, position, rock->x1, rock->z1, rock->direction);
  if (!unit.can_move_to_tile(p.x, p.z)) return false;
  unit.set_position(p.x, p.z);
  // Only a young dragon is turned round here; an adult keeps its facing.
  if (!is_adult(unit)) order_words::turn_about(unit);
  return true;
}

// Action 2 is complete and the rest is over: the way down, then action 3.
std::int32_t climb_down(Unit& unit, BuiltInOrder& record, const DragonCodes& codes) {
  // The turn or move is done before the last action starts, so that action plays with the new
  // facing or place.
  switch (codes.way_down) {
    case WayDown::TURN_ABOUT: order_words::turn_about(unit); break;
    case WayDown::END_POINT:
      // No action is set: the same test runs on the next frame, a bounded
      // number of times.
      if (!move_to_end_point(unit)) return order_words::wait_again(record);
      break;
    case WayDown::NONE: break;
  }
  play(unit, codes.last);
  return 0;
}

}  // namespace

void begin_place_order(Unit& unit, BuiltInOrder& record) { order_words::face(unit, record); }

// A climber first turns toward the tree and only starts climbing in the step function. A kangaroo
// sits down before it lies down; the others lie down at once.
void begin_sleep_order(Unit& unit, BuiltInOrder& record) {
  const SleepActions& a = sleep_actions();
  if (climber(unit)) {
    order_words::face(unit, record);
  } else {
    play(unit, unit.as_kangaroo() ? a.sit_down : a.down);
  }
}

// A chain in which each completed action picks the next. On the ground it runs down, sleeping
// until rested, up, with an extra sitting action at each end for a kangaroo. On a tree it runs
// turn, climb up, settle, idle until rested, get up, climb down. The sleepy level is read only
// when a sleeping or tree idle action ends, so waking waits for that end.
std::int32_t step_sleep_order(Unit& unit) {
  const SleepActions& a = sleep_actions();
  const std::int16_t done = unit.action.code;
  BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  // These codes mean the unit has just come to a stop or stood idle, so it is turned before
  // anything else.
  if (done == ACTION_IDLE || done == ACTION_WALK) {
    order_words::face(unit, *head);
  } else if (order_words::turn_completed(unit)) {
    if (unit.waypoint_count > 0) {
      order_words::resume_walking(unit);
    } else {
      // The unit must be placed on the item before the climb starts; climb_down's end puts it back
      // on the ground.
      stand_on_reserved_item(unit);
      play(unit, a.climb_up);
    }
  } else if (done == a.climb_up) {
    play(unit, a.tree);
  } else if (done == a.tree) {
    play(unit, a.tree_idle);
  } else if (done == a.tree_idle) {
    play(unit, sleepy_level(unit) > 0.0f ? a.tree_idle : a.tree_up);
  } else if (done == a.tree_up) {
    // Turned to the opposite direction first, so the climb down starts from the reversed facing.
    order_words::turn_about(unit);
    play(unit, a.climb_down);
  } else if (done == a.climb_down) {
    unit.stand_on_ground();
    return finish(unit);
  } else if (done == a.sit_down) {
    play(unit, a.down);
  } else if (done == a.down || done == a.special) {
    play(unit, a.sleeping);
  } else if (done == a.sleeping) {
    if (sleepy_level(unit) > 0.0f) {
      // Each completed round of sleep rolls 1 to 14, and a 1 plays the special action, after which
      // sleeping resumes.
      play(unit, util.random_range(1, 14) == 1 ? a.special : a.sleeping);
    } else {
      play(unit, a.up);
    }
  } else if (done == a.up) {
    if (climber(unit)) {
      play(unit, a.climb_down);
    } else if (unit.as_kangaroo()) {
      play(unit, a.sit_up);
    } else {
      return finish(unit);
    }
  } else if (done == a.sit_up) {
    return finish(unit);
  } else {
    // An action that is not part of the chain ends the order, as no next action could be chosen
    // from it.
    return 1;
  }
  return 0;
}

void begin_tranquilized_order(Unit& unit, BuiltInOrder&) { play(unit, action("DIE")); }

std::int32_t step_tranquilized_order(Unit& unit) {
  // Looked up once and kept, as this step may run for many units. Any other completed action ends
  // the order without playing IDLE.
  static const std::int16_t die = action("DIE");
  return unit.action.code == die ? finish(unit) : 1;
}

// Lies down where the animal stands: this family neither turns to a place nor stands on an item.
void begin_lie_order(Unit& unit, BuiltInOrder& record) { play(unit, lie_codes(record.code).down); }

// Runs down, then idle with random extras, then up. Only the end of an idle tests the time, so an
// extra in progress is always played out. Unlike the rock orders it leaves start_time alone, so
// the time spent lying down counts toward the stay.
std::int32_t step_lie_order(Unit& unit) {
  const BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  const LieCodes& c = lie_codes(head->code);
  const std::int16_t done = unit.action.code;
  if (done == c.up) return finish(unit);
  if (done == c.down) {
    play(unit, c.idle);
    return 0;
  }
  if (done == c.idle) {
    // Tested before the extras, so no new extra starts once the time is up.
    if (order_words::time_is_up(*head)) {
      play(unit, c.up);
      return 0;
    }
    for (const std::int16_t extra : c.extras) {
      if (extra < 0) break;
      // Each extra has its own roll, made only if the earlier ones missed. With threshold 6 of 20
      // the gorilla's three get 30, 21 and 14.7 percent, and plain idling keeps 34.3; with the
      // lion's threshold of 1 idling keeps about 86 percent.
      if (util.random_range(1, 20) <= c.threshold) {
        play(unit, extra);
        return 0;
      }
    }
    play(unit, c.idle);
    return 0;
  }
  for (const std::int16_t extra : c.extras)
    if (extra >= 0 && done == extra) {
      play(unit, c.idle);
      return 0;
    }
  return 1;
}

std::int32_t step_rock_order(Unit& unit) {
  BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  const RockCodes& c = rock_codes(head->code);
  // The walk, the turn and a completed wait are settled here; only OTHER goes on to the rock's own
  // actions below.
  switch (order_words::arrive(unit)) {
    case Arrival::GOING_ON: return 0;
    case Arrival::ENDED: return 1;
    case Arrival::ARRIVED:
      // The animal is put on the rock before the climbing action begins, and returns to the ground
      // only after the end action.
      stand_on_reserved_item(unit);
      play(unit, c.begin);
      return 0;
    case Arrival::OTHER: break;
  }
  const std::int16_t done = unit.action.code;
  if (done == c.begin) {
    // Restarts the clock when the climb is over, so the climb does not shorten the rest.
    head->start_time = static_cast<std::int32_t>(order_words::clock());
    play(unit, c.loop);
    return 0;
  }
  if (done == c.loop) {
    // Tested only between loops, so the rest runs over to the end of one. With a parameter of 5000
    // and a loop of 2000 ms the tests fall at about 2000, 4000 and 6000, and the jump comes at the
    // third.
    if (!order_words::time_is_up(*head)) {
      play(unit, c.loop);
      return 0;
    }
    return jump_off(unit, c);
  }
  if (done == c.end) {
    unit.stand_on_ground();
    return finish(unit);
  }
  return 1;
}

// The same course as the rock orders, but with a random special action during the rest and a way
// down chosen by the order's row.
std::int32_t step_dragon_place_order(Unit& unit) {
  BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  const DragonCodes& c = dragon_codes(head->code);
  switch (order_words::arrive(unit)) {
    case Arrival::GOING_ON: return 0;
    case Arrival::ENDED: return 1;
    case Arrival::ARRIVED:
      stand_on_reserved_item(unit);
      play(unit, c.first);
      return 0;
    case Arrival::OTHER: break;
  }
  const std::int16_t done = unit.action.code;
  if (done == c.first) {
    // The rest is timed from here, after the first action, not from the order's start.
    head->start_time = static_cast<std::int32_t>(order_words::clock());
    play(unit, c.rest);
    return 0;
  }
  if (done == c.rest) {
    // While the sun-bathing rock's end point is taken, no action is set and this line is reached
    // again, until wait_again() gives up at its limit and ends the order.
    if (order_words::time_is_up(*head)) return climb_down(unit, *head, c);
    // A roll of 1 in 1 to 20 plays the special action. It leads back to rest, so the time is not
    // tested again until that rest ends.
    play(unit, util.random_range(1, 20) > 1 ? c.rest : c.special);
    return 0;
  }
  if (done == c.special) {
    play(unit, c.rest);
    return 0;
  }
  if (done == c.last) {
    // Undoes the standing on the item from the arrival before the unit goes idle.
    unit.stand_on_ground();
    return finish(unit);
  }
  return 1;
}
