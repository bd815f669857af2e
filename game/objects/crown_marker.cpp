/*
 * Gives an animal a crown once its reputation reaches the threshold and takes it away on release.
 * The animal's `marker` pointer owns the crown and also stops a second one being made. The crown
 * keeps only the unit's id, so zoo() looks the unit up each time and returns null when it is gone.
 */
#include "game/objects/crown_marker.h"

#include <string>

#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/units/unit_array.h"

namespace {
// Model indices per footprint size 1 to 5; 0 until found.
std::int16_t crown_models[5] = {};
}  // namespace

Zoo* CrownMarker::zoo() {
  Unit* unit = unit_array.get(unit_id);
  return unit ? unit->zoo() : nullptr;
}

ModelEntry* CrownMarker::model(std::int32_t size) {
  const bool remembered = size >= 1 && size <= 5;
  std::int16_t index = remembered ? crown_models[size - 1] : 0;
  if (index == 0) {
    std::string name = "crown";
    // Size 1 looks for "crown", size 3 for "crown3x3"; a size outside 1 to 5 gets the plain name
    // and is not remembered.
    if (size >= 2 && size <= 5) name += std::to_string(size) + "x" + std::to_string(size);
    index = model_res.find(name.c_str(), 0);
    if (remembered) crown_models[size - 1] = index;
  }
  if (index <= 0 || index > model_res.count()) return nullptr;
  return &model_res[index];
}

void CrownMarker::forget_models() {
  for (std::int16_t& index : crown_models) index = 0;
}

void update_animal_crown(UnitAnimal& animal) {
  if (animal.marker || animal.reputation() < CrownMarker::CROWN_REPUTATION) return;
  auto* crown = new CrownMarker;
  crown->set_unit(animal.id);
  crown->attach_to_owner(&animal, CrownMarker::ATTACH_BONE, Vector(), Vector());
  animal.marker = crown;
}

void release_animal_crown(UnitAnimal& animal) {
  if (!animal.marker) return;
  animal.marker->detach_actor(false);
  delete animal.marker;
  animal.marker = nullptr;
}
