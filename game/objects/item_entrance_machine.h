#pragma once
// An entrance machine (item kind 56): turns while a visitor stands on the
// strip of cells in front of it.
#include "game/objects/item.h"

class ItemEntranceMachine : public Item {
 public:
  ItemEntranceMachine* as_entrance_machine() override { return this; }
  // Saved games: the item's record, then an empty image of its own.
  bool write(File& file) override;
  bool read(File& file) override;
  // Plays "ENTRANCE_MACHINE_TURN_L" while a free visitor stands wholly on
  // the strip, else "IDLE"; the action restarts only when it changes.
  void process() override;

  // The cells in front: the item's rectangle moved one cell toward its
  // facing; false for an odd direction.
  bool front_strip(int& sx1, int& sy1, int& sx2, int& sy2) const;
  // A visitor not inside an item nor held by an object stands wholly on the strip.
  bool visitor_in_front() const;
};
