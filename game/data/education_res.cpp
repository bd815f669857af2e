/*
 * Loads the education types and the programmes that belong to them. Types come first, because load
 * turns each programme's type code into a number by searching types_ as the row is read. release
 * empties both lists, so init can run again.
 */
#include "game/data/education_res.h"
#include "game/data/research_costs.h"

EducationRes education_res;

void EducationRes::init() {
  release();
  // The limits differ because type numbers are stored in 8 bits and programme numbers in 16.
  load_types(open_data_table("EDUCATYP", TYPE_LENGTH, CountWidth::bits8));
  load(open_data_table("EDUCATE", RECORD_LENGTH, CountWidth::bits16));
  for (int i = 1; i <= count(); ++i) {
    const EducationProgramme& r = record(static_cast<std::int16_t>(i));
    refuse_free_research("EDUCATE", r.code, r.research_speed, r.research_cost_max);
  }
}

void EducationRes::release() {
  types_.clear();
  rows_.clear();
}

void EducationRes::load_types(DbfTable& table) {
  types_.load(table, [](const TableRecord& row, EducationType& r, int n) {
    r.number = static_cast<std::uint8_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 24);
  });
}

void EducationRes::load(DbfTable& table) {
  rows_.load(table, [this](const TableRecord& row, EducationProgramme& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char code[9];
    row.text(code, 0, 8);
    // An unknown code gives type 0, which is not a number that type() accepts.
    r.type = find_type(code);
    row.text(r.code, 8, 8);
    row.shown_text(r.name, 16, 40);
    row.shown_text(r.description, 56, 160);
    r.duration = static_cast<std::int16_t>(row.integer(216, 4));
    r.education_value = static_cast<std::int16_t>(row.integer(220, 4));
    r.research_speed = row.number(224, 11);
    r.research_cost_min = row.number(235, 11);
    r.research_cost_max = row.number(246, 11);
  });
}
