#pragma once
// The cells of a unit's walk (14 bytes inside the unit): nodes are walked
// from `cursor` down to 0, node 0 being the end. The unit owns the buffer.
#include <cstdint>

struct RouteNode {
  std::int16_t x = 0, z = 0;
};

struct UnitRoute {
  static constexpr int SIZE = 14;
  static constexpr std::int16_t INITIAL_CAPACITY = 10;

  UnitRoute() = default;
  ~UnitRoute() { release(); }
  UnitRoute(const UnitRoute&) = delete;
  UnitRoute& operator=(const UnitRoute&) = delete;

  // A buffer for 10 cells; cursor and count stay.
  void init();
  // Frees the buffer and zeroes the route.
  void release();
  void clear() { cursor = 0, count = 0; }
  bool is_empty() const { return count <= 0; }
  bool has_buffer() const { return nodes != nullptr; }
  // Appends the other route's nodes to be walked after this route's
  // remaining ones (the other's start is this route's end cell). The other
  // route may lose its buffer to this one.
  void join(UnitRoute& other);
  // The 14 bytes in saved games: the buffer stored as present or not.
  template <class Io>
  void image_fields(Io& io) {
    io.pointer(nodes).i16(capacity).i32(cursor).i32(count);
  }

  RouteNode* nodes = nullptr;  // capacity cells
  std::int16_t capacity = 0;
  std::int32_t cursor = 0;
  std::int32_t count = 0;
};
