/*
 * Loads the four award tables and replaces the codes that link them with record numbers. The order
 * in init() matters: a class looks up its group, and an award looks up its class and type, so the
 * tables referred to must be filled first. Loaded too early, a row would find no match and keep 0
 * as its link.
 */
#include "game/data/award_res.h"

AwardRes award_res;

void AwardRes::init() {
  release();
  load_groups(open_data_table("AWARGROU", GROUP_LENGTH, CountWidth::bits16));
  load_classes(open_data_table("AWARCLAS", CLASS_LENGTH, CountWidth::bits16));
  load_types(open_data_table("AWARTYPE", TYPE_LENGTH, CountWidth::bits16));
  load_awards(open_data_table("AWARD", AWARD_LENGTH, CountWidth::bits16));
}

void AwardRes::release() {
  groups_.clear();
  classes_.clear();
  types_.clear();
  awards_.clear();
}

void AwardRes::load_groups(DbfTable& table) {
  groups_.load(table, [](const TableRecord& row, AwardGroup& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 32);
  });
}

void AwardRes::load_classes(DbfTable& table) {
  classes_.load(table, [this](const TableRecord& row, AwardClass& r, int n) {
    // Codes are 8 characters wide, and the ninth byte holds the terminator.
    char code[9];
    row.text(code, 0, 8);
    r.group = find_group(code);
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 8, 8);
    row.shown_text(r.name, 16, 32);
  });
}

void AwardRes::load_types(DbfTable& table) {
  types_.load(table, [](const TableRecord& row, AwardType& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 48);
  });
}

void AwardRes::load_awards(DbfTable& table) {
  awards_.load(table, [this](const TableRecord& row, Award& r, int n) {
    char code[9];
    row.text(code, 0, 8);
    r.award_class = find_class(code);
    // An award naming no class has no group either.
    r.group = r.award_class ? award_class(r.award_class).group : std::int16_t{0};
    // The buffer can be reused because the class code has already been turned into a number.
    row.text(code, 8, 8);
    r.type = find_type(code);
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 16, 8);
    row.shown_text(r.name, 24, 48);
    // This last field ends at 72 + 10 = 82, the record length given when the table is opened.
    r.value = row.number(72, 10);
  });
}
