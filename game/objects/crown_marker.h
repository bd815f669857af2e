#pragma once
// The crown that floats over an animal whose reputation has reached the top.
// It belongs to one unit, hangs on that unit's actor and takes the crown
// model that fits the unit's footprint.
#include <cstdint>

#include "game/objects/game_object.h"

struct ModelEntry;
class UnitAnimal;

class CrownMarker : public GameObject {
 public:
  // The reputation (0 to 100) an animal needs for a crown.
  static constexpr float CROWN_REPUTATION = 100.0f;
  // The bone of the animal's actor the crown hangs on.
  static constexpr std::int32_t ATTACH_BONE = 7;

  ~CrownMarker() override = default;
  Zoo* zoo() override;

  void set_unit(std::int16_t id) { unit_id = id; }

  // The crown model for a footprint size: "crown" for size 1 and any size
  // outside 1 to 5, "crown2x2" .. "crown5x5" for the others. Found models of
  // sizes 1 to 5 are remembered for the run; null when none is found.
  static ModelEntry* model(std::int32_t size);
  // Forgets the remembered models (when the model table is rebuilt).
  static void forget_models();

  std::int16_t unit_id = 0;  // its unit in unit_array
};

// Gives the animal its crown once its reputation has reached the top; called
// from the animal's per-frame post-processing.
void update_animal_crown(UnitAnimal& animal);
// Takes the animal's crown out of the scene and frees it.
void release_animal_crown(UnitAnimal& animal);
