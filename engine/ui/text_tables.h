/*
 * Turns the accessor lists into one class per text table, each with a typed method for every text
 * its list names. A list is a macro that receives eight other macros, four for texts found by id
 * and four for texts found by key, taking none to three arguments. The methods hold no text
 * themselves: they pass the id or the key and index to TextTable, which looks the text up and
 * formats it. The tables are globals that stay empty until load_text_tables() has run.
 */
#pragma once
// The 26 interface text tables, one class and one global each, in load
// order. Every accessor is made from engine/ui/text_accessors.def: text_93
// asks for id 93, date_1 for key "DATE" index 1, each passing its
// arguments on to the table's formatter.
#include <cstdint>
#include <span>

#include "engine/core/text_format.h"
#include "engine/ui/text_accessors.def"
#include "engine/ui/text_table.h"

// The parameter kinds of the accessor list.
namespace text_kind {
using s16 = std::int16_t;
using s8 = std::int8_t;
using u8 = std::uint8_t;
using v = TextArg;
using r = float;
}  // namespace text_kind

// The id is pasted into the method's name, so a list must give it as a plain number. The call
// names TextTable explicitly because some classes declare a text() of their own, which hides the
// inherited template.
#define TEXT_I0(id) \
  const char* text_##id() const { return TextTable::text(id); }
// The kind given in the list becomes the parameter's type, so an argument is converted to it
// before it is formatted. With kind s16 a value of 70000 arrives as 4464, so a text that shows
// large numbers needs a wider kind.
#define TEXT_I1(id, a) \
  const char* text_##id(text_kind::a p1) const { return TextTable::text(id, p1); }
#define TEXT_I2(id, a, b) \
  const char* text_##id(text_kind::a p1, text_kind::b p2) const { return TextTable::text(id, p1, p2); }
#define TEXT_I3(id, a, b, c)                                                       \
  const char* text_##id(text_kind::a p1, text_kind::b p2, text_kind::c p3) const { \
    return TextTable::text(id, p1, p2, p3);                                        \
  }
// The keyed forms take the method's name separately, as a key in quotes cannot be pasted into one.
// None of the extra members below is called keyed_text, so the inherited one is found without
// naming the base class.
#define TEXT_K0(name, key, index) \
  const char* name() const { return keyed_text(key, index); }
#define TEXT_K1(name, key, index, a) \
  const char* name(text_kind::a p1) const { return keyed_text(key, index, p1); }
#define TEXT_K2(name, key, index, a, b) \
  const char* name(text_kind::a p1, text_kind::b p2) const { return keyed_text(key, index, p1, p2); }
#define TEXT_K3(name, key, index, a, b, c)                                    \
  const char* name(text_kind::a p1, text_kind::b p2, text_kind::c p3) const { \
    return keyed_text(key, index, p1, p2, p3);                                \
  }
// The order of the eight macros is the contract with every list in the accessor file. Another
// argument count would need a new macro here and a matching parameter in each list.
#define TEXT_ACCESSORS(LIST) LIST(TEXT_I0, TEXT_I1, TEXT_I2, TEXT_I3, TEXT_K0, TEXT_K1, TEXT_K2, TEXT_K3)

// The path is made by joining two adjacent string literals, so file must be a literal:
// "T_GOOD.TXR" gives RESOURCE\T_GOOD.TXR. The load() without arguments hides the base's load with
// a path, which stays reachable through a TextTable pointer. EXTRA has to come last, because the
// extras of TBasic end in a private section and would hide whatever followed them.
#define TEXT_TABLE_CLASS(Class, file, LIST, EXTRA)         \
  class Class : public TextTable {                         \
   public:                                                 \
    static constexpr const char* PATH = "RESOURCE\\" file; \
    void load() { TextTable::load(PATH); }                 \
    TEXT_ACCESSORS(LIST)                                   \
    EXTRA                                                  \
  };

// TBasic's date, clock-word and span texts (text_basic_dates.cpp).
#define TBASIC_DATES                                                                                    \
  const char* date_text(std::int32_t value, bool first, bool second) const;                             \
  const char* date_5_or_6(std::int32_t value, bool flag) const;                                         \
  const char* date_year_text(std::int32_t start_year, std::int32_t month, std::int32_t year,            \
                             std::int32_t flag) const;                                                  \
  const char* game_date_text(std::int32_t month, std::int32_t year, std::int32_t flag) const;           \
  const char* time_span_text(std::int32_t hours, std::int32_t minutes, std::int32_t seconds, bool skip, \
                             bool plain, bool two_units) const;                                         \
  const char* day_span_text(std::int32_t days, std::int32_t months, std::int32_t years, bool skip,      \
                            bool plain, bool two_units) const;                                          \
  const char* days_between_text(std::int32_t first_day, std::int32_t second_day, bool skip, bool plain, \
                                bool two_units) const;                                                  \
  const char* seconds_between_text(double first, double second, bool skip, bool plain, bool two_units)  \
      const;                                                                                            \
                                                                                                        \
 private:                                                                                               \
  const char* span_text(const char* keys[4], std::int32_t a, std::int32_t b, std::int32_t c, bool skip, \
                        bool plain, bool two_units) const;

// The option tables' screens ask for their texts by a computed id.
#define TEXT_BY_ID \
  const char* text(std::int16_t id) const { return TextTable::text(id); }
// Texts reached by an offset: text_143_plus(5) asks for id 148. column counts from 0 while the
// indexes of key "COLUMN" begin at 1, so column(0, v) asks for index 1.
#define TREPORT_EXTRA                                                                  \
  const char* text_143_plus(std::int16_t n) const { return TextTable::text(143 + n); } \
  const char* text_35_plus(std::int16_t n) const { return TextTable::text(35 + n); }   \
  const char* column(std::int16_t n, std::int16_t v) const { return keyed_text("COLUMN", n + 1, v); }
// The index is chosen at run time here, so one method covers all texts of a key. For openal, v is
// the argument put into the text and takes no part in finding it.
#define TERROR_EXTRA                                                                                      \
  const char* openal(std::int32_t index, std::int32_t v) const { return keyed_text("OPENAL", index, v); } \
  const char* dmusic(std::int32_t index) const { return keyed_text("DMUSIC", index); }
// Unlike column in TREPORT_EXTRA, n is used as the index unchanged.
#define TRESEAR_EXTRA \
  const char* filter(std::int8_t n) const { return keyed_text("FILTER", n); }

// Each of these lines yields a whole class. A table without extras still needs the last comma,
// since the macro has four parameters. A new table also needs its extern line below and, in
// text_tables.cpp, its definition and a row in the file list with the array's size raised.
TEXT_TABLE_CLASS(TBasic, "T_BASIC.TXR", TEXTS_BASIC, TBASIC_DATES)
TEXT_TABLE_CLASS(TGameop, "T_GAMEOP.TXR", TEXTS_GAMEOP, TEXT_BY_ID)
TEXT_TABLE_CLASS(TTerrai, "T_TERRAI.TXR", TEXTS_TERRAI, )
TEXT_TABLE_CLASS(TOpmenu, "T_OPMENU.TXR", TEXTS_OPMENU, TEXT_BY_ID)
TEXT_TABLE_CLASS(TMainme, "T_MAINME.TXR", TEXTS_MAINME, TEXT_BY_ID)
TEXT_TABLE_CLASS(TError, "T_ERROR.TXR", TEXTS_ERROR, TERROR_EXTRA)
TEXT_TABLE_CLASS(TReport, "T_REPORT.TXR", TEXTS_REPORT, TREPORT_EXTRA)
TEXT_TABLE_CLASS(TAnimal, "T_ANIMAL.TXR", TEXTS_ANIMAL, )
TEXT_TABLE_CLASS(TVisin, "T_VISIN.TXR", TEXTS_VISIN, )
TEXT_TABLE_CLASS(TIdetai, "T_IDETAI.TXR", TEXTS_IDETAI, )
TEXT_TABLE_CLASS(TTourin, "T_TOURIN.TXR", TEXTS_TOURIN, )
TEXT_TABLE_CLASS(TAnshow, "T_ANSHOW.TXR", TEXTS_ANSHOW, )
TEXT_TABLE_CLASS(TBotbar, "T_BOTBAR.TXR", TEXTS_BOTBAR, )
TEXT_TABLE_CLASS(TInter, "T_INTER.TXR", TEXTS_INTER, )
TEXT_TABLE_CLASS(TResear, "T_RESEAR.TXR", TEXTS_RESEAR, TRESEAR_EXTRA)
TEXT_TABLE_CLASS(TGood, "T_GOOD.TXR", TEXTS_GOOD, )
TEXT_TABLE_CLASS(TEndmon, "T_ENDMON.TXR", TEXTS_ENDMON, )
TEXT_TABLE_CLASS(TWinlos, "T_WINLOS.TXR", TEXTS_WINLOS, )
TEXT_TABLE_CLASS(TFreeg, "T_FREEG.TXR", TEXTS_FREEG, )
TEXT_TABLE_CLASS(TStafin, "T_STAFIN.TXR", TEXTS_STAFIN, )
TEXT_TABLE_CLASS(TAdditv, "T_ADDITV.TXR", TEXTS_ADDITV, )
TEXT_TABLE_CLASS(TEducen, "T_EDUCEN.TXR", TEXTS_EDUCEN, )
TEXT_TABLE_CLASS(TCareer, "T_CAREER.TXR", TEXTS_CAREER, )
TEXT_TABLE_CLASS(TScenar, "T_SCENAR.TXR", TEXTS_SCENAR, )
TEXT_TABLE_CLASS(TTutor, "T_TUTOR.TXR", TEXTS_TUTOR, )
TEXT_TABLE_CLASS(TNotein, "T_NOTEIN.TXR", TEXTS_NOTEIN, )

extern TBasic t_basic;
extern TGameop t_gameop;
extern TTerrai t_terrai;
extern TOpmenu t_opmenu;
extern TMainme t_mainme;
extern TError t_error;
extern TReport t_report;
extern TAnimal t_animal;
extern TVisin t_visin;
extern TIdetai t_idetai;
extern TTourin t_tourin;
extern TAnshow t_anshow;
extern TBotbar t_botbar;
extern TInter t_inter;
extern TResear t_resear;
extern TGood t_good;
extern TEndmon t_endmon;
extern TWinlos t_winlos;
extern TFreeg t_freeg;
extern TStafin t_stafin;
extern TAdditv t_additv;
extern TEducen t_educen;
extern TCareer t_career;
extern TScenar t_scenar;
extern TTutor t_tutor;
extern TNotein t_notein;

// Both pointers are borrowed: table points at one of the globals above and path at that class's
// literal, so neither is ever freed through this record.
struct TextTableFile {
  TextTable* table;
  const char* path;
};
// The 26 tables in load order.
std::span<const TextTableFile> text_table_files();
// The application's start-up and shut-down: all 26 in load order; a
// missing file is fatal.
void load_text_tables();
// Empties all the tables after withdrawing the date and clock words. The texts' memory goes with
// the first table freed, so text pointers kept from entries() must not be used afterwards.
void free_text_tables();
