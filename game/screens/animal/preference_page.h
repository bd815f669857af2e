#pragma once
// What a species wants from its exhibit, as the animal panel, the adoption
// panel and the preference note show it: liked plants, rocks, toys,
// enrichment objects and shelters with their weights, the fence that holds
// it, liked terrain, relief, water, privacy, space, group size and the
// species it gets on with. For a living animal unmet wishes are red and a
// line is a shortcut into building.
#include <cstdint>

class InterfaceLayout;
class UnitAnimal;
struct Subspecies;

// The screen a preference page is drawn on.
struct PreferenceScreen {
  const Subspecies* subspecies = nullptr;
  UnitAnimal* animal = nullptr;  // null on the adoption page: no marks, no clicks
  std::int32_t x0 = 0, y0 = 0;   // left edge and first row's top
  std::int32_t right = 0;        // right limit of the texts
  std::int32_t fence_right = 0;  // right limit of the fence's name
  std::int32_t shown = 0;        // visible rows
  std::int32_t first = 0;        // the scroll bar's value
  const InterfaceLayout* pictures = nullptr;
  std::int16_t privacy_texts[3] = {};  // T_ANIMAL ids, mild to serious
  bool note_water_rule = false;        // the note's water rule (no water wanted, none there: white)
};

// The five liked-kind categories in drawing order.
inline constexpr const char* LIKED_CATEGORIES[5] = {"FLORA", "ROCK", "TOY", "EEOBJ", "SHELTE"};

// Draws every section from row 0 and answers the rows used.
std::int32_t draw_preference_rows(const PreferenceScreen& screen);
// One liked-kind section; row and index (the section number from 0) move on.
void draw_liked_kinds(const PreferenceScreen& screen, const char* category, std::int32_t& row, std::int32_t& index);
// Entries of the liked-item list (the shelter list for "SHELTE") of that category, without case.
std::int32_t count_liked(const Subspecies& subspecies, const char* category);
// The weakest fence type whose strength holds the subspecies; 0 when none does.
std::int16_t required_fence(const Subspecies& subspecies);
// The picture of a liked kind's weight: "mild" up to 10, "medium" up to 20, else "serious".
const char* weight_picture(float weight);
// The group size picture and text of a BEST_COMPANION value; null picture below 0.
const char* group_picture(std::int32_t companions);
// The scroll maximum of a page of `rows` rows of which `shown` fit.
std::int32_t preference_scroll_maximum(std::int32_t rows, std::int32_t shown);
