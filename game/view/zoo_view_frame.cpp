// The four frame hooks of the zoo view: input, drawing, the update tick and
// the ordered second pass.
#include <algorithm>
#include <initializer_list>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/screen_layout.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/input_box.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/tutorial_state.h"
#include "game/messages/message_timer.h"
#include "game/screens/panel_registry.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color FAST_RUN_TEXT{255, 255, 0, 255};

bool tutorial_runs() { return tutorial_state.running_tutorial() != 0; }

// The hot keys rest while a menu screen or the input box is up, or a text is being typed.
bool hot_keys_off() { return menu_screen_shown() || input_box.is_open() || text_entry_focused(); }

}  // namespace

bool ZooView::camera_controls_off() const {
  return menu_screen_shown() || close_view_target() != nullptr;
}

void ZooView::detect() {
  bool handled = false, tutorial_took_input = false;
  if (popup_box.process_input(handled)) handled = true;
  if (popup_box.is_open()) return;
  if (input_box.process_input(handled)) handled = true;
  if (input_box.is_open()) return;
  if (game.scenario_number != 0 && tutorial_panel.process_input(false)) tutorial_took_input = true;
  // The research tab's description window takes all input while it is open.
  if (report_research_panel.process_description_input(handled)) handled = true;
  if (report_research_panel.is_open() && report_research_panel.description_open) return;
  // The goods list's description box takes all input while it is open.
  if (goods_panel.process_description_input(handled)) handled = true;
  if (goods_panel.is_open() && goods_panel.description_open) return;
  // Decision: a frame the popup box handled stays handled even when the
  // panels answer "not mine". Letting the panels' answer replace it would
  // hand the release that closed a question box on to the mode under it, so
  // one click would both answer the box and act on the zoo (a road laid, an
  // item sold). The panels still see the frame, marked as handled.
  if (!tutorial_took_input) handled = process_panel_input() != 0 || handled;
  if (!hot_keys_off()) process_hot_keys();
  if (handled) return;
  if (transition && transition->advance() && view) view->set_camera_state(transition->current);
  const bool following = update_follow();
  if (!camera_controls_off()) {
    const bool moving = transition && transition->is_running();
    if (!(tutorial_runs() && tutorial_camera_busy && moving)) {
      if (!following && !input_box.is_open() && !text_entry_focused()) update_scroll();
      update_zoom();
      update_rotate();
    }
    if (tutorial_runs() && !moving) tutorial_camera_busy = 0;
  }
  if (tutorial_took_input) return;
  run_input_handler();
}

void ZooView::render() {
  run_draw_handler();
  if (!ending_screen.is_open()) input.hide_cursor();
  update_cursor();
  if (view && !view->render_order) pre_render();
  update_follow();
  std::unique_ptr<DynArray> grid_sectors;
  if (view_options & LAND_GRID) draw_land_grid(grid_sectors);
  if (view && view->is_ready()) view->render();
  // The photo shows the 3-D scene as drawn, the land grid included.
  if (current_photo_collection.pending_capture != 0) current_photo_collection.capture_pending(view);
  remove_land_grid(grid_sectors);
  // The modes draw their overlay again every frame.
  if (Scene* s = scene(); s && s->terrain_plane()) s->terrain_plane()->clear();
  Zoo* zoo = current_zoo();
  if (zoo) {
    zoo->environment.update();
    zoo->environment.draw();
  }
  if (app.in_fast_run()) render_fast_run_box();
  action_cost_display.draw();
  flush_overlay();
  draw_panels();
  help_text.screen_areas_on = screen_help_areas_apply();
  help_text.update_tooltip();
  flush_overlay();
}

// Decision: a screen-area box stands at its area's centre, not at the
// pointer, so the kit gives the 3-D view no area of its own (a player resting
// on the zoo sees the zoo) and an area applies only over the bars or the bare
// view, never over a screen or dialog standing on it.
bool ZooView::screen_help_areas_apply() const {
  if (menu_screen_shown()) return false;
  const auto on = [](const Panel& p) { return p.is_open() && input.mouse_in_rect(p.x1, p.y1, p.x2, p.y2); };
  if (on(top_menu_bar) || on(bot_menu_bar)) return true;
  if (mouse_over_panel()) return false;
  for (const Panel* p : global_panels())
    if (on(*p)) return false;
  return !view || input.mouse_in_rect(view->x0, view->y0, view->x1, view->y1);
}

// Fast forward: a framed box at the foot of the screen with its two lines.
void ZooView::render_fast_run_box() {
  const char* first = t_basic.speed4_1();
  const char* second = t_basic.speed4_2();
  const Font2D& font = font_verdana_10;
  const std::int32_t width = std::max(font.text_width(first), font.text_width(second)) + 30;
  const std::int32_t w = screen_layout.width(), h = screen_layout.height();
  const std::int32_t x1 = w / 2 - width / 2, x2 = w / 2 + width / 2;
  view_2d.draw_frame(x1, h - 80, x2, h - 40, "PreBg", layout_common);
  font.draw_text_centred(x1, h - 75, x2, h - 76 + font.height, first, FAST_RUN_TEXT);
  font.draw_text_centred(x1, h - 60, x2, h - 61 + font.height, second, FAST_RUN_TEXT);
}

void ZooView::flush_overlay() {
  // A recording without its interface shows the 3-D view alone.
  if (view_2d.can_render() && !video_capture_panel.hides_interface())
    view_2d.render();
  else
    view_2d.clear_batch();
}

void ZooView::draw_panels() {
  const bool background = menu_screen_shown() || ending_screen.is_open();
  if (!background) {
    tips_panel.draw_button();
    for (Panel* p : std::initializer_list<Panel*>{&tips_panel,
                                                  &option_menu,
                                                  &terrain_editor,
                                                  &adopt_animal_panel,
                                                  &animal_panel,
                                                  &mini_map,
                                                  &report_panel,
                                                  &report_goal_panel,
                                                  &report_list_panel,
                                                  &report_management_panel,
                                                  &report_report_panel,
                                                  &report_research_panel,
                                                  &message_panel,
                                                  &photo_album,
                                                  &visitor_panel,
                                                  &touring_facility_panel,
                                                  &edu_center_panel,
                                                  &goods_panel,
                                                  &item_detail_panel,
                                                  &end_of_month_report,
                                                  &win_lose_screen,
                                                  &staff_info_panel,
                                                  &hire_staff_panel,
                                                  &staff_panel,
                                                  &add_item_visitor_panel,
                                                  &career_panel,
                                                  &animal_enrichment_panel,
                                                  &save_load_exhibit_panel,
                                                  &video_capture_panel,
                                                  &zoo_open_panel,
                                                  &top_menu_bar,
                                                  &bot_menu_bar})
      p->draw();
    report_report_panel.draw_overlay();  // the period list over the report and all its tabs
    report_list_panel.draw_overlays();   // and the list tab's criterion list
    career_panel.draw_overlays();        // and the career pages' type and class lists
  }
  for (Panel* p :
       std::initializer_list<Panel*>{&main_menu, &game_option_menu, &save_load_panel, &free_game_panel,
                                     &scenario_panel, &ending_screen, &demo_screen})
    p->draw();
  in_handler = 1;
  draw_mode_overlay();
  in_handler = 0;
  rename_panel.draw();
  // The goods list's toy window and description box stand over every panel.
  goods_panel.draw_toy_panel();
  goods_panel.draw_description();
  // The research tab's filter list and description window likewise.
  report_research_panel.draw_filter_list();
  report_research_panel.draw_description();
  flush_overlay();
  if (!menu_screen_shown()) {
    animal_panel.render_preview();
    adopt_animal_panel.render_preview();
    visitor_panel.render_preview();
    item_detail_panel.render_preview();
    staff_panel.render_preview();
    hire_staff_panel.render_preview();
    add_item_visitor_panel.render_preview();
    report_list_panel.render_preview();
    report_management_panel.render_preview();
    career_panel.render_preview();
    animal_enrichment_panel.render_preview();
  }
  free_game_panel.render_preview();
  free_game_panel.draw_special_map_picture();  // over the preview it replaces
  scenario_panel.render_preview();
  scenario_panel.draw_over();  // the bottom bands and buttons over the portrait, then the fade's veil
  scenario_panel.draw_fade();
  if (!menu_screen_shown()) animal_show_panel.draw();
  research_panel.draw();
  research_panel.draw_filter_bar();  // its filter list over the centre's rows
  for (Panel* p :
       std::initializer_list<Panel*>{&note_goal_panel, &note_consultant_panel,
                                     &note_preference_panel, &tutorial_panel, &popup_box, &input_box})
    p->draw();
}

void ZooView::process() {
  update_fog();
  dynamic_grass.process();
  sound_man.update_listener();
  if (app.game_speed == 0.0f) return;
  if (Zoo* zoo = current_zoo()) zoo->process();
  message_timer.process();
}

void ZooView::render_ordered() {
  if (!view) return;
  if (view->render_order) pre_render();
  if (view->is_ready()) view->render_ordered();
}
