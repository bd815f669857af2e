// RESOURCE\ORDER.RES from arbitrary bytes: every entry is read as an order.
// Whatever the text, names stay inside their fields, counts match the
// arrays, at most two effects are kept, play_to is never below play_from,
// and every code read from a word list is one of that list's codes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/model/bone_name_res.h"
#include "game/data/animation_names.h"
#include "game/data/order_res.h"

namespace {

void check(const OrderDefinition& d) {
  if (std::strlen(d.name) > 32 || std::strlen(d.standard_server_order) > 32) __builtin_trap();
  if (d.sub_order_count != static_cast<std::int16_t>(d.sub_orders.size())) __builtin_trap();
  for (const SubOrder& s : d.sub_orders) {
    if (std::strlen(s.name) > 32 || std::strlen(s.item_order) > 32) __builtin_trap();
    if (s.action < 0 || s.action >= ACTION_COUNT) __builtin_trap();
    if (s.end_kind < 1 || s.end_kind > 5 || s.play_to < s.play_from) __builtin_trap();
    if (s.effect_count < 0 || s.effect_count > SubOrder::MAX_EFFECTS) __builtin_trap();
    for (int e = 0; e < s.effect_count; ++e)
      if (std::strlen(s.effects[e].name) > 32) __builtin_trap();
    if (s.turn != 0 && s.turn != 2 && s.turn != 4 && s.turn != 6) __builtin_trap();
    if (s.carry_item_count != static_cast<std::int16_t>(s.carry_items.size())) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!bone_name_res.initialised()) bone_name_res.init();
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::uint8_t* text = archive.get_at(i);
    if (!text) continue;
    OrderDefinition d;
    const std::string name = OrderRes::name_of_entry(archive.directory_row(i)->name);
    if (name.size() > 32) __builtin_trap();
    std::memcpy(d.name, name.c_str(), name.size() + 1);
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    OrderRes::parse_order(reader, d);
    check(d);
  }
  // Bone names met in effects pile up across runs: start afresh now and then.
  if (bone_name_res.count() > 10000) bone_name_res.init();
  return 0;
}
