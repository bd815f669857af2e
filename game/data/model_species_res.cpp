/*
 * Fills the table of animal models from MSPECIES, adds the player's skins and finds records by
 * subspecies or model name. load resolves codes through species_res and names through model_res,
 * so both must be filled before init, and add_user_skins needs the loaded model names. A record
 * keeps only a model number; model() fetches the shared Model from model_res, which loads it on
 * first use, and sets up its materials.
 */
#include "game/data/model_species_res.h"

#include <algorithm>

#include "engine/core/util.h"
#include "engine/model/material.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "game/data/model_res.h"
#include "game/data/species_res.h"

ModelSpeciesRes model_species_res;

namespace {

// Subspecies whose skins hold cut-out parts: their materials are alpha-tested.
constexpr std::int16_t ALPHA_TESTED[] = {7, 8, 12, 13, 14, 35};
constexpr std::uint32_t ALPHA_REFERENCE_MASK = 0xF00u;
constexpr std::uint32_t ALPHA_REFERENCE_128 = 0x100u;

void prepare_materials(Plane& plane, bool alpha_tested) {
  // The smaller of the stated count and the vector's size keeps the index inside the vector.
  const int n = std::min<int>(plane.material_count, static_cast<int>(plane.materials.size()));
  for (int i = 0; i < n; ++i) {
    Material& m = plane.materials[static_cast<std::size_t>(i)];
    m.alpha_mode = 1;
    // Replaces bits 8 to 11 and leaves the others: 0x312 becomes 0x012 and then 0x112.
    if (alpha_tested) m.side_mode = (m.side_mode & ~ALPHA_REFERENCE_MASK) | ALPHA_REFERENCE_128;
  }
  plane.mark_changed(Plane::CHANGED_MATERIALS);
}

char upper(char c) { return Util::to_upper_char(c); }

}  // namespace

Model* ModelSpeciesRecord::model() const {
  if (model_number < 1 || model_number > model_res.count()) return nullptr;
  Model* m = model_res[model_number].model();
  if (!m || !m->content || !m->content->plane) return m;
  const bool alpha_tested = std::find(std::begin(ALPHA_TESTED), std::end(ALPHA_TESTED), subspecies) !=
                            std::end(ALPHA_TESTED);
  Plane& plane = *m->content->plane;
  // This runs on every call; repeating it gives the same materials, but each time they are marked
  // changed.
  prepare_materials(plane, alpha_tested);
  // Each detail level is a plane with its own materials, so it needs the same treatment.
  for (int level = 1; level <= Plane::LOD_LEVELS; ++level)
    if (plane.lod[level]) prepare_materials(*plane.lod[level], alpha_tested);
  return m;
}

void ModelSpeciesRes::init() {
  release();
  load(open_data_table("MSPECIES", RECORD_LENGTH, CountWidth::bits16));
  add_user_skins();
}

void ModelSpeciesRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, ModelSpeciesRecord& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char code[9];
    row.text(code, 0, 8);
    r.subspecies = species_res.find_subspecies(code);
    // An unknown code leaves species at its default 0.
    if (r.subspecies >= 1 && r.subspecies <= species_res.subspecies_count())
      r.species = species_res.subspecies(r.subspecies).species;
    r.gender = row.character(8);
    r.age_group = row.character(9);
    r.footprint_width = static_cast<std::int16_t>(row.integer(10, 1));
    r.footprint_length = static_cast<std::int16_t>(row.integer(11, 1));
    r.value = static_cast<float>(row.integer(12, 4));
    row.text(r.model_name, 16, 32);
    r.model_number = model_res.find(r.model_name, 1);
    r.point_x = row.number(48, 6);
    r.point_y = row.number(54, 6);
    r.point_z = row.number(60, 6);
    r.swimmer = row.character(66) == 'Y' ? 1 : 0;
    r.preview_distance = row.number(67, 7);
  });
}

void ModelSpeciesRes::add_user_skins() {
  for_each_user_skin(USER_FOLDER, [this](const char* name) { add_user_skin(name); });
}

void ModelSpeciesRes::add_user_skin(const char* name) {
  // The loop goes on after a match, because several records can share a model name or its
  // beginning, and each of them gets the skin.
  for (int i = count(); i >= 1; --i) {
    ModelSpeciesRecord& r = record(i);
    if (matched_prefix(name, r.model_name) != 0) add_skin_name(r.skins, name);
  }
}

std::int16_t ModelSpeciesRes::find(std::int16_t subspecies, char gender, char age_group) const {
  if (subspecies <= 0) return 0;  // records of unknown subspecies are never found
  for (int i = 1; i <= count(); ++i) {
    const ModelSpeciesRecord& r = record(i);
    // Only the record's gender is put in upper case, so the caller must pass a capital letter; 'm'
    // as the argument matches nothing.
    if (r.subspecies == subspecies && upper(r.gender) == gender && r.age_group == age_group)
      return static_cast<std::int16_t>(i);
  }
  return 0;
}

std::int16_t ModelSpeciesRes::find_by_name(const char* model_name, char gender) const {
  for (int i = 1; i <= count(); ++i) {
    const ModelSpeciesRecord& r = record(i);
    if (upper(r.gender) == gender && Util::equals_ignore_case(r.model_name, model_name))
      return static_cast<std::int16_t>(i);
  }
  return 0;
}
