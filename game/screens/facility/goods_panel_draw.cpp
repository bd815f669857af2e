// The goods list's drawing: the frame, the rows with their pictures,
// prices, sales and research states, the foot's buttons, the turning
// research gauge and the description box.
#include <algorithm>
#include <string>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/screens/facility/goods_panel.h"

namespace {

constexpr Color GOODS_PANEL_DRAW_WHITE{255, 255, 255, 255};
constexpr Color PICTURE_GROUND{141, 197, 90, 255};
// Progress from here up counts as researched, below zero is the not available state, and anything
// from 0 to just under 100 is research under way. The tick box, state picture, tooltip and gauge
// all compare against this value, so they change together.
constexpr float GOODS_PANEL_DRAW_RESEARCHED = 100.0f;

// Any kind other than food or drink gets the gift icon, so the result can go straight to draw_part
// without a null check.
const char* kind_icon(std::uint8_t kind) {
  switch (kind) {
    case GOODS_FOOD:
      return "Edfood";
    case GOODS_DRINK:
      return "Eddrink";
    default:
      return "Edgift";
  }
}

}  // namespace

// The background comes before the shop is looked up, so a panel whose shop is gone still shows its
// frame and close button.
int GoodsPanel::draw_derived() {
  acquire_textures();
  draw_background();
  ItemShop* s = shop();
  if (!s) return 1;
  // List positions are 1-based: with first at 3 and four rows, slots 0 and 1 show rows 3 and 4,
  // and slot 2 ends the loop because 5 is past the end.
  const int first = first_visible_row();
  for (int k = 0; k < VISIBLE_ROWS; ++k) {
    const int j = first + k;
    if (j > static_cast<int>(rows.size())) break;
    draw_row(*rows[static_cast<std::size_t>(j - 1)], k, j);
  }
  // Relies on the order of ButtonId. CLOSE is drawn with the background, and TOYS waits below
  // because its visibility depends on the shop's kind.
  for (int i = UNTICK_ALL; i <= APPLY_TO_SHOP; ++i) buttons[i].draw();
  if (s->item_type().kind == GIFT_SHOP_KIND)
    buttons[TOYS].show();
  else
    buttons[TOYS].hide();
  buttons[TOYS].draw();
  list_bar.draw();
  return 1;
}

// The two middle pieces are given a right limit one pixel short of the next piece, 266 before 267
// and 337 before 338, so the frame joins without gaps. Their bottom limit follows the panel's
// height.
void GoodsPanel::draw_background() {
  const InterfaceLayout& l = layout_goodlist;
  const std::int32_t H = height;
  view_2d.draw_part(x1, y1, "GlFm0", l);
  view_2d.draw_part(x1 + 43, y1, "GlFm1", l, GOODS_PANEL_DRAW_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 266,
                    y1 + H - 1);
  view_2d.draw_part(x1 + 267, y1, "GlFm2", l);
  view_2d.draw_part(x1 + 304, y1, "GlFm3", l, GOODS_PANEL_DRAW_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 337,
                    y1 + H - 1);
  view_2d.draw_part(x1 + 338, y1, "GlFm4", l);
  view_2d.draw_part(x1 + 22, y1 + 40, "leaf", l);
  view_2d.draw_frame(x1 + 34, y1 + 52, x1 + 342, y1 + 357, "PreBg", l);
  font_verdana12_bold_outline.draw_text(x1 + 22, y1 + 8, t_good.text_1(), GOODS_PANEL_DRAW_WHITE, x1 + 202);
  buttons[CLOSE].draw();
}

// The picture of the entry's goods, or of the animal of a toy, at (x, y)
// for goods; a toy's picture stands two pixels higher.
void GoodsPanel::draw_entry_picture(const GoodsSale& sale, std::int32_t x, std::int32_t y) {
  // Toys and ordinary goods have their pictures in different layouts, so the key must be looked up
  // in the one that matches is_animal.
  if (sale.is_animal())
    view_2d.draw_part(x, y - 2, sale.picture_key(), layout_goodanim);
  else
    view_2d.draw_part(x, y, sale.picture_key(), layout_reseprev);
}

// Row k of the screen shows list row `index` (1-based): dark plates for odd
// rows, light for even. The plate goes first so the pictures stay on top.
void GoodsPanel::draw_row(GoodsRow& row, int k, int index) {
  const InterfaceLayout& l = layout_goodlist;
  ItemShop* s = shop();
  // The entry is looked up again at every draw; a row whose sale no longer exists draws nothing
  // and leaves its buttons where they were.
  const GoodsSale* sale = s ? s->sale(row.entry) : nullptr;
  if (!sale) return;
  // A plate covers R to R + 96 inclusive, which is ROW_STEP pixels, so rows touch without
  // overlapping: slots 0, 1 and 2 start at 59, 156 and 253 below the panel's top.
  const std::int32_t R = y1 + FIRST_ROW_Y + ROW_STEP * k;
  // The shade goes by the place in the list, not on the screen, so a row keeps its colour while
  // the list scrolls.
  const char* suffix = index % 2 ? "DG" : "LG";
  const std::string plate = std::string("bar") + suffix, cell = std::string("TxtBg") + suffix,
                    box = std::string("cbox_") + suffix;
  view_2d.draw_frame(x1 + 38, R, x1 + 317, R + 96, plate.c_str(), l);
  view_2d.draw_rect(x1 + 49, R + 12, x1 + 105, R + 84, PICTURE_GROUND);
  draw_entry_picture(*sale, x1 + 49, R + 12);
  view_2d.draw_part(x1 + 114, R + 4, "GoodName", l);
  view_2d.draw_line(x1 + 142, R + 20, x1 + 275, R + 20, GOODS_PANEL_DRAW_WHITE, GOODS_PANEL_DRAW_WHITE);
  const std::string name = sale->label();
  font_verdana_10_bold.draw_text(x1 + 142, R + 4, name.c_str(), GOODS_PANEL_DRAW_WHITE, x1 + 275);
  const bool needs_research = sale->needs_research();
  const bool researched = needs_research && sale->research_progress() >= GOODS_PANEL_DRAW_RESEARCHED;
  // An entry still waiting for research gets no tick box; the topic tooltip at the end of this
  // method uses the same condition.
  if (!needs_research || researched) view_2d.draw_part(x1 + 284, R + 53, box.c_str(), l);
  view_2d.draw_frame(x1 + 211, R + 36, x1 + 269, R + 54, cell.c_str(), l);
  view_2d.draw_part(x1 + 180, R + 30, "costicon", l);
  // The cast drops any fraction of the price. The text is kept in a string because the tooltip
  // needs it again after the sales figure has been formatted.
  const std::string price = Util::format_int(static_cast<std::int32_t>(sale->price()), 2);
  font_verdana_10.draw_text_right(x1 + 256, R + 37, price.c_str(), GOODS_PANEL_DRAW_WHITE);
  view_2d.draw_frame(x1 + 211, R + 64, x1 + 269, R + 82, cell.c_str(), l);
  view_2d.draw_part(x1 + 180, R + 57, "salemon", l);
  const std::string sold = Util::format_int(sale->sales, 1);
  font_verdana_10.draw_text_right(x1 + 256, R + 65, sold.c_str(), GOODS_PANEL_DRAW_WHITE);
  // Shares the picture's corner, so it has to be drawn after the picture to lie on top of it.
  view_2d.draw_part(x1 + 49, R + 12, kind_icon(sale->kind()), l);
  if (needs_research) draw_research_state(*sale, R);
  // The buttons belong to the list row rather than to the screen slot, so they are moved on every
  // draw to follow scrolling and the panel's position.
  row.row_button.move(static_cast<std::int16_t>(x1 + 284), static_cast<std::int16_t>(R + 5), -1, -1, false);
  row.row_button.draw();
  row.tick.move(static_cast<std::int16_t>(x1 + 284), static_cast<std::int16_t>(R + 55), -1, -1, false);
  row.tick.draw();
  row.tick.drawn = 1;  // its up picture is none: it takes clicks all the same
  // Only tooltips follow, and they would otherwise show through the description box or the toy
  // window standing over the list.
  if (description_open || toy_panel.is_open()) return;
  help_text.hover_text(x1 + 114, R + 4, x1 + 275, R + 29, t_good.text_3(), name.c_str());
  help_text.hover_text(x1 + 180, R + 30, x1 + 263, R + 52, t_good.text_4(), price.c_str());
  help_text.hover_text(x1 + 180, R + 57, x1 + 263, R + 82, t_good.text_5(), sold.c_str());
  if (!needs_research || researched) help_text.hover_topic(x1 + 284, R + 53, x1 + 308, R + 77, "GoodChe");
}

// Not available or not researched, researched, or the gauge turning while
// the research runs; each with its tooltip over the state's picture.
const char* GoodsPanel::research_picture(float progress) {
  // For example -1 gives progres0, 0 and 99.9 give progres2, and 100 gives progres1.
  return progress < 0.0f ? "progres0" : progress >= GOODS_PANEL_DRAW_RESEARCHED ? "progres1" : "progres2";
}

// Splits the range at the same bounds as research_picture, so words and picture agree; research
// under way shows its progress as a number.
std::string GoodsPanel::research_tip(float progress) {
  if (progress < 0.0f) return t_good.text_6();
  if (progress >= GOODS_PANEL_DRAW_RESEARCHED) return t_good.text_7();
  return Util::format_money(progress, 1);
}

void GoodsPanel::draw_research_state(const GoodsSale& sale, std::int32_t R) {
  const float progress = sale.research_progress();
  view_2d.draw_part(x1 + 114, R + 48, research_picture(progress), layout_goodlist);
  // The same range that picks progres2, so the gauge turns only beside the picture of running
  // research.
  if (progress >= 0.0f && progress < GOODS_PANEL_DRAW_RESEARCHED) draw_research_gauge(x1 + 123, R + 35);
  if (description_open || toy_panel.is_open()) return;
  const std::string title = t_good.text_2(), text = research_tip(progress);
  help_text.hover_text(x1 + 114, R + 48, x1 + 138, R + 80, title.c_str(), text.c_str());
}

// The first call only starts the clock. After that the step goes 1, 2, 3 and back to 1, moving by
// one however long the pause was. The time is reset with each step, so several rows drawn at the
// same moment share one picture instead of each pushing it on.
void GoodsPanel::draw_research_gauge(std::int32_t x, std::int32_t y) {
  const std::uint32_t now = app.real_time_ms;
  if (!gauge_started) {
    gauge_started = true;
    gauge_time = now;
  } else if (now - gauge_time > GAUGE_STEP_MS) {
    gauge_step = static_cast<std::uint8_t>(gauge_step % 3 + 1);
    gauge_time = now;
  }
  const std::string part = "tube" + std::to_string(gauge_step);
  view_2d.draw_part(x, y, part.c_str(), layout_goodlist);
}

// ---- over every panel ----

void GoodsPanel::draw_toy_panel() {
  // The goods panel being open is enough for the call, so toy_panel.draw also runs while the toy
  // window itself is closed.
  if (is_open() || toy_panel.is_open()) toy_panel.draw();
}

void GoodsPanel::draw_description() {
  if (!is_open() || !description_open) return;
  ItemShop* s = shop();
  const GoodsSale* sale = s ? s->sale(description_entry) : nullptr;
  // A sale found means the shop was found too, so s may be used in the last test. If the entry is
  // gone the box is closed, since an open box would go on taking all input.
  if (!sale || description_entry < 1 || description_entry > s->sale_count()) {
    close_description();
    return;
  }
  // This is drawn apart from draw_derived, so it makes sure of the pictures itself.
  acquire_textures();
  const InterfaceLayout& l = layout_goodlist;
  const std::int32_t bx = box_x(), by = box_y();
  help_text.hover_text(bx, by, bx + BOX_WIDTH - 1, by + BOX_HEIGHT - 1, "", "");
  // The frame first: the picture and words stand on it.
  view_2d.draw_frame(bx, by, bx + BOX_WIDTH - 1, by + BOX_HEIGHT - 1, "GiFm", l);
  view_2d.draw_rect(bx + 28, by + 39, bx + 84, by + 111, PICTURE_GROUND);
  draw_entry_picture(*sale, bx + 28, by + 38);
  view_2d.draw_part(bx + 28, by + 38, kind_icon(sale->kind()), l);
  view_2d.draw_part(bx + 95, by + 32, "GoodName", l);
  font_verdana_10_bold.draw_text(bx + 125, by + 32, sale->label(), GOODS_PANEL_DRAW_WHITE, bx + 289);
  view_2d.draw_line(bx + 125, by + 46, bx + 289, by + 46, GOODS_PANEL_DRAW_WHITE, GOODS_PANEL_DRAW_WHITE);
  // Lines are counted from 1, so a bar value of 0 is raised to 1.
  font_verdana_10.draw_text_wrapped(bx + BOX_TEXT_X1, by + BOX_TEXT_Y1, bx + BOX_TEXT_X2, by + BOX_TEXT_Y2,
                                    sale->description(), GOODS_PANEL_DRAW_WHITE, 0,
                                    std::max(description_bar.value, 1));
  ok_button.draw();
  description_bar.draw();
}
