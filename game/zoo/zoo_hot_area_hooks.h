#pragma once
// The zoo's answers to the hot-area analyser: the items a visitor on a road
// block can use, their scores, the animals seen from the block and the game
// clock. The base scores of a usable item and of an animal in view are the
// unit constants [UVISITOR] "HotBsHLI" and "HotBsHLA".
#include "game/zoo/hot_area_analyzer.h"

class ZooHotAreaHooks : public HotAreaHooks {
 public:
  static constexpr std::int16_t KIND_ANIMAL_ONLY = 104;  // scored only while the zoo has animals

  // The items a visitor can use from the block (UnitVisitor::items_at_block).
  void items_at_block(Zoo& zoo, int x, int y, std::vector<Item*>& items) override;
  // The item offers visitors a task (UnitVisitor::task_for_item, no visitor).
  bool task_for_item(Item& item) override;
  bool item_score(Zoo& zoo, Item& item, HotAreaScore& score) override;
  void animals_viewing(Zoo& zoo, int x, int y, std::vector<HotAreaScore>& animals) override;
  std::uint32_t clock_ms() override;
};

extern ZooHotAreaHooks zoo_hot_area_hooks;
