#pragma once
// The bottom menu bar along the foot of the screen while a game runs: it
// opens and closes the management panels, opens and closes the zoo to
// visitors, pauses the game and sets its speed, undoes the player's last
// action, shows the date and scrolls new messages through its ticker.
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

struct MessageRecord;

class BotMenuBar : public ScreenPanel {
 public:
  static constexpr std::int16_t BAR_HEIGHT = 39;
  static constexpr int SPEED_LIGHTS = 4;
  // The ticker moves this far each tick; a message older than this many game minutes is not shown.
  static constexpr float TICKER_STEP = 2.0f, TICKER_MAX_AGE_MINUTES = 60.0f;
  // Ticker states of a message: not yet shown, being shown, shown or expired.
  static constexpr std::int8_t TICKER_NEW = 0, TICKER_SHOWING = -1, TICKER_DONE = 1;

  // The places of the current display mode, filled by init_derived.
  struct Places {
    std::int16_t play_x = 0, play_y = 0;
    std::int16_t light_x[SPEED_LIGHTS] = {}, light_y = 0;
    std::int16_t message_x1 = 0, message_y1 = 0, message_x2 = 0, message_y2 = 0;
    std::int16_t ticker_left = 0, ticker_right = 0;
    std::int16_t date_x1 = 0, date_y1 = 0, date_x2 = 0, date_y2 = 0;
    std::int16_t date_text_x = 0, date_text_y = 0;
    std::int16_t left_part_right = 0;
  };

  // Standard, but open from the start.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 1, 0, 1, 0); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void show() { Panel::show(); }
  void hide() { Panel::hide(); }

  // Level 0 pauses a running game and resumes a paused one (unless
  // keep_paused); 1 to 3 set the speed, 4 starts the fast run. Lights the
  // speed lights of the level.
  void set_speed(std::int32_t level, std::uint8_t keep_paused);
  // The close question's answer: yes closes the current zoo.
  static void on_close_zoo_answer(int answer);
  // In the first scenario the building buttons are disabled.
  void update_build_buttons();
  // The undo button's tooltip names the held command's action.
  void update_undo_tooltip();
  static int draw_message_button(Button& button);
  void draw_ticker();

  // In the order of the bar's fields; the tutorial lessons read them.
  Button close_zoo_button, open_zoo_button, report_button, career_button, staff_button, animal_button,
      visitor_button, terrain_button, hire_button, adopt_button, enrichment_button, add_item_button, undo_button,
      system_menu_button, messages_button, play_button, stop_button;
  Button speed_lights[SPEED_LIGHTS];

  std::uint8_t ticker_running = 0;
  float ticker_position = 0.0f;
  std::int16_t ticker_window_units = 0;  // the ticker window's width in units of 5 pixels
  std::int16_t ticker_index = -1;        // 1-based in the firm's message list, -1 none
  // The scrolled message's own copy, grown to its length; held while ticker_held.
  std::string ticker_text;
  bool ticker_held = false;
  Places places;

 private:
  void create_buttons();
  bool process_buttons();
  void close_zoo();
  void open_zoo();
  void play_or_stop();
  void undo();
  void update_career_button();
  void draw_strip() const;
  void draw_zoo_and_speed_buttons();
  void draw_date() const;
  void reset_ticker();
  bool ticker_expired(const MessageRecord& message) const;
};

extern BotMenuBar bot_menu_bar;
