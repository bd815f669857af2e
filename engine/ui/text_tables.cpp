/*
 * Defines the global text tables and the one list that pairs each with its file path, which
 * start-up and shut-down both walk in the same order. Once all tables are loaded, an adapter is
 * registered that answers the core's requests for date and clock words from the basic table.
 * Shut-down withdraws that adapter before it empties the tables, so the two calls mirror each
 * other.
 */
#include "engine/ui/text_tables.h"

#include <array>
#include <string>

#include "engine/core/basic_texts.h"

TBasic t_basic;
TGameop t_gameop;
TTerrai t_terrai;
TOpmenu t_opmenu;
TMainme t_mainme;
TError t_error;
TReport t_report;
TAnimal t_animal;
TVisin t_visin;
TIdetai t_idetai;
TTourin t_tourin;
TAnshow t_anshow;
TBotbar t_botbar;
TInter t_inter;
TResear t_resear;
TGood t_good;
TEndmon t_endmon;
TWinlos t_winlos;
TFreeg t_freeg;
TStafin t_stafin;
TAdditv t_additv;
TEducen t_educen;
TCareer t_career;
TScenar t_scenar;
TTutor t_tutor;
TNotein t_notein;

namespace {

// The size must equal the number of rows: a row too few leaves a null table pointer that the loops
// below would follow, a row too many does not compile.
const std::array<TextTableFile, 26> FILES = {{
    {&t_basic, TBasic::PATH},   {&t_gameop, TGameop::PATH}, {&t_terrai, TTerrai::PATH},
    {&t_opmenu, TOpmenu::PATH}, {&t_mainme, TMainme::PATH}, {&t_error, TError::PATH},
    {&t_report, TReport::PATH}, {&t_animal, TAnimal::PATH}, {&t_visin, TVisin::PATH},
    {&t_idetai, TIdetai::PATH}, {&t_tourin, TTourin::PATH}, {&t_anshow, TAnshow::PATH},
    {&t_botbar, TBotbar::PATH}, {&t_inter, TInter::PATH},   {&t_resear, TResear::PATH},
    {&t_good, TGood::PATH},     {&t_endmon, TEndmon::PATH}, {&t_winlos, TWinlos::PATH},
    {&t_freeg, TFreeg::PATH},   {&t_stafin, TStafin::PATH}, {&t_additv, TAdditv::PATH},
    {&t_educen, TEducen::PATH}, {&t_career, TCareer::PATH}, {&t_scenar, TScenar::PATH},
    {&t_tutor, TTutor::PATH},   {&t_notein, TNotein::PATH},
}};

// The date and clock words of the toolbox, from the basic table.
class TableBasicTexts : public BasicTexts {
 public:
  // The returned std::string holds its own copy of the characters, so the caller does not depend
  // on the table's pointer.
  std::string date_1(std::int32_t day, std::int32_t month, std::int32_t year) override {
    return t_basic.date_1(day, month, year);
  }
  std::string date_2(std::int32_t day, std::int32_t month, std::int32_t year) override {
    return t_basic.date_2(day, month, year);
  }
  std::string date_5_or_6(std::int32_t weekday, bool flag) override {
    return t_basic.date_5_or_6(weekday, flag);
  }
  std::string ampm_1() override { return t_basic.ampm_1(); }
  std::string ampm_2() override { return t_basic.ampm_2(); }
} table_basic_texts;

}  // namespace

std::span<const TextTableFile> text_table_files() { return FILES; }

void load_text_tables() {
  // Called through the base class, so this is TextTable::load with a path, not the load() without
  // arguments that each table class declares.
  for (const TextTableFile& file : FILES) file.table->load(file.path);
  set_basic_texts(&table_basic_texts);
}

void free_text_tables() {
  // Withdrawn first, so that no date request reaches the basic table once it is empty.
  set_basic_texts(nullptr);
  for (const TextTableFile& file : FILES) file.table->free();
}
