#pragma once
// The units' answers to what thought bubbles ask: where a unit, its actor's
// head or the item it is inside is, the bubble type of an advice record, and
// forgetting a bubble whose life is over.
#include "game/data/thought_bubble.h"

class UnitBubbleHooks : public BubbleHooks {
 public:
  bool unit_place(std::int16_t unit, float& x, float& z, float& height) override;
  bool actor_anchor(std::int16_t unit, Vector& bone, float& top) override;
  bool item_place(std::int16_t unit, ItemPlace& place) override;
  void remove_unit_bubble(std::int16_t unit) override;
  std::uint8_t advice_bubble_type(std::int16_t advice) override;
};

extern UnitBubbleHooks unit_bubble_hooks;
