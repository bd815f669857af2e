#pragma once
// What lessons 3 and 4 read of the screens they send the player to: whether
// a widget is there to point at, scroll bars and their wheel areas, catalogue
// tiles by item kind, items of a kind in the zoo on view and staff by kind.
// Every look-up answers "nothing" for a closed panel, an empty list or a
// widget not made, so a lesson never points into a list's outside.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "game/screens/tutorial/lesson_kit.h"

class Button;
class HScrollBar;
class Unit;
struct CatalogueRow;

// A button the player can use now: made, shown and enabled.
bool widget_live(const Button& button);
// Arrows at the button, and the mouse over it, only while it is live.
void arrows_at_live(const Button& button);
bool mouse_over_live(const Button& button);

// A scroll bar's track and its wheel area on the screen; an empty rectangle
// for a bar not made or hidden.
LessonRect bar_rect(const HScrollBar& bar);
LessonRect wheel_rect(const HScrollBar& bar);

// The mouse on the band between the top bar's bottom edge and the bottom
// bar's top edge, any x.
bool mouse_between_bars();
// True while the view is in one of the modes.
bool view_in_mode(std::initializer_list<int> modes);

// A catalogue's tile n (1-based; null outside its list).
using TileAt = std::function<CatalogueRow*(std::int32_t)>;
// From tile `last` up to tile `first`, the first whose item type has the
// kind; 0 for none (also for kind 0 and an empty range).
std::int32_t last_tile_of_kind(const TileAt& tile, std::int32_t first, std::int32_t last, int kind);
// From tile `first` down to `last`, the first whose item type has the kind; 0 for none.
std::int32_t first_tile_of_kind(const TileAt& tile, std::int32_t first, std::int32_t last, int kind);

// Items of the zoo on view's main list whose item type has the kind; with
// area > 0 only those whose first footprint cell lies in that area.
std::int32_t count_items_of_kind(int kind, int area = 0);

// One kind of staff, told by a unit query.
using StaffQuery = bool (*)(Unit&);
// The zoo on view's staff from the last member to the first; each member
// counts for the first query in order that answers it. One count per query.
std::vector<std::int32_t> tally_staff(std::initializer_list<StaffQuery> kinds);

// One page's rule, run twice a frame: drawing, it puts arrows at what it
// points at; filtering, it decides whether the mouse is on something let
// through. The first clause that holds under the mouse decides.
class LessonOffer {
 public:
  explicit LessonOffer(bool drawing) : drawing_(drawing) {}
  bool drawing() const { return drawing_; }
  void point(const Button& button) const {
    if (drawing_) arrows_at_live(button);
  }
  void point(const LessonRect& rect) const;
  void pass(const Button& button) { decide(0, !drawing_ && mouse_over_live(button)); }
  void pass(const LessonRect& rect) { decide(0, !drawing_ && rect_shown(rect) && mouse_over(rect)); }
  void pass_bar(const HScrollBar& bar) { decide(0, !drawing_ && mouse_over(bar)); }
  void pass_if(bool holds) { decide(0, !drawing_ && holds); }
  void block_if(bool holds) { decide(1, !drawing_ && holds); }
  void both(const Button& button) {
    point(button);
    pass(button);
  }
  void both(const LessonRect& rect) {
    point(rect);
    pass(rect);
  }
  // 0 let through, 1 swallowed (nothing under the mouse let it through).
  int verdict() const { return verdict_ == 0 ? 0 : 1; }

  static bool rect_shown(const LessonRect& rect) { return rect.right >= rect.left && rect.bottom >= rect.top; }

 private:
  void decide(int answer, bool holds) {
    if (holds && verdict_ < 0) verdict_ = answer;
  }
  bool drawing_;
  int verdict_ = -1;
};

// A catalogue panel's tiles as a lesson reads them: the whole list, the
// tiles shown now (first 0: none) and its list scroll bar.
struct CatalogueView {
  TileAt tile;
  std::int32_t count = 0;
  std::int32_t first_shown = 0, last_shown = 0;
  const HScrollBar* bar = nullptr;
  bool shown(std::int32_t n) const { return first_shown > 0 && n >= first_shown && n <= last_shown; }
};
CatalogueView add_item_catalogue();
CatalogueView exhibit_catalogue();

// A lesson's page table: the rule of page n (from 1), false for a page
// without one; and whether page n is left only by doing what it asks.
using PageRule = bool (*)(LessonOffer& offer, int page);
using ActionPage = bool (*)(int page);
// The running tutorial's page, from 1.
int lesson_page();
// The filter: 0 over the free area or on a page without a rule, else the rule's verdict.
int filter_by_page_rule(bool free_area, PageRule rule);
// Beneath the window: Next hidden on action pages, then the page's arrows.
void draw_page_rule(PageRule rule, ActionPage action_page);
// Over the window: page 1 hides Next once more.
void hide_next_on_first_page();
