#pragma once
// The bus line of a zoo with an entrance: a straight road of seven nodes past
// the bus stop nearest the entrance. Buses appear at the first node at a
// steady interval, drive timed legs from node to node, wait at the stop
// (node 3), drive on and vanish at the last node. Buses are scenery: they
// carry nobody; the line only tells the zoo whether a bus stands at the stop.
// Times are game minutes of the calendar's time of day.
#include <cstdint>

#include "engine/render/math_types.h"
#include "game/objects/game_object.h"

class Decor;
class ReadStream;
struct ModelEntry;

// The [BUS] settings, read once at start-up.
struct BusConstants {
  float u_turn_radius = 0.0f;  // read; nothing uses it
  float stop_wait = 0.0f;      // minutes a bus stands at the stop
  float interval = 0.0f;       // minutes between two starts
  float travel[4] = {};        // legs: 1-2, 2-stop, stop-4, and each of 4-5 and 5-6
  float node_spacing = 0.0f;   // world units between nodes
};
extern BusConstants bus_constants;
void bus_constants_load();

class Bus : public GameObject {
 public:
  static constexpr int SAVED_SIZE = 26;

  bool write(File& file) override;
  bool read(File& file) override;
  Zoo* zoo() override;
  // The model named "Bus", looked up on the first call; null when none.
  static ModelEntry* model();

  std::int16_t zoo_id = 0;
  Vector position;
  float heading = 0.0f;
  std::int16_t node = 0;         // the node last passed, 0 to 6
  float leg_start = 0.0f;        // time of day the leg or the stop began
  std::uint8_t left_stop = 0;
  std::uint8_t active = 0;
};

struct BusNode {
  static constexpr int SAVED_SIZE = 17;
  float x = 0.0f, y = 0.0f, heading = 0.0f;
  std::uint8_t stop = 0;
  float travel_time = 0.0f;  // minutes of the leg that ends here
};

class BusLine {
 public:
  static constexpr int NODE_COUNT = 7;
  static constexpr int BUS_COUNT = 7;
  static constexpr int STOP_NODE = 3;
  static constexpr int SAVED_SIZE = 141;
  // Nodes lie this far to the side of the stop.
  static constexpr float SIDE_OFFSET = 25.0f;

  BusLine() = default;
  ~BusLine() { release(); }
  BusLine(const BusLine&) = delete;
  BusLine& operator=(const BusLine&) = delete;

  // Lays the road past the stop decoration and starts the first bus there.
  void build_route(std::int16_t zoo, const Decor& stop);
  // Starts the next free bus at node 0 once the interval has passed.
  void start_bus();
  // Drives every bus in use and says whether one stands at the stop.
  void process();
  // Takes every bus out of the scene at once (the zoo's monthly update).
  void hide_buses();
  // Destroys the buses and frees their array.
  void release();
  bool bus_at_stop() const { return at_stop != 0; }

  // The 141-byte record, then each bus.
  bool write(File& file) const;
  bool read(File& file);

  std::int16_t zoo_id = 0;
  BusNode nodes[NODE_COUNT];
  float stop_x = 0.0f, stop_y = 0.0f;
  std::uint8_t direction = 0;  // 0 .. 7; only 0, 2, 4 and 6 lay a road
  float last_start = 0.0f;     // 0: none yet
  std::uint8_t at_stop = 0;
  Bus* buses = nullptr;  // bus_count of them
  std::int16_t bus_count = 0;

 private:
  void make_buses();
  // Puts a bus on the road at a node as the leg begins.
  void start_at(Bus& bus, int node, float now);
  void drive(Bus& bus, float now);
};
