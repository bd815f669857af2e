// The save and load screen over an empty world in a temporary game root:
// new saves take the next free name with a copy of the game's photos, the
// rows' order, the quick save chosen and scrolled into view, deleting, a
// failed overwrite that keeps the old save and quits nothing, and a folder
// whose 10,000 names are all taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/ui/input_box.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/setup/save_load_panel.h"
#include "platform/files/safe_write.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

class SaveScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    app.quit_requested = 0;  // the follow-ups' quit is checked
    game.world_ready = 1;
    game.end_game();
    game_file_array.init();
    load_kit_layout(layout_saveload, "saveload");
    ASSERT_EQ(save_load_panel.init(), 1);
    ASSERT_EQ(input_box.init(), 1);
    root.write("PHOTO/CURRENT/PHOTO000.JPG", "first photo");
    root.write("PHOTO/CURRENT/PHOTO000.PHF", "flag");
  }
  void TearDown() override {
    platform::fail_next_write_step(platform::WriteStep::none);
    hide_at_once(save_load_panel);  // no follow-up, no slide left running
    save_load_panel.deinit();
    input_box.clear_text();
    input_box.deinit();
    layout_saveload.free();
    game_file_array.clear();
    game.world_ready = 1;
    game.end_game();
    app.quit_requested = 0;
    loading_screen.set_phase(0);
  }
  // The new-save row chosen and the description typed and confirmed.
  void save_new(const char* description, std::uint8_t follow_up = LEAVE_NONE) {
    save_load_panel.open(SaveLoadPanel::SAVE, follow_up);
    ASSERT_EQ(save_load_panel.row(1)->id, 0) << "the new-save row comes first";
    save_load_panel.selected_row = 1;
    input_box.set_text(description);
    SaveLoadPanel::on_new_save_name(PopupBox::OK);
  }
  // The row of the save at that path.
  std::int32_t row_of(const char* path) const {
    const GameFile* save = game_file_array.find(path);
    for (std::int32_t n = 1; save && n <= save_load_panel.row_count(); ++n)
      if (save_load_panel.row(n)->id == save->id) return n;
    return 0;
  }
  TempRoot root;
  BoxRecorder boxes;
};

TEST_F(SaveScreen, NewSavesTakeTheNextFreeNameWithACopyOfTheGamesPhotos) {
  save_new("First");
  EXPECT_FALSE(save_load_panel.is_open()) << "a save closes the screen";
  ASSERT_TRUE(root.exists("SAVE/QV0000.SAV"));
  const GameFile* first = game_file_array.find("SAVE\\QV0000.SAV");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->header.description, "First");
  EXPECT_EQ(first->header.kind_of_save, GameHeader::SAVED_FROM_SCREEN);
  EXPECT_EQ(root.read("PHOTO/SAVE/QV0000.SAV/PHOTO000.JPG"), "first photo");
  EXPECT_EQ(root.read("PHOTO/SAVE/QV0000.SAV/PHOTO000.PHF"), "flag");

  // The second save runs the follow-up it was opened with.
  save_new("Second", LEAVE_QUIT);
  EXPECT_TRUE(root.exists("SAVE/QV0001.SAV"));
  EXPECT_TRUE(root.exists("PHOTO/SAVE/QV0001.SAV/PHOTO000.JPG"));
  EXPECT_FALSE(root.exists("PHOTO/SAVE/QV0001.SAV.NEW")) << "the copy took the folder's place";
  EXPECT_EQ(app.quit_requested, 1);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SaveScreen, TheNewRowComesFirstThenTheHigherKindOfSaveThenTheNewer) {
  for (const char* d : {"a", "b", "c"}) save_new(d);
  ASSERT_EQ(game_file_array.count(), 3);
  GameFile* older = game_file_array.find("SAVE\\QV0000.SAV");
  GameFile* newer = game_file_array.find("SAVE\\QV0001.SAV");
  GameFile* quick = game_file_array.find("SAVE\\QV0002.SAV");
  // A day apart in FILETIME units; the quick save is the oldest of all.
  constexpr std::uint64_t DAY = 864'000'000'000ull, BASE = 133'000'000'000'000'000ull;
  const auto stamp = [](GameFile* f, std::uint64_t t, std::uint8_t kind) {
    f->header.save_time_utc_low = f->header.save_time_local_low = static_cast<std::uint32_t>(t);
    f->header.save_time_utc_high = f->header.save_time_local_high = static_cast<std::uint32_t>(t >> 32);
    f->header.kind_of_save = kind;
  };
  stamp(older, BASE + DAY, GameHeader::SAVED_FROM_SCREEN);
  stamp(newer, BASE + 2 * DAY, GameHeader::SAVED_FROM_SCREEN);
  stamp(quick, BASE, GameHeader::QUICK_SAVE);
  save_load_panel.open(SaveLoadPanel::SAVE, LEAVE_NONE);
  ASSERT_EQ(save_load_panel.row_count(), 4);
  EXPECT_EQ(save_load_panel.row(1)->id, 0);
  EXPECT_EQ(save_load_panel.row(2)->id, quick->id);
  EXPECT_EQ(save_load_panel.row(3)->id, newer->id);
  EXPECT_EQ(save_load_panel.row(4)->id, older->id);
  // The stripes alternate in the sorted order.
  for (std::int32_t n = 1; n <= 4; ++n)
    EXPECT_STREQ(save_load_panel.row(n)->pictures[Button::UP].picture_name, n % 2 ? "Bar_1U" : "Bar_2U") << n;
  EXPECT_EQ(save_load_panel.selected_row, -1) << "opening chooses nothing";
  EXPECT_EQ(save_load_panel.delete_button.enabled, 0);
}

TEST_F(SaveScreen, TheQuickSavesRowIsChosenAndScrolledIntoView) {
  ASSERT_TRUE(quick_save());
  for (int n = 0; n < 12; ++n) {
    char path[32];
    std::snprintf(path, sizeof path, "SAVE\\OLD%02d.SAV", n);
    GameFile* f = game_file_array.add_entry(path, false);
    ASSERT_NE(f, nullptr);
    f->header.kind_of_save = GameHeader::AUTO_SAVE;  // all before the quick save
  }
  save_load_panel.open(SaveLoadPanel::LOAD, LEAVE_NONE);
  const GameFile* quick = game_file_array.find(QUICK_SAVE_PATH);
  ASSERT_NE(quick, nullptr);
  save_load_panel.clear_selection();
  save_load_panel.fill_list(quick->id);
  const std::int32_t row = save_load_panel.selected_row;
  ASSERT_EQ(save_load_panel.selected_id(), quick->id);
  EXPECT_EQ(row, 13) << "after the twelve automatic saves";
  EXPECT_LE(save_load_panel.list_bar.value, row);
  EXPECT_GE(save_load_panel.last_visible_row(), row);
  EXPECT_TRUE(save_load_panel.row(row)->pressed);
}

TEST_F(SaveScreen, DeleteRemovesTheSaveItsPictureAndItsPhotosAndStaysOpen) {
  save_new("Doomed");
  root.write("SAVE/QV0000.JPG", "picture");
  ASSERT_TRUE(root.exists("PHOTO/SAVE/QV0000.SAV/PHOTO000.JPG"));
  save_load_panel.open(SaveLoadPanel::SAVE, LEAVE_NONE);
  save_load_panel.selected_row = row_of("SAVE\\QV0000.SAV");
  ASSERT_GT(save_load_panel.selected_row, 1);
  SaveLoadPanel::on_delete_answer(PopupBox::CANCEL);
  EXPECT_TRUE(root.exists("SAVE/QV0000.SAV")) << "only the first answer deletes";
  SaveLoadPanel::on_delete_answer(PopupBox::OK);
  EXPECT_FALSE(root.exists("SAVE/QV0000.SAV"));
  EXPECT_FALSE(root.exists("SAVE/QV0000.JPG"));
  EXPECT_FALSE(root.exists("PHOTO/SAVE/QV0000.SAV"));
  EXPECT_TRUE(save_load_panel.is_open());
  EXPECT_EQ(save_load_panel.row_count(), 1) << "only the new-save row is left";
  EXPECT_EQ(save_load_panel.selected_row, -1);
}

// The fault mended: a failed overwrite used to delete the old save and run
// the follow-up (here: quitting) as after a good one.
TEST_F(SaveScreen, AFailedOverwriteKeepsTheOldSaveAndPhotosAndQuitsNothing) {
  save_new("Good");
  const std::string before = root.read("SAVE/QV0000.SAV");
  ASSERT_FALSE(before.empty());
  root.write("PHOTO/CURRENT/PHOTO001.JPG", "a later photo");
  save_load_panel.open(SaveLoadPanel::SAVE, LEAVE_QUIT);
  save_load_panel.selected_row = row_of("SAVE\\QV0000.SAV");
  input_box.set_text("Better");
  platform::fail_next_write_step(platform::WriteStep::write);
  SaveLoadPanel::on_overwrite_name(PopupBox::OK);
  EXPECT_EQ(root.read("SAVE/QV0000.SAV"), before);
  EXPECT_FALSE(root.exists("PHOTO/SAVE/QV0000.SAV/PHOTO001.JPG")) << "the photos stay those of the old save";
  EXPECT_TRUE(root.exists("PHOTO/SAVE/QV0000.SAV/PHOTO000.JPG"));
  EXPECT_EQ(app.quit_requested, 0);
  EXPECT_TRUE(save_load_panel.is_open()) << "the player can try again or close";
  EXPECT_FALSE(boxes.boxes.empty()) << "the failure is shown";

  // The same overwrite without the failure replaces save and photos, then quits.
  platform::fail_next_write_step(platform::WriteStep::none);
  save_load_panel.selected_row = row_of("SAVE\\QV0000.SAV");
  input_box.set_text("Better");
  SaveLoadPanel::on_overwrite_name(PopupBox::OK);
  EXPECT_STREQ(game_file_array.find("SAVE\\QV0000.SAV")->header.description, "Better");
  EXPECT_EQ(root.read("PHOTO/SAVE/QV0000.SAV/PHOTO001.JPG"), "a later photo");
  EXPECT_EQ(app.quit_requested, 1);
}

TEST_F(SaveScreen, WithAll10000NamesTakenNothingIsWrittenAndAWarningSaysSo) {
  for (int n = 0; n < 10000; ++n) {
    char path[32];
    std::snprintf(path, sizeof path, "SAVE\\QV%04d.SAV", n);
    ASSERT_NE(game_file_array.add_entry(path, false), nullptr);
  }
  save_new("One too many", LEAVE_QUIT);
  EXPECT_FALSE(root.exists("SAVE/QV9999.SAV"));
  EXPECT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(app.quit_requested, 0);
  EXPECT_TRUE(save_load_panel.is_open());
}

}  // namespace
