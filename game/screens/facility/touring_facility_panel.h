#pragma once
// The touring facility panel: the set-up of a train line (a train station)
// or of a boat ride. It opens and closes the ride, sets the number of
// trains or of small and large boats, their direction and model while no
// vehicles run, and the fare at any time; it shows how many visitors wait
// and ride. Everything shown is read from the ride each frame. Opened and
// closed by the item detail panel; slides in from the left edge.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Item;
class ItemBoatRide;
class ItemTrainStation;

class TouringFacilityPanel : public ScreenPanel {
 public:
  enum TrainButton {
    CLOSE_LINE,
    OPEN_LINE,
    MORE_TRAINS,
    FEWER_TRAINS,
    TRAIN_NORMAL,
    TRAIN_REVERSE,
    TRAIN_MODEL_0,
    TRAIN_MODEL_1,
    TRAIN_MODEL_2,
    TRAIN_BUTTON_COUNT
  };
  enum BoatButton {
    CLOSE_RIDE,
    OPEN_RIDE,
    MORE_SMALL,
    FEWER_SMALL,
    MORE_LARGE,
    FEWER_LARGE,
    BOAT_NORMAL,
    BOAT_REVERSE,
    BOAT_MODEL_1,
    BOAT_MODEL_2,
    BOAT_MODEL_3,
    BOAT_BUTTON_COUNT
  };
  static constexpr std::int16_t X = 268, Y = 31, WIDTH = 316, HEIGHT = 384;
  static constexpr std::int32_t FARE_STEPS = 10;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override {}
  void relayout() override;

  // Opens on the station or ride (an item_array id).
  void open(std::int32_t item_id);
  // The buttons' enabled and pressed states and the sliders from the ride.
  void sync_controls();
  // A part at full colour with its help topic over w x h from (x, y) (panel-relative).
  void draw_part_with_tip(const char* part, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                          const char* topic);
  // The disabled buttons' hints of why they are disabled.
  void register_hints();

  // The slider position of a fare: steps of `step` above `lowest`, held in
  // 0..FARE_STEPS (a step of 0 gives 0); and the fare of a position.
  static std::int32_t fare_position(float fare, float lowest, float step);
  static float fare_at(std::int32_t position, float lowest, float step);

  ItemTrainStation* station() const;
  ItemBoatRide* ride() const;

  std::int32_t shown_item = 0;  // the station or ride; 0 none
  Button close_button;
  Button train_buttons[TRAIN_BUTTON_COUNT];
  HScrollBar train_fare;
  Button boat_buttons[BOAT_BUTTON_COUNT];
  HScrollBar boat_fare;

 private:
  void create_widgets();
  bool train_input(ItemTrainStation& s);
  bool boat_input(ItemBoatRide& r);
  void sync_train(ItemTrainStation& s);
  void sync_boat(ItemBoatRide& r);
  void draw_train(ItemTrainStation& s);
  void draw_boat(ItemBoatRide& r);
  void draw_common(std::int32_t open_y, bool open, std::int32_t reverse_y, bool reverse,
                   const char* entry_tip, float fare, std::int32_t select_x, std::int32_t select_y);
  void draw_count(std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2, std::int32_t n);
};

// The draw callback of both fare sliders.
bool draw_fare_slider(HScrollBar& bar);

extern TouringFacilityPanel touring_facility_panel;
