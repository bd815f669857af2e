#pragma once
// What the research tab and the research centre share: the nine subject
// filters with their arrow buttons and drop-down list, the kind icon and
// picture of a subject, a list row's eleven-piece frame, and the pictures'
// texture. Filter 0 passes everything; 1 species, 2 cures, 3 education,
// 4 food, 5 drink, 6 other goods, 7 item types other than fences, 8 fences.
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "game/people/research_project.h"

class Texture;

inline constexpr int RESEARCH_FILTER_COUNT = 9;

// Whether the subject passes the filter (0 to 8; anything else passes nothing).
bool passes_research_filter(std::uint8_t filter, const ResearchSubject& subject);
// The filter one step on (+1) or back (-1), wrapping 8 <-> 0.
std::uint8_t step_research_filter(std::uint8_t filter, int step);
// The subject's group in the lists' order: species, cures, education, food,
// drinks, other goods, item types, fences (0 to 7).
int research_subject_group(const ResearchSubject& subject);
// The RESECENT icon of the subject's kind: goods by their kind byte, item
// types by fence or not; null for none.
const char* research_kind_icon(const ResearchSubject& subject);
// Where a subject's picture sits in a row: one of six places by kind, fence
// and other item type (offsets from the row's picture corner).
struct ResearchPicturePlaces {
  std::int16_t species[2], cure[2], education[2], goods[2], fence[2], item[2];
};
const std::int16_t* research_picture_place(const ResearchPicturePlaces& places, const ResearchSubject& subject);
// The subject's picture: the first 8 characters of its picture name from
// RESEPREV at (x, y); nothing for a subject without one.
void draw_research_picture(std::int32_t x, std::int32_t y, const ResearchSubject& subject);

// The manager's portrait from RESEPREV at (x, y): the picture its person
// record names; nothing for a kind without a record.
class UnitManager;
void draw_research_portrait(std::int32_t x, std::int32_t y, const UnitManager& manager);

// The name of part n of a row frame in the state of `prefix`: "R_" + prefix
// + "Bg" + n, the prefix's underscore dropped where that passes the layouts'
// 8 characters ("R_DGBg10").
std::string research_row_part(const char* prefix, int n);
// A list row's frame: the eleven parts "R_" + prefix + "Bg" + 0..10 at
// (x, y); the right column at right_x, the foot row at foot_y (the middle
// row from y + 90 stretched down to it).
void draw_research_row_frame(std::int32_t x, std::int32_t y, const char* prefix, std::int32_t right_x,
                             std::int32_t foot_y);
// A row's frame prefix: chosen "D_", under the mouse "O_", else striped "G_"
// and "DG_" by its 1-based index.
const char* research_row_prefix(bool chosen, bool under_mouse, std::int16_t index);

// The filter's arrows and the nine custom-drawn entries of its list.
struct ResearchFilterButtons {
  Button next, previous;
  Button entries[RESEARCH_FILTER_COUNT];

  // The arrows from RESECENT with their tooltips; the entries (ids 1 to 9)
  // at (list_x, list_y + 19 i)-(list_x + 177, list_y + 18 + 19 i), drawn by `entry`.
  void create(std::int16_t list_x, std::int16_t list_y, Button::DrawCallback entry);
  void release();
};

// The filter bar: the frame "TextBg" over (x1, y1)-(x2, y2), the filter's
// caption centred between the arrows, the help topic "ReseDrop", the arrows.
void draw_research_filter_bar(ResearchFilterButtons& buttons, std::uint8_t filter, std::int32_t x1,
                              std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The open list: the frame "screen" over the rectangle, an empty tooltip so
// nothing under it shows one, the nine entries.
void draw_research_filter_list(ResearchFilterButtons& buttons, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2);
// An entry: its caption ("FILTER" id) in the label colour, or black on
// "Screen_O" while the mouse is on it.
int draw_research_filter_entry(Button& entry);
// The bar's input: a left press on the bar (not on an arrow) opens or closes
// the list; an arrow steps the filter. 1 used (`changed` when the filter moved).
int process_research_filter_bar(ResearchFilterButtons& buttons, std::uint8_t& filter, std::uint8_t& list_open,
                                 std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 bool& changed);
// The open list's input: a left press outside the rectangle closes it (1); a
// clicked entry chooses its filter and closes it (1, `changed`); else 0.
int process_research_filter_list(ResearchFilterButtons& buttons, std::uint8_t& filter, std::uint8_t& list_open,
                                  std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                  bool& changed);

// The research pictures' texture "ResePrev": loaded when missing, released
// when the screen was last used more than 10,000 ms ago while closed.
void load_research_pictures(Texture*& texture);
void release_research_pictures(Texture*& texture);
