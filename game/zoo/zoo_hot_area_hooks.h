#pragma once
// The zoo's answers to the hot-area analyser: the items a visitor on a road
// block can use, their scores, the animals seen from the block and the game
// clock.
#include "game/zoo/hot_area_analyzer.h"

// The items of the sectors around the 4 x 4 block at (x, y), grown by one
// cell, with an interaction square not free for overlap that overlaps the
// block itself. The base scores of a usable item and of an animal in view
// are the unit constants [UVISITOR] "HotBsHLI" and "HotBsHLA".
void visitor_items_near_block(Zoo& zoo, int x, int y, std::vector<Item*>& items);
// Whether a visitor could use the item now, asked with no visitor in mind:
// not broken, and of a kind that gives a visitor something to do there (a
// viewing stand only while the zoo has animals, an exhibit sign only while
// an enclosure lists it). What a particular visitor may do joins with the
// visitors' own tests.
bool visitor_item_available(Item& item);

class ZooHotAreaHooks : public HotAreaHooks {
 public:
  static constexpr std::int16_t KIND_ANIMAL_ONLY = 104;  // scored only while the zoo has animals

  // visitor_items_near_block.
  void items_at_block(Zoo& zoo, int x, int y, std::vector<Item*>& items) override;
  // visitor_item_available.
  bool task_for_item(Item& item) override;
  bool item_score(Zoo& zoo, Item& item, HotAreaScore& score) override;
  void animals_viewing(Zoo& zoo, int x, int y, std::vector<HotAreaScore>& animals) override;
  std::uint32_t clock_ms() override;
};

extern ZooHotAreaHooks zoo_hot_area_hooks;
