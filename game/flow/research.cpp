/*
 * Looks up research subjects and managers' projects by number, answering an unknown number with an
 * empty text, false or null. Both subject functions go through subject(), which picks the table by
 * kind and checks the id against its size.
 */
#include "game/flow/research.h"

#include <cstring>

#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/species_res.h"
#include "game/objects/item_res.h"
#include "game/people/unit_manager.h"
#include "game/units/unit_array.h"

namespace {

struct SubjectNames {
  const char* name = "";
  const char* code = "";
};

// Ids count from 1 up to and including the table's count. Items differ from the other kinds: their
// record's name serves as the code and display_name as the name.
SubjectNames subject(std::uint8_t kind, std::int16_t id) {
  if (id < 1) return {};
  switch (kind) {
    case RESEARCH_SUBSPECIES:
      if (id > species_res.subspecies_count()) return {};
      return {species_res.subspecies(id).name, species_res.subspecies(id).code};
    case RESEARCH_DISEASE:
      // The record number is a single byte here, so an id of 256 would wrap to 0 without the
      // second test.
      if (id > disease_res.count() || id > 255) return {};
      return {disease_res.record(std::uint8_t(id)).name, disease_res.record(std::uint8_t(id)).code};
    case RESEARCH_EDUCATION:
      if (id > education_res.count()) return {};
      return {education_res.record(id).name, education_res.record(id).code};
    case RESEARCH_GOODS:
      if (id > goods_res.count()) return {};
      return {goods_res.record(id).name, goods_res.record(id).code};
    case RESEARCH_ITEM:
      if (id > item_res.count()) return {};
      return {item_res[id].display_name, item_res[id].name};
    default:
      return {};
  }
}

}  // namespace

bool is_research_manager(std::int16_t unit_id) {
  Unit* unit = unit_id > 0 ? unit_array.get(unit_id) : nullptr;
  return unit && unit->as_manager();
}

ResearchProject* manager_project(std::int16_t unit_id, std::int32_t n) {
  Unit* unit = unit_id > 0 ? unit_array.get(unit_id) : nullptr;
  UnitManager* manager = unit ? unit->as_manager() : nullptr;
  return manager ? manager->project(n) : nullptr;
}


const char* research_subject_name(std::uint8_t kind, std::int16_t id) { return subject(kind, id).name; }

// The result lives in one static buffer that the next call overwrites, so copy it before asking
// for a second picture.
const char* research_subject_picture(std::uint8_t kind, std::int16_t id) {
  static char picture[9];
  std::strncpy(picture, subject(kind, id).code, 8);
  // strncpy adds no terminator when the code has 8 characters or more.
  picture[8] = '\0';
  return picture;
}
