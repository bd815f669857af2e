/*
 * Runs buses along a short timed road past a stop, and saves and loads them. build_route lays the
 * nodes, makes the buses and puts the first one at the stop; from then on start_bus brings idle
 * buses in at node 0 and process moves those in use. Both do nothing until build_route or read has
 * made the buses. A bus's place is worked out afresh from the minutes since its leg began, not
 * added up step by step.
 */
#include "game/objects/bus_line.h"

#include <strings.h>

#include <cmath>
#include <cstring>

#include "engine/core/byte_angle.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/core/saved_rules.h"
#include "engine/model/actor.h"
#include "game/data/game_play_res.h"
#include "game/data/model_res.h"
#include "game/objects/decor.h"
#include "game/objects/item_hooks.h"
#include "game/view/zoo_view.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

BusConstants bus_constants;

namespace {

using namespace byte_order;

constexpr float QUARTER_TURN = 1.5707964f;

float now() { return item_hooks().calendar_time(); }
float minutes_since(float time) { return item_hooks().minutes_since(time); }

void place(Bus& bus, float x, float y, float heading) {
  bus.position.x = x;
  bus.position.y = y;
  bus.heading = heading;
  if (!bus.actor) return;
  bus.position.z = bus.actor->get_position().z;  // the height stays the actor's
  bus.actor->set_position(x, y, bus.position.z);
  bus.actor->set_first_angle(heading);
}

}  // namespace

// Has to run before build_route, which copies the travel times and spacing into the nodes; the
// wait and the interval are looked up afresh on each use.
void bus_constants_load() {
  const GamePlayRes& g = game_play_res;
  BusConstants& c = bus_constants;
  c.u_turn_radius = g.get_float("BUS", "UTURNRAD");
  c.stop_wait = g.get_float("BUS", "STOPWAIT");
  c.interval = g.get_float("BUS", "BUSGENIN");
  c.travel[0] = g.get_float("BUS", "TRAVELT1");
  c.travel[1] = g.get_float("BUS", "TRAVELT2");
  c.travel[2] = g.get_float("BUS", "TRAVELT3");
  c.travel[3] = g.get_float("BUS", "TRAVELT4");
  c.node_spacing = g.get_float("BUS", "NODE0_X");
}

// --- a bus ---

Zoo* Bus::zoo() { return zoo_array.get(zoo_id); }

ModelEntry* Bus::model() {
  static std::int16_t index = 0;
  // A table loaded again may hold another model at the remembered place.
  const bool still_there = index >= 1 && index <= model_res.count() && strcasecmp(model_res[index].name, "Bus") == 0;
  if (!still_there) {
    index = model_res.find("Bus", 0);
    if (index == 0) index = model_res.find("Bus", 1);
  }
  return index >= 1 && index <= model_res.count() ? &model_res[index] : nullptr;
}

bool Bus::write(File& file) {
  if (!GameObject::write(file)) return false;
  std::uint8_t b[SAVED_SIZE] = {};
  put_i16(b + 0, zoo_id);
  put_f32(b + 2, position.x);
  put_f32(b + 6, position.y);
  put_f32(b + 10, position.z);
  put_f32(b + 14, heading);
  put_i16(b + 18, node);
  put_f32(b + 20, leg_start);
  b[24] = left_stop;
  b[25] = active;
  return file.write(b, SAVED_SIZE);
}

namespace {

bool time_of_day(float minutes) { return saved_range::within(minutes, 0.0f, 1440.0f); }

// The sides of the zoo's map in world units (the zoo being read; the
// largest map's for none).
float map_side(std::int16_t zoo_id, bool across) {
  const Zoo* zoo = zoo_array.get(zoo_id);
  return zoo ? static_cast<float>(across ? zoo->width : zoo->height) * CELL_SPAN : MAP_REACH;
}

// On the zoo's map or the road beyond its edges.
bool near_map(std::int16_t zoo_id, float x, float y) {
  return saved_range::within(x, -MAP_REACH, map_side(zoo_id, true) + MAP_REACH) &&
         saved_range::within(y, -MAP_REACH, map_side(zoo_id, false) + MAP_REACH);
}

// What a stored bus holds, and why (NaNs and infinities fail every range).
const SavedRule<Bus> BUS_RULES[] = {
    {"node", [](const Bus& b) { return b.node >= 0 && b.node < BusLine::NODE_COUNT; },
     "it indexes the line's nodes"},
    {"place",
     [](const Bus& b) {
       return near_map(b.zoo_id, b.position.x, b.position.y) &&
              saved_range::within(b.position.z, -MAP_REACH, MAP_REACH) && saved_range::angle(b.heading);
     },
     "its actor stands there, in the map's sector under it"},
    {"leg start", [](const Bus& b) { return time_of_day(b.leg_start); },
     "the leg's progress is the minutes since it on the month's clock"},
};

bool nodes_sound(const BusLine& line) {
  for (const BusNode& n : line.nodes)
    if (!near_map(line.zoo_id, n.x, n.y) || !saved_range::angle(n.heading) || !time_of_day(n.travel_time))
      return false;
  return true;
}

// What a stored bus line holds, and why.
const SavedRule<BusLine> BUS_LINE_RULES[] = {
    {"stop",
     [](const BusLine& l) {
       return saved_range::within(l.stop_x, 0.0f, map_side(l.zoo_id, true)) &&
              saved_range::within(l.stop_y, 0.0f, map_side(l.zoo_id, false));
     },
     "the zoo's bus cell is the cell under it"},
    {"nodes", nodes_sound, "the buses drive from node to node in their travel times"},
    // A line built early in the month dates its last start a few legs before it.
    {"last start", [](const BusLine& l) { return saved_range::within(l.last_start, -1440.0f, 1440.0f); },
     "the next bus starts an interval after it on the month's clock"},
};

}  // namespace

bool Bus::read(File& file) {
  if (!GameObject::read(file)) return false;
  std::uint8_t b[SAVED_SIZE];
  if (!file.read(b, SAVED_SIZE) || file.ended_early()) return false;
  zoo_id = get_i16(b + 0);
  position = Vector{get_f32(b + 2), get_f32(b + 6), get_f32(b + 10)};
  heading = get_f32(b + 14);
  node = get_i16(b + 18);
  leg_start = get_f32(b + 20);
  left_stop = b[24];
  active = b[25];
  if (broken_rule(*this, BUS_RULES)) {
    // A refused bus must not stay in use, or process() could drive it from a node outside the
    // array.
    active = 0;
    return false;
  }
  if (active) {
    zoo_view.create_bus_actor(*this);
    if (actor) {
      actor->set_position(position.x, position.y, position.z);
      actor->set_first_angle(heading);
    }
  }
  return true;
}

// --- the line ---

void BusLine::make_buses() {
  release();
  buses = new Bus[BUS_COUNT];
  bus_count = BUS_COUNT;
  for (int i = 0; i < bus_count; ++i) buses[i].zoo_id = zoo_id;
}

void BusLine::build_route(std::int16_t zoo, const Decor& stop) {
  zoo_id = zoo;
  make_buses();
  stop_x = stop.position.x;
  stop_y = stop.position.y;
  ByteAngle angle;
  angle.set_radians(stop.heading);
  direction = static_cast<std::uint8_t>(angle.direction8());
  const float d = bus_constants.node_spacing;
  const float x = stop_x, y = stop_y, side = SIDE_OFFSET;
  for (int k = 0; k < NODE_COUNT; ++k) {
    BusNode& n = nodes[k];
    // Nodes are counted from the stop, so node 0 lies three spacings before it and node 6 three
    // after. With a spacing of 100, direction 0 and a stop at 500, 500, the offset of 25 puts node
    // 0 at 475, 200, the stop node at 475, 500 and node 6 at 475, 800.
    const auto along = static_cast<float>(k - STOP_NODE) * d;
    n = BusNode{};
    switch (direction) {
      case 0: n.x = x - side, n.y = y + along; break;
      case 2: n.x = x - along, n.y = y - side; break;
      case 4: n.x = x + side, n.y = y - along; break;
      case 6: n.x = x + along, n.y = y + side; break;
      default: break;  // a slanted stop lays no road
    }
    n.heading = stop.heading + QUARTER_TURN;
  }
  nodes[STOP_NODE].stop = 1;
  const float* t = bus_constants.travel;
  // Entry k is the leg that ends at node k. Node 1 takes 0 minutes, so a new bus moves on to it at
  // its first drive; the last two legs share one setting.
  const float legs[NODE_COUNT] = {0.0f, 0.0f, t[0], t[1], t[2], t[3], t[3]};
  for (int k = 0; k < NODE_COUNT; ++k) nodes[k].travel_time = legs[k];

  // The first bus waits at the stop already; the next may start at once.
  const float time = now();
  start_at(buses[0], STOP_NODE, time);
  // Dated back by the legs that end at nodes 2, 3 and 4. With 2, 3 and 4 minutes and a time of 600
  // this gives 591, so 9 minutes of the interval already count as passed.
  last_start = time - t[0] - t[1] - t[2];
}

// The actor comes before place(), which moves it. left_stop is not touched here, so a reused bus
// needs it cleared first, as start_bus does; otherwise it would drive through the stop without
// waiting.
void BusLine::start_at(Bus& bus, int node, float time) {
  bus.active = 1;
  zoo_view.create_bus_actor(bus);
  bus.node = static_cast<std::int16_t>(node);
  bus.leg_start = time;
  place(bus, nodes[node].x, nodes[node].y, nodes[node].heading);
}

// Starts at most one bus a call. When all are in use last_start stays as it is, so the next call
// tries again rather than waiting out another interval.
void BusLine::start_bus() {
  if (!buses) return;
  if (last_start != 0.0f && minutes_since(last_start) < bus_constants.interval) return;
  for (int i = 0; i < bus_count; ++i) {
    Bus& bus = buses[i];
    // In use is `active`: a line without a view (or a bus without a model)
    // has no actors, and its buses must run all the same, or no visitor
    // could arrive or leave.
    if (bus.active) continue;
    const float time = now();
    bus.left_stop = 0;
    start_at(bus, 0, time);
    last_start = time;
    return;
  }
}

// One call does one thing for the bus: wait at the stop, leave the road, move along the leg or
// pass a node. A waiting bus and one just departed have the same node; left_stop tells them apart.
void BusLine::drive(Bus& bus, float time) {
  const int s = bus.node;
  if (nodes[s].stop && !bus.left_stop) {
    if (minutes_since(bus.leg_start) <= bus_constants.stop_wait) {
      at_stop = 1;
    } else {
      // The clock starts again so that the wait does not count towards the leg to node 4.
      bus.leg_start = time;
      bus.left_stop = 1;
    }
    return;
  }
  if (s >= NODE_COUNT - 1) {  // a bus read at the last node goes at once
    bus.active = 0;
    bus.detach_actor(false);
    return;
  }
  const BusNode& a = nodes[s];
  const BusNode& b = nodes[s + 1];
  const float e = minutes_since(bus.leg_start);
  // With 0 or more minutes elapsed, the strict comparison keeps the fraction below 1 and lets a
  // leg of 0 minutes fall through undivided. One minute into a 4 minute leg gives 0.25, so from x
  // 100 to 300 the bus stands at 150.
  if (e < b.travel_time) {
    const float f = e / b.travel_time;
    place(bus, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.heading + (b.heading - a.heading) * f);
    return;
  }
  bus.node = static_cast<std::int16_t>(s + 1);
  // The new leg counts from now, so time past the end of the old one is dropped, and a late call
  // still passes a single node.
  bus.leg_start = time;
  if (bus.node == NODE_COUNT - 1) {
    bus.active = 0;
    bus.detach_actor(false);
  }
}

void BusLine::process() {
  // Cleared on each call and set again by drive() for a waiting bus. This comes before the return,
  // so a line without buses reports none at the stop.
  at_stop = 0;
  if (!buses) return;
  const float time = now();
  for (int i = 0; i < bus_count; ++i)
    if (buses[i].active) drive(buses[i], time);
}

void BusLine::hide_buses() {
  for (int i = 0; i < bus_count && buses; ++i) {
    buses[i].detach_actor(false);
    buses[i].active = 0;
  }
}

void BusLine::release() {
  delete[] buses;  // each bus lets go of its actor
  buses = nullptr;
  bus_count = 0;
}

bool BusLine::write(File& file) const {
  std::uint8_t b[SAVED_SIZE] = {};
  put_i16(b, zoo_id);
  for (int k = 0; k < NODE_COUNT; ++k) {
    std::uint8_t* p = b + 2 + k * BusNode::SAVED_SIZE;
    put_f32(p, nodes[k].x);
    put_f32(p + 4, nodes[k].y);
    put_f32(p + 8, nodes[k].heading);
    p[12] = nodes[k].stop;
    put_f32(p + 13, nodes[k].travel_time);
  }
  put_f32(b + 121, stop_x);
  put_f32(b + 125, stop_y);
  b[129] = direction;
  put_f32(b + 130, last_start);
  b[134] = at_stop;
  put_u32(b + 135, buses ? 1u : 0u);
  put_i16(b + 139, buses ? bus_count : std::int16_t{0});
  if (!file.write(b, SAVED_SIZE)) return false;
  for (int i = 0; buses && i < bus_count; ++i)
    if (!buses[i].write(file)) return false;
  return true;
}

bool BusLine::read(File& file) {
  std::uint8_t b[SAVED_SIZE];
  if (!file.read(b, SAVED_SIZE) || file.ended_early()) return false;
  const bool has_buses = get_u32(b + 135) != 0;
  const std::int16_t count = get_i16(b + 139);
  if (count < 0 || count > BUS_COUNT || (count > 0 && !has_buses)) return false;
  // Only a record with a sound count costs the line its present buses; a failure further down
  // leaves it partly read.
  release();
  // Set before the rules run, which take the map's sides from this zoo.
  zoo_id = get_i16(b);
  for (int k = 0; k < NODE_COUNT; ++k) {
    const std::uint8_t* p = b + 2 + k * BusNode::SAVED_SIZE;
    nodes[k] = BusNode{get_f32(p), get_f32(p + 4), get_f32(p + 8), p[12], get_f32(p + 13)};
  }
  stop_x = get_f32(b + 121);
  stop_y = get_f32(b + 125);
  direction = b[129];
  last_start = get_f32(b + 130);
  at_stop = b[134];
  if (broken_rule(*this, BUS_LINE_RULES)) return false;
  if (!has_buses) return true;
  buses = new Bus[BUS_COUNT];
  bus_count = count;
  for (int i = 0; i < bus_count; ++i)
    if (!buses[i].read(file)) return false;
  return true;
}
