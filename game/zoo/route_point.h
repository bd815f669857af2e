#pragma once
// One point of a walking route, and the growable point buffer a unit owns:
// both route finders write their routes into it, goal end first.
#include <cstdint>

struct RoutePoint {
  std::int16_t x = 0, y = 0;
};

// Largest buffer a route may need, in points (the capacity is a 16-bit count).
constexpr std::int32_t ROUTE_MAX_POINTS = 32767;

// Reallocates the caller's buffer (malloc family, freed with std::free) to
// `capacity` points, keeping the points it holds.
RoutePoint* route_buffer_resize(RoutePoint*& points, std::int16_t& capacity, std::int32_t new_capacity);
