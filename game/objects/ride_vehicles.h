#pragma once
// What a camera riding along sees of a ride: its vehicles in order, each
// with its place and two angles. A train station's cars, a boat ride's boats.
#include <vector>

#include "engine/render/math_types.h"

class Item;

struct RideVehicle {
  Vector position;  // world units, z the height
  float yaw = 0.0f;
  float pitch = 0.0f;
};

// Empty for an item that is no ride, or a ride with nothing running.
std::vector<RideVehicle> ride_vehicles(Item& item);
