#pragma once
// The item detail panel: one placed item the player picked, with its name, a
// slowly turning preview, its decoration value, damage, uses, a ride's track
// length and building price, and its type's description. Its buttons follow
// the item's kind: bridge and water-track tools for a boat ride, track tools
// for a train station, the touring list, the goods list of a shop, the show
// of an animal theatre, the education centre, a security station's coverage
// grid, and renaming for every item. Slides in from the left edge.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class GameObject;
class Item;
class ItemBoatRide;
class ItemTrainStation;

class ItemDetailPanel : public ScreenPanel {
 public:
  // The buttons, in the order they are made and offered input.
  enum ButtonId {
    CLOSE,
    ADD_BRIDGE,
    DELETE_BRIDGE,
    REMOVE_BRIDGES,
    ADD_BOAT_TRACK,
    DELETE_BOAT_TRACK,
    REMOVE_BOAT_TRACK,
    BOAT_LIST,
    ADD_TRACK,
    DELETE_TRACK,
    INSERT_TRACK,
    ADJUST_TRACK,
    REMOVE_TRACK,
    TRAIN_LIST,
    ANIMAL_SHOW,
    GOODS_LIST,
    EDUCATION,
    SECURITY,
    RENAME,
    BUTTON_COUNT
  };
  static constexpr std::int16_t X = 8, Y = 31, WIDTH = 260, HEIGHT = 473, BOAT_HEIGHT = 503;
  // Dragging in the preview turns it by the distance over this many pixels, at most this far a pass.
  static constexpr std::int32_t BAR_FULL = 88;
  static constexpr float DRAG_PIXELS_PER_RADIAN = 400.0f, MAX_DRAG_TURN = 2.9670597f;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Shows the item (an item_array id); the panel's own hide steps run first.
  void open(std::int32_t item_id);
  // Closes the panel and everything it opened, and ends its modes.
  void hide();
  // The preview of shown_item again (the move mode re-creates items).
  void rebuild_preview();
  void render_preview();
  // The kind's sound when the panel opens on it; other kinds play nothing.
  void play_kind_sound(std::int16_t kind);
  static const char* kind_sound(std::int16_t kind);
  // Pixels of the decoration and damage bars for a value 0..100 (more fills it).
  static std::int32_t bar_width(float value);

  // The item shown; null when the id names no item.
  Item* shown() const;
  GameObject* preview_object() const { return preview.count > 0 ? preview.objects[0] : nullptr; }

  std::int32_t shown_item = 0;  // item_array id; 0 none
  Button buttons[BUTTON_COUNT];
  VScrollBar description_bar;
  PanelPreview preview;
  CameraState base_camera;

 private:
  void create_widgets();
  void show_kind_buttons(Item& item);
  void show_boat_buttons(ItemBoatRide& ride);
  void show_train_buttons(ItemTrainStation& station);
  void set_description_range(const Item* item);
  bool act_on(ButtonId id);
  bool act_on_item_tool(ButtonId id, Item& item);
  void remove_all_bridges(ItemBoatRide& ride);
  void remove_whole_track(ItemTrainStation& station);
  void toggle_touring_list(Item& item);
  bool turn_preview_by_drag();
  void draw_background(Item* item);
  std::int32_t draw_fact_rows(Item& item);
  void draw_bar_row(std::int32_t y, const char* label, float value, const char* help_title);
  void draw_removal_hint(Item& item);
};

extern ItemDetailPanel item_detail_panel;

// The zoo removes an item: the item detail panel showing it forgets it and
// hides with its companions; the touring and goods panels forget it too.
void close_item_panels_showing(std::int32_t item_id);
