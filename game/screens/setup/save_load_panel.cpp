/*
 * Lists the saves of game_file_array and saves over, loads or deletes the chosen one. A row's id
 * is its save's index in that array, from 1, with 0 for the new-save row, while selected_row
 * counts places in the sorted list; opening, saving and deleting rebuild the rows. Acting on a row
 * may first ask through a popup or the input box, whose answer arrives later in a static function
 * that looks the selection up again on the shared panel. Listing the folder can change the
 * entries, so the overwrite and delete answers copy the path first. Closing hands over to the
 * follow-up action.
 */
#include "game/screens/setup/save_load_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/dates.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/core/util_files.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/input_box.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/flow/save_photos.h"
#include "game/flow/scenario_res.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"

SaveLoadPanel save_load_panel;

namespace {

constexpr Color SAVE_LOAD_WHITE{255, 255, 255, 255};
constexpr Color SAVE_LOAD_HIGHLIGHT{255, 204, 0, 255};
constexpr Color SAVE_LOAD_GOLD{232, 216, 78, 255};
constexpr const char* NEW_SAVE_PREFIX = "QV";
constexpr std::int32_t NO_FREE_NAME_TEXT = 16;  // T_ERROR
constexpr int PHASE_LOAD_FREE = 2, PHASE_LOAD_OTHER = 4;
constexpr std::int16_t INPUT_WIDTH = 300, INPUT_PROMPT_HEIGHT = 30, INPUT_FIELD_HEIGHT = 10;

// The description as the header holds it: at most 100 bytes, ended or not.
std::string description_of(const GameHeader& header) {
  return std::string(header.description, strnlen(header.description, GameHeader::DESCRIPTION_CHARS));
}

// The high half is widened to 64 bits before the shift, so none of it is lost: high 1 and low 5
// give 4294967301.
std::uint64_t local_time(const GameHeader& h) {
  return std::uint64_t{h.save_time_local_high} << 32 | h.save_time_local_low;
}

// Below 0 puts a first: the higher kind of save, then the later day, then the later minute of the
// day. A full tie gives 1 whichever way round it is asked; fill_list tests for below 0, so tied
// saves count as equal there and the stable sort leaves them in array order.
int header_order(const GameHeader& a, const GameHeader& b) {
  if (a.kind_of_save != b.kind_of_save) return a.kind_of_save > b.kind_of_save ? -1 : 1;
  const std::int32_t day_a = dates.file_date_day_number(a.save_time_utc());
  const std::int32_t day_b = dates.file_date_day_number(b.save_time_utc());
  if (day_a != day_b) return day_a > day_b ? -1 : 1;
  const float minutes_a = dates.file_time_minutes(local_time(a)), minutes_b = dates.file_time_minutes(local_time(b));
  if (minutes_a != minutes_b) return minutes_a > minutes_b ? -1 : 1;
  return 1;
}

// Reads the save's header, so it runs before the load. Both ways of loading, with and without the
// popup, come through here first.
void begin_load_phase(const GameFile& save) {
  loading_screen.set_phase(save.header.game_kind == GAME_KIND_FREE ? PHASE_LOAD_FREE : PHASE_LOAD_OTHER);
  loading_screen.step("");
  loading_screen.step("");
}

}  // namespace

int SaveLoadPanel::init_derived() {
  set_up(layout_saveload, {"DeleteU", "DeleteD", "DeleteO", "DeleteDi"}, "DelSave", "DelSaveD");
  // The OK tooltip serves both modes, so it is set once here; the close button's depends on the
  // mode and is set in open.
  ok_button.set_tooltip("SaveOK");
  return 1;
}

int SaveLoadPanel::deinit_derived() {
  tear_down();
  return 1;
}

// The mode has to be set before fill_list, which reads it to decide on the new-save row and the
// kind of row. A mode other than LOAD counts as SAVE.
void SaveLoadPanel::open(std::int32_t new_mode, std::uint8_t new_follow_up) {
  zoo_view.close_panels(false, false);
  mode = new_mode == LOAD ? LOAD : SAVE;
  follow_up = new_follow_up;
  close_button.set_tooltip(mode == SAVE ? "SaveCanc" : "LoadCanc");
  clear_selection();
  fill_list(0);
  Panel::show();
}

void SaveLoadPanel::hide() {
  // A call on a closed screen must not reach the follow-up below, which could restart or leave the
  // game.
  if (!is_open()) return;
  if (follow_up == LEAVE_RESTART || follow_up == LEAVE_MAIN_MENU)
    hide_at_once(*this);
  else
    Panel::hide();
  // A closed screen holds no thumbnail: the device may lose its textures
  // before the screen opens again.
  release_thumbnail();
  // The follow-up comes last, once the screen has been told to close and its picture is given up.
  run_leave_action(follow_up);
}

// Call this before the rows are rebuilt: it lifts the pressed button through selected_row, which
// fill_list resets along with the rows.
void SaveLoadPanel::clear_selection() {
  if (Button* r = row(selected_row)) r->clear_pressed();
  selected_row = -1;
  delete_button.disable();
}

void SaveLoadPanel::fill_list(std::int32_t select) {
  release_rows();
  // The delete button is not touched here, so a caller that selects nothing clears the selection
  // first to get the button disabled.
  selected_row = -1;
  if (mode == SAVE) add_row(0, "SaveNew");
  for (int i = 1; i <= game_file_array.count(); ++i) add_row(i, mode == SAVE ? "SaveFile" : "LoadFile");
  // The sort moves the rows but not their ids: the save with id 3 may well end up as row 1. From
  // here on a row's number and its id are different things.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return compare_rows(*a, *b) < 0; });
  rename_stripes();
  // The row is searched by id because the sort has settled its number. As 0 means no selection,
  // the new-save row cannot be preselected this way.
  for (std::int32_t n = 1; select != 0 && n <= row_count(); ++n)
    if (row(n)->id == select) {
      row(n)->set_pressed();
      selected_row = n;
      delete_button.enable();
    }
  reset_scroll();
  // The quick and automatic saves re-list a closed screen: it loads no
  // picture then (opening lists again and the device may lose its textures
  // meanwhile).
  if (const GameFile* save = is_open() ? selected_save() : nullptr) {
    char picture[GameFile::PATH_CHARS + 1];
    load_thumbnail(save->picture_name(picture));
  } else {
    // The picture belonged to the selection before the rebuild, so without a save to show it must
    // go.
    release_thumbnail();
  }
}

int SaveLoadPanel::compare_rows(const Button& a, const Button& b) {
  // The new-save row goes before any save: ids 0 and 5 give -1, 5 and 0 give 1. Two ids of 0 give
  // 0.
  if (a.id == 0 || b.id == 0) return a.id == b.id ? 0 : a.id == 0 ? -1 : 1;
  const GameFile* fa = game_file_array.entry(a.id);
  const GameFile* fb = game_file_array.entry(b.id);
  if (!fa || !fb) return 0;
  return header_order(fa->header, fb->header);
}

GameFile* SaveLoadPanel::selected_save() const {
  // Id 0 is the new-save row and has no entry, so the array is asked from 1 up. The pointer leads
  // into the array's entries: don't keep it across a listing of the folder.
  const std::int32_t id = selected_id();
  return id >= 1 ? game_file_array.entry(id) : nullptr;
}

const char* SaveLoadPanel::row_label(std::int32_t id) const {
  // The string is static so that the returned pointer outlives the call. The next call overwrites
  // it, so a caller that needs two labels at once must copy the first.
  static std::string label;  // drawn at once
  const GameFile* save = game_file_array.entry(id);
  label = id == 0 ? t_gameop.text_35() : save ? description_of(save->header) : "";
  return label.c_str();
}

void SaveLoadPanel::on_row_selected(std::int32_t id) {
  const GameFile* save = game_file_array.entry(id);
  if (!save) return;
  char picture[GameFile::PATH_CHARS + 1];
  load_thumbnail(save->picture_name(picture));
}

int SaveLoadPanel::process_input_derived(bool handled) {
  if (handled) return 0;
  switch (clicked_control()) {
    case OK:
      // This tests the row number, not the id: the new-save row has id 0 but is row 1, so OK acts
      // on it. With nothing selected, OK closes the screen like the close button, follow-up
      // included.
      selected_row < 1 ? hide() : act_on_row();
      return 0;
    case CLOSE:
      hide();
      return 0;
    case DELETE:
      // The new-save row can be selected too, but its id 0 has no file to delete.
      if (selected_id() >= 1)
        popup_box.open(&font_verdana_10, t_gameop.text_36(), on_delete_answer, 2, 0, 0, SAVE_LOAD_WHITE);
      return 0;
    case NONE:
      break;
  }
  process_list();
  return 0;
}

// Returns without the text: the answer function runs later, and save_to then reads what was typed
// from the input box.
void SaveLoadPanel::ask_description(const char* initial, void (*answer)(std::uint8_t)) {
  input_box.open(&font_verdana_12_bold, t_gameop.text_38(), answer, &font_verdana_12_bold, initial, 2,
                 INPUT_WIDTH, INPUT_PROMPT_HEIGHT, SAVE_LOAD_WHITE, INPUT_FIELD_HEIGHT, SAVE_LOAD_WHITE);
}

void SaveLoadPanel::act_on_row() {
  GameFile* save = selected_save();
  if (mode == SAVE) {
    // selected_save gives null for the new-save row, so that row is recognised by its id before
    // save is tested. A new save starts with an empty field, an overwrite with the old
    // description.
    if (selected_id() == 0)
      ask_description("", on_new_save_name);
    else if (save)
      ask_description(description_of(save->header).c_str(), on_overwrite_name);
    return;
  }
  if (!save) return;
  // With the main menu open the load starts at once; otherwise the player is asked first and
  // on_load_answer carries on.
  if (!main_menu.is_open()) {
    popup_box.open(&font_verdana_10, t_gameop.text_37(), on_load_answer, 2, 0, 0, SAVE_LOAD_WHITE);
    return;
  }
  main_menu.hide();
  begin_load_phase(*save);
  load(*save);
  hide();
}

// The request points at the list's own entry, so that entry has to stay in place while start_game
// uses it.
void SaveLoadPanel::load(GameFile& save) {
  GameStartRequest request;
  request.kind = save.header.game_kind;
  request.scenario_number = save.header.scenario_number;
  request.load = 1;
  request.save_file = &save;
  game.start_game(request);
}

// The caller gets false on failure and must then leave the screen open. The typed text is read
// first, and the rows are rebuilt in either case.
bool SaveLoadPanel::save_to(const char* path) {
  const std::string description = input_box.text_field.get_text();
  const GameFile* saved = save_game_as(path, description.c_str(), GameHeader::SAVED_FROM_SCREEN);
  // A failed new save leaves its entry in the list without a file.
  if (!saved) game_file_array.list_folder(".\\", true);
  clear_selection();
  // The save is found again by its path because its index may not be known or may have changed.
  // After a failure nothing is selected.
  const GameFile* listed = game_file_array.find(path);
  fill_list(saved && listed ? listed->id : 0);
  if (saved) refresh_save_photos(path);
  return saved != nullptr;
}

void SaveLoadPanel::on_new_save_name(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  // The buffer starts with the prefix, and free_name completes the name in place, so it needs room
  // for a full path and its ending zero.
  char name[GameFile::PATH_CHARS + 1] = {};
  std::strcpy(name, NEW_SAVE_PREFIX);
  game_file_array.free_name(name);
  // With all 10,000 names taken the search ends on a name already used.
  if (!name[0] || game_file_array.find(name)) {
    error_reporter.warning("%s", t_error.text(NO_FREE_NAME_TEXT));
    return;
  }
  // A failed save keeps the screen open and leaves the follow-up for its close.
  if (save_load_panel.save_to(name)) save_load_panel.hide();
}

void SaveLoadPanel::on_overwrite_name(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  const GameFile* save = save_load_panel.selected_save();
  if (!save) return;
  // A copy, since save_to clears the selection and may list the folder again while it still needs
  // the path.
  const std::string path = save->path;
  if (!save_load_panel.save_to(path.c_str())) return;
  if (main_menu.is_open()) main_menu.hide();
  save_load_panel.hide();
}

void SaveLoadPanel::on_delete_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  const GameFile* save = save_load_panel.selected_save();
  if (!save) return;
  // Path and picture name are both taken from the entry before anything is deleted; the new
  // listing below drops that entry.
  const std::string path = save->path;
  char picture[GameFile::PATH_CHARS + 1];
  save->picture_name(picture);
  // The picture on show is the one about to be deleted, so it is released before its file goes.
  save_load_panel.release_thumbnail();
  delete_file(path);
  delete_file(picture);
  delete_save_photos(path.c_str());
  game_file_array.list_folder(".\\", true);
  // The old rows still carry the ids of the earlier listing, so they are replaced as soon as the
  // selection is cleared.
  save_load_panel.clear_selection();
  save_load_panel.fill_list(0);
}

// Carries on from the popup of act_on_row. The phase is set before the game starts, and hide comes
// last because it runs the follow-up.
void SaveLoadPanel::on_load_answer(std::uint8_t answer) {
  if (answer != PopupBox::OK) return;
  GameFile* save = save_load_panel.selected_save();
  if (!save) return;
  begin_load_phase(*save);
  main_menu.hide();
  save_load_panel.load(*save);
  loading_screen.begin();
  save_load_panel.hide();
}

int SaveLoadPanel::draw_derived() {
  // Loaded at the first draw, and again at a later one if the texture has been dropped.
  if (!texture) texture = texture_manager.load("SAVELOAD", TextureManager::LOAD_2D);
  // The positions below are offsets from x1 and y1, so the layout has to be brought up to date
  // first.
  relayout();
  const InterfaceLayout& l = layout_saveload;
  help_text.hover_topic(x1, y1, x2, y2, "");
  view_2d.draw_part(x1, y1, "SBg", l);
  view_2d.draw_part(x1 + 413, y1 + 272, "TWbg", l);
  view_2d.draw_frame(x1 + 34, y1 + 55, x1 + 194, y1 + 195, "PreBg", l);
  view_2d.draw_frame(x1 + 42, y1 + 75, x1 + 185, y1 + 184, "InBg", l);
  draw_title(mode == SAVE ? t_gameop.text_39() : t_gameop.text_40());
  view_2d.draw_part(x1 + 202, y1 + 47, "CropLine", l, SAVE_LOAD_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, -1,
                    y1 + 291);
  view_2d.draw_part(x1 + 207, y1 + 71, "Wline", l, SAVE_LOAD_WHITE, 0, 0, 0, -1, -1, -1, -1, 0, x1 + 473, -1);
  view_2d.draw_part(x1 + 207, y1 + 77, "Title", l);
  draw_rows("SaveXS", 8, 3, "ElepN", 6, 4);
  draw_details();
  draw_controls();
  return 1;
}

void SaveLoadPanel::draw_details() {
  const GameFile* save = selected_save();
  // With no row or the new-save row selected, the frames stay empty.
  if (!save) return;
  const GameHeader& h = save->header;
  const InterfaceLayout& l = layout_saveload;
  const std::string description = description_of(h);
  font_verdana_10_bold.draw_text_wrapped(x1 + 45, y1 + 60, x1 + 180, y1 + 72, description.c_str(),
                                         SAVE_LOAD_WHITE, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1,
                                         SAVE_LOAD_HIGHLIGHT);
  if (thumbnail) {
    view_2d.draw_texture(x1 + 51, y1 + 82, thumbnail, SAVE_LOAD_WHITE, 0, 0, 0, 0, 0,
                         GameFile::THUMBNAIL_SIDE - 1, GameFile::THUMBNAIL_ROWS - 1);
    view_2d.draw_frame(x1 + 48, y1 + 79, x1 + 181, y1 + 180, "Pframe", l);
  }
  view_2d.draw_part(x1 + 37, y1 + 207, "Chapter", l);
  // Three cases: number 0 shows the text for no scenario, a number found in scenario_res shows
  // that scenario's name, and an unknown number shows a text built from the number itself.
  const Scenario* scenario = h.scenario_number != 0 ? scenario_res.find_number(h.scenario_number) : nullptr;
  const char* chapter = scenario            ? scenario->name.c_str()
                        : h.scenario_number ? t_gameop.text_41(h.scenario_number)
                                            : t_gameop.text_42();
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 70, y1 + 195, x1 + 190, y1 + 224, chapter,
                                                SAVE_LOAD_GOLD);
  view_2d.draw_part(x1 + 38, y1 + 233, mode == LOAD ? "LoadS" : "SaveS", l);
  char file_name[GameFile::PATH_CHARS + 1];
  Util::file_name_part(file_name, save->path);
  // This is the date inside the game, worked out from the header's day number; the time of saving
  // is drawn apart in draw_save_time.
  const std::string file_line =
      std::string(file_name) + "\n" +
      t_basic.date_year_text(h.start_year, dates.day_number_to_date(h.date, 'M'), dates.day_number_to_date(h.date, 'Y'),
                             0);
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 70, y1 + 225, x1 + 190, y1 + 255, file_line.c_str(),
                                                SAVE_LOAD_GOLD, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1,
                                                SAVE_LOAD_HIGHLIGHT);
  draw_save_time(*save);
  help_text.hover_topic(x1 + 45, y1 + 60, x1 + 180, y1 + 72, "SaveName");
  help_text.hover_topic(x1 + 70, y1 + 195, x1 + 190, y1 + 224, "CampChap");
  help_text.hover_topic(x1 + 70, y1 + 225, x1 + 190, y1 + 255, "FileName");
  help_text.hover_topic(x1 + 70, y1 + 245, x1 + 190, y1 + 290, "SaveDate");
}

// Uses the same day number and minutes that header_order sorts by, so the times shown agree with
// the order of the list within one kind of save.
void SaveLoadPanel::draw_save_time(const GameFile& save) {
  const GameHeader& h = save.header;
  view_2d.draw_part(x1 + 40, y1 + 265, "Date", layout_saveload);
  char clock[32];
  std::string when = dates.day_number_to_text(dates.file_date_day_number(h.save_time_utc()), true, 0);
  when += "\n";
  when += dates.format_clock(clock, dates.file_time_minutes(local_time(h)), false, true);
  when += "\r\n\r\n";
  font_verdana10_bold_outline.draw_text_wrapped(x1 + 70, y1 + 261, x1 + 190, y1 + 290, when.c_str(),
                                                SAVE_LOAD_GOLD, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 1, -1,
                                                SAVE_LOAD_HIGHLIGHT);
}
