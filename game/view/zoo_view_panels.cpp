// Closing the open panels: each screen that opens asks for it first, so that
// one information screen is open at a time; Escape closes the top-most.
#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"

namespace {

class PanelCloser {
 public:
  explicit PanelCloser(bool only_first) : only_first_(only_first) {}

  // The panel's own hide runs, so that a screen that started a mode ends it.
  template <class P>
  PanelCloser& close(P& panel) {
    if (skip() || !panel.is_open()) return *this;
    panel.hide();
    ++count_;
    return *this;
  }
  PanelCloser& close_popup_box() {
    if (skip() || !popup_box.is_open()) return *this;
    popup_box.close();
    ++count_;
    return *this;
  }
  // The input box stays open; only its text goes.
  PanelCloser& clear_input_box() {
    if (skip() || !input_box.is_open()) return *this;
    input_box.clear_text();
    ++count_;
    return *this;
  }
  std::int16_t count() const { return count_; }

 private:
  bool skip() const { return only_first_ && count_ != 0; }

  bool only_first_;
  std::int16_t count_ = 0;
};

}  // namespace

std::int16_t ZooView::close_panels(bool only_first, bool include_notes) {
  PanelCloser closer(only_first);
  closer.close_popup_box()
      .clear_input_box()
      .close(tips_panel)
      .close(rename_panel)
      .close(zoo_open_panel)
      .close(animal_show_panel)
      .close(touring_facility_panel)
      .close(goods_panel.toy_panel)
      .close(goods_panel)
      .close(edu_center_panel)
      .close(item_detail_panel)
      .close(research_panel)
      .close(report_panel)
      .close(career_panel.cash_page)
      .close(career_panel.animal_page)
      .close(career_panel.award_page)
      .close(career_panel)
      .close(staff_info_panel)
      .close(staff_panel.consult_window)
      .close(staff_panel)
      .close(animal_panel.distribution)
      .close(animal_panel.consult_window)
      .close(animal_panel.theatre)
      .close(animal_panel)
      .close(visitor_panel.consult_window)
      .close(visitor_panel)
      .close(video_capture_panel)
      .close(terrain_editor)
      .close(hire_staff_panel)
      .close(adopt_animal_panel)
      .close(add_item_visitor_panel)
      .close(animal_enrichment_panel)
      .close(game_option_menu)
      .close(save_load_panel)
      .close(save_load_exhibit_panel)
      .close(mini_map)
      .close(message_panel.consult_note)
      .close(message_panel)
      .close(photo_album)
      .close(end_of_month_report)
      .close(win_lose_screen)
      .close(option_menu);
  if (include_notes) {
    note_preference_panel.hide();
    note_consultant_panel.hide();
    note_goal_panel.hide();
  }
  return closer.count();
}
