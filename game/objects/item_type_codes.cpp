/*
 * Answers type codes through one registered source, which is borrowed and must outlive its
 * registration.
 */
#include "game/objects/item_type_codes.h"

namespace {
const ItemTypeSource* current_source = nullptr;
}

void set_item_type_source(const ItemTypeSource* source) { current_source = source; }

ItemTypeCodes item_type_codes(std::int16_t type) {
  return current_source ? current_source->codes(type) : ItemTypeCodes{};
}
