#pragma once
// Lesson 4's recurring rules, shared by its page table (lesson4.cpp): the
// animal list's kangaroo row, placing on the map past the bars' buttons, the
// exhibit panel's item of a kind, and the items counted in the lesson
// animal's enclosure.
#include <cstdint>
#include <initializer_list>

class LessonOffer;
struct AnimalRow;

// Item kinds by their codes (ItemRes::find_kind).
inline constexpr const char* LESSON4_EUCALYPTUS = "FLR_EUCA";
inline constexpr const char* LESSON4_ROCK_SCRUB = "RKSCRUB";
inline constexpr const char* LESSON4_WOODEN_SHELTER = "WOODSHEL";

// The animal panel's list rows: the first whose animal is a kangaroo, and the
// lesson animal's; null when the list holds none.
AnimalRow* first_kangaroo_row();
AnimalRow* lesson_animal_row();
// With the animal panel in its list view: the rename-to-profile rectangle
// swallowed, `row` pointed at and let through.
void animal_row_rule(LessonOffer& o, AnimalRow* row);
// In one of `modes`: a click on the exhibit panel swallowed, the map let
// through away from the bars' buttons.
void placing_rule(LessonOffer& o, std::initializer_list<int> modes);
// The exhibit panel's tab of the category (1 to 6) while not pressed, its
// list bar, and the last tile of the kind named while it is shown.
void item_rule(LessonOffer& o, const char* kind_name, int category);
// Items of the kind named whose first cell lies in the lesson animal's
// enclosure; 0 when the animal is in none or the kind is unknown.
std::int32_t count_in_lesson_enclosure(const char* kind_name);
