#include "game/zoo/zoo_array.h"

#include "game/flow/firm_array.h"
#include "game/units/unit_grid.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_file.h"

ZooArray zoo_array;

namespace {
constexpr const char* FIRST_FIRM_NAME = "Dummy Zoo";
}

Zoo* ZooArray::add_zoo(const ZooFile* file, std::int16_t group_id, int width, int height, bool keep_units) {
  auto* zoo = new Zoo;
  zoo->id = static_cast<std::int16_t>(slots.add(zoo));
  unit_grid.reset(zoo->id);
  if (!zoo->init(file, group_id, width, height)) {
    free_zoo(zoo->id);
    return nullptr;
  }
  firm_array.create(zoo->id, FIRST_FIRM_NAME);
  // A map that cannot be read makes no zoo: the zoo, its firm and what the
  // load had put in go again, and the load's message stays for the caller.
  if (file && !file->load(*zoo, keep_units)) {
    remove_zoo(zoo->id);
    return nullptr;
  }
  return zoo;
}

void ZooArray::free_zoo(std::int32_t id) {
  Zoo* zoo = slots.get(id);
  if (!zoo) return;
  zoo->release();
  delete zoo;
  slots.remove(id);
  unit_grid.reset(static_cast<std::int16_t>(id));
}

void ZooArray::release_all() {
  for (std::int32_t id = slots.size(); id >= 1; --id) free_zoo(id);
  slots.clear();
}

void ZooArray::remove_zoo(std::int32_t id) {
  Zoo* zoo = slots.get(id);
  if (!zoo) return;
  firm_array.remove(zoo->firm_id);
  free_zoo(id);
}
