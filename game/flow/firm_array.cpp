#include "game/flow/firm_array.h"

#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

FirmArray firm_array;

Firm* FirmArray::create(std::int16_t zoo_id, const char* name) {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!zoo) return nullptr;
  auto* firm = new Firm;
  firm->init(zoo_id, name);
  firm->id_ = static_cast<std::int16_t>(slots.add(firm));
  firm->group_id_ = zoo->group_id;
  zoo->firm_id = firm->id_;
  return firm;
}

void FirmArray::remove(std::int32_t id) {
  Firm* firm = slots.get(id);
  if (!firm) return;
  if (Zoo* zoo = firm->zoo(); zoo && zoo->firm_id == id) zoo->firm_id = 0;
  delete firm;
  slots.remove(id);
}

void FirmArray::release() {
  for (std::int32_t id = slots.size(); id >= 1; --id) delete slots.get(id);
  slots.clear();
}
