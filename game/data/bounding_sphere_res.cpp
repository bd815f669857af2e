/*
 * Builds a sorted list of sphere corrections and searches it by group, action and condition.
 * Loading turns names into codes through animation_res, so the animation groups must be loaded
 * before. Rows are then copied for derived groups and the whole list is sorted, in that order,
 * since find() relies on a binary search. Anything added later needs another sort before the next
 * search.
 */
#include "game/data/bounding_sphere_res.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/data_table.h"

BoundingSphereRes bounding_sphere_res;

namespace {

// Groups that move like another group and share its spheres.
constexpr const char* DERIVED_GROUPS[][2] = {{"AGPanth", "AGPanthS"}, {"AGJagua", "AGJaguaS"}};

// Sorting and searching must use the same key; tuples compare by group, then action, then
// condition.
auto key(const BoundingSphere& r) { return std::make_tuple(r.group, r.action, r.condition); }

}  // namespace

void BoundingSphereRes::init() {
  release();
  load(open_data_table("BSPHERE", RECORD_LENGTH, CountWidth::bits16));
  add_derived_groups();
  sort_records();
}

void BoundingSphereRes::release() {
  records_.clear();
  records_.shrink_to_fit();
}

void BoundingSphereRes::load(DbfTable& table) {
  release();
  const int n = table_record_count(table);
  // Rounds up to the next multiple of 64 and leaves room to spare: 100 rows reserve 128, and so do
  // 64.
  records_.reserve(static_cast<std::size_t>((n / GROW_STEP + 1) * GROW_STEP));
  for (int i = 1; i <= n; ++i) {
    const TableRecord row(table_record_data(table, i));
    BoundingSphere r;
    r.number = static_cast<std::int16_t>(i);
    char text[33];
    row.text(text, 0, 8);
    r.unit_flag = std::strcmp(text, "UNIT") == 0 ? 1 : 0;
    row.text(text, 8, 8);
    // An empty cell keeps the default 0, while an unknown action or condition name below becomes
    // -1.
    if (text[0]) r.group = animation_res.find_group(text);
    row.text(text, 16, 32);
    if (text[0]) r.action = static_cast<std::int16_t>(action_code(text));
    row.text(text, 48, 32);
    if (text[0]) r.condition = static_cast<std::int16_t>(condition_code(text));
    r.offset_x = row.number(80, 8);
    r.offset_y = row.number(88, 8);
    r.offset_z = row.number(96, 8);
    r.radius_factor = row.number(104, 8);
    records_.push_back(r);
  }
}

void BoundingSphereRes::append(const BoundingSphere& r) {
  if (records_.size() == records_.capacity()) records_.reserve(records_.size() + GROW_STEP);
  records_.push_back(r);
  records_.back().number = static_cast<std::int16_t>(records_.size());
}

void BoundingSphereRes::add_derived_groups() {
  for (const auto& pair : DERIVED_GROUPS) {
    const std::int16_t from = animation_res.find_group(pair[0]);
    const std::int16_t to = animation_res.find_group(pair[1]);
    // Both groups must exist: rows of unknown groups (0) are never twinned.
    if (from == 0 || to == 0) continue;
    // The start is fixed before twins are appended at the end, so the loop never visits a twin it
    // has just made.
    for (int i = count(); i >= 1; --i) {
      if (records_[static_cast<std::size_t>(i - 1)].group != from || count() >= MAX_COUNT) continue;
      // A copy is needed, because append() may move the records and a reference would then dangle.
      BoundingSphere twin = records_[static_cast<std::size_t>(i - 1)];
      twin.group = to;
      append(twin);
    }
  }
}

void BoundingSphereRes::sort_records() {
  // Rows with equal keys keep their order, so the search returns the earlier one. Afterwards a
  // record's number no longer tells its position.
  std::stable_sort(records_.begin(), records_.end(),
                   [](const BoundingSphere& a, const BoundingSphere& b) { return key(a) < key(b); });
}

const BoundingSphere* BoundingSphereRes::find(std::int16_t group, std::int16_t action,
                                              std::int16_t condition) const {
  // Rows with unknown names are stored under 0 or -1; without this test an unknown request could
  // match them.
  if (group <= 0 || action < 0 || condition < 0) return nullptr;
  BoundingSphere wanted;
  wanted.group = group;
  wanted.action = action;
  wanted.condition = condition;
  const auto it = std::lower_bound(records_.begin(), records_.end(), wanted,
                                   [](const BoundingSphere& a, const BoundingSphere& b) { return key(a) < key(b); });
  // The lower bound is only the first key not below the wanted one, so equality still has to be
  // checked.
  return it != records_.end() && key(*it) == key(wanted) ? &*it : nullptr;
}
