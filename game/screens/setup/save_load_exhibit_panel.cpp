/*
 * Lets the player store an exhibit as a design, or pick a stored one to build, on top of the
 * shared list panel. Opening fills the list from cage_file_array, and a row's id is the design's
 * index in that array, or 0 for a new design. Choosing a row loads its thumbnail and works out its
 * price text once, which drawing then reuses. Acting on a row switches the zoo view to picking or
 * placing an exhibit and hides the screen. Deleting rescans the array, which is why the list is
 * filled again.
 */
#include "game/screens/setup/save_load_exhibit_panel.h"

#include <cmath>
#include <cstring>

#include "engine/core/dates.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/zoo.h"

// The static on_remove_answer works on this instance.
SaveLoadExhibitPanel save_load_exhibit_panel;

namespace {

constexpr Color SAVE_LOAD_EXHIBIT_WHITE{255, 255, 255, 255};
constexpr Color SAVE_LOAD_EXHIBIT_HIGHLIGHT{255, 204, 0, 255};
constexpr Color GOLD{232, 216, 78, 255};
constexpr int RESEARCH_ITEM_TYPE = 4;
// Progress from this value on counts as researched.
constexpr float RESEARCHED = 100.0f;
// The details box's text and its scroll bar.
constexpr std::int16_t TEXT_X1 = 37, TEXT_Y1 = 245, TEXT_X2 = 177, TEXT_Y2 = 285;
// The text ends at 177 and its bar starts at 180, so the two do not overlap.
constexpr std::int16_t TEXT_BAR_X = 180, TEXT_BAR_RIGHT = 190;

bool fence_kind(const ItemType& type) { return type.kind == ITEM_KIND_FENCE || type.kind == ITEM_KIND_FENCE_DOOR; }

// A fence's price per tile: its family's "_P" piece.
float fence_tile_price(const ItemType& type) {
  // The last underscore marks the end of the family name: "AB_C_D" looks up "AB_C_P". A name
  // without one, or a family without such a piece, costs 0.
  const char* underscore = std::strrchr(type.name, '_');
  if (!underscore) return 0.0f;
  const std::string piece = std::string(type.name, static_cast<std::size_t>(underscore - type.name)) + "_P";
  const int found = item_res.find(piece.c_str());
  return found >= 1 ? item_res[found].price : 0.0f;
}

// Item types count from 1. Used before indexing item_res, so that design files naming unknown
// types are passed over.
bool known_item_type(int id) { return id >= 1 && id <= item_res.count(); }

}  // namespace

int SaveLoadExhibitPanel::init_derived() {
  // Created before set_up because set_up ends in the virtual relayout, which moves this bar too.
  text_bar.create_list(0, 0, 0, 0, TEXT_ROWS, draw_save_list_scroll_bar, 0, 1, 1);
  text_bar.layout = &layout_slexhibi;
  text_bar.enable_wheel(1);
  text_bar.wheel_scale640 = 0;
  text_bar.set_range(1, 1, 1);
  set_up(layout_slexhibi, {"ReEx_U", "ReEx_D", "ReEx_O", "ReEx_Di"}, "DelExhi", "DelExhiD");
  // After set_up, which creates both buttons.
  ok_button.tooltip_kind = close_button.tooltip_kind = 0;
  return 1;
}

int SaveLoadExhibitPanel::deinit_derived() {
  tear_down();
  text_bar.release();
  return 1;
}

void SaveLoadExhibitPanel::relayout() {
  SaveListPanel::relayout();
  const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  // Narrows the wheel area the base class set to the whole panel. The list and the details box
  // then have separate areas, so the wheel moves the bar under the mouse.
  list_bar.set_bounds(at(x1 + ROW_X), at(y1 + ROW_Y), at(x1 + 475), at(y1 + 266));
  text_bar.move(at(x1 + TEXT_BAR_X), at(y1 + TEXT_Y1), at(x1 + TEXT_BAR_RIGHT), at(y1 + TEXT_Y2));
  text_bar.set_bounds(at(x1 + 32), at(y1 + 220), at(x1 + 196), at(y1 + 290));
}

void SaveLoadExhibitPanel::open(std::int32_t new_mode) {
  // Any value other than LOAD is treated as SAVE. The mode is stored first because fill_list
  // decides by it which rows to add.
  mode = new_mode == LOAD ? LOAD : SAVE;
  clear_selection();
  fill_list(0);
  Panel::show();
}

void SaveLoadExhibitPanel::clear_selection() {
  if (Button* r = row(selected_row)) r->clear_pressed();
  selected_row = -1;
  delete_button.disable();
}

// Rebuilds the rows for the current mode and selects the design with the index given; 0 selects
// none, since the loop starts at 1.
void SaveLoadExhibitPanel::fill_list(std::int32_t select) {
  release_rows();
  selected_row = -1;
  if (mode == SAVE) add_row(0, "SaveNeE");
  for (std::int32_t i = 1; i <= cage_file_array.size(); ++i) {
    // Rewards cannot be overwritten.
    if (mode == SAVE && cage_file_array.get(i)->unlocked) continue;
    // The id keeps the array index because row numbers can differ from it. When saving with design
    // 1 a reward, row 1 is the new design and row 2 has id 2.
    Button& r = add_row(i, mode == SAVE ? "SaveExhi" : "LoadExhi");
    if (i == select) {
      r.set_pressed();
      selected_row = row_count();
      delete_button.enable();
    }
  }
  reset_scroll();
  if (ExhibitFile* file = selected_design())
    choose_design(*file);
  else
    release_thumbnail();
}

// Both the new-design row, id 0, and no selection, id -1, give null.
ExhibitFile* SaveLoadExhibitPanel::selected_design() const {
  const std::int32_t id = selected_id();
  return id >= 1 ? cage_file_array.get(id) : nullptr;
}

const char* SaveLoadExhibitPanel::row_label(std::int32_t id) const {
  if (id == 0) return t_gameop.text_35();
  const ExhibitFile* file = cage_file_array.get(id);
  return file ? file->display_name : "";
}

void SaveLoadExhibitPanel::on_row_selected(std::int32_t id) {
  if (ExhibitFile* file = cage_file_array.get(id)) choose_design(*file);
}

// Callers enable Delete before this runs, so disabling it here for a reward holds. The thumbnail,
// price and text are worked out now because design_price reads the whole design file, which is too
// much for each frame.
void SaveLoadExhibitPanel::choose_design(ExhibitFile& file) {
  // The ready-made designs are rewards: they stay.
  if (file.unlocked) delete_button.disable();
  char picture[ExhibitFile::PATH_LENGTH + 1];
  load_thumbnail(file.thumbnail_path(picture));
  design_price_value = design_price(file);
  const Zoo* zoo = zoo_view.current_zoo();
  // Without a zoo or a firm the test below counts each item as researched, so the text shows the
  // price alone.
  const Firm* firm = zoo ? zoo->firm() : nullptr;
  box_text = price_text(file, design_price_value, [firm](std::int16_t item_type) {
    return !firm || firm->research_progress(RESEARCH_ITEM_TYPE, item_type) >= RESEARCHED;
  });
  // Starts a new text at its first line; draw_details sets the real number of lines once it has
  // measured them.
  text_bar.set_range(1, 1, 1);
}

// Adds up the design's items. When the file does not load, the price is 0.
float SaveLoadExhibitPanel::design_price(ExhibitFile& file) {
  ExhibitDesign design;
  float price = 0.0f;
  if (file.load_design(design))
    for (std::int32_t n = 1; n <= design.count(); ++n) {
      const ExhibitEntry& e = design.item_entry(n);
      if (!known_item_type(e.item_type)) continue;
      const ItemType& type = item_res[e.item_type];
      // Fences are priced by area: at 10 per tile, a piece of 1 by 4 adds 40. Other items add
      // their own price once.
      price += fence_kind(type) ? fence_tile_price(type) * static_cast<float>(type.width * type.depth) : type.price;
    }
  // Reached whether or not loading succeeded.
  design.release();
  return price;
}

// The price, then the items still to be researched. The heading is added with the first such item,
// so a fully researched design shows no empty heading; later names follow after commas.
std::string SaveLoadExhibitPanel::price_text(const ExhibitFile& file, float price, const Researched& researched) {
  // Rounds to the nearest whole number with halves away from zero, so 12.5 shows as 13.
  std::string text = t_gameop.text_58(static_cast<int>(std::round(price)));
  bool first = true;
  for (const std::int16_t id : file.item_types) {
    if (!known_item_type(id)) continue;
    const ItemType& type = item_res[id];
    // Fences are left out of the list whatever their research state.
    if (fence_kind(type) || researched(id)) continue;
    text += first ? std::string("\n") + t_gameop.text_60() + "\n" : std::string(", ");
    text += type.display_name;
    first = false;
  }
  return text;
}

int SaveLoadExhibitPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  switch (clicked_control()) {
    case OK:
      // OK without a selected row just closes the screen.
      selected_row < 1 ? hide() : act_on_row();
      return 0;
    case CLOSE:
      hide();
      return 0;
    case DELETE:
      // The question needs a stored design, so the new-design row does not raise it.
      if (selected_design())
        popup_box.open(&font_verdana_10, t_gameop.text_52(), on_remove_answer, 2, 0, 0,
                       SAVE_LOAD_EXHIBIT_WHITE);
      return 0;
    case NONE:
      break;
  }
  // The details bar comes before the list, and input it uses goes no further.
  if (text_bar.process_input()) return 0;
  process_list();
  return 0;
}

// Both modes end with the zoo view waiting for the player, so the screen hides itself.
void SaveLoadExhibitPanel::act_on_row() {
  ExhibitFile* file = selected_design();
  if (mode == SAVE) {
    zoo_view.set_mode(ZOOVIEW_MODE_PICK_EXHIBIT, true);
    // The design to store over; none for the new-design row, also when the mode was on already.
    zoo_view.exhibit_file = static_cast<std::int16_t>(file ? selected_id() : 0);
    hide();
    return;
  }
  if (!file) return;
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_EXHIBIT, true);
  // Follows set_mode, and the design is loaded straight into the view's own object if it has one.
  if (zoo_view.exhibit_design) file->load_design(*zoo_view.exhibit_design);
  hide();
}

void SaveLoadExhibitPanel::on_remove_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  ExhibitFile* file = save_load_exhibit_panel.selected_design();
  // Tested again here because the answer arrives later than the click that raised the question.
  if (!file || file->unlocked) return;
  char picture[ExhibitFile::PATH_LENGTH + 1];
  file->thumbnail_path(picture);
  // Both paths are taken while the file entry is still valid; after the scan the pointer must not
  // be used.
  const std::string path = file->path;
  // The picture is let go before its file is deleted.
  save_load_exhibit_panel.release_thumbnail();
  delete_file(path);
  delete_file(picture);
  cage_file_array.scan();
  // Clears the old row while it still exists, then the list is rebuilt, since the scan may have
  // changed the indexes kept as row ids.
  save_load_exhibit_panel.clear_selection();
  save_load_exhibit_panel.fill_list(0);
}

int SaveLoadExhibitPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("SLEXHIBI", TextureManager::LOAD_2D);
  // Repeated on each draw so that the widgets follow the panel as it slides.
  relayout();
  const InterfaceLayout& l = layout_slexhibi;
  help_text.hover_topic(x1, y1, x2, y2, "");
  view_2d.draw_part(x1, y1, "SBg", l);
  view_2d.draw_part(x1 + 413, y1 + 272, "TWbg", l);
  view_2d.draw_frame(x1 + 42, y1 + 48, x1 + 185, y1 + 157, "InBg", l);
  draw_title(mode == SAVE ? t_gameop.text_49() : t_gameop.text_50());
  view_2d.draw_part(x1 + 202, y1 + 47, "CropLine", l, SAVE_LOAD_EXHIBIT_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, -1,
                    y1 + 291);
  view_2d.draw_frame(x1 + 207, y1 + 57, x1 + 457, y1 + 77, "LETitle", l);
  view_2d.draw_part(x1 + 207, y1 + 77, "Title", l);
  draw_rows("SaveE_S", 8, 3, "Exicon", 3, 2);
  draw_details();
  draw_controls();
  return 1;
}

// Draws nothing for the new-design row or without a selection, so older values of the price text
// and thumbnail do not show.
void SaveLoadExhibitPanel::draw_details() {
  const ExhibitFile* file = selected_design();
  if (!file) return;
  const InterfaceLayout& l = layout_slexhibi;
  font_verdana10_bold_outline.draw_text_vcentred(x1 + 217, y1 + 57, y1 + 77, file->display_name,
                                                 SAVE_LOAD_EXHIBIT_WHITE, x1 + 457);
  // A design without a readable picture gets neither the picture nor its frame.
  if (thumbnail) {
    view_2d.draw_texture(x1 + 51, y1 + 55, thumbnail, SAVE_LOAD_EXHIBIT_WHITE, 0, 0, 0, 0, 0,
                         ExhibitFile::THUMBNAIL_SIDE - 1, ExhibitFile::THUMBNAIL_ROWS - 1);
    view_2d.draw_frame(x1 + 48, y1 + 52, x1 + 181, y1 + 153, "Pframe", l);
  }
  view_2d.draw_part(x1 + 38, y1 + 166, mode == LOAD ? "LoadE_L" : "SaveE_L", l);
  char file_name[ExhibitFile::PATH_LENGTH + 1];
  Util::file_name_part(file_name, file->path);
  const auto date = static_cast<std::int32_t>(file->game_date);
  const std::string file_line = std::string(file_name) + "\n" +
                                t_basic.date_year_text(static_cast<std::int32_t>(file->start_year),
                                                       dates.day_number_to_date(date, 'M'),
                                                       dates.day_number_to_date(date, 'Y'), 0);
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 70, y1 + 161, x1 + 190, y1 + 188, file_line.c_str(),
                                                GOLD, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1,
                                                SAVE_LOAD_EXHIBIT_HIGHLIGHT);
  view_2d.draw_part(x1 + 40, y1 + 193, "Date", l);
  char clock[32];
  std::string when = dates.day_number_to_text(dates.file_date_day_number(file->saved_utc), true, 0);
  when += "\n";
  when += dates.format_clock(clock, dates.file_time_minutes(file->saved_local), false, true);
  when += "\r\n\r\n";
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 70, y1 + 189, x1 + 190, y1 + 216, when.c_str(), GOLD, 0,
                                                1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1,
                                                SAVE_LOAD_EXHIBIT_HIGHLIGHT);
  view_2d.draw_frame(x1 + 32, y1 + 220, x1 + 196, y1 + 290, "PreBg", l);
  view_2d.draw_frame(x1 + 34, y1 + 222, x1 + 194, y1 + 237, "TextBg", l);
  font_verdana10_bold_outline.draw_text_centred(x1 + 34, y1 + 222, x1 + 194, y1 + 237, t_gameop.text_55(), GOLD);
  // The bar's value is the first line shown, which is how the text scrolls.
  font_verdana_10.draw_text_wrapped(x1 + TEXT_X1, y1 + TEXT_Y1, x1 + TEXT_X2, y1 + TEXT_Y2, box_text.c_str(),
                                    SAVE_LOAD_EXHIBIT_WHITE, 0, text_bar.value, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1,
                                    SAVE_LOAD_EXHIBIT_HIGHLIGHT);
  std::int32_t page_lines = 0, total_lines = 0;
  font_verdana_10.measure_wrapped(x1 + TEXT_X1, y1 + TEXT_Y1, x1 + TEXT_X2, y1 + TEXT_Y2, box_text.c_str(), 0,
                                  page_lines, total_lines);
  // Set only when the number of lines changes, as setting the range on each frame would bring the
  // text back to its first line.
  if (total_lines != text_bar.maximum) text_bar.set_range(1, total_lines, 1);
  text_bar.draw();
  help_text.hover_topic(x1 + 207, y1 + 57, x1 + 457, y1 + 77, "SaveNamE");
  help_text.hover_topic(x1 + 70, y1 + 161, x1 + 190, y1 + 188, "FileNamE");
  help_text.hover_topic(x1 + 70, y1 + 189, x1 + 190, y1 + 216, "SaveDatE");
}
