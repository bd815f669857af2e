// A newcomer's tour of the zoo's panels in the real program, under SDL
// offscreen with scripted keys and clicks: free, Next and Play; A slides the
// adoption catalogue in, its tick hands the chosen animal to the placement
// and a click on free ground puts it there; F2 lists the zoo's animals and a
// row click shows the new one walking in the panel's preview; V opens the
// facility catalogue, whose flora tab's first tile turns in its preview; a
// double click on a shop opens its detail panel. Each step reads the
// panel's rectangle back. Ends with 0 when every check holds; with the
// argument "dump" it also writes each checked frame as PANELS<n>.PPM for a
// person to look at.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/render/view3d.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/animals/unit_animal.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_keys.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr std::int32_t SCAN_F2 = 0x3C;
constexpr int LAST_FRAME = 96;

// A rectangle of the screen, inclusive.
struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

Rect rect_of(const PanelPreview& p) {
  return p.view ? Rect{p.view->x0, p.view->y0, p.view->x1, p.view->y1} : Rect{};
}

// The share of the rectangle's pixels that differ between two frames.
double changed_share(const Frame& a, const Frame& b, const Rect& r) {
  int changed = 0, all = 0;
  for (int y = std::max(r.y1, 0); y <= std::min(r.y2, H - 1); ++y)
    for (int x = std::max(r.x1, 0); x <= std::min(r.x2, W - 1); ++x, ++all) changed += a.at(x, y) != b.at(x, y);
  return all ? double(changed) / all : 0.0;
}

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (step() == 13) {
      expect(zoo_view.current_zoo() && game.kind == GAME_KIND_FREE, "a free game is on show");
      grab(before, 0);
    }
    if (step() == 26) check_catalogue();
    if (step() == 32) check_placing();
    if (step() == 42) check_placed();
    if (step() == 54) check_animal_list();
    if (step() == 62) check_animal_view();
    if (step() == 66) check_walking();
    if (step() == 78) check_flora();
    if (step() == 82) check_turning();
    if (step() == 94) check_shop();
    if (step() == LAST_FRAME) request_quit();
  }

  void detect() override {
    bool acted = false;
    if (act_frame != frames) {
      act_frame = frames;
      acted = act();
    }
    inner.detect();
    if (!acted && !holding_mouse) scripted::idle();
  }

  bool dump_frames = false;
  int frames = 0;
  int delay = 0;  // frames spent waiting for a panel to stand still
  int step() const { return frames - delay; }

 private:
  // Free on the menu, then Next and Play (in its place) on the free-game
  // screen; then the tour's keys and clicks, each at its frame.
  bool act() {
    // The catalogue slides in over real time: its tabs and tiles are clicked
    // once it stands still, however quickly the frames come.
    if ((step() == 72 || step() == 74) && add_item_visitor_panel.slide_state != 0) {
      ++delay;
      return false;
    }
    switch (step()) {
      case 4: return press(402 + 92, 622 + 9);
      case 5: return release(402 + 92, 622 + 9);
      case 8: case 10: return press(872, 518);
      case 9: case 11: return release(872, 518);
      case 14: return key('a');
      case 27: return click_button(adopt_animal_panel.confirm.tick_button, true);
      case 28: return click_button(adopt_animal_panel.confirm.tick_button, false);
      case 33: case 34: case 35: return ground_found ? move(ground_x, ground_y) : false;
      case 36: return ground_found ? press(ground_x, ground_y) : false;
      case 37: return ground_found ? release(ground_x, ground_y) : false;
      case 44: return key(function_key(2), SCAN_F2);
      case 55: return row_click(true);
      case 56: return row_click(false);
      case 67: return key('v');
      case 72: return click_button(add_item_visitor_panel.tabs[AddItemVisitorPanel::FLORA_TAB], true);
      case 73: return click_button(add_item_visitor_panel.tabs[AddItemVisitorPanel::FLORA_TAB], false);
      case 74: return first_tile(true);
      case 75: return first_tile(false);
      case 83: return key('v');  // the catalogue makes way for the zoo
      case 86: return find_shop() && press(shop_x, shop_y, 1);
      case 87: return shop_found && release(shop_x, shop_y);
      case 88: return shop_found && press(shop_x, shop_y, 2);
      case 89: return shop_found && release(shop_x, shop_y);
      default: return false;
    }
  }
  bool press(int x, int y, int clicks = 1) {
    scripted::press(x, y, 1, clicks);
    holding_mouse = true;
    return true;
  }
  bool release(int x, int y) {
    scripted::release(x, y);
    holding_mouse = false;
    return true;
  }
  bool move(int x, int y) {
    scripted::move(x, y);
    return true;
  }
  bool key(std::int32_t character, std::int32_t scan = 0) {
    scripted::key_press(character);
    if (scan) input.current.key = scan;
    return true;
  }
  bool click_button(const Button& b, bool down) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    return down ? press(x, y) : release(x, y);
  }
  bool row_click(bool down) {
    if (animal_panel.list_rows.empty()) return false;
    return click_button(animal_panel.list_rows.front()->button, down);
  }
  bool first_tile(bool down) {
    CatalogueRow* tile = add_item_visitor_panel.row(1);
    return tile ? click_button(*tile, down) : false;
  }

  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "PANELS", number);
    return true;
  }

  void check_catalogue() {
    const AdoptConfirmPanel& catalogue = adopt_animal_panel.confirm;
    expect(adopt_animal_panel.is_open() && catalogue.is_open(), "A opens the adoption panel and its catalogue");
    expect(catalogue.count() > 0 && catalogue.selected_entry >= 1, "the catalogue lists animals, one chosen");
    Frame f;
    if (!grab(f, 1)) return;
    expect(changed_share(before, f, {catalogue.x1, catalogue.y1, catalogue.x2, catalogue.y2}) > 0.5,
           "the catalogue covers the zoo");
    expect(changed_share(before, f, rect_of(adopt_animal_panel.preview)) > 0.1, "the chosen animal's preview");
  }

  void check_placing() {
    expect(zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL, "the tick starts placing the animal");
    Zoo* zoo = zoo_view.current_zoo();
    if (!zoo) return;
    animals_before = zoo->animal_count();
    find_ground(*zoo);
    expect(ground_found, "free ground is in view");
  }
  // A screen point right of the panels whose cell takes the animal.
  void find_ground(Zoo& zoo) {
    const std::int16_t saved_x = zoo_view.animal_x, saved_y = zoo_view.animal_y;
    ground_found = find_screen_point(
        [&](int x, int y) {
          std::int16_t cx = 0, cy = 0;
          if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true, nullptr))
            return false;
          zoo_view.animal_x = cx, zoo_view.animal_y = cy;
          return zoo_view.animal_place_ok(zoo);
        },
        ground_x, ground_y);
    zoo_view.animal_x = saved_x, zoo_view.animal_y = saved_y;
  }

  void check_placed() {
    Zoo* zoo = zoo_view.current_zoo();
    if (!zoo || !ground_found) return;
    expect(zoo->animal_count() == animals_before + 1, "a click on free ground adopts the animal");
    if (UnitAnimal* a = zoo->animal(zoo->animal_count())) placed_id = a->id;
  }

  void check_animal_list() {
    expect(animal_panel.is_open() && animal_panel.view == ANIMAL_LIST_VIEW, "F2 lists the zoo's animals");
    expect(!animal_panel.list_rows.empty(), "the new animal has a row");
    Frame f;
    if (!grab(f, 2)) return;
    expect(changed_share(before, f, {animal_panel.x1, animal_panel.y1, animal_panel.x2, animal_panel.y1 + 300}) > 0.5,
           "the list covers the zoo");
  }

  void check_animal_view() {
    expect(animal_panel.view == ANIMAL_VIEW, "a row click shows its animal");
    expect(placed_id != 0 && animal_panel.current_animal == placed_id, "the adopted animal");
    grab(walking, 3);
  }
  void check_walking() {
    Frame f;
    if (!grab(f, 4)) return;
    expect(changed_share(walking, f, rect_of(animal_panel.preview)) > 0.02, "the animal walks in the preview");
  }

  void check_flora() {
    expect(!animal_panel.is_open(), "the catalogue makes the animal panel give way");
    expect(add_item_visitor_panel.is_open(), "V opens the facility catalogue");
    expect(add_item_visitor_panel.pressed_tab() == AddItemVisitorPanel::FLORA_TAB, "on its flora tab");
    expect(add_item_visitor_panel.row(1) && add_item_visitor_panel.row(1)->pressed, "its first tile chosen");
    grab(turning, 5);
  }
  void check_turning() {
    Frame f;
    if (!grab(f, 6)) return;
    expect(changed_share(turning, f, rect_of(add_item_visitor_panel.preview)) > 0.02, "the tree turns in the preview");
  }

  // The small free zoo's shops and stalls by the road in.
  static bool is_shop(const std::string& name) {
    for (const char* shop : {"FOODSTAL", "DRINKSTL", "PIZZASTA", "RESTAUR", "GIFTSHOP"})
      if (name == shop) return true;
    return false;
  }
  // A screen point over a shop, whose double click opens its detail panel.
  bool find_shop() {
    for (int y = 100; y <= 680 && !shop_found; y += 8)
      for (int x = 300; x <= 1000 && !shop_found; x += 8) {
        const ZooView::ObjectPick hit = zoo_view.pick_object(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        if (!hit.item || !is_shop(hit.item->item_type().name)) continue;
        shop_found = true;
        shop_x = x, shop_y = y, shop_id = hit.item->item_id;
      }
    expect(shop_found, "a shop is in view");
    return shop_found;
  }
  void check_shop() {
    if (!shop_found) return;
    expect(item_detail_panel.is_open() && item_detail_panel.shown_item == shop_id,
           "a double click on the shop opens its detail panel");
    Frame f;
    if (!grab(f, 7)) return;
    expect(changed_share(before, f, {item_detail_panel.x1, item_detail_panel.y1, item_detail_panel.x2,
                                     item_detail_panel.y1 + 200}) > 0.5,
           "the detail panel covers the zoo");
  }

  Frame before, walking, turning;
  int act_frame = -1;
  bool holding_mouse = false;
  bool ground_found = false, shop_found = false;
  int ground_x = 0, ground_y = 0, shop_x = 0, shop_y = 0;
  std::int32_t animals_before = 0, shop_id = 0;
  std::int16_t placed_id = 0;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, LAST_FRAME);
}
