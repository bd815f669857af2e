#pragma once
// The goods list of a shop: every sale entry with its picture, name, price,
// number sold and research state, and a tick saying whether it is on sale.
// The player ticks entries and applies the ticks to this shop or to every
// shop of its type, reads an entry's description in a small modal box and,
// at a gift shop, opens the animal toy window. Opened by the item detail
// panel's goods button and standing right beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/facility/animal_toy_panel.h"
#include "game/screens/screen_panel.h"

class ItemShop;
struct GoodsSale;
class Texture;

// One row of the list: a sale entry of the shop (1-based in its list).
struct GoodsRow {
  std::int16_t entry = 0;
  Button row_button;  // opens the description box
  Button tick;        // pressed: the entry goes on sale when the ticks are applied
};

class GoodsPanel : public ScreenPanel {
 public:
  // The buttons, in the order they are made and offered input.
  enum ButtonId { CLOSE, UNTICK_ALL, TICK_RESEARCHED, APPLY_TO_TYPE, APPLY_TO_SHOP, TOYS, BUTTON_COUNT };
  static constexpr std::int16_t WIDTH = 373, HEIGHT = 420;
  static constexpr int VISIBLE_ROWS = 3, ROW_STEP = 97, FIRST_ROW_Y = 59;
  static constexpr std::int16_t BOX_WIDTH = 333, BOX_HEIGHT = 182;
  static constexpr int BOX_TEXT_X1 = 125, BOX_TEXT_Y1 = 54, BOX_TEXT_X2 = 289, BOX_TEXT_Y2 = 130;
  static constexpr std::uint32_t GAUGE_STEP_MS = 500;
  static constexpr std::int16_t GIFT_SHOP_KIND = 64;
  static constexpr std::int32_t ENTER_KEY = 13;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Shows the shop (an item_array id).
  void open(std::int32_t item);
  // Closes the panel with its description box and toy window.
  void hide();
  // One row per sale entry of the shop, the ticks from the on-sale flags.
  void rebuild_list();
  // The shop shown; null when the slot is free or the item is no shop.
  ItemShop* shop() const;
  // The modal description box: it takes all input while open (true), and
  // is drawn after every panel.
  int process_description_input(bool handled);
  void draw_description();
  // The toy window over every panel; its preview is drawn with it.
  void draw_toy_panel();
  // A research state's picture: progres0 not available or not running,
  // progres1 researched, progres2 under research; and its tooltip's text.
  static const char* research_picture(float progress);
  static std::string research_tip(float progress);
  // The turning research gauge at (x, y) of the screen; its step is shared.
  void draw_research_gauge(std::int32_t x, std::int32_t y);
  void close_description();
  // The description box's top-left corner: centred on the screen.
  std::int32_t box_x() const;
  std::int32_t box_y() const;
  // The rows shown: indices into rows from the list bar's value.
  int first_visible_row() const;

  std::int32_t shown_item = 0;  // item_array id; 0 none
  Button buttons[BUTTON_COUNT];
  VScrollBar list_bar;
  Button ok_button;
  VScrollBar description_bar;
  std::uint8_t description_open = 0;
  std::int16_t description_entry = 0;  // 1-based in the shop's sale list; 0 none
  Texture* picture_texture = nullptr;  // ResePrev, the goods' pictures
  Texture* animal_texture = nullptr;   // GoodAnim, the toys' pictures
  std::vector<std::unique_ptr<GoodsRow>> rows;
  AnimalToyPanel toy_panel;
  // The gauge's picture (1 to 3) and the time of its last step; 0 before the first call.
  std::uint8_t gauge_step = 1;
  std::uint32_t gauge_time = 0;
  bool gauge_started = false;

 private:
  void create_widgets();
  void free_rows();
  void acquire_textures();
  void release_textures();
  bool act_on(ButtonId id);
  void apply_ticks(ItemShop& target);
  bool click_rows();
  void open_description(const GoodsRow& row);
  void draw_background();
  void draw_row(GoodsRow& row, int k, int index);
  void draw_entry_picture(const GoodsSale& sale, std::int32_t x, std::int32_t y);
  void draw_research_state(const GoodsSale& sale, std::int32_t r);
};

extern GoodsPanel goods_panel;
