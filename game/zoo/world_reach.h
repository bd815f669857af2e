#pragma once
// How far places of the world may lie, in world units. The loads of saved
// games and zoo maps hold what they read to these, so that a world one of
// them accepts keeps to what the next save of it is checked against.
#include "game/zoo/zoo.h"

inline constexpr float CELL_SPAN = 32.0f;  // a map cell's side
// The largest map's span: nothing placed lies further off any map than that.
inline constexpr float MAP_REACH = static_cast<float>(Zoo::MAX_SIDE) * CELL_SPAN;
// The ground's heights (the brushes shape it within -40 to 448): a quarter
// of the span either way leaves what stands on it far inside its own bounds.
inline constexpr float GROUND_REACH = MAP_REACH / 4.0f;

// A place over some map or off its edges by at most the largest map's span,
// and at most that span above or below the ground (NaNs fail).
inline bool near_a_map(float x, float y, float z) {
  const auto in = [](float v, float low, float high) { return v >= low && v <= high; };
  return in(x, -MAP_REACH, 2.0f * MAP_REACH) && in(y, -MAP_REACH, 2.0f * MAP_REACH) &&
         in(z, -MAP_REACH, MAP_REACH);
}
