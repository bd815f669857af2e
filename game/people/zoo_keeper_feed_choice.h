#pragma once
// The keeper's choice of the enclosure to feed (zoo_keeper_feed_choice.cpp):
// where animals are hungry and the food lying there does not cover them,
// keeping off enclosures other keepers feed or stand in.
#include <cstdint>
#include <vector>

class Cage;
class ItemAnimalFood;
class UnitAnimal;
class UnitZooKeeper;

struct FeedChoice {
  struct Container {
    ItemAnimalFood* item;
    std::int32_t missing;  // portions its slots lack
  };
  Cage* enclosure = nullptr;
  std::vector<UnitAnimal*> hungry;  // still needing food after what lies there
  std::vector<Container> containers;
  bool sick = false;
};

enum class FeedDecision : std::uint8_t {
  NONE,    // nothing to feed, or only where another keeper is at it
  WAIT,    // an animal of an unknown feeding method: ask again next frame
  CHOSEN,  // `out` holds the enclosure
};

// The hunger from which an animal needs food for this keeper's skill.
float hunger_threshold(const UnitZooKeeper& keeper);
FeedDecision choose_feeding(UnitZooKeeper& keeper, FeedChoice& out);
