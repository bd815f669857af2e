#pragma once
// The zoo's answers to the hot-area analyser: the items a visitor on a road
// block can use, their scores, the animals seen from the block and the game
// clock. Whether a particular item is open to visitors now joins with the
// visitors; until then an item serves while it is not broken.
#include "game/zoo/hot_area_analyzer.h"

// [UVISITOR] "HotBsHLI" and "HotBsHLA": the base score of a usable item and
// of an animal in view. Read with the other constants at start-up.
struct HotAreaSettings {
  float item_base = 0.0f;
  float animal_base = 0.0f;
};
extern HotAreaSettings hot_area_settings;
void hot_area_settings_load();

class ZooHotAreaHooks : public HotAreaHooks {
 public:
  static constexpr std::int16_t KIND_ANIMAL_ONLY = 104;  // scored only while the zoo has animals

  // The items of the sectors around the block with an interaction square,
  // not free for overlap, that overlaps the block grown by one cell.
  void items_at_block(Zoo& zoo, int x, int y, std::vector<Item*>& items) override;
  // Not broken (damage below 100).
  bool task_for_item(Item& item) override;
  bool item_score(Zoo& zoo, Item& item, HotAreaScore& score) override;
  void animals_viewing(Zoo& zoo, int x, int y, std::vector<HotAreaScore>& animals) override;
  std::uint32_t clock_ms() override;
};

extern ZooHotAreaHooks zoo_hot_area_hooks;
