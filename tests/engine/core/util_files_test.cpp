/*
 * Checks the file helpers of Util on a small folder tree written to disk anew for each fixture
 * test: finding files and folders, comparing file ages, and walking a folder. Queries use
 * backslashes and often another letter case than the files have, so the helpers must map such
 * names to the real ones. The last test only cuts up a path and needs no tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/util.h"
#include "tests/support/temp_root.h"

namespace {

class UtilFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root.write("Data/Lion.txt", "a");
    root.write("Data/Tiger.dat", "b");
    root.write("Data/.hidden", "c");
    root.write("Data/Sub/Deep.txt", "d");
    root.write("Data/.git/Skip.txt", "e");
    root.write("Data/NoExt", "f");
  }
  // Moves the file's time back, because files written in quick succession may carry the same time.
  void age(const std::string& relative, int seconds) {
    auto p = root.path() / relative;
    std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) - std::chrono::seconds(seconds));
  }
  TempRoot root;
};

std::vector<std::string> walk(const char* folder, const char* pattern, int recurse) {
  std::vector<std::string> seen;
  Util::walk_folder(
      folder, pattern,
      [&](const char* f, const char* name, const char* ext) {
        seen.push_back(std::string(f) + name + "|" + ext);
      },
      recurse);
  return seen;
}

}  // namespace

TEST_F(UtilFiles, ExistsWithWildcardsAndCase) {
  EXPECT_TRUE(Util::file_exists("DATA\\LION.TXT"));
  EXPECT_TRUE(Util::file_exists("data\\*.dat"));
  // A folder counts as existing here too; folder_exists is the one that tells them apart.
  EXPECT_TRUE(Util::file_exists("DATA\\SUB"));
  EXPECT_FALSE(Util::file_exists("DATA\\*.BMP"));
  EXPECT_FALSE(Util::file_exists("DATA\\MISSING.TXT"));
  EXPECT_FALSE(Util::file_exists("..\\ELSEWHERE"));
  EXPECT_FALSE(Util::file_exists(""));
  EXPECT_FALSE(Util::file_exists(nullptr));
}

TEST_F(UtilFiles, FolderExists) {
  EXPECT_TRUE(Util::folder_exists("DATA\\SUB\\"));
  EXPECT_TRUE(Util::folder_exists("data\\sub"));
  EXPECT_FALSE(Util::folder_exists("DATA\\LION.TXT"));
  EXPECT_FALSE(Util::folder_exists(""));
  EXPECT_FALSE(Util::folder_exists(nullptr));
}

TEST_F(UtilFiles, CompareFileTimes) {
  age("Data/Lion.txt", 100);
  EXPECT_EQ(Util::compare_file_times("DATA\\LION.TXT", "DATA\\TIGER.DAT"), -1);
  EXPECT_EQ(Util::compare_file_times("DATA\\TIGER.DAT", "DATA\\LION.TXT"), 1);
  EXPECT_EQ(Util::compare_file_times("DATA\\LION.TXT", "DATA\\LION.TXT"), 0);
  EXPECT_EQ(Util::compare_file_times("DATA\\LION.TXT", "DATA\\NONE"), 2);
  EXPECT_EQ(Util::compare_file_times("DATA\\NONE", "DATA\\LION.TXT"), -2);
  // 0 stands for equal times and also for two missing files, so it does not prove that either
  // exists. 2 means the second is missing, -2 the first.
  EXPECT_EQ(Util::compare_file_times("DATA\\NONE", "DATA\\NADA"), 0);
}

TEST_F(UtilFiles, WalkSplitsNamesAndSkipsDots) {
  EXPECT_EQ(walk("Data\\", "", 0),
            (std::vector<std::string>{"Data\\Lion|.txt", "Data\\NoExt|", "Data\\Sub|", "Data\\Tiger|.dat"}));
  // A lone star gives just the folder, not NoExt, although neither name has an extension.
  EXPECT_EQ(walk("Data\\", "*", 0), (std::vector<std::string>{"Data\\Sub|"}));
  // The walk enters Sub without reporting it, since its name does not match, and skips .git even
  // though Skip.txt would match.
  EXPECT_EQ(walk("Data\\", "*.TXT", 1),
            (std::vector<std::string>{"Data\\Lion|.txt", "Data\\Sub\\Deep|.txt"}));
  EXPECT_TRUE(walk("Missing\\", "*.*", 1).empty());
  Util::walk_folder("Data\\", "*.*", nullptr, 1);  // no function: nothing to report, no crash
}

TEST(UtilFileName, PartAfterLastBackslash) {
  char out[300];
  Util::file_name_part(out, "SAVE\\ZOO\\PARK.ZOO");
  EXPECT_STREQ(out, "PARK.ZOO");
  Util::file_name_part(out, "PARK.ZOO");
  EXPECT_STREQ(out, "PARK.ZOO");
  std::string long_name(400, 'n');
  Util::file_name_part(out, long_name.c_str());
  // Names are cut to 260 characters, so the destination needs 261 bytes.
  EXPECT_EQ(std::string(out).size(), 260u);
}
