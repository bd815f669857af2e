/*
 * Runs the bottom bar with its strip, the add-item and undo buttons and the speed control. Input
 * opens or closes the catalogue and triggers undo; process_derived then sets both buttons from the
 * actual state of the panel and the held command, so changes made elsewhere show too. Positions
 * come in pairs, one for each display layout, chosen by layout_index.
 */
#include "game/screens/bot_menu_bar.h"

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/screens/animal/add_item_visitor_panel.h"
#include "game/view/zoo_view.h"

BotMenuBar bot_menu_bar;

namespace {

// The background strip's pieces: at natural size, or stretched to the next piece.
struct StripPiece {
  const char* name;
  std::int16_t x[2];  // 800 x 600, 1024 x 768
  bool stretched;
};

// The order is left to right and matters: a stretched piece ends one pixel before the next entry
// starts. At 800 x 600 bg2 runs from 10 to 82, because bg3 starts at 83.
constexpr StripPiece STRIP[] = {
    {"bg1", {0, 4}, false},       {"bg2", {10, 14}, true},     {"bg3", {83, 101}, false},
    {"bg4", {104, 122}, true},    {"bg5", {143, 170}, false},  {"bg6", {151, 178}, true},
    {"bg7", {154, 182}, false},   {"bg8", {169, 197}, true},   {"bg9", {287, 348}, false},
    {"bg6", {301, 362}, true},    {"bg10", {305, 367}, false}, {"bg6", {307, 369}, true},
    {"bg10", {474, 637}, false},  {"bg11", {476, 639}, false}, {"bg12", {488, 651}, true},
    {"bg13", {524, 699}, false},  {"bg12", {536, 711}, true},  {"bg13", {569, 751}, false},
    {"bg12", {581, 763}, true},   {"bg13", {614, 803}, false}, {"bg12", {626, 815}, true},
    {"bg13", {659, 855}, false},  {"bg12", {671, 867}, true},  {"bg14", {705, 914}, false},
    {"bg6", {717, 926}, true},    {"bg10", {719, 928}, false}, {"bg15", {721, 930}, false},
    {"bg16", {729, 938}, true},   {"bg17", {751, 967}, false}, {"bg16", {767, 983}, true},
    {"bg18", {788, 1010}, false},
};
constexpr int STRIP_COUNT = static_cast<int>(sizeof STRIP / sizeof STRIP[0]);

constexpr std::int16_t ADD_ITEM_X[2] = {666, 866}, UNDO_X[2] = {726, 940};
constexpr std::int16_t LEFT_PART_RIGHT[2] = {181, 208};
constexpr std::int16_t LEFT_PART_HEIGHT = 40;

// Mode 1 takes the second value of each pair; any other mode takes the first.
int layout_index() { return screen_layout.mode() == 1 ? 1 : 0; }

}  // namespace

int BotMenuBar::init_derived() {
  const int m = layout_index();
  x1 = home_x = rest_x = 0;
  // The edges are inclusive: on a screen 768 high the bar runs from 768 - 39 = 729 to 767.
  y1 = home_y = rest_y = static_cast<std::int16_t>(screen_layout.height() - BAR_HEIGHT);
  x2 = static_cast<std::int16_t>(screen_layout.width() - 1);
  y2 = static_cast<std::int16_t>(screen_layout.height() - 1);
  width = static_cast<std::int16_t>(x2 - x1 + 1);
  height = BAR_HEIGHT;
  left_part_right = LEFT_PART_RIGHT[m];
  layout = &layout_botbar;
  const auto top = static_cast<std::int16_t>(y1 + 1);
  add_item_button.create(ADD_ITEM_X[m], top, &layout_botbar, "FaciU", "FaciD", "FaciO", "FaciDi", 0, 0, 0, 1,
                         1);
  add_item_button.set_tooltip("BAddViIt");
  undo_button.create(UNDO_X[m], top, &layout_botbar, "undoU", "undoD", "undoO", "undoDi", 1, 0, 0, 0, 1);
  undo_button.set_tooltip("BUndo");
  undo_button.set_disabled_tooltip("BUndoD");
  return 1;
}

int BotMenuBar::deinit_derived() {
  add_item_button.release();
  undo_button.release();
  if (texture) texture_manager.release(texture);
  // Null makes the next draw load the texture again.
  texture = nullptr;
  return 1;
}

int BotMenuBar::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  const std::int32_t bottom = y1 + LEFT_PART_HEIGHT;
  // Clicks on the bar's left part count as used even when no button takes them.
  const bool left_part = input.press_count_in(x1, y1, left_part_right, bottom, 1) ||
                         input.released_in(x1, y1, left_part_right, bottom, 1);
  // A double click there is used up before the buttons see it.
  if (left_part && input.double_clicked_in(x1, y1, left_part_right, bottom, 1)) return 1;
  if (add_item_button.process_input() != 0) {
    // The button has already changed its state here, so pressed tells whether to open or close.
    if (add_item_button.pressed)
      add_item_visitor_panel.show();
    else
      add_item_visitor_panel.hide();
    return 1;
  }
  if (undo_button.process_input() > 0) {
    // Without a zoo there is nothing to undo, and the click counts only if it fell on the left
    // part.
    if (!zoo_view.current_zoo()) return left_part ? 1 : 0;
    zoo_view.undo_last_action();
    return 1;
  }
  return left_part ? 1 : 0;
}

void BotMenuBar::process_derived() {
  // The panel can also open or close by other ways, so the button follows it here.
  add_item_button.set_pressed(add_item_visitor_panel.is_open());
  if (zoo_view.last_action_undo)
    undo_button.enable();
  else
    undo_button.disable();
}

void BotMenuBar::set_speed(std::int32_t level, std::uint8_t keep_paused) {
  if (level == 0) {
    // A paused game stays paused when keep_paused is set; a running one is paused either way.
    if (app.running)
      app.pause();
    else if (!keep_paused)
      app.resume();
  } else {
    app.set_speed(static_cast<std::int16_t>(level), level >= 4);
  }
  // Tested after the change, so it covers a pause made just above as well as one from before.
  if (!app.running) sound_man.stop(3);  // the units' sounds
}

void BotMenuBar::update_undo_tooltip() {
  const ZooCommand* held = zoo_view.last_action_undo.get();
  // With nothing held the old text stays.
  if (!held) return;
  undo_button.set_tooltip_text(t_botbar.text_13(), t_botbar.keyed_text("UNDO", held->tag));
}

int BotMenuBar::draw_derived() {
  if (!is_open()) return 0;
  // Loaded on the first draw: start-up runs without a device in the tests.
  if (!texture) texture = texture_manager.load("botbar", TextureManager::LOAD_2D);
  // The strip goes first because the buttons lie on top of it.
  draw_strip();
  add_item_button.draw();
  update_undo_tooltip();
  undo_button.draw();
  return 1;
}

void BotMenuBar::draw_strip() const {
  const int m = layout_index();
  const std::int32_t bottom = y1 + BAR_HEIGHT - 1;
  for (int i = 0; i < STRIP_COUNT; ++i) {
    const StripPiece& p = STRIP[i];
    if (!p.stretched) {
      view_2d.draw_part(p.x[m], y1, p.name, layout_botbar);
      continue;
    }
    // The last piece has no successor and would run to the bar's right edge.
    const std::int32_t end = i + 1 < STRIP_COUNT ? STRIP[i + 1].x[m] - 1 : x2;
    view_2d.draw_part(p.x[m], y1, p.name, layout_botbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, end,
                      bottom);
  }
  // In the wide layout the first piece starts at 4, so columns 0 to 3 are filled separately, as is
  // column 1022 near the right end.
  if (m == 1) {
    view_2d.draw_part(0, y1, "bg6", layout_botbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, 3,
                      bottom);
    view_2d.draw_part(1022, y1, "bg6", layout_botbar, OPAQUE_WHITE_COLOUR, 0, 0, 0, -1, -1, -1, -1, 0, 1022,
                      bottom);
  }
}
