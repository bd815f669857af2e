/*
 * Draws the notice of a finished research project in the shared popup box and handles the player's
 * answer. Both draw entries share one routine, which looks the project up afresh from the two
 * values kept in popup_box and closes the box when it is not found. Drawing a plain goods result
 * also changes game state, because composing its text puts the goods on sale in the shops. The
 * answer drops the finished entry from the firm of the current zoo.
 */
#include "game/zoo/research_notice.h"

#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/flow/firm.h"
#include "game/flow/research.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/screens/report/research_filter.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr Color WHITE = OPAQUE_WHITE_COLOUR;

}  // namespace

// The scan goes on after the first match, since each shop that lists the goods must be marked; the
// first id is kept for the notice's text. Item ids and sale numbers start at 1.
std::int32_t mark_goods_researched(std::int16_t goods_id) {
  std::int32_t first = 0;
  for (std::int32_t id = 1; id <= item_array.size(); ++id) {
    if (item_array.is_free(id)) continue;
    ItemShop* shop = item_array.get(id)->as_shop();
    if (!shop) continue;
    for (std::int32_t n = 1; n <= shop->sale_count(); ++n) {
      GoodsSale* sale = shop->sale(n);
      if (!sale || sale->goods != goods_id) continue;
      sale->offered = 1;
      if (first == 0) first = id;
    }
  }
  return first;
}

// Besides building the text this marks goods as offered, and a plain notice runs it on each draw.
// A repeat sets the same mark to 1 again.
std::string ResearchNotice::result_text(const ResearchProject& project) {
  std::string text = t_resear.text_25(research_subject_name(project.subject_kind, project.subject_id));
  if (project.subject_kind != RESEARCH_GOODS) return text;
  const std::int32_t shop = mark_goods_researched(project.subject_id);
  if (shop == 0) return text;
  text += ' ';
  text += t_resear.text_49(research_subject_name(RESEARCH_GOODS, project.subject_id),
                           item_array.get(shop)->display_name());
  return text;
}

const char* ResearchNotice::kind_icon(const ResearchProject& project) { return research_kind_icon(project.subject()); }

void ResearchNotice::picture_offset(std::uint8_t kind, std::int32_t& dx, std::int32_t& dy) {
  static constexpr std::int32_t OFFSETS[5][2] = {{22, 34}, {27, 39}, {27, 34}, {27, 39}, {20, 29}};
  // A kind past the table takes the row of RESEARCH_DISEASE.
  const std::uint8_t k = kind < 5 ? kind : static_cast<std::uint8_t>(RESEARCH_DISEASE);
  dx = OFFSETS[k][0], dy = OFFSETS[k][1];
}

int ResearchNotice::draw_result() { return draw(false); }
int ResearchNotice::draw_animal_result() { return draw(true); }

int ResearchNotice::draw(bool animal) {
  // The box keeps the manager's unit id and the project's number, never a pointer.
  const auto unit = static_cast<std::int16_t>(popup_box.user_value1);
  // The unit is checked first, so manager_project is asked only about a unit that is a research
  // manager now.
  const ResearchProject* project =
      unit > 0 && is_research_manager(unit) ? manager_project(unit, popup_box.user_value2) : nullptr;
  if (!project) {
    popup_box.close();
    return 0;
  }
  // Both textures are held until the drawing is done; the releases at the end skip one that came
  // back null.
  Texture* centre = texture_manager.load(CENTRE_TEXTURE, TextureManager::LOAD_2D);
  Texture* pictures = texture_manager.load(PICTURE_TEXTURE, TextureManager::LOAD_2D);
  const std::int32_t x0 = popup_box.x1, y0 = popup_box.y1, xr = x0 + WIDTH - 1;

  // Ground and picture go first, so the frame pieces are drawn over them where they meet.
  view_2d.draw_rect(x0 + 27, y0 + 39, x0 + 83, y0 + 114, Color::from_argb(PICTURE_GROUND));
  std::int32_t dx = 0, dy = 0;
  picture_offset(project->subject_kind, dx, dy);
  view_2d.draw_part(x0 + dx, y0 + dy, research_subject_picture(project->subject_kind, project->subject_id),
                   layout_reseprev);
  view_2d.draw_part(x0, y0, "DescBox0", layout_resecent);
  // As xr is x0 + 377, the middle piece is handed x0 + 340 and the right one starts at x0 + 341.
  view_2d.draw_part(x0 + 89, y0, "DescBox1", layout_resecent, WHITE, 0, 0, 0, -1, -1, -1, -1, 0, xr - 37, -1);
  view_2d.draw_part(xr - 36, y0, "DescBox2", layout_resecent);
  view_2d.draw_part(x0 + 91, y0 + 38, "R_Name", layout_resecent);
  font_verdana12_bold_outline.draw_text_centred(x0 + 120, y0 + 34, x0 + 325, y0 + 46, t_resear.text_10());

  const char* icon = kind_icon(*project);
  const auto draw_icon = [&] {
    if (icon) view_2d.draw_part(x0 + 78, y0 + 90, icon, layout_resecent);
  };
  const auto draw_rule = [&] { view_2d.draw_line(x0 + 120, y0 + 50, x0 + 325, y0 + 50, WHITE, WHITE); };
  if (!animal) {
    const std::string text = result_text(*project);
    draw_icon();
    draw_rule();
    font_verdana_10.draw_text_wrapped(x0 + 120, y0 + 52, x0 + 325, y0 + 125, text.c_str(),
                                      Color::from_argb(TEXT_COLOUR));
  } else {
    draw_rule();
    // This text is built without result_text, so an animal notice marks no goods.
    const std::string text = t_resear.text_35(research_subject_name(project->subject_kind, project->subject_id));
    font_verdana_10.draw_text_wrapped(x0 + 120, y0 + 52, x0 + 325, y0 + 125, text.c_str(),
                                      Color::from_argb(TEXT_COLOUR));
    draw_icon();
  }
  draw_button();
  if (centre) texture_manager.release(centre);
  if (pictures) texture_manager.release(pictures);
  return 1;
}

void ResearchNotice::draw_button() {
  // The tick, centred in the slot of a one-button row along the bottom edge.
  Button& tick = popup_box.ok_button;
  const std::int32_t w = tick.x2 - tick.x1 + 1, h = tick.y2 - tick.y1 + 1;
  const std::int32_t slot = (WIDTH - BUTTON_SLOT_WIDTH) / 2;
  // Set on each draw, so the tick follows the box. The slot starts at (378 - 80) / 2 = 149; a tick
  // 40 wide adds (80 - 40) / 2 = 20 and lands 169 from the box's left edge.
  tick.move(static_cast<std::int16_t>(popup_box.x1 + slot + (BUTTON_SLOT_WIDTH - w) / 2),
            static_cast<std::int16_t>(popup_box.y1 + HEIGHT - BUTTON_SLOT_HEIGHT - 12 + (BUTTON_SLOT_HEIGHT - h) / 2),
            -1, -1, false);
  tick.draw();
}

void ResearchNotice::on_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK && answer != PopupBox::CANCEL && answer != PopupBox::ALT) return;
  // The zoo is looked up when the answer comes; without a zoo or a firm nothing is dropped.
  Zoo* zoo = zoo_view.current_zoo();
  if (Firm* firm = zoo ? zoo->firm() : nullptr) firm->drop_research_done(1);
}
