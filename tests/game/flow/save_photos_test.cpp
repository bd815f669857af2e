// Each save's photo folder: named so that no save meets the kept album, the
// running game's album or another save, and old saves' folders still read.
#include "game/flow/save_photos.h"

#include <gtest/gtest.h>

#include <string>

#include "game/screens/photo/photo_collection.h"
#include "tests/support/temp_root.h"

namespace {

// A game path as the test root's real one.
std::string real(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

TEST(SavePhotoFolder, MirrorsTheSavesPathBelowSave) {
  const struct {
    const char* save;
    const char* folder;
  } cases[] = {
      {"SAVE\\QV0003.SAV", "PHOTO\\SAVE\\QV0003.SAV\\"},
      {"SAVE\\COLLECT.SAV", "PHOTO\\SAVE\\COLLECT.SAV\\"},
      {"SAVE\\Sub\\CURRENT.SAV", "PHOTO\\SAVE\\Sub\\CURRENT.SAV\\"},
      {".\\SAVE/Sub/QV0003.SAV", "PHOTO\\SAVE\\Sub\\QV0003.SAV\\"},
      {"QV0003.SAV", ""},  // not a save's place
      {"SAVE\\..\\PHOTO\\COLLECT", ""},
      {"SAVE\\Sub\\\\X.SAV", ""},
      {"SAVE\\", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(save_photo_folder(c.save), c.folder) << c.save;
  EXPECT_EQ(old_save_photo_folder("SAVE\\Sub\\QV0003.SAV"), "PHOTO\\QV0003\\");
  EXPECT_EQ(old_save_photo_folder("SAVE\\collect.SAV"), "") << "the kept album is no save's";
  EXPECT_EQ(old_save_photo_folder("SAVE\\Current.SAV"), "");
}

class SavePhotos : public ::testing::Test {
 protected:
  void SetUp() override {
    root.write("PHOTO/COLLECT/PHOTO000.JPG", "kept");
    root.write("PHOTO/CURRENT/PHOTO000.JPG", "this game");
  }
  void TearDown() override { current_photo_collection.clear(); }
  TempRoot root;
};

// Saves named like the albums, of one name in two folders, and a save named
// like a sub-folder holding saves: saving and deleting each touches its own.
TEST_F(SavePhotos, SavesMeetNeitherTheAlbumsNorEachOther) {
  const char* const saves[] = {"SAVE\\COLLECT.SAV", "SAVE\\CURRENT.SAV", "SAVE\\SUB\\COLLECT.SAV", "SAVE\\SUB.SAV",
                               "SAVE\\OTHER\\COLLECT.SAV"};
  for (const char* save : saves) ASSERT_TRUE(refresh_save_photos(save)) << save;
  EXPECT_EQ(root.read("PHOTO/COLLECT/PHOTO000.JPG"), "kept");
  for (const char* save : saves) {
    SCOPED_TRACE(save);
    delete_save_photos(save);
    EXPECT_FALSE(root.exists(real(save_photo_folder(save)))) << "its own folder went";
    EXPECT_EQ(root.read("PHOTO/COLLECT/PHOTO000.JPG"), "kept");
    EXPECT_EQ(root.read("PHOTO/CURRENT/PHOTO000.JPG"), "this game");
    for (const char* other : saves)
      if (root.exists(real(save_photo_folder(other))))
        EXPECT_EQ(root.read(real(save_photo_folder(other)) + "PHOTO000.JPG"), "this game") << other;
  }
  EXPECT_FALSE(root.exists("PHOTO/SAVE/SUB/COLLECT.SAV"));
}

// SAVE sub-folders named as a save's scratch folders once were (X.SAV.NEW,
// X.SAV.OLD): refreshing X.SAV, first and again, neither moves their saves'
// photos nor is stopped by them, and leaves no scratch folder behind.
TEST_F(SavePhotos, SubFoldersNamedLikeScratchFoldersAreLeftAlone) {
  const char* const neighbours[] = {"SAVE\\X.SAV.NEW\\Y.SAV", "SAVE\\X.SAV.OLD\\Y.SAV"};
  for (const char* save : neighbours) ASSERT_TRUE(refresh_save_photos(save)) << save;
  ASSERT_TRUE(refresh_save_photos("SAVE\\X.SAV"));
  root.write("PHOTO/CURRENT/PHOTO001.JPG", "later");
  ASSERT_TRUE(refresh_save_photos("SAVE\\X.SAV")) << "over its own older folder";
  EXPECT_EQ(root.read("PHOTO/SAVE/X.SAV/PHOTO001.JPG"), "later");
  EXPECT_FALSE(root.exists("PHOTO/SAVE/X.SAV/Y.SAV")) << "no neighbour's folder moved in";
  for (const char* save : neighbours) {
    const std::string folder = real(save_photo_folder(save));
    EXPECT_EQ(root.read(folder + "PHOTO000.JPG"), "this game") << save;
    EXPECT_FALSE(root.exists(folder + "PHOTO001.JPG")) << save;
  }
  EXPECT_FALSE(root.exists("PHOTO/SWAP"));
}

// An old save's photos, kept under its base name, still load; its own
// folder wins once it has one; the kept album is never taken for a save's.
TEST_F(SavePhotos, OldSavesPhotosStillLoad) {
  root.write("PHOTO/QV0003/PHOTO004.JPG", "old save");
  load_save_photos("SAVE\\SUB\\QV0003.SAV");
  ASSERT_EQ(current_photo_collection.count(), 1);
  EXPECT_STREQ(current_photo_collection.photo(1)->photo_path, "PHOTO\\CURRENT\\PHOTO004.JPG");

  root.write("PHOTO/SAVE/SUB/QV0003.SAV/PHOTO007.JPG", "saved again");
  load_save_photos("SAVE\\SUB\\QV0003.SAV");
  ASSERT_EQ(current_photo_collection.count(), 1);
  EXPECT_STREQ(current_photo_collection.photo(1)->photo_path, "PHOTO\\CURRENT\\PHOTO007.JPG");

  load_save_photos("SAVE\\COLLECT.SAV");
  EXPECT_EQ(current_photo_collection.count(), 0);
  EXPECT_EQ(root.read("PHOTO/COLLECT/PHOTO000.JPG"), "kept");
}

}  // namespace
