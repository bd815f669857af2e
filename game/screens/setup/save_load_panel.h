#pragma once
// The save and load screen: the saves of the save folder, newest first after
// the automatic and quick saves; the selected save's description, chapter,
// file, game date, save time and thumbnail. Saving writes a new save under a
// typed description or overwrites one, with its thumbnail and a copy of the
// game's photo folder; loading starts the save's game behind the loading
// screen; Delete removes a save with its picture and photos. Opened from the
// main menu's load button, the system menu and the zoo view's keys. A
// follow-up step (restart, main menu, quit, career) runs when it closes.
#include <cstdint>

#include "game/screens/setup/save_list_panel.h"

class GameFile;

class SaveLoadPanel : public SaveListPanel {
 public:
  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;

  // Mode SAVE or LOAD; the follow-up is a LeaveAction run when the screen closes.
  void open(std::int32_t new_mode, std::uint8_t follow_up);
  // Closes the screen and runs the follow-up.
  void hide();
  void clear_selection();
  // Rebuilds the rows, the save with that id (0 none) selected and scrolled into view.
  void fill_list(std::int32_t select);
  // Below 0 when row a lists before row b: the new-save row, then the higher
  // kind of save, then the newer save.
  static int compare_rows(const Button& a, const Button& b);
  void draw_details();
  void act_on_row() override;

  static void on_new_save_name(std::uint8_t answer);
  static void on_overwrite_name(std::uint8_t answer);
  static void on_delete_answer(std::uint8_t answer);
  static void on_load_answer(std::uint8_t answer);

  // The selected row's save; null for none or the new-save row.
  GameFile* selected_save() const;

  std::uint8_t follow_up = 0;

 protected:
  const char* row_label(std::int32_t id) const override;
  void on_row_selected(std::int32_t id) override;

 private:
  // Saves under the path with the typed description; false (warning shown,
  // nothing replaced) when it failed. Lists the folder again either way.
  bool save_to(const char* path);
  // The save's game starts behind the loading screen.
  void load(GameFile& save);
  void ask_description(const char* initial, void (*answer)(std::uint8_t));
  void draw_save_time(const GameFile& save);
};

extern SaveLoadPanel save_load_panel;
