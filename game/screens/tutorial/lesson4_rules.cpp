/*
 * Decides, for the tutorial's pages, which clicks pass, which are blocked and where the arrows go.
 * The free functions put conditions into a LessonOffer or look up list rows and item counts, while
 * the TutorialPanel members place arrows and test the mouse against the menu bars. Rows, tiles and
 * counts are looked up afresh on each call from the open panels, the zoo and
 * tutorial_panel.lesson_animal, so nothing found here is kept between calls.
 */
#include "game/screens/tutorial/lesson4_rules.h"

#include "game/animals/unit_animal.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/tutorial/lesson_kit.h"
#include "game/screens/tutorial/lesson_screens.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

// Positions count from 1, so 0 or a position past the zoo's animal count gives null instead of a
// lookup out of range.
UnitAnimal* animal_of_row(const AnimalRow& row) {
  const Zoo* zoo = animal_panel.current_zoo();
  return zoo && row.position >= 1 && row.position <= zoo->animal_count() ? zoo->animal(row.position) : nullptr;
}

// Rows without an animal are skipped before the test runs, so wanted can take a reference. The row
// returned still belongs to list_rows.
template <class Wanted>
AnimalRow* find_row(Wanted wanted) {
  for (const auto& row : animal_panel.list_rows)
    if (UnitAnimal* animal = animal_of_row(*row); animal && wanted(*animal)) return row.get();
  return nullptr;
}

// The note panel is open and the mouse on it, or it is being dragged.
bool on_note(const NotePanel& note) {
  return note.is_open() && (mouse_over(note) || (note.flags & Panel::DRAGGING) != 0);
}

}  // namespace

AnimalRow* first_kangaroo_row() {
  return find_row([](UnitAnimal& a) { return a.as_kangaroo() != nullptr; });
}

AnimalRow* lesson_animal_row() {
  // Id 0 stands for no lesson animal, so the list is not searched for it.
  const std::int16_t id = tutorial_panel.lesson_animal;
  return id == 0 ? nullptr : find_row([id](UnitAnimal& a) { return a.id == id; });
}

void animal_row_rule(LessonOffer& o, AnimalRow* row) {
  const LessonRect rename = rect_of(animal_panel.rename_button), profile = rect_of(animal_panel.profile_button);
  o.block_if(mouse_over(LessonRect{rename.left, rename.top, profile.right, profile.bottom}));
  if (row) o.both(row->button);
}

void placing_rule(LessonOffer& o, std::initializer_list<int> modes) {
  if (!view_in_mode(modes)) return;
  o.block_if(animal_enrichment_panel.is_open() && mouse_over(animal_enrichment_panel));
  // This condition also holds with the mouse on the exhibit panel; only the block above tells
  // panel and map apart.
  o.pass_if(!tutorial_panel.pointer_over_top_bar_buttons() && !tutorial_panel.pointer_over_bottom_bar_buttons());
}

void item_rule(LessonOffer& o, const char* kind_name, int category) {
  AnimalEnrichmentPanel& p = animal_enrichment_panel;
  if (!p.is_open() || category < 1 || category > AnimalEnrichmentPanel::CATEGORY_COUNT) return;
  // Categories count from 1, the buttons from 0: category 1 is button 0.
  const Button& tab = p.category_buttons[category - 1];
  if (!tab.pressed) o.pass(tab);
  o.pass_bar(p.grid_bar);
  const CatalogueView view = exhibit_catalogue();
  // The search covers the whole catalogue, not just the part on screen. With the kind at tiles 3
  // and 9 and tiles 1 to 6 shown, n is 9 and no tile passes until the list is scrolled, which the
  // bar passed above allows.
  const std::int32_t n = last_tile_of_kind(view.tile, 1, view.count, item_res.find_kind(kind_name));
  if (n > 0 && view.shown(n)) o.pass(*view.tile(n));
}

std::int32_t count_in_lesson_enclosure(const char* kind_name) {
  const int kind = item_res.find_kind(kind_name);
  Unit* unit = tutorial_panel.lesson_animal > 0 ? unit_array.get(tutorial_panel.lesson_animal) : nullptr;
  const Cage* cage = unit && unit->as_animal() ? unit->cage() : nullptr;
  // These cases share the result 0 with an enclosure that holds no such item, so a caller cannot
  // tell them apart.
  if (!cage || cage->area_id <= 0 || kind <= 0) return 0;
  return count_items_of_kind(kind, cage->area_id);
}

// ---- the operations only lesson 4 uses ----

bool TutorialPanel::lesson4_free_area() {
  return lesson_free_area() || on_note(note_preference_panel) || on_note(note_consultant_panel);
}

// Guides one step at a time: the button that opens the panel, then the tab, then the tile. Each
// early return keeps arrows off later steps until the current one is done.
void TutorialPanel::point_at_exhibit_item(int category, const char* kind_name) {
  AnimalEnrichmentPanel& p = animal_enrichment_panel;
  if (!p.is_open()) {
    arrows_at_live(bot_menu_bar.enrichment_button);
    return;
  }
  if (category < 1 || category > AnimalEnrichmentPanel::CATEGORY_COUNT) return;
  const Button& tab = p.category_buttons[category - 1];
  if (!tab.pressed) {
    arrows_at_live(tab);
    return;
  }
  const CatalogueView view = exhibit_catalogue();
  if (view.first_shown == 0) return;
  // Searching only the shown range means an arrow never lands on a tile scrolled out of view.
  const std::int32_t n = last_tile_of_kind(view.tile, view.first_shown, view.last_shown, item_res.find_kind(kind_name));
  if (n > 0) arrows_at_live(*view.tile(n));
}

bool TutorialPanel::pointer_over_top_bar_buttons() {
  // A closed bar covers nothing, so placing_rule leaves its place open to map clicks.
  if (!top_menu_bar.is_open()) return false;
  const TopMenuBar& bar = top_menu_bar;
  for (const Button* b : {&bar.video_button, &bar.camera_button, &bar.album_button, &bar.map_button})
    if (mouse_over(*b)) return true;
  return false;
}

bool TutorialPanel::pointer_over_bottom_bar_buttons() {
  if (!bot_menu_bar.is_open()) return false;
  const BotMenuBar& bar = bot_menu_bar;
  // A button missing from this list would count as map in placing_rule, and a click on it would be
  // passed as a placement.
  for (const Button* b :
       {&bar.close_zoo_button, &bar.open_zoo_button, &bar.report_button, &bar.career_button, &bar.staff_button,
        &bar.animal_button, &bar.visitor_button, &bar.terrain_button, &bar.hire_button, &bar.adopt_button,
        &bar.enrichment_button, &bar.add_item_button, &bar.undo_button, &bar.system_menu_button,
        &bar.messages_button, &bar.play_button, &bar.stop_button})
    if (mouse_over(*b)) return true;
  for (const Button& light : bar.speed_lights)
    if (mouse_over(light)) return true;
  return false;
}
