// The pages of numbers and words about an animal (the animal panel's
// properties and attributes) and about a species chosen for adoption (the
// adoption panel's species frame and properties). Everything is read from
// the game each frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/disease_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble.h"
#include "game/flow/firm.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/page_rows.h"
#include "game/screens/kit/list_bars.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color PAGE_LABEL{232, 216, 78, 255};
constexpr std::int32_t PROPERTY_ROWS = 12, ATTRIBUTE_ROWS = 12, ADOPTION_PROPERTY_ROWS = 8;
constexpr std::int32_t HEALTH_ROW = 3;
constexpr int RESEARCH_OF_DISEASE = 1;

// Drops the fraction and limits the value to the bar's range: 57.9 becomes 57, 120 becomes 100 and
// -3 becomes 0.
float capped(float v) { return std::clamp(std::trunc(v), 0.0f, 100.0f); }

// The animal panel's life span classes stand on fixed ages.
std::int16_t fixed_life_span_text(float max_age) {
  // The upper limits are inclusive: an age of 20 gives text 75, 20.5 gives 76 and 100 still gives
  // 77.
  return max_age <= 20.0f ? 75 : max_age <= 40.0f ? 76 : max_age <= 100.0f ? 77 : 78;
}

// The thought shown in row 0: the bubble's advice's type; types 3 and 4 share a text.
const char* thought_text(const Unit& unit) {
  // Gives null when there is no bubble, when its advice number lies outside the table or when the
  // advice has no bubble type, and the caller then leaves the row blank.
  const ThoughtBubble* bubble = unit.bubble_id != 0 ? bubble_array.get(unit.bubble_id) : nullptr;
  if (!bubble || bubble->advice < 1 || bubble->advice > advice_res.count()) return nullptr;
  const std::int32_t k = advice_res.record(bubble->advice).bubble;
  if (k < 1) return nullptr;
  // Types above 3 move down by one: type 3 reads text 3, type 4 also reads text 3, and type 5
  // reads text 4.
  return t_animal.keyed_text("TBUBBLE", k > 3 ? k - 1 : k);
}

const char* sex_text(char sex) { return sex == 'M' ? t_animal.text_33() : t_animal.text_34(); }

// The text is measured first because the picture follows it, five pixels after its end.
void draw_sex_row(std::int32_t x1, std::int32_t y, char sex) {
  const std::int32_t w = font_verdana_10.text_width(sex_text(sex));
  font_verdana_10.draw_text(x1 + 114, y, sex_text(sex));
  view_2d.draw_part(x1 + 119 + w, y, sex == 'M' ? "maleS" : "femaleS", layout_animalin);
}

}  // namespace

// ---- shared by the pages ----

void draw_page_label(const char* text, const char* help_key, std::int32_t index, std::int32_t x, std::int32_t y,
                     std::int32_t box, std::int32_t right, std::int32_t tip_height) {
  // Texts come from a shared formatting buffer: keep copies.
  const std::string label = text, help = t_animal.keyed_text(help_key, index);
  text = label.c_str();
  const char* body = help.c_str();
  // A label wider than its box is wrapped and raised by 5 pixels, so that two lines stay centred
  // on the row. The hover area grows with it, and tip_height applies just to the single-line form.
  if (font_verdana_10.text_width(text) > box) {
    font_verdana_10.draw_text_wrapped(x, y - 5, x + box, y + 20, text, PAGE_LABEL);
    help_text.hover_text(x, y - 5, x + box, y + 20, text, body);
  } else {
    font_verdana_10.draw_text(x, y, text, PAGE_LABEL, right);
    help_text.hover_text(x, y, x + box, y + tip_height, text, body);
  }
}

void draw_page_bar_frame(std::int32_t x1, std::int32_t y) {
  view_2d.draw_frame(x1 + 114, y, x1 + 188, y + 13, "PowerBg", layout_animalin);
}

void draw_power_fill(const char* part, std::int32_t x, std::int32_t y, std::int32_t w) {
  // A width of zero or less has nothing to show, and w - 1 below would not be a usable edge.
  if (w <= 0) return;
  // The part is cut to its first w columns instead of being squeezed, so the pattern keeps its
  // scale at each fill level.
  view_2d.draw_part(x, y, part, layout_animalin, OPAQUE_WHITE_COLOUR, 0, 0, 0, 0, 0, w - 1, POWER_FILL_HEIGHT - 1, 0,
                    x + w, y + POWER_FILL_HEIGHT);
}

std::int32_t power_width(float share) {
  // A share of 50 gives half the fill width, and anything above 100 gives the full width. A
  // negative share gives a negative width, which draw_power_fill skips.
  return static_cast<std::int32_t>(POWER_FILL_WIDTH * std::min(1.0f, share / 100.0f));
}

// Centred on the title bar ("PreTitle", 14 high), not below its foot.
void draw_page_title(std::int32_t x1, std::int32_t y1, const char* title) {
  font_verdana_10.draw_text_centred(x1 + 40, y1 + 240, x1 + 207, y1 + 253, title);
}

// ---- the animal panel ----

void AnimalPanel::update_page_bars() {
  // Loads the shared power bars with the values of the current page. The draw functions call it
  // before they draw, as both pages use the same bars for different values.
  UnitAnimal* a = shown_animal();
  if (!a) return;
  const Subspecies* s = a->subspecies_record();
  // Starts at zero, so bars that the current page does not use are set to 0 and keep nothing from
  // the other page.
  float values[POWER_BARS] = {};
  if (page == 0) {
    // The order must match the rows of draw_property_page, where row r shows bar r - 3: rarity is
    // bar 0 on row 3 and training_level is bar 6 on row 9.
    const float property[7] = {s ? static_cast<float>(s->rarity) : 0.0f, a->strength, a->fierceness,
                               static_cast<float>(a->activeness), static_cast<float>(a->playfulness),
                               a->training_potential, a->training_level};
    std::copy(std::begin(property), std::end(property), values);
  } else if (page == 1) {
    // The order must match the rows of draw_attribute_page. Health has no bar and no entry here,
    // so the values after reputation sit one place lower than their rows.
    const float attribute[11] = {a->happiness(),    a->comfort(),      a->reputation(),   a->stamina,
                                 a->hungry_level,   a->thirsty_level,  a->sleepy_level,   a->mating_desire,
                                 a->angry_level,    a->injured_level,  a->scared_level};
    std::copy(std::begin(attribute), std::end(attribute), values);
  }
  for (std::int32_t i = 0; i < POWER_BARS; ++i) power_bars[i].set_value(static_cast<std::int32_t>(capped(values[i])));
}

void AnimalPanel::draw_property_page() {
  // Disables the other pages' buttons and enables this page's own, so just one of the three is
  // active.
  page_buttons[1].enabled = page_buttons[2].enabled = 0;
  page_buttons[0].enabled = 1;
  page_buttons[0].set_tooltip("AProp");
  page_buttons[0].draw();
  draw_page_title(x1, y1, t_animal.text_60());
  update_page_bars();
  UnitAnimal* a = shown_animal();
  const PageRows rows{x1, y1, page_bar_a.value, page_rows(), 31};
  if (a) {
    const Subspecies* s = a->subspecies_record();
    for (std::int32_t r = 0; r < PROPERTY_ROWS; ++r) {
      if (!rows.visible(r)) continue;
      const std::int32_t y = rows.top(r);
      if (r == 0) {
        // Row 0 has no label: it shows the thought itself, wrapped when it is wider than the 145
        // pixels between the two edges.
        if (const char* thought = thought_text(*a)) {
          if (font_verdana_10.text_width(thought) > 145)
            font_verdana_10.draw_text_wrapped(x1 + 42, y - 5, x1 + 187, y + 20, thought, PAGE_LABEL);
          else
            font_verdana_10.draw_text(x1 + 42, y, thought, PAGE_LABEL);
        }
        continue;
      }
      // Kept as a copy because the texts share a formatting buffer, and more texts are fetched
      // before the row is finished.
      const std::string label_text = t_animal.keyed_text("PROPERTY", r);
      const char* label = label_text.c_str();
      if (r == 1) {
        // The activity's label spans the row up to the scroll bar, lifted above its text.
        draw_page_label(label, "PROPH", r, x1 + 42, y - 7, 150, -1, 10);
        font_verdana_10.draw_text(x1 + 42, y + 7, a->current_order_text(), OPAQUE_WHITE_COLOUR, x1 + 187);
        continue;
      }
      draw_page_label(label, "PROPH", r, x1 + 42, y, 60, -1, 10);
      if (r == 2) {
        draw_sex_row(x1, y, a->sex());
      } else if (r >= 3 && r <= 9) {
        draw_page_bar_frame(x1, y);
        HScrollBar& bar = power_bars[r - 3];
        // The bar is moved on each draw because its place depends on the scrolled row as well as
        // on the panel's corner.
        bar.move(static_cast<std::int16_t>(x1 + 115), static_cast<std::int16_t>(y + 1),
                 static_cast<std::int16_t>(x1 + 183), static_cast<std::int16_t>(y + 11));
        bar.draw();
      } else if (r == 10) {
        if (s) font_verdana_10.draw_text(x1 + 114, y, t_animal.text(fixed_life_span_text(s->max_age)));
      } else {
        // The adult check comes first in the choice below, so a young animal is never called old.
        // Without a subspecies record there is no age limit, and an adult gets the middle text.
        const bool old = s && a->age_in_years() > s->old_age();
        font_verdana_10.draw_text(x1 + 114, y,
                                  !a->is_adult ? t_animal.text_79() : old ? t_animal.text_81() : t_animal.text_80());
      }
    }
  }
  page_bar_a.set_max(list_bar_maximum(PROPERTY_ROWS, page_rows()));
  page_bar_a.draw();
}

void AnimalPanel::draw_attribute_page() {
  page_buttons[0].enabled = page_buttons[2].enabled = 0;
  page_buttons[1].enabled = 1;
  page_buttons[1].draw();
  draw_page_title(x1, y1, t_animal.text_61());
  update_page_bars();
  UnitAnimal* a = shown_animal();
  const PageRows rows{x1, y1, page_bar_a.value, page_rows(), 31};
  // i counts display rows while f counts attributes. They differ once the health text has taken an
  // extra row, so positions use i, and labels and bars use f.
  std::int32_t i = 0;
  for (std::int32_t f = 0; a && f < ATTRIBUTE_ROWS; ++f) {
    const std::int32_t y = rows.top(i);
    // Closes the gap left by health, which has no bar: attribute 2 uses bar 2 and attribute 4 uses
    // bar 3.
    const std::int32_t bar_index = f < HEALTH_ROW ? f : f - 1;
    if (f != HEALTH_ROW) {
      power_bars[bar_index].move(static_cast<std::int16_t>(x1 + 115), static_cast<std::int16_t>(y + 1),
                                 static_cast<std::int16_t>(x1 + 183), static_cast<std::int16_t>(y + 11));
    }
    std::int32_t taken = 1;
    if (rows.visible(i)) {
      const std::string label_text = t_animal.keyed_text("ATTRIB", f + 1);
      const char* label = label_text.c_str();
      if (f == HEALTH_ROW) {
        font_verdana_10.draw_text(x1 + 42, y, label, PAGE_LABEL);
        const std::string body = t_animal.keyed_text("ATTRIBH", f + 1);
        help_text.hover_text(x1 + 42, y, x1 + 132, y + 15, label, body.c_str());
      } else {
        draw_page_label(label, "ATTRIBH", f + 1, x1 + 42, y, 58, x1 + 102, 15);
      }
      if (f != HEALTH_ROW) {
        draw_page_bar_frame(x1, y);
        power_bars[bar_index].draw();
      }
    }
    // Called even when the label's own row is scrolled out of view, because the health text
    // depends on the visibility of the next row.
    if (f == HEALTH_ROW) taken = draw_health_row(*a, rows, i, y);
    // Rules a line below reputation and below stamina, the attributes with f equal to 2 and 4.
    if (rows.visible(i) && (f == 2 || f == 4))
      view_2d.draw_line(x1 + 42, y + 23, x1 + 185, y + 23, PAGE_LABEL, PAGE_LABEL);
    i += taken;
  }
  // Uses the rows really taken, which are 12, or 13 when the health text needed a second one.
  // Without an animal the plain row count stands in.
  page_bar_a.set_max(list_bar_maximum(a ? i : ATTRIBUTE_ROWS, page_rows()));
  page_bar_a.draw();
}

// The health text one row below its label, shown while that row is in view;
// a sick animal's text may take two lines, and the rows after it move down.
std::int32_t AnimalPanel::draw_health_row(UnitAnimal& a, const PageRows& rows, std::int32_t i, std::int32_t y) {
  // Returns the number of display rows used, which the caller adds to its row counter.
  if (!rows.visible(i + 1)) return 1;
  if (a.health == UnitAnimal::HEALTH_EXCELLENT || a.health == UnitAnimal::HEALTH_GOOD) {
    font_verdana_10.draw_text(x1 + 42, y + 15, t_animal.text_31());
    return 1;
  }
  if (a.health != UnitAnimal::HEALTH_SICK && a.health != UnitAnimal::HEALTH_VERY_SICK) return 1;
  // A disease number outside the table shows the text with an empty name.
  const bool known = a.disease >= 1 && a.disease <= disease_res.count();
  const std::string text =
      t_animal.text_32(known ? disease_res.record(static_cast<std::uint8_t>(a.disease)).name : "");
  font_verdana_10.draw_text_wrapped(x1 + 42, y + 15, x1 + 192, y + 55, text.c_str());
  std::int32_t first = 0, lines = 0;
  // Measures with the same box and text as the drawing above, so the line count agrees with what
  // is on the screen.
  font_verdana_10.measure_wrapped(x1 + 42, y + 15, x1 + 192, y + 55, text.c_str(), 0, first, lines);
  Zoo* zoo = current_zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  // The picture and its help appear while research on this disease stands at exactly zero; any
  // progress removes them. The known check keeps a disease number outside the table from reaching
  // the lookup.
  if (known && firm && firm->research_progress(RESEARCH_OF_DISEASE, a.disease) == 0.0f) {
    // The label starts at 42, so adding its width to 47 puts the picture five pixels after its
    // end.
    const std::int32_t w = font_verdana_10.text_width(t_animal.keyed_text("ATTRIB", HEALTH_ROW + 1));
    view_2d.draw_part(x1 + w + 47, y - 5, "DoRese", layout_animalin);
    help_text.hover_topic(x1 + w + 47, y - 5, x1 + w + 70, y + 19, "NeedResC");
  }
  return first > 1 ? 2 : 1;
}

// ---- the adoption panel ----

void AdoptAnimalPanel::draw_species_frame() {
  font_verdana12_bold_outline.draw_text(x1 + 24, y1 + 8, t_animal.text_63());
  view_2d.draw_frame(x1 + 32, y1 + 84, x1 + 206, y1 + 102, "TextBg", layout_animalin);
  view_2d.draw_frame(x1 + 32, y1 + 111, x1 + 207, y1 + 229, "PreBg", layout_animalin);
  view_2d.draw_frame(x1 + 39, y1 + 119, x1 + 199, y1 + 222, "InBg", layout_animalin);
  view_2d.draw_part(x1 + 40, y1 + 120, "ABg", layout_animalin);
  // Both buttons are switched off before the early return, so neither is active while no species
  // is selected. The page drawn below then enables its own.
  prop_button.enabled = pref_button.enabled = 0;
  const ModelSpeciesRecord* record = selected_record();
  if (!record) return;
  view_2d.draw_frame(x1 + 31, y1 + 67, x1 + 156, y1 + 90, "AdTitle", layout_animalin);
  font_verdana10_bold_outline.draw_text(x1 + 34, y1 + 68, t_animal.text_94(), PAGE_LABEL);
  // The subspecies number is checked because it indexes a table that counts from 1; outside the
  // range the name stays blank.
  if (record->subspecies >= 1 && record->subspecies <= species_res.subspecies_count())
    font_verdana_10_bold.draw_text_centred(x1 + 32, y1 + 84, x1 + 206, y1 + 102,
                                           species_res.subspecies(record->subspecies).name);
  view_2d.draw_frame(x1 + 36, y1 + 238, x1 + 211, y1 + bottom() - 30, "PreBg", layout_animalin);
  view_2d.draw_part(x1 + 40, y1 + 240, "PreTitle", layout_animalin);
  if (page == 0) draw_property_page();
  if (page == 1) draw_preference_page();
}

void AdoptAnimalPanel::draw_property_page() {
  pref_button.enabled = 0;
  prop_button.enabled = 1;
  prop_button.set_tooltip("AAttr");
  prop_button.draw();
  draw_page_title(x1, y1, t_animal.text_60());
  const ModelSpeciesRecord* record = selected_record();
  // A missing record or a number outside the table gives null. The loop below then draws no rows,
  // while the title and the scroll bar still appear.
  const Subspecies* s = record && record->subspecies >= 1 && record->subspecies <= species_res.subspecies_count()
                            ? &species_res.subspecies(record->subspecies)
                            : nullptr;
  const PageRows rows{x1, y1, page_bar.value, property_rows(), 31};
  for (std::int32_t r = 0; s && r < ADOPTION_PROPERTY_ROWS; ++r) {
    if (!rows.visible(r)) continue;
    const std::int32_t y = rows.top(r);
    // Maps the eight rows to the label numbers of the animal panel: rows 0 to 6 use 2 to 8, and
    // row 7 uses 10. The labels skipped belong to a living animal's thought, activity, training
    // level and age class.
    const std::int32_t index = r <= 6 ? r + 2 : 10;
    const std::string label = t_animal.keyed_text("PROPERTY", index);
    draw_page_label(label.c_str(), "PROPH", index, x1 + 42, y, 60, -1, 15);
    switch (r) {
      case 0:
        draw_sex_row(x1, y, record->gender == 'M' ? 'M' : 'F');
        break;
      case 1:
        draw_page_bar_frame(x1, y);
        draw_power_fill("Power", x1 + 116, y + 2, power_width(s->rarity));
        help_text.hover_text(x1 + 114, y + 1, x1 + 188, y + 14, Util::format_int(s->rarity, 1), "");
        break;
      case 2:
        draw_range_bar(y, s->min_strength, s->max_strength);
        break;
      case 3:
        draw_range_bar(y, s->min_fierceness, s->max_fierceness);
        break;
      case 4:
        draw_range_bar(y, s->min_activeness, s->max_activeness);
        break;
      case 5:
        draw_range_bar(y, s->min_playfulness, s->max_playfulness);
        break;
      case 6:
        draw_range_bar(y, s->min_training_potential, s->max_training_potential);
        break;
      default: {
        const float max_age = s->max_age;
        // The limits come from the species data, whereas the animal panel uses fixed ages; the
        // four texts are the same. An age equal to a limit falls in the shorter class.
        const std::int16_t id = max_age <= species_res.short_life_mark()  ? 75
                                : max_age <= species_res.mid_life_mark()  ? 76
                                : max_age <= species_res.long_life_mark() ? 77
                                                                          : 78;
        font_verdana_10.draw_text(x1 + 114, y, t_animal.text(id));
      }
    }
  }
  page_bar.set_max(list_bar_maximum(ADOPTION_PROPERTY_ROWS, property_rows()));
  page_bar.draw();
}

// The span a species' newcomers fall in: the low part filled, the rest of the span marked.
void AdoptAnimalPanel::draw_range_bar(std::int32_t y, float lo, float hi) {
  draw_page_bar_frame(x1, y);
  draw_power_fill("Power", x1 + 116, y + 2, power_width(lo));
  // Starts one pixel after the end of the low part, which itself begins at 116, so the two fills
  // do not overlap.
  const auto left = static_cast<std::int32_t>(x1 + 115 + POWER_FILL_WIDTH * std::min(1.0f, lo / 100.0f) + 2);
  draw_power_fill("OPower", left, y + 2, power_width(hi - lo));
  // Fractions are dropped in the tip: 20.7 and 60.2 are shown as 20 and 60.
  const std::string tip = std::string(Util::format_int(static_cast<std::int32_t>(lo), 1)) + " - " +
                          Util::format_int(static_cast<std::int32_t>(hi), 1);
  help_text.hover_text(x1 + 114, y + 1, x1 + 188, y + 14, tip.c_str(), "");
}
