// Lesson 4: caring for an animal. The player finds the kangaroo in the
// animal panel, reads its attributes and preferences, pins the preference
// note, decorates the kangaroo's enclosure with eucalyptus, rock scrub and a
// wooden shelter, removes or undoes a placement, shapes the ground and asks
// the consultant. The pointing operations are in lesson4_pointing.cpp.
#include <cstdint>

#include "engine/app/input.h"
#include "game/animals/unit_animal.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/terrain_editor.h"
#include "game/screens/tutorial/lesson4_rules.h"
#include "game/screens/tutorial/lesson_kit.h"
#include "game/screens/tutorial/lesson_screens.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"

namespace {

// action_flags3: the animal panel turned its one-animal view to the next page.
constexpr std::uint8_t PAGE_TURNED = 0x01;
// The input's modifier-key word: either Shift, either Control, either Alt.
constexpr std::uint16_t SHIFT_KEYS = 0x03, CONTROL_KEYS = 0x0C, ALT_KEYS = 0x30;

// The animal panel: closed, its list, or one animal with the page list.
void animal_panel_rule(LessonOffer& o, bool page_list_rows, bool page_list_area) {
  if (!animal_panel.is_open()) {
    o.both(bot_menu_bar.animal_button);
    return;
  }
  if (animal_panel.view == ANIMAL_LIST_VIEW) {
    animal_row_rule(o, first_kangaroo_row());
    return;
  }
  const LessonRect wheel = wheel_rect(animal_panel.page_bar_a);
  if (page_list_area) o.pass(wheel);
  if (page_list_rows) {
    const LessonRect bar = bar_rect(animal_panel.page_bar_a);
    if (LessonOffer::rect_shown(bar)) o.pass(LessonRect{wheel.left, bar.top, wheel.right, bar.bottom});
  }
}

// Pages 2 and 3: the one-animal view's page button, at one place for all pages.
void page_button_rule(LessonOffer& o, bool page_list_area) {
  if (animal_panel.is_open() && animal_panel.view == ANIMAL_VIEW && animal_panel.page < 3)
    o.both(animal_panel.page_buttons[animal_panel.page]);
  animal_panel_rule(o, true, page_list_area);
}

// Pages 9 to 12: the catalogue while it is closed, placing, and the item.
void decorating_rule(LessonOffer& o, int category, const char* kind_name, bool placing) {
  if (!animal_enrichment_panel.is_open()) o.pass(bot_menu_bar.enrichment_button);
  if (placing) placing_rule(o, {ZOOVIEW_MODE_PLACE_ITEM});
  item_rule(o, kind_name, category);
}

// Page 13: the catalogue's tabs and rows, placing and moving, and the map
// while Shift or Control (and no Alt) is held.
void free_decorating_rule(LessonOffer& o) {
  AnimalEnrichmentPanel& p = animal_enrichment_panel;
  if (!p.is_open()) {
    o.pass(bot_menu_bar.enrichment_button);
  } else {
    o.pass(p.close_button);
    for (int c : {AnimalEnrichmentPanel::SHELTER, AnimalEnrichmentPanel::FLORA, AnimalEnrichmentPanel::ROCK})
      o.pass(p.category_buttons[c]);
    o.pass_bar(p.grid_bar);
    const CatalogueView view = exhibit_catalogue();
    for (std::int32_t n = view.first_shown; n > 0 && n <= view.last_shown; ++n)
      if (CatalogueRow* tile = view.tile(n)) o.pass(*tile);
  }
  if (view_in_mode({ZOOVIEW_MODE_PLACE_ITEM, ZOOVIEW_MODE_MOVE_OBJECT})) {
    placing_rule(o, {ZOOVIEW_MODE_PLACE_ITEM, ZOOVIEW_MODE_MOVE_OBJECT});
    return;
  }
  const std::uint16_t keys = input.modifiers;
  if (!(keys & (SHIFT_KEYS | CONTROL_KEYS)) || (keys & ALT_KEYS)) return;
  if (tutorial_panel.pointer_over_top_bar_buttons() || tutorial_panel.pointer_over_bottom_bar_buttons()) return;
  o.pass_if(!(p.is_open() && mouse_over(p)));
}

// Page 14: the terrain editor's height tool and the ground between the bars.
void terrain_rule(LessonOffer& o) {
  if (!terrain_editor.is_open()) {
    o.both(bot_menu_bar.terrain_button);
    return;
  }
  o.point(terrain_editor.height_button);
  o.pass_if(mouse_over(terrain_editor));
  o.pass_if(view_in_mode({1, 2, 3, 4, 5, 6, 7}) && mouse_between_bars());
}

// Page 16: the lesson animal's row and the consultant button.
void consultant_rule(LessonOffer& o) {
  if (!animal_panel.is_open()) {
    o.both(bot_menu_bar.animal_button);
    return;
  }
  if (animal_panel.view == ANIMAL_VIEW) o.point(animal_panel.consult_button);
  o.pass(animal_panel.consult_button);
  if (animal_panel.view == ANIMAL_LIST_VIEW)
    if (AnimalRow* row = lesson_animal_row()) o.both(row->button);
}

// The page's rule; false for a page without one (everything let through).
bool lesson4_rule(LessonOffer& o, int page) {
  switch (page) {
    case 1:
      o.pass(bot_menu_bar.animal_button);
      animal_panel_rule(o, false, false);
      return true;
    case 2:
      page_button_rule(o, false);
      return true;
    case 3:
      page_button_rule(o, true);
      return true;
    case 4:
    case 5:
    case 6:
      animal_panel_rule(o, true, false);
      return true;
    case 7:
      if (animal_panel.is_open()) o.both(animal_panel.note_button);
      return true;
    case 8:
      if (o.drawing()) tutorial_panel.point_at_exhibit_item(1, LESSON4_EUCALYPTUS);
      decorating_rule(o, 1, LESSON4_EUCALYPTUS, false);
      o.pass_if(view_in_mode({ZOOVIEW_MODE_PLACE_ITEM}) && mouse_between_bars());
      return true;
    case 9:
      if (o.drawing()) tutorial_panel.point_at_exhibit_item(1, LESSON4_EUCALYPTUS);
      decorating_rule(o, 1, LESSON4_EUCALYPTUS, true);
      return true;
    case 10:
      if (o.drawing()) tutorial_panel.point_at_exhibit_item(2, LESSON4_ROCK_SCRUB);
      decorating_rule(o, 2, LESSON4_ROCK_SCRUB, true);
      return true;
    case 11:
      o.point(animal_enrichment_panel.is_open() ? animal_enrichment_panel.remove_button : bot_menu_bar.undo_button);
      o.pass(bot_menu_bar.undo_button);
      decorating_rule(o, 2, LESSON4_ROCK_SCRUB, true);
      placing_rule(o, {ZOOVIEW_MODE_REMOVE_ITEMS});
      if (animal_enrichment_panel.is_open()) o.pass(animal_enrichment_panel.remove_button);
      return true;
    case 12:
      if (o.drawing()) tutorial_panel.point_at_exhibit_item(4, LESSON4_WOODEN_SHELTER);
      o.pass(bot_menu_bar.undo_button);
      decorating_rule(o, 4, LESSON4_WOODEN_SHELTER, true);
      return true;
    case 13:
      free_decorating_rule(o);
      return true;
    case 14:
      terrain_rule(o);
      return true;
    case 15:
      return true;
    case 16:
      consultant_rule(o);
      return true;
    case 17:
      if (animal_panel.consult_window.is_open()) {
        o.both(animal_panel.consult_window.note_button);
        o.pass_if(mouse_over(animal_panel.consult_window));
      }
      return true;
    case 18:
      return true;
    default:
      return false;
  }
}

// Pages the player leaves only by doing what they ask.
bool lesson4_action_page(int page) { return (page >= 1 && page <= 3) || (page >= 7 && page <= 10) || page == 16 || page == 17; }

// Next without its Enter hot key (pages 4 to 6).
bool next_clicked_without_enter() { return tutorial_panel.next_button.process_input(0, 0, -1, 0, 0, 0) > 0; }

std::uint8_t items_in_enclosure(const char* kind_name) {
  const std::int32_t n = count_in_lesson_enclosure(kind_name);
  return static_cast<std::uint8_t>(n > 255 ? 255 : n);
}

// Pages 8 to 10: two more of the kind in the enclosure than counted before.
bool two_more_in_enclosure(const char* kind_name) {
  return count_in_lesson_enclosure(kind_name) - tutorial_panel.lesson_item_count >= 2;
}

}  // namespace

int TutorialPanel::lesson4_input() { return filter_by_page_rule(lesson4_free_area(), lesson4_rule); }

void TutorialPanel::lesson4_draw_under() { draw_page_rule(lesson4_rule, lesson4_action_page); }

void TutorialPanel::lesson4_draw_over() { hide_next_on_first_page(); }

void TutorialPanel::lesson4_process() {
  if (tutorial_state.page_count() == 0) return;
  const int page = lesson_page();
  switch (page) {
    case 1: {
      UnitAnimal* animal = animal_panel.is_open() && animal_panel.view == ANIMAL_VIEW ? animal_panel.shown_animal()
                                                                                      : nullptr;
      if (!animal || !animal->as_kangaroo()) return;
      action_flags3 = static_cast<std::uint8_t>(action_flags3 & ~PAGE_TURNED);
      lesson_animal = animal->id;
      break;
    }
    case 2:
      if (!(action_flags3 & PAGE_TURNED)) return;
      action_flags3 = static_cast<std::uint8_t>(action_flags3 & ~PAGE_TURNED);
      break;
    case 3:
      if (!(action_flags3 & PAGE_TURNED)) return;
      break;
    case 4:
    case 5:
    case 6:
      if (!next_clicked_without_enter()) return;
      break;
    case 7:
      if (!note_preference_panel.is_open()) return;
      tutorial_state.next_page();
      lesson_item_count = items_in_enclosure(LESSON4_EUCALYPTUS);
      return;
    case 8:
    case 9:
      if (!two_more_in_enclosure(LESSON4_EUCALYPTUS)) return;
      tutorial_state.next_page();
      lesson_item_count = items_in_enclosure(page == 8 ? LESSON4_EUCALYPTUS : LESSON4_ROCK_SCRUB);
      if (page == 9) back_to_select_mode();
      return;
    case 10:
      if (!two_more_in_enclosure(LESSON4_ROCK_SCRUB)) return;
      tutorial_state.next_page();
      back_to_select_mode();
      return;
    case 11:
    case 12:
    case 13:
    case 14:
      if (!lesson_next_clicked()) return;
      tutorial_state.next_page();
      back_to_select_mode();
      return;
    case 15:
      if (!lesson_next_clicked()) return;
      tutorial_state.next_page();
      if (note_preference_panel.is_open()) note_preference_panel.hide();
      return;
    case 16:
      if (!animal_panel.consult_window.is_open()) return;
      break;
    case 17:
      if (!note_consultant_panel.is_open()) return;
      break;
    case 18:
      if (!lesson_next_clicked()) return;
      break;
    default:
      return;
  }
  tutorial_state.next_page();
}
