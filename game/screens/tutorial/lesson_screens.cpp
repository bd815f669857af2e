/*
 * Runs a lesson's page rule in two passes and supplies the look-ups such rules draw on.
 * draw_page_rule and filter_by_page_rule each make a fresh LessonOffer, one drawing and one
 * filtering, and give it to the same rule with the current page number. The look-ups read the
 * global panels and the zoo on view at the time of the call and answer with an empty rectangle, 0
 * or zero counts when there is nothing to find.
 */
#include "game/screens/tutorial/lesson_screens.h"

#include <algorithm>
#include <utility>

#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_staff.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/kit/catalogue_tiles.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

bool widget_live(const Button& button) { return button.created && button.visible && button.enabled; }

void arrows_at_live(const Button& button) {
  if (widget_live(button)) arrows_at(button);
}

// Adds the enabled test that mouse_over lacks, so a greyed button lets no click through.
bool mouse_over_live(const Button& button) { return widget_live(button) && mouse_over(button); }

namespace {

// A wheel area laid out for 640 x 480 is scaled to the screen as the bar reads it.
LessonRect screen_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool scale640) {
  // Starts as the unscaled area, which is the answer when scale640 is false.
  LessonRect r{x1, y1, x2, y2};
  float sx = 1.0f, sy = 1.0f;
  if (scale640) view_2d.scale_rect_from(x1, y1, x2, y2, sx, sy, r.left, r.top, r.right, r.bottom, 640, 480);
  return r;
}

bool bar_shown(const HScrollBar& bar) { return bar.created && bar.visible; }

}  // namespace

LessonRect bar_rect(const HScrollBar& bar) { return bar_shown(bar) ? rect_of(bar) : LessonRect{}; }

LessonRect wheel_rect(const HScrollBar& bar) {
  if (!bar_shown(bar)) return {};
  // The wheel area has its own scale flag, apart from the one rect_of reads for the track.
  return screen_box(bar.wheel_x1, bar.wheel_y1, bar.wheel_x2, bar.wheel_y2, bar.wheel_scale640 != 0);
}

bool mouse_between_bars() {
  const std::int32_t top = top_menu_bar.is_open() ? top_menu_bar.y2 : -1;
  const std::int32_t bottom = bot_menu_bar.is_open() ? bot_menu_bar.y1 : view_2d.screen_height();
  return input.mouse_y > top && input.mouse_y < bottom;
}

bool view_in_mode(std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), static_cast<int>(zoo_view.mode)) != modes.end();
}

namespace {

bool tile_has_kind(const TileAt& tile, std::int32_t n, int kind) {
  const CatalogueRow* t = tile(n);
  // The id is checked against 1..count before it indexes item_res, so the order of these tests
  // matters.
  return t && t->id >= 1 && t->id <= item_res.count() && item_res[t->id].kind == kind;
}

}  // namespace

std::int32_t last_tile_of_kind(const TileAt& tile, std::int32_t first, std::int32_t last, int kind) {
  // A `first` of 0 is what a CatalogueView holds when it shows no tiles, so its range can be
  // passed in unchecked.
  if (kind <= 0 || first < 1) return 0;
  for (std::int32_t n = last; n >= first; --n)
    if (tile_has_kind(tile, n, kind)) return n;
  return 0;
}

std::int32_t first_tile_of_kind(const TileAt& tile, std::int32_t first, std::int32_t last, int kind) {
  if (kind <= 0 || first < 1) return 0;
  for (std::int32_t n = first; n <= last; ++n)
    if (tile_has_kind(tile, n, kind)) return n;
  return 0;
}

std::int32_t count_items_of_kind(int kind, int area) {
  const Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return 0;
  std::int32_t count = 0;
  for (std::int32_t n = 1; n <= zoo->item_count(true); ++n) {
    const Item* item = zoo->item(n, true);
    if (!item || item->item_type().kind != kind) continue;
    // in_map must come before cell, which is then asked only for places on the map. An item off
    // the map counts only when no area is given.
    if (area > 0 && (!zoo->in_map(item->x1, item->z1) || zoo->cell(item->x1, item->z1)->area_id() != area)) continue;
    ++count;
  }
  return count;
}

std::vector<std::int32_t> tally_staff(std::initializer_list<StaffQuery> kinds) {
  // Sized before the zoo is looked up, so the caller can index one count per query even without a
  // zoo.
  std::vector<std::int32_t> counts(kinds.size(), 0);
  const Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return counts;
  for (std::int32_t n = zoo->staff_count(); n >= 1; --n) {
    Unit* member = zoo->staff(n);
    if (!member) continue;
    std::size_t k = 0;
    for (StaffQuery is_kind : kinds) {
      if (is_kind(*member)) {
        ++counts[k];
        // Stops at the first match, so a member that answers queries 0 and 1 raises only
        // counts[0]; put the narrower query first.
        break;
      }
      ++k;
    }
  }
  return counts;
}

void LessonOffer::point(const LessonRect& rect) const {
  if (drawing_ && rect_shown(rect)) arrows_at(rect);
}

namespace {

// A catalogue's tiles with the page it shows (first 0: none).
CatalogueView catalogue_view(TileAt tile, std::int32_t count, std::int32_t first, std::int32_t last,
                             const HScrollBar& bar) {
  CatalogueView v;
  v.tile = std::move(tile);
  v.count = count;
  // A first tile of 0 or past the list leaves both ends 0, and shown() is then false for every
  // tile. With 12 tiles, first 9 and last 16 give 9 to 12.
  if (first > 0 && first <= count) {
    v.first_shown = first;
    v.last_shown = std::min(last, count);
  }
  // Only the address is kept, so the bar must outlive the view; both callers pass a bar of a
  // global panel.
  v.bar = &bar;
  return v;
}

}  // namespace

CatalogueView add_item_catalogue() {
  const AddItemVisitorPanel& p = add_item_visitor_panel;
  // The lambda asks the panel each time it is called, while the count and the shown range are
  // fixed when the view is made; take a new view once the list or its page may have changed.
  return catalogue_view([](std::int32_t n) { return add_item_visitor_panel.row(n); }, p.row_count(), p.first_visible,
                        p.first_visible + p.page_size() - 1, p.grid_bar);
}

CatalogueView exhibit_catalogue() {
  const AnimalEnrichmentPanel& p = animal_enrichment_panel;
  return catalogue_view([](std::int32_t n) { return animal_enrichment_panel.tile(n); }, p.tile_count(),
                        p.first_visible, p.last_visible(), p.grid_bar);
}

int lesson_page() { return tutorial_state.step() + 1; }

int filter_by_page_rule(bool free_area, PageRule rule) {
  if (free_area) return 0;
  // A filtering offer draws nothing; its clauses only settle the verdict.
  LessonOffer offer(false);
  // When the rule returns false, its clauses are ignored and the input passes. When it returns
  // true and no clause held, the verdict is 1 and the input is swallowed.
  if (!rule(offer, lesson_page())) return 0;
  return offer.verdict();
}

void draw_page_rule(PageRule rule, ActionPage action_page) {
  if (tutorial_state.page_count() == 0) return;
  const int page = lesson_page();
  // draw_derived shows Next again on each draw of an expanded, unfinished window, so hiding it has
  // to be repeated each time.
  if (action_page(page)) tutorial_panel.next_button.hide();
  LessonOffer offer(true);
  // The rule's answer is not needed here, as its arrows are drawn while it runs.
  rule(offer, page);
}

void hide_next_on_first_page() {
  if (tutorial_state.page_count() > 0 && lesson_page() == 1) tutorial_panel.next_button.hide();
}
