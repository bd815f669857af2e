#pragma once
// The golden-trace zoo's species families: each in an exhibit of its own
// beside the road grid, with its young, the ground its species looks for
// painted inside and, for the water animals, a pond in the middle.
#include <cstdint>
#include <span>

struct HeadlessFamily {
  const char* subspecies;      // the subspecies code
  int adults, young;           // adults alternate male and female
  std::int16_t terrain_class;  // painted over the exhibit; 0 keeps the grass
  bool pond;                   // a deep 4 x 4 pond in the middle
  const char* items = nullptr;  // item type names to set up inside, blank-separated
  int trees = 0;                // gum trees (kind 7) standing in the exhibit
  std::int16_t east_class = 0;  // painted over the east half instead; 0 paints the whole with terrain_class
  bool lamp = false;             // a street lamp just outside the west fence
};

std::span<const HeadlessFamily> headless_families();
