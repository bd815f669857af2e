/*
 * Fills the table of person models from MHUMAN, extends it with the player's texture names and
 * picks records by person type, gender and age group. load resolves person types through human_res
 * and models through model_res, so both tables must be filled before init runs. add_user_skins
 * then walks the user folders and hands each name to add_user_skin, which searches the loaded
 * records and therefore has to follow load. Records are numbered from 1, and 0 stands for none.
 */
#include "game/data/model_human_res.h"

#include <cstring>

#include "engine/core/util.h"
#include "game/data/human_res.h"
#include "game/data/model_res.h"

ModelHumanRes model_human_res;

namespace {

// Five adjacent text columns of 32 bytes: 75 + 32 = 107, and the last one ends at 235, where
// size_min begins.
constexpr int BODY_OFFSETS[ModelHumanRes::BODY_COLUMNS] = {75, 107, 139, 171, 203};

bool matches(const HumanModelRecord& r, std::int16_t person_type, char gender, char age_group) {
  return (person_type == 0 || person_type == r.person_type) && (gender == 0 || gender == r.gender) &&
         (age_group == 0 || age_group == r.age_group);
}

}  // namespace

Model* HumanModelRecord::model() const {
  if (model_number < 1 || model_number > model_res.count()) return nullptr;
  return model_res[model_number].model();
}

void ModelHumanRes::init() {
  release();
  load(open_data_table("MHUMAN", RECORD_LENGTH, CountWidth::bits16));
  add_user_skins();
}

void ModelHumanRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, HumanModelRecord& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char text[HumanModelRecord::NAME_LENGTH + 1];
    row.text(text, 0, 8);
    r.person_type = static_cast<std::int16_t>(human_res.find(text));
    r.gender = row.character(8);
    row.text(r.model_name, 9, 32);
    // Kind 1 limits the search to skinned models; a static one of the same name is not taken.
    r.model_number = model_res.find(r.model_name, 1);
    r.age_group = row.character(41);
    r.flag = row.flag(42) ? 1 : 0;
    row.text(text, 43, 32);
    if (text[0]) add_skin_name(r.heads, text);
    for (int offset : BODY_OFFSETS) {
      row.text(text, offset, 32);
      if (text[0]) add_skin_name(r.bodies, text);
    }
    r.size_min = row.number(235, 4);
    r.size_max = row.number(239, 4);
    r.value_min = static_cast<std::int16_t>(row.integer(243, 2));
    r.value_max = static_cast<std::int16_t>(row.integer(245, 2));
  });
}

void ModelHumanRes::add_user_skins() {
  for (const char* folder : USER_FOLDERS)
    for_each_user_skin(folder, [this](const char* name) { add_user_skin(name); });
}

bool ModelHumanRes::add_user_skin(const char* name) {
  for (int i = count(); i >= 1; --i) {
    HumanModelRecord& r = record(i);
    const std::size_t prefix = matched_prefix(name, r.model_name);
    if (prefix == 0) continue;
    // The first record that fits decides; the word after its name picks the list.
    const char* rest = name + prefix;
    std::vector<SkinName>* list = matched_prefix(rest, "-HEAD-") ? &r.heads
                                  : matched_prefix(rest, "-BODY-") ? &r.bodies
                                                                   : nullptr;
    // A list that got no entry from the table stays empty, so a player's name never becomes entry
    // 1.
    if (!list || list->empty()) return false;
    add_skin_name(*list, name);
    return true;
  }
  return false;
}

std::int16_t ModelHumanRes::find(const char* model_name) const {
  for (int i = 1; i <= count(); ++i)
    if (Util::equals_ignore_case(record(i).model_name, model_name)) return static_cast<std::int16_t>(i);
  return 0;
}

HumanModelRecord* ModelHumanRes::pick(std::int16_t person_type, char gender, char age_group, bool collect,
                                      int start, int step) {
  const std::int64_t n = count();
  std::int64_t at = start;
  // A start outside the table enters at the end the walk comes from: the last record for a step of
  // 0 or less, else the first.
  if (at < 1 || at > n) at = step <= 0 ? n : 1;
  std::vector<HumanModelRecord*> found;
  for (std::int64_t k = 0; k < n; ++k) {
    HumanModelRecord& r = record(static_cast<int>(at));
    if (matches(r, person_type, gender, age_group)) {
      if (!collect) return &r;
      found.push_back(&r);
    }
    // With 5 records, start 4 and step 1, the walk visits 4, 5, 1, 2, 3.
    at += step;
    if (at > n) at = 1;
    if (at < 1) at = n;
  }
  if (found.empty()) return nullptr;
  return found[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(found.size())) - 1)];
}
