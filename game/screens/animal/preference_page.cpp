/*
 * Draws a scrolling page of one species' wishes for three panels. A panel's page method fills a
 * PreferenceScreen from its own position, scroll bar and subject; finish_preference_page then
 * draws the rows and sizes the bar from the number used. The sections pass on two running values:
 * the row, which counts hidden rows too, and the section index, which picks the heading texts, so
 * they have to run in the order of draw_preference_rows. Lines also read the mouse, so clicks are
 * handled while the page is drawn.
 */
#include "game/screens/animal/preference_page.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/control/terrain_editor.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color PREF_HEADING{232, 216, 78, 255};
constexpr Color PREF_RED{255, 0, 0, 255};
constexpr std::int32_t PREF_ROW = 15;
constexpr std::int16_t FENCE_KIND = 43;
constexpr int RESEARCH_OF_ITEM_TYPE = 4;
constexpr float ITEM_RESEARCHED = 100.0f;

// What a clickable line is about.
enum class LineKind { LIKED_KIND, TERRAIN, WATER };

// Rows count from 0 and `first` is the topmost visible one: with first 3 and shown 12, rows 3 to
// 14 pass. Callers must count hidden rows as well, or the rows below them would shift while
// scrolling.
bool row_shown(const PreferenceScreen& s, std::int32_t r) { return r + 1 - s.first >= 1 && r + 1 - s.first <= s.shown; }
std::int32_t row_top(const PreferenceScreen& s, std::int32_t r) { return s.y0 + (r - s.first) * PREF_ROW; }

const ItemKind* kind_or_null(std::int16_t kind) {
  return kind >= 1 && kind <= item_res.kind_count() ? &item_res.kind_info(kind) : nullptr;
}

bool in_category(std::int16_t kind, const char* category) {
  const ItemKind* k = kind_or_null(kind);
  return k && strcasecmp(k->interface_category, category) == 0;
}

bool is_shelter_category(const char* category) { return strcasecmp(category, "SHELTE") == 0; }

// The texts are keyed from 1 while index counts from 0, so section 0 reads PREF 1 and PREFH 1.
void draw_heading(const PreferenceScreen& s, std::int32_t r, std::int32_t index) {
  const std::string heading = t_animal.keyed_text("PREF", index + 1);
  const std::string body = t_animal.keyed_text("PREFH", index + 1);
  const std::int32_t y = row_top(s, r);
  font_verdana_12.draw_text(s.x0, y, heading.c_str(), PREF_HEADING, s.right);
  help_text.hover_text(s.x0, y, s.x0 + font_verdana_12.text_width(heading.c_str()), y + 15, heading.c_str(),
                       body.c_str());
}

// When this is false a line still lights up under the mouse and still turns red; just the shortcut
// is off.
bool clicks_allowed() { return game.scenario_number != 1 && tutorial_state.running_tutorial() == 0; }

// The result of comfort_factor_a is dropped: the call is there for the missing_items list that is
// searched straight after it.
bool liked_kind_missing(UnitAnimal& a, std::int16_t kind) {
  a.comfort_factor_a();
  for (std::int16_t n = 0; n < a.missing_item_count; ++n)
    if (a.missing_items[n] == kind) return true;
  return false;
}

bool terrain_mismatched(UnitAnimal& a, std::int16_t terrain) {
  a.comfort_factor_b();
  for (std::int16_t n = 0; n < a.missing_terrain_count; ++n)
    if (a.missing_terrains[n] == terrain) return true;
  return false;
}

// An animal without a zoo or cage counts as satisfied. The difference is cut to a whole number
// before the test, so 5.9 points off still passes and 6.0 does not. With no water wanted and none
// present, the note's rule answers false and the other one true.
bool water_unmet(const PreferenceScreen& s, UnitAnimal& a) {
  Cage* cage = a.zoo() ? a.cage() : nullptr;
  if (!cage) return false;
  const float w = cage->water_percent(), b = s.subspecies->best_water_perc;
  const bool far_off = std::trunc(std::fabs(w - b)) > 5.0f;
  if (s.note_water_rule) return (b != 0.0f && w == 0.0f) || far_off;
  return w == 0.0f || far_off;
}

// Goes on just when the type drawn from the kind is fully researched by the zoo's firm; otherwise
// it returns with the view's mode and the input untouched. The type is drawn anew at each click,
// so two clicks on one line can differ.
void open_liked_kind(UnitAnimal& a, std::int16_t kind) {
  ItemType* type = item_res.random_of_kind(kind);
  Zoo* zoo = a.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!type || !firm || firm->research_progress(RESEARCH_OF_ITEM_TYPE, type->id) < ITEM_RESEARCHED) return;
  animal_enrichment_panel.show_item_type(type->id);
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, true);
  zoo_view.place_type = type->id;
  zoo_view.place_texture = 0;
  input.clear_buttons();
}

// Sets the editor's buttons by hand so that height is the one pressed among these five, and passes
// -1 where a terrain line passes its terrain class.
void open_water_tools() {
  terrain_editor.height_button.set_pressed(1);
  for (Button* b : {&terrain_editor.paint_button, &terrain_editor.smooth_button, &terrain_editor.snap_button,
                    &terrain_editor.default_button})
    b->set_pressed(0);
  terrain_editor.show(-1);
}

// A line the player can click on a living animal's page: lit under the mouse,
// red when the animal's exhibit does not give it.
void draw_line(const PreferenceScreen& s, std::int32_t r, const char* text, LineKind kind, std::int16_t value) {
  const std::int32_t y = row_top(s, r);
  Color colour = OPAQUE_WHITE_COLOUR;
  if (UnitAnimal* a = s.animal) {
    if (clicks_allowed() && input.pressed_in(s.x0, y, s.right + 1, y + 15, 1)) {
      if (kind == LineKind::LIKED_KIND) open_liked_kind(*a, value);
      if (kind == LineKind::TERRAIN) terrain_editor.show(value);
      if (kind == LineKind::WATER) open_water_tools();
    } else if (input.mouse_in_rect(s.x0, y, s.right + 1, y + 15)) {
      colour = PREF_HEADING;
    } else {
      // Being the last branch, the exhibit check is skipped for a line that is clicked or under
      // the mouse, which therefore never shows red at that moment.
      const bool unmet = kind == LineKind::LIKED_KIND ? liked_kind_missing(*a, value)
                         : kind == LineKind::TERRAIN  ? terrain_mismatched(*a, value)
                                                      : water_unmet(s, *a);
      if (unmet) colour = PREF_RED;
    }
  }
  font_verdana_10.draw_text(s.x0, y, text, colour, s.right);
}

// A section of one picture from the words table with the word as tooltip.
void draw_picture_section(const PreferenceScreen& s, std::int32_t& r, std::int32_t& i, const char* picture,
                          const std::string& word) {
  // Uses three rows, heading, picture and gap, even when picture is null. The tooltip in the
  // picture row is as wide as the heading, so it needs i before it moves on.
  if (row_shown(s, r)) draw_heading(s, r, i);
  r += 1;
  if (row_shown(s, r) && picture) {
    const std::int32_t y = row_top(s, r);
    view_2d.draw_part(s.x0, y, picture, *s.pictures);
    const std::string heading = t_animal.keyed_text("PREF", i + 1);
    help_text.hover_text(s.x0, y, s.x0 + font_verdana_12.text_width(heading.c_str()), y + 15, heading.c_str(),
                         word.c_str());
  }
  i += 1;
  r += 2;
}

void draw_fence_section(const PreferenceScreen& s, std::int32_t& r, std::int32_t& i) {
  // A species that no fence holds gets no rows here, yet i still moves on below so that the
  // terrain section keeps its own heading.
  if (const std::int16_t fence = required_fence(*s.subspecies)) {
    if (row_shown(s, r)) draw_heading(s, r, i);
    r += 1;
    if (row_shown(s, r)) font_verdana_10.draw_text(s.x0, row_top(s, r), item_res[fence].display_name,
                                                   OPAQUE_WHITE_COLOUR, s.fence_right);
    r += 2;
  }
  i += 1;
}

void draw_terrain_section(const PreferenceScreen& s, std::int32_t& r, std::int32_t& i) {
  const Subspecies& sub = *s.subspecies;
  const std::int32_t n = std::min<std::int32_t>(sub.like_terrain_count, Subspecies::LIKE_TERRAIN_SLOTS);
  if (n > 0) {
    if (row_shown(s, r)) draw_heading(s, r, i);
    r += 1;
    for (std::int32_t e = 0; e < n; ++e, ++r) {
      const LikedTerrain& t = sub.like_terrain[e];
      if (!row_shown(s, r)) continue;
      const char* name =
          t.terrain_class >= 1 && t.terrain_class <= terrain_res.class_count() ? terrain_res.terrain_class(t.terrain_class).name : "";
      // The share is a fraction, rounded to a whole percentage: 0.256 prints as 26.
      const std::string line = std::string(name) + ": " +
                               Util::format_int(static_cast<std::int32_t>(std::round(t.share * 100.0f)), 3);
      draw_line(s, r, line.c_str(), LineKind::TERRAIN, t.terrain_class);
    }
    r += 1;
  }
  i += 1;
}

void draw_water_section(const PreferenceScreen& s, std::int32_t& r, std::int32_t& i) {
  if (row_shown(s, r)) draw_heading(s, r, i);
  r += 1;
  if (row_shown(s, r)) {
    const std::string line =
        Util::format_short(static_cast<std::int16_t>(std::trunc(s.subspecies->best_water_perc)), 3);
    draw_line(s, r, line.c_str(), LineKind::WATER, 0);
  }
  i += 1;
  r += 2;
}

void draw_companion_section(const PreferenceScreen& s, std::int32_t& r, std::int32_t& i) {
  const std::int16_t self = s.subspecies->number;
  const std::int32_t count = species_res.subspecies_count();
  // The relation matrix is only read inside the table.
  const bool self_known = self >= 1 && self <= count;
  std::int32_t friends = 0;
  // Counted before drawing, so that a species without friends gets no heading. For a number
  // outside the table the count stays 0, and the return below then also keeps the second loop away
  // from the matrix.
  for (std::int32_t j = 1; self_known && j <= count; ++j)
    if (j != self && species_res.relation_of(j, self) == RELATION_OK) ++friends;
  if (friends == 0) return;
  if (row_shown(s, r)) draw_heading(s, r, i);
  r += 1;
  for (std::int32_t j = 1; j <= count; ++j) {
    if (j == self || species_res.relation_of(j, self) != RELATION_OK) continue;
    if (row_shown(s, r))
      font_verdana_10.draw_text(s.x0, row_top(s, r), species_res.subspecies(static_cast<std::int16_t>(j)).name);
    r += 1;
  }
  i += 1;
}

// The three ids have to stay consecutive, because draw_preference_rows subtracts 52 to index its
// pictures. A stiffness equal to a limit belongs to the flatter side.
std::int16_t relief_text(float stiffness) {
  const AnimalSettings& k = unit_constants.animal;
  return stiffness <= k.stiflvll ? 52 : stiffness <= k.stiflvlh ? 53 : 54;
}

}  // namespace

std::int32_t count_liked(const Subspecies& s, const char* category) {
  std::int32_t n = 0;
  if (is_shelter_category(category)) {
    const int shelters = std::min<int>(s.shelter_count, Subspecies::SHELTER_SLOTS);
    for (int e = 0; e < shelters; ++e) n += in_category(s.shelter[e], category) ? 1 : 0;
    return n;
  }
  const int liked = std::min<int>(s.like_item_count, Subspecies::LIKE_ITEM_SLOTS);
  for (int e = 0; e < liked; ++e) n += in_category(s.like_item[e].kind(), category) ? 1 : 0;
  return n;
}

// Keeps the lowest resistance that is still at least max_strength. For a strength of 50 and fences
// of 40, 80 and 60 the choice goes from none to 80 to 60. Of two equal fences the one with the
// lower number stays.
std::int16_t required_fence(const Subspecies& s) {
  std::int16_t best = 0;
  for (int t = 1; t <= item_res.count(); ++t) {
    const ItemType& type = item_res[t];
    if (type.kind != FENCE_KIND || type.physical_resistance < s.max_strength) continue;
    if (best == 0 || type.physical_resistance < item_res[best].physical_resistance) best = static_cast<std::int16_t>(t);
  }
  return best;
}

const char* weight_picture(float weight) { return weight <= 10.0f ? "mild" : weight <= 20.0f ? "medium" : "serious"; }

// One to four companions are a small group, five or more a large one. draw_preference_rows repeats
// these limits for the text, so both places must change together.
const char* group_picture(std::int32_t companions) {
  if (companions < 0) return nullptr;
  return companions == 0 ? "pf_sol" : companions <= 4 ? "pf_sgrp" : "pf_lgrp";
}

// The last position leaves one empty row at the end: 20 rows with 12 shown give 9, and from there
// rows 9 to 20 are in view while the last used row is 19.
std::int32_t preference_scroll_maximum(std::int32_t rows, std::int32_t shown) {
  return rows > shown ? rows - shown + 1 : 0;
}

void draw_liked_kinds(const PreferenceScreen& s, const char* category, std::int32_t& r, std::int32_t& i) {
  const Subspecies& sub = *s.subspecies;
  // An empty category takes no row but still uses up its index; otherwise the headings after it
  // would come one text too early.
  if (count_liked(sub, category) == 0) {
    i += 1;
    return;
  }
  if (row_shown(s, r)) draw_heading(s, r, i);
  r += 1;
  i += 1;
  const bool shelters = is_shelter_category(category);
  const int n = shelters ? std::min<int>(sub.shelter_count, Subspecies::SHELTER_SLOTS)
                         : std::min<int>(sub.like_item_count, Subspecies::LIKE_ITEM_SLOTS);
  for (int e = 0; e < n; ++e) {
    const std::int16_t kind = shelters ? sub.shelter[e] : sub.like_item[e].kind();
    if (!in_category(kind, category)) continue;
    if (row_shown(s, r)) draw_line(s, r, item_res.kind_info(kind).name, LineKind::LIKED_KIND, kind);
    r += 1;
    // A shelter takes one row, a liked item two: its name and its weight picture. With heading and
    // gap, two liked plants use six rows and two shelters four.
    if (shelters) continue;
    if (row_shown(s, r)) view_2d.draw_part(s.x0, row_top(s, r), weight_picture(sub.like_item[e].weight), *s.pictures);
    r += 1;
  }
  r += 1;
}

std::int32_t draw_preference_rows(const PreferenceScreen& s) {
  if (!s.subspecies || !s.pictures) return 0;
  const Subspecies& sub = *s.subspecies;
  // i moves by one for each section up to the group size, drawn or not: the five categories leave
  // it at 5, so the fence heading reads PREF 6 and the companion heading PREF 13.
  std::int32_t r = 0, i = 0;
  for (const char* category : LIKED_CATEGORIES) draw_liked_kinds(s, category, r, i);
  draw_fence_section(s, r, i);
  draw_terrain_section(s, r, i);
  const std::int16_t relief = relief_text(sub.best_stiffness);
  const char* const RELIEF[3] = {"geo_flat", "geo_hill", "geo_moun"};
  draw_picture_section(s, r, i, RELIEF[relief - 52], t_animal.text(relief));
  draw_water_section(s, r, i);
  const int privacy = sub.shyness <= 33 ? 0 : sub.shyness <= 66 ? 1 : 2;
  const char* const PRIVACY[3] = {"priv_mil", "priv_med", "priv_ser"};
  draw_picture_section(s, r, i, PRIVACY[privacy], t_animal.text(s.privacy_texts[privacy]));
  const int space = sub.best_space <= 125 ? 0 : sub.best_space <= 250 ? 1 : 2;
  const char* const SPACE[3] = {"pf_sp_sm", "pf_sp_me", "pf_sp_lg"};
  const std::int16_t SPACE_TEXT[3] = {55, 50, 56};
  draw_picture_section(s, r, i, SPACE[space], t_animal.text(SPACE_TEXT[space]));
  // As a signed byte a stored 255 becomes -1, for which group_picture answers null. The section
  // then keeps its heading and its three rows, with no picture.
  const auto companions = static_cast<std::int8_t>(sub.best_companion);
  const char* group = group_picture(companions);
  const std::int16_t group_text = companions == 0 ? 57 : companions <= 4 ? 58 : 59;
  draw_picture_section(s, r, i, group, group ? t_animal.text(group_text) : "");
  draw_companion_section(s, r, i);
  return r;
}

// ---- the three screens' pages ----

namespace {

constexpr Color HINT_HIGHLIGHT{255, 204, 0, 255};

PreferenceScreen animal_panel_screen(const AnimalPanel& p) {
  PreferenceScreen s;
  UnitAnimal* a = p.shown_animal();
  s.animal = a;
  s.subspecies = a ? a->subspecies_record() : nullptr;
  s.x0 = p.x1 + 42;
  s.y0 = p.y1 + 268;
  s.right = p.page_bar_b.x1 - 1;
  s.fence_right = p.x1 + 186;
  s.shown = p.preference_rows();
  s.first = p.page_bar_b.value;
  s.pictures = &layout_animalin;
  s.privacy_texts[0] = 152, s.privacy_texts[1] = 153, s.privacy_texts[2] = 154;
  return s;
}

// The animal stays null, which makes the lines plain white text. A model or subspecies number
// outside its table, both counted from 1, leaves subspecies null and the page without rows.
PreferenceScreen adoption_screen(const AdoptAnimalPanel& p) {
  PreferenceScreen s;
  const std::int16_t m = p.selected_model;
  const std::int16_t sub = m >= 1 && m <= model_species_res.count() ? model_species_res.record(m).subspecies : 0;
  s.subspecies = sub >= 1 && sub <= species_res.subspecies_count() ? &species_res.subspecies(sub) : nullptr;
  s.x0 = p.x1 + 42;
  s.y0 = p.y1 + 268;
  s.right = p.page_bar.x1 - 1;
  s.fence_right = p.x1 + 186;
  s.shown = p.preference_rows();
  s.first = p.page_bar.value;
  s.pictures = &layout_animalin;
  s.privacy_texts[0] = 49, s.privacy_texts[1] = 50, s.privacy_texts[2] = 51;
  return s;
}

// A subject of 0, one that is not found or one that is not an animal leaves both pointers null.
PreferenceScreen note_screen(const NotePanel& p) {
  PreferenceScreen s;
  Unit* unit = p.subject != 0 ? unit_array.get(p.subject) : nullptr;
  UnitAnimal* a = unit ? unit->as_animal() : nullptr;
  s.animal = a;
  s.subspecies = a ? a->subspecies_record() : nullptr;
  s.x0 = p.x1 + 26;
  s.y0 = p.y1 + 73;
  s.right = p.bar.x1 - 1;
  s.fence_right = p.x1 + 170;
  s.shown = 12;
  s.first = p.bar.value;
  s.pictures = &layout_notein;
  s.privacy_texts[0] = 152, s.privacy_texts[1] = 153, s.privacy_texts[2] = 154;
  s.note_water_rule = true;
  return s;
}

// The page's rows, its scroll range and, on a living animal's page, the hint under the bar.
void finish_preference_page(const PreferenceScreen& s, VScrollBar& bar, bool hint) {
  // The row count is known after drawing, so the rows stand by the scroll value read earlier and
  // the new range first matters to the next draw. Without a species the count is 0 and so is the
  // maximum.
  const std::int32_t rows = draw_preference_rows(s);
  bar.set_max(preference_scroll_maximum(rows, s.shown));
  bar.draw();
  if (hint)
    font_verdana_10.draw_text_wrapped(s.x0, bar.y2 + 5, bar.x2, bar.y2 + 45, t_notein.text_5(), OPAQUE_WHITE_COLOUR,
                                      0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1, HINT_HIGHLIGHT);
}

}  // namespace

void AnimalPanel::draw_preference_page() {
  page_buttons[0].enabled = page_buttons[1].enabled = 0;
  note_button.draw();
  page_buttons[2].enabled = 1;
  page_buttons[2].draw();
  font_verdana_10.draw_text_centred(x1 + 40, y1 + 240, x1 + 207, y1 + 258, t_animal.text_62());
  finish_preference_page(animal_panel_screen(*this), page_bar_b, true);
}

// Without a species row and index stay as they were, unlike an empty category, which still moves
// index on by one.
void AnimalPanel::draw_liked_section(const char* category, std::int32_t& row, std::int32_t& index) {
  const PreferenceScreen s = animal_panel_screen(*this);
  if (s.subspecies) draw_liked_kinds(s, category, row, index);
}

std::int32_t AnimalPanel::count_liked_of_category(const char* category) const {
  const PreferenceScreen s = animal_panel_screen(*this);
  return s.subspecies ? count_liked(*s.subspecies, category) : 0;
}

void AdoptAnimalPanel::draw_preference_page() {
  prop_button.enabled = 0;
  pref_button.enabled = 1;
  pref_button.draw();
  font_verdana_10.draw_text_centred(x1 + 40, y1 + 240, x1 + 207, y1 + 258, t_animal.text_62());
  // No hint here: the adoption page has no animal behind its lines, so they do not react to
  // clicks.
  finish_preference_page(adoption_screen(*this), page_bar, false);
}

void AdoptAnimalPanel::draw_liked_section(const char* category, std::int32_t& row, std::int32_t& index) {
  const PreferenceScreen s = adoption_screen(*this);
  if (s.subspecies) draw_liked_kinds(s, category, row, index);
}

std::int32_t AdoptAnimalPanel::count_liked_of_category(const char* category) const {
  const PreferenceScreen s = adoption_screen(*this);
  return s.subspecies ? count_liked(*s.subspecies, category) : 0;
}

void NotePanel::draw_preference_page() {
  font_verdana_10.draw_text_centred(x1, y1 + 18, x2, y1 + 34, t_animal.text_62());
  const PreferenceScreen s = note_screen(*this);
  // Without a species the bar is neither resized nor drawn, while the two other pages still draw
  // theirs with a maximum of 0.
  if (s.subspecies) finish_preference_page(s, bar, true);
}

void NotePanel::draw_liked_section(const char* category, std::int32_t& row, std::int32_t& index) {
  const PreferenceScreen s = note_screen(*this);
  if (s.subspecies) draw_liked_kinds(s, category, row, index);
}

std::int32_t NotePanel::count_liked_of_category(const char* category) const {
  const PreferenceScreen s = note_screen(*this);
  return s.subspecies ? count_liked(*s.subspecies, category) : 0;
}
