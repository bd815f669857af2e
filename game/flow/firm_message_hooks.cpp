#include "game/flow/firm_message_hooks.h"

#include <algorithm>
#include <iterator>

#include "game/data/disease_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/objects/Itemres.h"
#include "game/objects/item.h"
#include "game/zoo/zoo.h"

FirmMessageHooks firm_message_hooks;

namespace {

Zoo* zoo_of(int firm) {
  const Firm* f = firm_array.get(firm);
  return f ? f->zoo() : nullptr;
}

}  // namespace

int FirmMessageHooks::firm_count() { return firm_array.size(); }

std::int16_t FirmMessageHooks::firm_post_message(int firm, std::int16_t type, std::int32_t value,
                                                 const char* text) {
  Firm* f = firm_array.get(firm);
  return f ? f->post_message(type, static_cast<std::int16_t>(value), text) : 0;
}

bool FirmMessageHooks::zoo_open(int firm) {
  const Zoo* zoo = zoo_of(firm);
  return zoo && zoo->is_open();
}

const char* FirmMessageHooks::disease_name(std::int16_t disease) {
  return disease >= 1 && disease <= disease_res.count() && disease <= 255
             ? disease_res.record(static_cast<std::uint8_t>(disease)).name
             : "";
}

double FirmMessageHooks::group_cash(int group) {
  const Group* g = group_array.get(group);
  return g ? g->cash() : 0.0;
}

bool FirmMessageHooks::has_damaged_item(int firm, std::int32_t limit) {
  const Zoo* zoo = zoo_of(firm);
  if (!zoo) return false;
  for (std::int32_t n = zoo->item_count(true); n >= 1; --n) {
    const Item* item = zoo->item(n, true);
    if (!item) continue;
    const ItemTypeCodes codes = item->type_codes();
    const bool watched = codes.item_class == ITEM_CLASS_FENCE ||
                         std::find(std::begin(REPAIR_KINDS), std::end(REPAIR_KINDS), codes.kind) != std::end(REPAIR_KINDS);
    if (watched && item->damage > float(limit)) return true;
  }
  return false;
}

int FirmMessageHooks::visitor_count(int firm) {
  const Zoo* zoo = zoo_of(firm);
  return zoo ? zoo->visitor_count() : 0;
}
