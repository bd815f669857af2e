#pragma once
// The visitor panel on the left edge: every visitor of the current zoo in
// one list with three small gauges (the list view), or one visitor with a
// portrait, satisfaction, complaints, species seen and one of three pages
// chosen by the page-cycle button (the visitor view). It owns the consultant
// window about the visitor shown. visitor_panel.cpp: opening, closing, the
// tick, drawing and input; visitor_list.cpp: the list view;
// visitor_view.cpp: the visitor view, stepping and the portrait;
// visitor_pages.cpp: the profile, activity log and complaints pages.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

struct DiaryEntry;
class Model;
class Unit;
class UnitVisitor;
class Zoo;

// One line of the list view: the visitor at a place of the zoo's list.
struct VisitorListRow {
  Button button;
  std::int16_t list_pos = 0;  // 1-based place in the zoo's visitor list
};

class VisitorPanel : public ScreenPanel {
 public:
  enum View : std::uint8_t { LIST_VIEW = 0, VISITOR_VIEW = 1 };
  enum Page : std::uint8_t { PROFILE = 0, ACTIVITY = 1, COMPLAINTS = 2, PAGE_COUNT = 3 };
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 274, HEIGHT_800 = 534, HEIGHT_1024 = 673;
  static constexpr std::int32_t ROW_HEIGHT = 17, LIST_TOP = 96, LOG_ENTRY = 79, COMPLAINT_ENTRY = 78;
  static constexpr std::int16_t PORTRAIT_X1 = 37, PORTRAIT_Y1 = 116, PORTRAIT_X2 = 112, PORTRAIT_Y2 = 216;
  static constexpr float FOLLOW_DISTANCE = 800.0f, FOLLOW_PITCH = 0.376f;
  static constexpr std::uint32_t ANIMALIN_KEEP_MS = 10000;
  static constexpr int NEED_BARS = 7, ENTRY_BARS = 5, NEEDS_SHOWN = 5;
  // The activity whose log entry names the animal watched and what it did.
  static constexpr std::int32_t TASK_WATCH_ANIMAL = 333;
  static constexpr std::int32_t HOURS_SHOWN = 96;  // the time gauge runs empty over four days

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  // The zoo view's select mode: the visitor view of this visitor, page 0.
  void show_visitor(UnitVisitor& visitor);
  void hide();
  void render_preview();
  // Rebuilds the list rows from the current zoo's visitor list.
  void fill_list();
  void build_preview();
  // A visitor left the zoo (the zoo's removal): back to the list when it was
  // the one shown, and the list rebuilt while the panel is open.
  void visitor_removed(std::int16_t unit_id);

  // --- the list view (visitor_list.cpp) ---
  void draw_list();
  int list_input();

  // --- the visitor view (visitor_view.cpp) ---
  void draw_visitor_view();
  int visitor_view_input();
  // Previous (-1) or next (+1) visitor, wrapping; the cameras follow.
  void step(int d);

  // --- the pages (visitor_pages.cpp) ---
  void draw_profile_page();
  void set_need_bars();
  void draw_activity_page();
  void draw_complaints_page();
  int activity_input();
  int complaints_input();

  // The visitor shown, when that unit still exists and is a visitor.
  UnitVisitor* shown_visitor() const;

  // --- rules, on their own so they can be checked ---
  // Whole hours a visitor created on (day number, minutes of the month) has
  // spent in the zoo at the calendar's date: 24 hours a month, 12 months a year.
  static std::int32_t hours_in_zoo(std::int32_t created_date, float created_time);
  // The time gauge's filled fraction after h hours.
  static float time_fill(std::int32_t hours);
  // Distinct non-zero subspecies ids among the visitor's activity entries.
  static std::int32_t species_seen(const UnitVisitor& visitor);
  // Happy icons of an activity's score: 0 to 10.
  static std::int32_t happy_icons(float score);
  // Complaint icons drawn (at most 7) and the count the tooltip names (at most 5).
  static std::int32_t complaint_icons(std::int32_t complaints);
  static std::int32_t complaint_tooltip_count(std::int32_t complaints);
  // The entry bars' maximum over a detail of `lines` lines: an activity
  // detail scrolls from 3 lines (L - 1), a complaint's text from 4 (L - 2).
  static std::int32_t activity_detail_maximum(std::int32_t lines);
  static std::int32_t complaint_text_maximum(std::int32_t lines);
  // A need as its bar shows it: 0 to 100.
  static std::int32_t need_bar_value(float value);
  // The five need values in the profile's order.
  static std::array<float, NEEDS_SHOWN> needs_of(const UnitVisitor& visitor);

  std::uint8_t view = LIST_VIEW;
  std::uint8_t page = PROFILE;
  std::int16_t list_pos = 0;
  std::int16_t shown_id = 0;
  std::vector<std::unique_ptr<VisitorListRow>> rows;
  PanelPreview portrait;  // its scene, view and the one object
  CameraState preview_camera;
  ConsultWindow consult_window;
  Texture* animal_texture = nullptr;
  std::int32_t list_rows = 24, log_rows = 3, complaint_rows = 3;

  Button close_button, list_button, consult_button, previous_button, next_button, close_view_button, follow_button;
  std::array<Button, PAGE_COUNT> page_buttons;
  VScrollBar list_bar, activity_bar, complaints_bar;
  std::array<HScrollBar, NEED_BARS> need_bars;
  std::array<VScrollBar, ENTRY_BARS> activity_entry_bars, complaint_entry_bars;

 private:
  void create_buttons();
  void create_bars();
  void create_portrait();
  void release_rows();
  void draw_background();
  void apply_first_scenario_locks();
  void update_visitor_view_buttons();
  void update_list_view_buttons();
  void place_row(VisitorListRow& row, std::int32_t t);
  void draw_row_gauges(UnitVisitor& visitor, std::int32_t ry);
  void draw_satisfaction(UnitVisitor& visitor);
  void draw_complaint_icons(UnitVisitor& visitor);
  void draw_species_seen(UnitVisitor* visitor);
  void draw_log_entry(const DiaryEntry& entry, std::int32_t p, std::int32_t y, int bar);
  bool draw_complaint(UnitVisitor& visitor, std::int32_t j, std::int32_t y, int bar);
  bool page_area_input();
  void toggle_consultant();
  void open_list_view();
};

extern VisitorPanel visitor_panel;
