// The item catalogue's tables from arbitrary dBASE bytes: the same table read
// as ITEMCLAS, ITEMTYPE and ITEM in turn (each step finding its codes in what
// the earlier ones read), then the steps that complete the catalogue. Every
// kind and type names a class and kind of the table or none.
#include <cstddef>
#include <cstdint>

#include "engine/core/dbf_table.h"
#include "engine/core/res_archive.h"
#include "game/data/data_table.h"
#include "game/objects/item_res.h"

namespace {

template <typename Load>
void step_if_fits(DbfTable& table, int length, Load load) {
  if (table_fit_error(table, "ITEM", length, CountWidth::bits16).empty()) load(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DbfTable table;
  if (!table.open_memory(data, size)) return 0;
  ItemRes res;
  step_if_fits(table, ItemRes::CLASS_LENGTH, [&](DbfTable& t) { res.load_classes(t); });
  step_if_fits(table, ItemRes::KIND_LENGTH, [&](DbfTable& t) { res.load_kinds(t); });
  ResFile no_definitions;
  step_if_fits(table, ItemRes::TYPE_LENGTH, [&](DbfTable& t) { res.load_types(t, no_definitions); });
  for (int k = 1; k <= res.kind_count(); ++k) {
    const int c = res.kind_info(k).item_class;
    if (c < 0 || c > res.class_count()) __builtin_trap();
  }
  for (int i = 1; i <= res.count(); ++i) {
    const ItemType& t = res[i];
    if (t.id != i || t.item_class < 0 || t.item_class > res.class_count() || t.kind < 0 || t.kind > res.kind_count())
      __builtin_trap();
  }
  res.add_fixed_faces();
  res.count_kind_prices();
  res.count_special_types();
  res.apply_fence_pass();
  res.find("BENCH");
  res.find_kind("FOOD");
  return 0;
}
