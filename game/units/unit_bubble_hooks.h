#pragma once
// The units' answers to what thought bubbles ask: where a unit (or the item
// it is inside) is, the bubble type of an advice record, and forgetting a
// bubble whose life is over. The actor's head bone is asked once the zoo
// view draws units; until then a bubble floats over the unit's place.
#include "game/data/thought_bubble.h"

class UnitBubbleHooks : public BubbleHooks {
 public:
  bool unit_place(std::int16_t unit, float& x, float& z, float& height) override;
  bool item_place(std::int16_t unit, ItemPlace& place) override;
  void remove_unit_bubble(std::int16_t unit) override;
  std::uint8_t advice_bubble_type(std::int16_t advice) override;
};

extern UnitBubbleHooks unit_bubble_hooks;
