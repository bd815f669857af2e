// Lesson 1, the first tutorial: the window itself, the game clock, moving,
// turning, tilting and zooming the view, the two bars and their tooltips,
// the report's goals page, photos and the kept collection, the mini map and
// the system menu. Each step lets through only the widgets it is about, and
// the camera steps measure how far the view moved since the step began.
#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/photo/photo_album.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/report/report_goal_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/setup/game_option_menu.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"

namespace {

constexpr Color LESSON1_WHITE{255, 255, 255, 255};
constexpr std::int32_t LESSON1_ARROW = 26;
// How far the view must move in a camera step, strictly more: world units
// for the scroll and the zoom, radians (30 degrees) for the turn.
constexpr float SCROLL_NEEDED = 600.0f, TURN_NEEDED = 0.5235988f, ZOOM_NEEDED = 400.0f;
// A decision: the tilt needs 20 degrees, not the turn's 30. The view tilts
// between 15 and 85 degrees and the lesson starts near 45, so a tilt down
// to the flattest view moved exactly 30 degrees and never passed.
constexpr float TILT_NEEDED = 0.3490659f;
constexpr std::uint8_t TOOLTIPS_EVERYWHERE = 2;
constexpr int PHOTOS_NEEDED = 2;
constexpr int ENTER_KEY = 13;

bool lesson1_over(const Button& b) { return b.is_visible() && input.mouse_in_rect(b.x1, b.y1, b.x2, b.y2); }
bool lesson1_over(const Panel& p) { return p.is_open() && input.mouse_in_rect(p.x1, p.y1, p.x2, p.y2); }
bool lesson1_over_bar(const HScrollBar& bar) { return input.mouse_in_rect(bar.x1, bar.y1, bar.x2, bar.y2); }

bool buttons_up() { return !input.button_held(1) && !input.button_held(2); }

CameraState lesson1_camera() {
  CameraState state;
  if (zoo_view.view) zoo_view.view->get_camera_state(state);
  return state;
}

// The window's Next button clicked (or Enter on it).
bool next_clicked(TutorialPanel& w) { return w.next_button.process_input(ENTER_KEY, 0, -1, 0, 0, 0) != 0; }

bool report_on_goals() { return report_panel.is_open() && report_panel.current_tab == ReportPanel::TAB_GOALS; }

// Photos taken, and moved into the kept collection, since the lesson counted.
int photos_taken(const TutorialPanel& w) { return current_photo_collection.count() - w.kept_count; }
int photos_moved(const TutorialPanel& w) { return photo_collection.count() - w.kept_count; }

// The pointing arrows at the screen's middle of each edge (step 3).
void draw_edge_arrows(std::int32_t o) {
  const std::int32_t w = view_2d.screen_width(), h = view_2d.screen_height();
  view_2d.draw_part((w - LESSON1_ARROW) / 2, o, "ArrU", layout_tutorin, LESSON1_WHITE);
  view_2d.draw_part((w - LESSON1_ARROW) / 2, h - LESSON1_ARROW - o, "ArrDn", layout_tutorin, LESSON1_WHITE);
  view_2d.draw_part(o, (h - LESSON1_ARROW) / 2, "ArrL", layout_tutorin, LESSON1_WHITE);
  view_2d.draw_part(w - LESSON1_ARROW - o, (h - LESSON1_ARROW) / 2, "ArrR", layout_tutorin, LESSON1_WHITE);
}

// Arrows up at the top bar and down at the bottom bar, at the left, the
// middle and the right (step 7).
void draw_bar_arrows(std::int32_t o) {
  const std::int32_t w = view_2d.screen_width();
  const std::int32_t top = top_menu_bar.y2, bottom = bot_menu_bar.y1;
  for (const std::int32_t x : {LESSON1_ARROW, (w - LESSON1_ARROW) / 2, w - LESSON1_ARROW}) {
    view_2d.draw_part(x, top + o, "ArrU", layout_tutorin, LESSON1_WHITE);
    view_2d.draw_part(x, bottom - LESSON1_ARROW - o, "ArrDn", layout_tutorin, LESSON1_WHITE);
  }
}

}  // namespace

bool TutorialPanel::lesson1_free_area() {
  if (lesson1_over(bot_menu_bar.system_menu_button)) return true;
  if (option_menu.is_open()) {
    // The options and the four choices that ask first, and the close button.
    for (const Button* b : {&option_menu.options_button, &option_menu.main_menu_button, &option_menu.quit_button,
                            &option_menu.restart_button, &option_menu.career_button, &option_menu.close_button})
      if (lesson1_over(*b)) return true;
  }
  return lesson1_over(static_cast<const Panel&>(game_option_menu));
}

int TutorialPanel::lesson1_input() {
  if (lesson1_free_area()) return 0;
  bool through = false;
  switch (tutorial_state.step()) {
    case 2:  // Play and Stop share their place
      through = lesson1_over(bot_menu_bar.stop_button) || lesson1_over(bot_menu_bar.play_button);
      break;
    case 8:
      through = lesson1_over(bot_menu_bar.report_button) ||
                (report_panel.is_open() && lesson1_over(report_panel.tab_buttons[ReportPanel::TAB_GOALS]));
      break;
    case 9:
      through = report_goal_panel.is_open() &&
                (lesson1_over_bar(report_goal_panel.goal_bar) || lesson1_over_bar(report_goal_panel.award_bar));
      break;
    case 10:
      through = report_panel.is_open() && lesson1_over(report_panel.close_button);
      break;
    case 11:
      through = lesson1_over(photos_taken(*this) < PHOTOS_NEEDED ? top_menu_bar.camera_button
                                                                  : top_menu_bar.album_button);
      break;
    case 12:
      if (photo_album.is_open())
        through = lesson1_over(photo_album.previous_button) || lesson1_over(photo_album.next_button) ||
                  lesson1_over(photo_album.game_tab_button) || lesson1_over(photo_album.send_button);
      else
        through = lesson1_over(top_menu_bar.album_button);
      break;
    case 13:
      through = (photo_album.is_open() ? lesson1_over(static_cast<const Panel&>(photo_album))
                                       : lesson1_over(top_menu_bar.album_button)) ||
                lesson1_over(top_menu_bar.map_button);
      break;
    case 14:
      through = lesson1_over(top_menu_bar.map_button) || lesson1_over(static_cast<const Panel&>(mini_map));
      break;
    case 15:
      through = lesson1_over(bot_menu_bar.system_menu_button);
      break;
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 16:
      break;
    default:  // the last page and on: everything
      through = true;
      break;
  }
  return through ? 0 : 1;
}

void TutorialPanel::lesson1_process() {
  const std::int8_t step = tutorial_state.step();
  const CameraState now = lesson1_camera();
  bool advance = false;
  switch (step) {
    case 0:
    case 9:
    case 15:
    case 16:
    case 17:
      advance = next_clicked(*this);
      break;
    case 1:
      if ((advance = next_clicked(*this))) action_flags &= static_cast<std::uint8_t>(~SPEED_CLICKED);
      break;
    case 2:
      if ((advance = (action_flags & SPEED_CLICKED) != 0)) {
        app.pause();
        kept_camera = now;
        action_flags &= static_cast<std::uint8_t>(~SCROLLED);
        scroll_max = 0.0f;
      }
      break;
    case 3:
      scroll_max = std::max({scroll_max, std::fabs(kept_camera.focus.y - now.focus.y),
                             std::fabs(kept_camera.focus.x - now.focus.x)});
      advance = ((action_flags & SCROLLED) != 0 && buttons_up() && scroll_max > SCROLL_NEEDED) || next_clicked(*this);
      if (advance) kept_camera = now, turn_max = 0.0f;
      break;
    case 4:
      turn_max = std::max(turn_max, std::fabs(kept_camera.heading - now.heading));
      if ((advance = buttons_up() && turn_max > TURN_NEEDED)) kept_camera = now, tilt_max = 0.0f;
      break;
    case 5:
      tilt_max = std::max(tilt_max, std::fabs(kept_camera.pitch - now.pitch));
      if ((advance = buttons_up() && tilt_max > TILT_NEEDED)) kept_camera = now, zoom_max = 0.0f;
      break;
    case 6:
      zoom_max = std::max(zoom_max, std::fabs(kept_camera.distance - now.distance));
      if ((advance = buttons_up() && zoom_max > ZOOM_NEEDED)) {
        kept_option = config.help_mode;
        config.help_mode = TOOLTIPS_EVERYWHERE;
      }
      break;
    case 7:
      if ((advance = next_clicked(*this))) {
        config.help_mode = kept_option;
        config.save_default();
      }
      break;
    case 8:
      advance = report_on_goals();
      break;
    case 10:
      if ((advance = !report_panel.is_open()))
        kept_count = current_photo_collection.count();
      break;
    case 11:
      if ((advance = photo_album.is_open())) kept_count = photo_collection.count();
      break;
    case 12:
      advance = photos_moved(*this) >= PHOTOS_NEEDED;
      break;
    case 13:
      if ((advance = mini_map.is_open())) photo_album.close();
      break;
    case 14:
      if ((advance = next_clicked(*this))) mini_map.hide();
      break;
    default:
      break;
  }
  if (advance) tutorial_state.next_page();
}

void TutorialPanel::lesson1_draw_under() {
  if (tutorial_state.page_count() == 0) return;
  const std::int32_t o = arrow_pulse - 1;
  switch (tutorial_state.step()) {
    case 0:
      if (is_expanded()) draw_arrows(x1, y1, x2, y2);
      break;
    case 2: {
      next_button.hide();
      const Button& from = bot_menu_bar.stop_button;
      const Button& to = bot_menu_bar.speed_lights[BotMenuBar::SPEED_LIGHTS - 1];
      draw_arrows(from.x1, from.y1, to.x2, to.y2);
      break;
    }
    case 3:
      draw_edge_arrows(o);
      break;
    case 4:
    case 5:
    case 6:
      next_button.hide();
      break;
    case 7:
      draw_bar_arrows(o);
      break;
    case 8:
      next_button.hide();
      draw_arrows_at(report_panel.is_open() ? report_panel.tab_buttons[ReportPanel::TAB_GOALS]
                                            : bot_menu_bar.report_button);
      break;
    case 9:
      if (report_goal_panel.is_open()) {
        const VScrollBar& bar = report_goal_panel.goal_bar;
        draw_arrows(bar.x1, bar.y1, bar.x2, bar.y2);
      }
      break;
    case 10:
      next_button.hide();
      if (report_panel.is_open()) draw_arrows_at(report_panel.close_button);
      break;
    case 11:
      next_button.hide();
      draw_arrows_at(photos_taken(*this) < PHOTOS_NEEDED ? top_menu_bar.camera_button : top_menu_bar.album_button);
      break;
    case 12:
      next_button.hide();
      if (!photo_album.is_open())
        draw_arrows_at(top_menu_bar.album_button);
      else if (photo_album.show_collection)
        draw_arrows_at(photo_album.game_tab_button);
      else
        draw_arrows_at(photos_moved(*this) < PHOTOS_NEEDED ? photo_album.send_button
                                                           : photo_album.collection_tab_button);
      break;
    case 13:
      next_button.hide();
      draw_arrows_at(top_menu_bar.map_button);
      break;
    case 14:
      if (!mini_map.is_open()) draw_arrows_at(top_menu_bar.map_button);
      break;
    case 15:
      draw_arrows_at(bot_menu_bar.system_menu_button);
      break;
    default:
      break;
  }
}

void TutorialPanel::lesson1_draw_over() {
  if (tutorial_state.page_count() == 0 || tutorial_state.step() != 1) return;
  draw_arrows_at(is_expanded() ? minimise_button : restore_button);
}
