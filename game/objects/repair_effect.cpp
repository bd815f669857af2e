#include "game/objects/repair_effect.h"

#include <strings.h>

#include "game/data/model_res.h"
#include "game/objects/item_array.h"

namespace {
std::int16_t repair_model = 0;  // 0 until found
}

Zoo* RepairEffect::zoo() {
  Item* item = item_array.get(item_id);
  return item ? item->zoo() : nullptr;
}

std::int16_t RepairEffect::model() {
  // A table loaded again may hold another model at the remembered place.
  const bool still_there = repair_model >= 1 && repair_model <= model_res.count() &&
                           strcasecmp(model_res[repair_model].name, MODEL_NAME) == 0;
  if (!still_there) repair_model = model_res.find(MODEL_NAME, 0);
  return repair_model;
}
