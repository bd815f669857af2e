// Loading of the item table and its look-ups.
#include "game/objects/item_res.h"
#include "game/data/research_costs.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "engine/core/dbf_table.h"
#include "engine/core/dyn_array.h"
#include "engine/core/res_archive.h"
#include "engine/core/scoped_temp_list.h"
#include "engine/core/util.h"
#include "game/data/data_table.h"
#include "game/data/model_res.h"

ItemRes item_res;

namespace {

// Bytes of field data each table's loader reads.

bool same(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// Needs record 0 to exist, which release() ensures for all three arrays. With three records, 0 to
// 2, both -1 and 3 give record 0. The reference is writable, so a write through an unknown number
// would show in every later unknown look-up.
template <typename Record>
Record& record_or_zero(std::vector<Record>& records, int i) {
  return i >= 1 && i < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i)] : records[0];
}

std::uint8_t breakdown_of(const char* word) {
  if (same(word, "DARKEN")) return ITEM_BREAKDOWN_DARKEN;
  if (same(word, "DELETE")) return ITEM_BREAKDOWN_DELETE;
  return ITEM_BREAKDOWN_NONE;
}

// The model of the type's own name among the animated ("AMO") or static models.
std::int16_t model_of(const char* name, const char* model_type) {
  if (same(model_type, "AMO")) return model_res.find(name, 1);
  if (same(model_type, "SMO")) return model_res.find(name, 0);
  return 0;
}

// Clamps before narrowing: 300 becomes 255 where a bare cast would wrap to 44, and -1 becomes 0.
std::uint8_t byte_of(std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Offsets are byte positions in the ITEM row. The first 16 bytes hold the class and kind codes,
// which load_types reads itself; the last flag, at 373, makes the row TYPE_LENGTH (374) bytes
// long.
void read_type_record(const TableRecord& r, ItemType& t) {
  r.text(t.name, 16, 32);
  r.shown_text(t.display_name, 48, 64);
  t.description = r.long_text(112, 128);
  t.price = r.number(240, 8);
  t.resale_deduction = r.number(248, 8);
  t.usage_fee = r.number(256, 8);
  t.exp = r.number(264, 8);
  t.decoration = byte_of(r.integer(272, 3));
  t.width = static_cast<std::int16_t>(r.integer(275, 2));
  t.depth = static_cast<std::int16_t>(r.integer(277, 2));
  t.air_resistance = byte_of(r.integer(279, 3));
  t.water_resistance = byte_of(r.integer(282, 3));
  t.physical_resistance = byte_of(r.integer(285, 3));
  t.lowest_height = r.number(288, 7);
  t.highest_height = r.number(295, 7);
  t.slope_limit = r.number(302, 8);
  t.max_live_inside = byte_of(r.integer(310, 3));
  char model_type[4];
  r.text(model_type, 313, 3);
  // Looks the model up by t.name, so the name must be read first, and before a definition's entry
  // name replaces it.
  t.model = model_of(t.name, model_type);
  t.max_distance = static_cast<std::int16_t>(r.integer(316, 3));
  t.research_speed = r.number(319, 6);
  t.research_min = r.number(325, 9);
  t.research_max = r.number(334, 9);
  r.text(t.flock_script, 343, 20);
  r.text(t.interface_name, 363, 6);
  // Assigns the whole byte, so bits set earlier are lost; whatever sets the fence or extent bits
  // has to run after this. Row order is not bit order: the first flag, at 369, is bit 3.
  t.flags = static_cast<std::uint8_t>((r.flag(369) ? ITEM_TYPE_INTERFACE_SHOW : 0) |
                                      (r.flag(370) ? ITEM_TYPE_PLAYER_ADD : 0) |
                                      (r.flag(371) ? ITEM_TYPE_PLAYER_ADJUST : 0) |
                                      (r.flag(372) ? ITEM_TYPE_PLAYER_DELETE : 0) | (r.flag(373) ? ITEM_TYPE_PASSABLE : 0));
}

// The entry name a definition gives its type: after the last backslash,
// before the first point, at most 32 characters, in upper case.
void take_entry_name(ItemType& t, const char* entry) {
  // The folder goes first, so a point inside it cannot cut the name short: "A.B\Bench.txt" becomes
  // "BENCH".
  if (const char* slash = std::strrchr(entry, '\\')) entry = slash + 1;
  std::size_t n = std::strcspn(entry, ".");
  n = std::min<std::size_t>(n, ItemType::NAME_LENGTH);
  for (std::size_t i = 0; i < n; ++i) t.name[i] = Util::to_upper_char(entry[i]);
  t.name[n] = 0;
}

}  // namespace

ItemRes::ItemRes() { release(); }

// The order matters: kinds look up their class codes, types look up both, and the later steps work
// on types already completed by their definitions. The loaded mark comes last, so is_loaded()
// stays false until every step has run.
void ItemRes::init() {
  release();
  load_classes(open_data_table("ITEMCLAS", CLASS_LENGTH, CountWidth::bits16));
  load_kinds(open_data_table("ITEMTYPE", KIND_LENGTH, CountWidth::bits16));
  ResFile archive;
  archive.open(ARCHIVE);
  load_types(open_data_table("ITEM", TYPE_LENGTH, CountWidth::bits16), archive);
  for (int i = 1; i <= count(); ++i)
    refuse_free_research("ITEM", (*this)[i].name, (*this)[i].research_speed, (*this)[i].research_max);
  add_fixed_faces();
  add_user_faces();
  count_kind_prices();
  count_special_types();
  apply_fence_pass();
  loaded = 1;
}

// Leaves each array with just its zeroed record 0, so look-ups still work on an empty table.
// Pointers handed out by the collect and random methods are stale afterwards.
void ItemRes::release() {
  for (ItemType& t : types) t.release();
  classes.assign(1, ItemClass{});
  kinds.assign(1, ItemKind{});
  // An ItemType owns a unique_ptr and cannot be copied, which rules out the assign(1, ...) used
  // for the other two arrays.
  types.clear();
  types.emplace_back();
  std::fill(std::begin(class4_counts), std::end(class4_counts), std::int16_t{0});
  kind52_count = kind53_count = widest_fence = 0;
  warnings_.clear();
  loaded = 0;
}

void ItemRes::load_classes(DbfTable& table) {
  const int n = table_record_count(table);
  // One more than the row count, so that row i lands at index i and record 0 stays in front.
  classes.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const TableRecord r(table_record_data(table, i));
    ItemClass& c = classes[static_cast<std::size_t>(i)];
    c.id = static_cast<std::int16_t>(i);
    r.text(c.code, 0, 8);
    r.shown_text(c.name, 8, 32);
    r.text(c.tag, 40, 6);
  }
}

void ItemRes::load_kinds(DbfTable& table) {
  const int n = table_record_count(table);
  kinds.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const TableRecord r(table_record_data(table, i));
    ItemKind& k = kinds[static_cast<std::size_t>(i)];
    char code[ItemClass::CODE_LENGTH + 1];
    r.text(code, 0, 8);
    // An unknown code gives 0, and the kind then belongs to the zeroed class.
    k.item_class = static_cast<std::int16_t>(find_class(code));
    k.id = static_cast<std::int16_t>(i);
    r.text(k.code, 8, 8);
    r.shown_text(k.name, 16, 32);
    k.wish_weight = byte_of(r.integer(48, 3));
    r.text(k.interface_category, 51, 6);
    char breakdown[7];
    r.text(breakdown, 60, 6);
    // The breakdown value sits above the three single flags: ITEM_BREAKDOWN_DELETE (2) is stored
    // as 0x10, and breakdown_effect() shifts it back to 2.
    k.flags = static_cast<std::uint8_t>((r.flag(57) ? ITEM_KIND_LIST : 0) | (r.flag(58) ? ITEM_KIND_REPAIR : 0) |
                                        (r.flag(59) ? ITEM_KIND_CONDITION : 0) |
                                        (breakdown_of(breakdown) << ITEM_KIND_BREAKDOWN_SHIFT));
  }
}

void ItemRes::load_types(DbfTable& table, ResFile& archive) {
  const int n = table_record_count(table);
  // The array reaches its full size here, so the references taken in the loop stay valid.
  types.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    const TableRecord r(table_record_data(table, i));
    ItemType& t = types[static_cast<std::size_t>(i)];
    t.id = static_cast<std::int16_t>(i);
    char code[ItemKind::CODE_LENGTH + 1];
    r.text(code, 0, 8);
    t.item_class = static_cast<std::int16_t>(find_class(code));
    r.text(code, 8, 8);
    t.kind = static_cast<std::int16_t>(find_kind(code));
    // Defaults come first, so that the row's values replace them; the definition is read last and
    // has the final word.
    t.set_defaults();
    read_type_record(r, t);

    char entry[ItemType::NAME_LENGTH + 1];
    // A separate upper-case copy, terminator included, because take_entry_name writes t.name while
    // it reads the entry.
    for (int c = 0; c <= ItemType::NAME_LENGTH; ++c) entry[c] = Util::to_upper_char(t.name[c]);
    const int at = archive.opened() ? archive.find(entry) : 0;
    // Without an open archive or a matching entry, the type keeps its table name and values.
    if (at == 0) continue;
    take_entry_name(t, entry);
    const std::uint32_t size = archive.entry_size_at(at);
    const std::uint8_t* text = archive.get_at(at);
    // Passes this table, since the default argument would look up codes in the global item_res.
    if (text) read_definition(t, reinterpret_cast<const char*>(text), size, &warnings_, *this);
  }
}

void ItemRes::add_fixed_faces() {
  static const char* const FACES_A[] = {"face", "face_Angry", "face_Fear", "face_sad"};
  static const char* const FACES_B[] = {"DSF_face", "DS_Angry", "DS_fear", "DS_sad"};
  for (std::size_t i = 1; i < types.size(); ++i) {
    ItemType& t = types[i];
    if (t.kind == ITEM_KIND_SERVER_A)
      for (const char* f : FACES_A) t.add_face(f);
    if (t.kind == ITEM_KIND_SERVER_B)
      for (const char* f : FACES_B) t.add_face(f);
  }
}

// Averages are reset first, so a repeated call does not count types twice. Types priced 100, 200
// and 300 give their kind a count of 3 and an average of 200; a kind without types keeps 0 and is
// never divided by.
void ItemRes::count_kind_prices() {
  for (ItemKind& k : kinds) {
    k.average_price = 0.0f;
    k.type_count = 0;
  }
  std::vector<double> sums(kinds.size(), 0.0);
  for (std::size_t i = 1; i < types.size(); ++i) {
    const int k = types[i].kind;
    // Types of unknown kind carry 0 and count towards no average.
    if (k < 1 || k >= static_cast<int>(kinds.size())) continue;
    sums[static_cast<std::size_t>(k)] += types[i].price;
    ++kinds[static_cast<std::size_t>(k)].type_count;
  }
  for (std::size_t k = 1; k < kinds.size(); ++k)
    if (kinds[k].type_count > 0) kinds[k].average_price = static_cast<float>(sums[k] / kinds[k].type_count);
}

void ItemRes::count_special_types() {
  std::fill(std::begin(class4_counts), std::end(class4_counts), std::int16_t{0});
  kind52_count = kind53_count = 0;
  for (std::size_t i = 1; i < types.size(); ++i) {
    const ItemType& t = types[i];
    if (t.item_class == 4) {
      const char* dash = std::strrchr(t.name, '-');
      // Counts by the digit just before the last dash: a name such as "AB2-C" raises
      // class4_counts[1]. The test against the start of the name keeps a leading dash from reading
      // the byte before it.
      if (dash && dash > t.name && dash[-1] >= '1' && dash[-1] <= '3') ++class4_counts[dash[-1] - '1'];
    } else if (t.kind == 52) {
      ++kind52_count;
    } else if (t.kind == 53) {
      ++kind53_count;
    }
  }
}

ItemType& ItemRes::operator[](int i) { return record_or_zero(types, i); }
ItemKind& ItemRes::kind_info(int i) { return record_or_zero(kinds, i); }
ItemClass& ItemRes::class_info(int i) { return record_or_zero(classes, i); }

int ItemRes::find(const char* name) const {
  for (std::size_t i = 1; i < types.size(); ++i)
    if (same(types[i].name, name)) return static_cast<int>(i);
  return 0;
}

// The code wins: a word that is the code of kind 3 and the name of kind 7 gives 3.
std::int16_t ItemRes::find_kind_by_code_or_name(const char* word) const {
  const int kind = find_kind(word);
  return static_cast<std::int16_t>(kind ? kind : find_kind_by_name(word));
}

int ItemRes::find_kind(const char* code) const {
  // Starts past the zeroed record, so 0 can only mean that nothing matched.
  for (std::size_t i = 1; i < kinds.size(); ++i)
    if (same(kinds[i].code, code)) return static_cast<int>(i);
  return 0;
}

int ItemRes::find_kind_by_name(const char* name) const {
  for (std::size_t i = 1; i < kinds.size(); ++i)
    if (same(kinds[i].name, name)) return static_cast<int>(i);
  return 0;
}

int ItemRes::find_class(const char* code) const {
  for (std::size_t i = 1; i < classes.size(); ++i)
    if (same(classes[i].code, code)) return static_cast<int>(i);
  return 0;
}

// Appends without clearing the list. The elements are the pointers themselves, hence the address
// of p, and they point into types, so they last only until the table is released or reloaded.
void ItemRes::collect_of_kind(int kind, DynArray& list) {
  for (std::size_t i = 1; i < types.size(); ++i)
    if (types[i].kind == kind) {
      ItemType* p = &types[i];
      list.add(&p);
    }
}

void ItemRes::collect_of_class(int item_class, DynArray& list) {
  for (std::size_t i = 1; i < types.size(); ++i)
    if (types[i].item_class == item_class) {
      ItemType* p = &types[i];
      list.add(&p);
    }
}

ItemType* ItemRes::random_from_list(DynArray& list) {
  // Must precede the draw, which would otherwise ask for a number from 1 to 0.
  if (list.count() == 0) return nullptr;
  ItemType* chosen = nullptr;
  // List items count from 1, and each holds the bytes of a pointer, which are copied out instead
  // of returning the slot's address.
  std::memcpy(&chosen, list.item(util.random_range(1, list.count())), sizeof chosen);
  return chosen;
}

ItemType* ItemRes::random_of_kind(int kind) {
  // The list is shared scratch space, so the guard is taken before anything is collected. The
  // result points into types, not into the list, and outlives the guard.
  ScopedTempList guard(temp_unit_list, SOURCE_NAME, __LINE__);
  collect_of_kind(kind, temp_unit_list);
  return random_from_list(temp_unit_list);
}

ItemType* ItemRes::random_of_class(int item_class) {
  ScopedTempList guard(temp_unit_list, SOURCE_NAME, __LINE__);
  collect_of_class(item_class, temp_unit_list);
  return random_from_list(temp_unit_list);
}

// An unknown number reads record 0, whose speed is 0, and so answers false.
bool ItemRes::is_researchable(int i) { return (*this)[i].research_speed > 0.0f; }
