#pragma once
// The headless player's food dispensers: each exhibit holding a kind its
// keepers feed gets one, so a keeper's trip fills its four slots. The
// starting stores are loose food that nobody refills: once a herd of
// fourteen zebras had eaten them, each trip brought one item of food.
#include <cstdint>

class Cage;
class Zoo;

// The kit's food dispenser type; 0 for none.
std::int16_t food_dispenser_type();
// A dispenser stands on the exhibit's ground.
bool has_food_dispenser(Zoo& zoo, const Cage& cage);
// The cells of the rectangle and `reach` cells round it that lie in the
// exhibit are dry: none under water or at its edge (a dispenser in a
// pond's middle starved the young hippos).
bool dry_round(const Zoo& zoo, const Cage& cage, int x1, int z1, int x2, int z2, int reach);
// Each exhibit without one gets a dispenser, bought and placed as a player
// places an item, on dry ground with a ring of dry ground round it, where
// each of its eating places gives the grown animals dry ground to stand on:
// the exhibit's middle, or the nearest such ground south of it (south of a
// pond), else north of it. An exhibit with no such spot gets none, and its
// keepers put their food down loose as before. The dispensers placed.
int place_food_dispensers(Zoo& zoo);
