#pragma once
// The unit's order queue entries and its current action, as stored inside
// the unit and in saved games: an order record is 73 bytes (kind, the table
// order's 48-byte run, the 24-byte built-in order), an action 8 bytes.
#include <cstdint>

#include "game/data/order_run.h"
#include "game/units/saved_unit_fields.h"

// A table order's run in saved games, 48 bytes: its pointers (performer,
// definition, animation entry, the four calls) stored as present or not.
template <class Io>
void order_run_fields(Io& io, OrderRun& r) {
  io.pointer(r.performer).pointer(r.definition);
  io.i16(r.target_x).i16(r.target_z).i32(r.item).i16(r.parameter1).i16(r.parameter2).i16(r.parameter3);
  io.pointer(r.entry);
  saved_fields::callback(io, r.on_begin);
  saved_fields::callback(io, r.on_end);
  saved_fields::callback(io, r.end_test);
  saved_fields::callback(io, r.custom_start);
  io.i16(r.current).u32(r.start_time);
}

// The 40 built-in orders have codes 1 to 40; the action-name table 811 names.
inline constexpr std::int32_t BUILT_IN_ORDER_COUNT = 40;
inline constexpr std::int16_t ACTION_CODE_COUNT = 811;

// Action codes the unit machinery tests by number (the action-name table's).
inline constexpr std::int16_t ACTION_IDLE = 0, ACTION_WALK = 1, ACTION_WAIT = 2, ACTION_TURN_LEFT = 3,
                              ACTION_TURN_RIGHT = 4, ACTION_PASS_DOOR1 = 273, ACTION_PASS_DOOR2 = 274,
                              ACTION_PASS_DOOR_WALK = 275, ACTION_PASS_DOOR_WAIT = 276;

struct UnitAction {
  static constexpr int SIZE = 8;

  static UnitAction make(std::int16_t code, std::int16_t x, std::int16_t z, std::int16_t w) {
    return UnitAction{code, x, z, w};
  }
  void clear() { *this = UnitAction{}; }
  template <class Io>
  void image_fields(Io& io) {
    io.i16(code).i16(x).i16(z).i16(w);
  }

  std::int16_t code = 0;  // animation action code; 0 "IDLE"
  std::int16_t x = 0, z = 0;
  std::int16_t w = 0;  // the turn actions' target facing
};

struct BuiltInOrder {
  static constexpr int SIZE = 24;

  // "UNIT_ORDER_IDLE" with no target, any direction, begun at `clock`.
  void init_default(std::uint32_t clock);
  template <class Io>
  void image_fields(Io& io) {
    io.i32(code).i32(target_id).i16(x).i16(z).i16(parameter).i16(direction).i16(move_flags).i32(start_time).i16(extra);
  }

  std::int32_t code = 0;       // 1 to 40
  std::int32_t target_id = 0;  // item id, 0 none
  std::int16_t x = 0, z = 0;
  std::int16_t parameter = 0;
  std::int16_t direction = 0;  // 0 to 7, -1 any
  std::int16_t move_flags = 0;
  std::int32_t start_time = 0;  // game clock
  std::int16_t extra = 0;
};

struct OrderRecord {
  static constexpr int SIZE = 73;
  static constexpr int RUN_SIZE = 48;
  static constexpr std::uint8_t TABLE = 0, BUILT_IN = 1, NOT_SET_UP = 255;

  void clear() { *this = OrderRecord{}; }
  // Kind, run, built-in order. Reading leaves the run's pointers for the
  // unit's record to set again (unit_save.cpp).
  template <class Io>
  void image_fields(Io& io) {
    io.u8(kind);
    order_run_fields(io, run);
    built_in.image_fields(io);
  }

  std::uint8_t kind = TABLE;
  OrderRun run;
  BuiltInOrder built_in;
};
