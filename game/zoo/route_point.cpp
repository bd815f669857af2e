/*
 * Resizes a route's buffer with realloc, capping the size at ROUTE_MAX_POINTS; on failure it
 * throws and leaves the caller's pointer and capacity as they were.
 */
#include "game/zoo/route_point.h"

#include <cstdlib>
#include <new>

RoutePoint* route_buffer_resize(RoutePoint*& points, std::int16_t& capacity, std::int32_t new_capacity) {
  if (new_capacity > ROUTE_MAX_POINTS) new_capacity = ROUTE_MAX_POINTS;
  void* grown = std::realloc(points, static_cast<std::size_t>(new_capacity) * sizeof(RoutePoint));
  if (!grown) throw std::bad_alloc();
  points = static_cast<RoutePoint*>(grown);
  capacity = static_cast<std::int16_t>(new_capacity);
  return points;
}
