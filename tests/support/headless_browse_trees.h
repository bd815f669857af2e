#pragma once
// The headless player's trees for the kinds its keepers do not feed: once a
// game day each exhibit holding such a kind gets the tree the kind eats from
// for every two of it, young counted. The keepers leave a grown giraffe to
// browse, and a herd of ten round one tree starved.
#include <cstdint>

class UnitAnimal;
class Zoo;

// The keepers feed the kind's grown ones: the game's feeding method for
// their hunger is the keepers' (zoo_keeper_feed_choice.cpp), not the kind's
// own (the giraffe browses, the koala eats up its tree).
bool keepers_feed_grown(std::int16_t subspecies);
// The use point of a tree the animal eats at ("USE_TREE_GIRAFFE2"); null
// for a kind that eats from no tree.
const char* browse_use_point(UnitAnimal& animal);
// The first tree type of the kit with that use point; 0 for none.
std::int16_t browse_tree_type(const char* use_point);
// Plants what is missing in every exhibit, each tree bought and placed as a
// player places an item, where it leaves the herd its way round and the
// places at food, water and the other trees free. The trees planted.
int plant_browse_trees(Zoo& zoo);
