/*
 * Shows the goods of one shop as rows with ticks and writes the ticks back only when an apply
 * button is pressed. The shop is kept as an item id and looked up on each use. Rows are built from
 * the shop's sale entries, and a row's entry number is its link back to them, so the list must be
 * rebuilt when entries come or go. The toy window starts, runs, hides and ends with this panel and
 * has its rows rebuilt when it closes. The description box takes its input separately and holds
 * all of it while open.
 */
#include "game/screens/facility/goods_panel.h"

#include <algorithm>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/goods_sale.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_shop.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

GoodsPanel goods_panel;

namespace {

// The picture names are made from the prefix: BnTick gives BnTickU, BnTickD, BnTickO and BnTickDi.
// x and y count from the panel's corner.
struct ButtonSpec {
  const char* prefix;
  std::int16_t x, y;
  const char* tooltip;
};

// In ButtonId order; all report on release.
constexpr ButtonSpec BUTTONS[GoodsPanel::BUTTON_COUNT] = {
    {"close", 350, 6, nullptr},       {"BnCros", 33, 360, "GoodsUCh"},  {"BnChTi", 81, 360, "GoodsChe"},
    {"BnChge", 165, 360, "GoodsApA"}, {"BnTick", 213, 360, "GoodsAp1"}, {"BnStar", 294, 360, "GdsStarA"}};

// The list bar and its wheel area count from the panel's corner, the OK button and the box's bar
// from the description box's.
constexpr std::int16_t BAR_X1 = 324, BAR_Y1 = 59, BAR_X2 = 334, BAR_Y2 = 350;
constexpr std::int16_t WHEEL_X1 = 34, WHEEL_Y1 = 52, WHEEL_X2 = 342, WHEEL_Y2 = 357;
constexpr std::int16_t OK_X = 176, OK_Y = 135;
constexpr std::int16_t BOX_BAR_X1 = 294, BOX_BAR_Y1 = 46, BOX_BAR_X2 = 312, BOX_BAR_Y2 = 122;
constexpr int BOX_TEXT_ROWS = 5;
// Research progress at which goods may be ticked; anything below does not count as finished.
constexpr float RESEARCHED = 100.0f;

}  // namespace

// Null for no item, a freed slot or an item that is no shop. Callers test it each time, since the
// shop can vanish while the panel is open.
ItemShop* GoodsPanel::shop() const {
  Item* item = shown_item > 0 && !item_array.is_free(shown_item) ? item_array.get(shown_item) : nullptr;
  return item ? item->as_shop() : nullptr;
}

// The box is centred on the screen, not on the panel.
std::int32_t GoodsPanel::box_x() const { return (screen_layout.width() - BOX_WIDTH) / 2; }
std::int32_t GoodsPanel::box_y() const { return (screen_layout.height() - BOX_HEIGHT) / 2; }

// Row numbers start at 1, so click_rows can subtract 1 for the index.
int GoodsPanel::first_visible_row() const { return std::max(list_bar.value, 1); }

// ---- start-up and release ----

int GoodsPanel::init_derived() {
  // Right of the item detail panel's right edge, level with its top.
  set_home_rect(*this, static_cast<std::int16_t>(ItemDetailPanel::X + ItemDetailPanel::WIDTH),
                ItemDetailPanel::Y, WIDTH, HEIGHT);
  slide_mode = 1;
  layout = &layout_goodlist;
  // Needs the rectangle set above, because it ends by placing the widgets from x1 and y1.
  create_widgets();
  toy_panel.init();
  rows.clear();
  return 1;
}

void GoodsPanel::create_widgets() {
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    const ButtonSpec& s = BUTTONS[i];
    const std::string p = s.prefix;
    const std::string up = p + "U", down = p + "D", over = p + "O", off = p + "Di";
    // The close button is the one without a disabled picture, so none is named.
    buttons[i].create(0, 0, &layout_goodlist, up.c_str(), down.c_str(), over.c_str(),
                      i == CLOSE ? nullptr : off.c_str(), 1, 0, 0, 1, 1);
    if (s.tooltip)
      buttons[i].set_tooltip(s.tooltip);
    else
      buttons[i].tooltip_kind = 0;
  }
  list_bar.create_list(0, 0, 0, 0, VISIBLE_ROWS, draw_list_scrollbar, 0, 1, 1);
  list_bar.layout = &layout_common;
  list_bar.enable_wheel(1);
  list_bar.set_range(1, 1, 1);
  ok_button.create(0, 0, &layout_goodlist, "ok_u", "ok_d", "ok_o", "ok_i", 1, 0, 0, 1, 1);
  ok_button.tooltip_kind = 0;
  description_bar.create_list(0, 0, 0, 0, BOX_TEXT_ROWS, draw_list_scrollbar, 0, 1, 1);
  description_bar.layout = &layout_common;
  description_bar.enable_wheel(1);
  description_bar.set_range(1, 1, 1);
  // Everything above was created at 0, 0 or with an empty rectangle and gets its place only here.
  relayout();
}

// Sets places only and creates nothing, so it can run again whenever the panel's corner or the
// screen size changes.
void GoodsPanel::relayout() {
  for (int i = 0; i < BUTTON_COUNT; ++i)
    buttons[i].move(static_cast<std::int16_t>(x1 + BUTTONS[i].x),
                    static_cast<std::int16_t>(y1 + BUTTONS[i].y), -1, -1, false);
  list_bar.move(static_cast<std::int16_t>(x1 + BAR_X1), static_cast<std::int16_t>(y1 + BAR_Y1),
                static_cast<std::int16_t>(x1 + BAR_X2), static_cast<std::int16_t>(y1 + BAR_Y2));
  list_bar.set_bounds(static_cast<std::int16_t>(x1 + WHEEL_X1), static_cast<std::int16_t>(y1 + WHEEL_Y1),
                      static_cast<std::int16_t>(x1 + WHEEL_X2), static_cast<std::int16_t>(y1 + WHEEL_Y2));
  const std::int32_t bx = box_x(), by = box_y();
  ok_button.move(static_cast<std::int16_t>(bx + OK_X), static_cast<std::int16_t>(by + OK_Y), -1, -1, false);
  description_bar.move(static_cast<std::int16_t>(bx + BOX_BAR_X1), static_cast<std::int16_t>(by + BOX_BAR_Y1),
                       static_cast<std::int16_t>(bx + BOX_BAR_X2),
                       static_cast<std::int16_t>(by + BOX_BAR_Y2));
  // The wheel scrolls the description from anywhere over the box; the - 1 makes the far corner its
  // last pixel.
  description_bar.set_bounds(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by),
                             static_cast<std::int16_t>(bx + BOX_WIDTH - 1),
                             static_cast<std::int16_t>(by + BOX_HEIGHT - 1));
}

// The toy window ends first, while the goods rows it refers to still exist.
int GoodsPanel::deinit_derived() {
  toy_panel.deinit();
  free_rows();
  release_textures();
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  for (Button& b : buttons) b.release();
  list_bar.release();
  ok_button.release();
  description_bar.release();
  return 1;
}

// Loads just what is absent, so repeated calls are harmless and bring back what was released after
// closing.
void GoodsPanel::acquire_textures() {
  if (!texture) texture = texture_manager.load("GoodList", TextureManager::LOAD_2D);
  if (!picture_texture) picture_texture = texture_manager.load("ResePrev", TextureManager::LOAD_2D);
  if (!animal_texture) animal_texture = texture_manager.load("GoodAnim", TextureManager::LOAD_2D);
}

void GoodsPanel::release_textures() {
  if (picture_texture) texture_manager.release(picture_texture);
  if (animal_texture) texture_manager.release(animal_texture);
  picture_texture = animal_texture = nullptr;
}

// ---- opening, closing and the rows ----

void GoodsPanel::open(std::int32_t item) {
  // The id must be set before rebuild_list, which finds the shop through it.
  shown_item = item;
  rebuild_list();
  Panel::show();
}

void GoodsPanel::hide() {
  close_description();
  // Closing the toy window calls rebuild_list on this panel, so the rows are made anew even on the
  // way out; process_derived frees them later.
  if (toy_panel.is_open()) toy_panel.hide();
  Panel::hide();
}

// The buttons are released before their rows are destroyed, as they carry a pointer to the row.
void GoodsPanel::free_rows() {
  for (std::unique_ptr<GoodsRow>& row : rows) {
    row->row_button.release();
    row->tick.release();
  }
  rows.clear();
}

void GoodsPanel::rebuild_list() {
  // The old rows go first, so a missing shop leaves an empty list rather than another shop's
  // goods.
  free_rows();
  ItemShop* s = shop();
  if (!s) return;
  for (std::int32_t i = 1; i <= s->sale_count(); ++i) {
    auto row = std::make_unique<GoodsRow>();
    // Sale entries count from 1 and get one row each, so rows[0] holds entry 1.
    row->entry = static_cast<std::int16_t>(i);
    const GoodsSale* sale = s->sale(i);
    row->tick.create(0, 0, &layout_goodlist, nullptr, "tick", nullptr, nullptr, 0, sale && sale->offered, 0,
                     1, 1);
    row->tick.tooltip_kind = 0;
    // The row lives on the heap, so this pointer stays good when the vector grows and moves its
    // unique_ptrs.
    row->tick.set_user_data(row.get());
    row->row_button.create(0, 0, &layout_goodlist, "GList_U", "GList_D", "GList_O", "GList_Di", 1, 0, 0, 1,
                           1);
    row->row_button.set_tooltip("GoodsDes");
    row->row_button.set_user_data(row.get());
    rows.push_back(std::move(row));
  }
  list_bar.set_range(1, static_cast<std::int32_t>(rows.size()), 1);
}

void GoodsPanel::process_derived() {
  // Runs before the early return below, so the toy window is served even while this panel is
  // closed.
  toy_panel.process();
  // The pictures and rows go with the panel's own texture, 10 s after it closed.
  if (is_open() || closed_time == 0 || app.real_time_ms - closed_time <= TEXTURE_KEEP_MS) return;
  // Only cached things are dropped; shown_item stays, and open builds the rows again.
  release_textures();
  free_rows();
}

// ---- input ----

int GoodsPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  // Tried before the toy window, so the goods list can be closed while that window is open.
  if (buttons[CLOSE].process_input() > 0) {
    hide();
    return 1;
  }
  // The toy window comes before the list and the other buttons, so a click it takes does not reach
  // them.
  if (toy_panel.process_input(false)) return 1;
  for (int i = UNTICK_ALL; i < BUTTON_COUNT; ++i)
    if (buttons[i].process_input() > 0) return act_on(static_cast<ButtonId>(i)) ? 1 : 0;
  if (list_bar.process_input() != 0) return 1;
  return click_rows() ? 1 : 0;
}

bool GoodsPanel::act_on(ButtonId id) {
  ItemShop* s = shop();
  switch (id) {
    case TICK_RESEARCHED:
      if (!s) break;
      for (std::unique_ptr<GoodsRow>& row : rows) {
        const GoodsSale* sale = s->sale(row->entry);
        // Also unticks goods still below 100, so earlier ticks do not survive on them. A missing
        // entry counts as not researched.
        row->tick.set_pressed(sale && sale->research_progress() >= RESEARCHED);
      }
      break;
    case UNTICK_ALL:
      if (!s) break;
      for (std::unique_ptr<GoodsRow>& row : rows) row->tick.clear_pressed();
      break;
    case APPLY_TO_TYPE: {
      Zoo* zoo = s ? s->zoo() : nullptr;
      if (!zoo) break;
      const std::int16_t type = s->type;
      // The shown shop is among these as well; apply_ticks recognises it by its address.
      for (std::int32_t n = zoo->standard_server_count(); n >= 1; --n)
        if (ItemShop* other = zoo->shop(n); other && other->type == type) apply_ticks(*other);
      break;
    }
    case APPLY_TO_SHOP:
      if (s) apply_ticks(*s);
      break;
    case TOYS:
      toy_panel.open();
      break;
    default:
      break;
  }
  return true;
}

// Each row's tick becomes the on-sale flag of the target's entry for the
// same goods and animal (the shops of one type list their goods alike, but
// a gift shop's toys differ from shop to shop); entries it lacks stay.
void GoodsPanel::apply_ticks(ItemShop& target) {
  ItemShop* s = shop();
  if (!s) return;
  for (std::unique_ptr<GoodsRow>& row : rows) {
    const GoodsSale* mine = s->sale(row->entry);
    if (!mine) continue;
    // Entry numbers hold only within one shop: a toy at entry 12 here may be entry 9 there, so
    // other shops are searched by animal and goods. The shown shop can use the number directly.
    GoodsSale* theirs =
        &target == s ? s->sale(row->entry) : target.sale(target.find_sale(mine->animal, mine->goods));
    if (theirs) theirs->offered = row->tick.pressed ? 1 : 0;
  }
}

bool GoodsPanel::click_rows() {
  // Only rows in view are asked for input. With the bar at 5, the first is rows[4].
  const int first = first_visible_row();
  const int last = std::min(first + VISIBLE_ROWS - 1, static_cast<int>(rows.size()));
  for (int i = first; i <= last; ++i) {
    GoodsRow& row = *rows[static_cast<std::size_t>(i - 1)];
    if (row.row_button.process_input() > 0) {
      if (shop()) open_description(row);
      return true;
    }
    if (row.tick.process_input() > 0) {
      ItemShop* s = shop();
      const GoodsSale* sale = s ? s->sale(row.entry) : nullptr;
      // Goods not yet researched cannot go on sale.
      if (row.tick.pressed && sale && sale->research_progress() < RESEARCHED) row.tick.clear_pressed();
      return true;
    }
  }
  return false;
}

// Keeps the entry number rather than the sale itself, which may be gone by the next tick.
void GoodsPanel::open_description(const GoodsRow& row) {
  ItemShop* s = shop();
  const GoodsSale* sale = s ? s->sale(row.entry) : nullptr;
  description_open = 1;
  description_entry = row.entry;
  std::int32_t fitting = 0, total = 0;
  const std::int32_t bx = box_x(), by = box_y();
  // Only the total number of wrapped lines is used. It becomes the bar's range, held to at least 1
  // so that an empty text still gives a valid one.
  font_verdana_10.measure_wrapped(bx + BOX_TEXT_X1, by + BOX_TEXT_Y1, bx + BOX_TEXT_X2, by + BOX_TEXT_Y2,
                                  sale ? sale->description() : "", 0, fitting, total);
  description_bar.set_range(1, std::max(total, 1), 1);
}

void GoodsPanel::close_description() {
  description_open = 0;
  description_entry = 0;
}

int GoodsPanel::process_description_input(bool handled) {
  if (handled) return 1;
  if (!is_open() || !description_open) return 0;
  ItemShop* s = shop();
  // The shop may have gone or lost entries since the box opened; the box then closes and lets the
  // input through.
  if (!s || description_entry < 1 || description_entry > s->sale_count()) {
    close_description();
    return 0;
  }
  if (ok_button.process_input() > 0 || input.key_pressed(ENTER_KEY)) {
    close_description();
    return 1;
  }
  description_bar.process_input();
  // While the box is open it consumes all input, whether or not anything in it was hit, so nothing
  // behind it reacts.
  return 1;
}
