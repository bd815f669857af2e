#pragma once
// The enclosures of one zoo. Only its life cycle exists so far; the cages
// join it with the enclosure code.
class CageArray {
 public:
  // Called when a map is set up.
  void reset() {}
  // Removes every cage.
  void clear_all() {}
};
