// The advice table from arbitrary dBASE bytes: a table that fits loads with
// its texts and conditions within their sizes, every condition evaluates
// for no unit and for an animal, a visitor and a keeper of no zoo, and the
// remarks collected for them (texts through the formatter) stay within
// their entries.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/dbf_table.h"
#include "engine/core/dyn_array.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/data_table.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "platform/window/message_box.h"

namespace {

platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

void check_record(AdviceRecord& r, int n, Unit* const* units, int unit_count) {
  if (r.number != n || r.text.size() > AdviceRecord::TEXT_SIZE) __builtin_trap();
  if (r.target < 0 || r.target > 3 || r.key < 0 || r.key > AdviceRes::KEY_COUNT) __builtin_trap();
  if (r.condition_count > AdviceRecord::MAX_CONDITIONS) __builtin_trap();
  for (int c = 0; c < AdviceRecord::MAX_CONDITIONS; ++c)
    if ((r.conditions[c] != nullptr) != (c < r.condition_count)) __builtin_trap();
  for (int u = 0; u < unit_count; ++u) {
    const int level = AdviceRes::condition_level(r, units[u]);
    if (level < -1 || level >= r.condition_count) __builtin_trap();
  }
}

void check_collected(AdviceRes& res, Unit& unit, std::uint8_t bubble, bool no_text) {
  DynArray list(sizeof(AdviceEntry), res.count() + 1);
  res.collect_advice(list, &unit, bubble, no_text);
  for (int i = 1; i <= list.count(); ++i) {
    const auto* e = static_cast<const AdviceEntry*>(list.item(i));
    if (e->advice < 1 || e->advice > res.count() || e->level < 0 || e->level > 2) __builtin_trap();
    if (strnlen(e->text, sizeof e->text) > AdviceEntry::TEXT_SIZE) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);  // a condition that does not compile warns
  DbfTable table;
  if (!table.open_memory(data, size)) return 0;
  if (!table_fit_error(table, "ADVICE", AdviceRes::RECORD_LENGTH, CountWidth::bits16).empty()) return 0;
  // The collection reads the global table (its sort order looks records up there).
  advice_res.load(table);
  UnitAnimal animal;
  animal.comfort_stale = UnitAnimal::ALL_COMFORT_FACTORS;
  UnitVisitor visitor;
  UnitZooKeeper keeper;
  Unit* const units[] = {nullptr, &animal, &visitor, &keeper};
  for (int i = 1; i <= advice_res.count(); ++i) check_record(advice_res.record(i), i, units, 4);
  for (Unit* u : {static_cast<Unit*>(&animal), static_cast<Unit*>(&visitor), static_cast<Unit*>(&keeper)}) {
    check_collected(advice_res, *u, 0, false);
    check_collected(advice_res, *u, 1, true);
  }
  advice_res.release();
  return 0;
}
