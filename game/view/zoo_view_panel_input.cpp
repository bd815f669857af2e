// Which open panel takes the frame's input, and whether the mouse lies on
// an open panel's list.
#include <initializer_list>

#include "engine/app/input.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"

// Offers the frame's input to the panels in a fixed order and reports whether one of them took it.
// The shared flag is passed to each panel in turn and, once set, stays set; later panels are still
// called and can see that the input is already taken, so the order of the lists is the order of
// precedence. The tips panel is asked twice, for its buttons first and then as a panel like the
// others. A separate test compares the mouse with the list rectangles of five panels.
bool ZooView::process_panel_input() {
  bool handled = false;
  auto offer = [&handled](Panel& panel) {
    if (panel.process_input(handled)) handled = true;
  };
  for (Panel* p : std::initializer_list<Panel*>{&main_menu, &free_game_panel, &scenario_panel, &ending_screen,
                                                &demo_screen, &note_preference_panel, &note_consultant_panel,
                                                &note_goal_panel, &zoo_open_panel, &rename_panel,
                                                &terrain_editor, &option_menu})
    offer(*p);
  if (tips_panel.button_input(handled)) handled = true;
  offer(tips_panel);
  for (Panel* p : std::initializer_list<Panel*>{&bot_menu_bar, &top_menu_bar, &animal_panel,
                                                &game_option_menu, &save_load_panel, &save_load_exhibit_panel,
                                                &mini_map, &research_panel, &report_panel, &message_panel,
                                                &photo_album, &visitor_panel, &touring_facility_panel})
    offer(*p);
  // The show's panel keeps out of the way while its animal is being put down.
  if (animal_show_panel.process_input(handled)) handled = true;
  for (Panel* p : std::initializer_list<Panel*>{
           &goods_panel, &item_detail_panel, &end_of_month_report, &win_lose_screen, &staff_panel,
           &staff_info_panel, &hire_staff_panel, &add_item_visitor_panel, &adopt_animal_panel, &career_panel,
           &edu_center_panel, &animal_enrichment_panel, &video_capture_panel})
    offer(*p);
  return handled;
}

bool ZooView::mouse_over_list_panel() const {
  // Pairs a panel with its own list rectangle, both by reference, so the current state is read and
  // no panel is copied.
  struct ListPanel {
    const Panel& panel;
    const ListRect& list;
  };
  // Each panel's open state is checked before the mouse, so the rectangle of a closed panel has no
  // effect.
  for (const ListPanel& p : {ListPanel{add_item_visitor_panel, add_item_visitor_panel.list_rect},
                             ListPanel{animal_enrichment_panel, animal_enrichment_panel.list_rect},
                             ListPanel{save_load_panel, save_load_panel.list_rect},
                             ListPanel{save_load_exhibit_panel, save_load_exhibit_panel.list_rect},
                             ListPanel{terrain_editor, terrain_editor.list_rect}})
    if (p.panel.is_open() && input.mouse_in_rect(p.list.x1, p.list.y1, p.list.x2, p.list.y2)) return false;
  return true;
}
