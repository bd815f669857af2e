// The folder and file helpers in a temporary game root: copying a folder's
// files by pattern, deleting a folder without following links out of it,
// one-level folder creation, copies that replace only when complete, and the
// case-blind name order.
#include "engine/core/util_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with a fresh tree: CURRENT is the usual source, with mixed-case names, a second
// extension and a subfolder, and QV0001 is a target that already holds a file.
class FolderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root.write("PHOTO/CURRENT/PHOTO001.JPG", "p1");
    root.write("PHOTO/CURRENT/photo002.jpg", "p2");
    root.write("PHOTO/CURRENT/XHOTO001.JPG", "x1");
    root.write("PHOTO/CURRENT/PHOTO001.PHF", "flags");
    root.write("PHOTO/CURRENT/Sub/Deep.JPG", "deep");
    root.write("PHOTO/QV0001/OLD.JPG", "old");
  }
  // symlink_status looks at the link itself, so a link counts as present even when its target is
  // gone.
  bool exists(const std::string& relative) const { return fs::exists(fs::symlink_status(root.path() / relative)); }
  TempRoot root;
};

TEST_F(FolderFiles, ANullPatternCopiesEveryFileAPatternOnlyItsMatchesNeverASubfolder) {
  root.write("PHOTO/QV0001/PHOTO001.JPG", "stale");
  copy_folder_files("PHOTO\\CURRENT\\", "PHOTO\\QV0001\\", nullptr);
  // OLD.JPG is in the list because copying adds to the target folder and does not empty it first.
  for (const char* name : {"PHOTO001.JPG", "photo002.jpg", "XHOTO001.JPG", "PHOTO001.PHF", "OLD.JPG"})
    EXPECT_TRUE(exists(std::string("PHOTO/QV0001/") + name)) << name;
  EXPECT_EQ(root.read("PHOTO/QV0001/PHOTO001.JPG"), "p1") << "the copy replaces the old file";
  EXPECT_FALSE(exists("PHOTO/QV0001/Sub")) << "no recursion";

  create_folder("PHOTO\\ONLY\\");
  // XHOTO001.JPG fails on its first letter and PHOTO001.PHF on its extension, so each part of the
  // pattern is tested.
  copy_folder_files("PHOTO\\CURRENT\\", "PHOTO\\ONLY\\", "PHOTO*.JPG");
  EXPECT_TRUE(exists("PHOTO/ONLY/PHOTO001.JPG"));
  EXPECT_TRUE(exists("PHOTO/ONLY/photo002.jpg")) << "the pattern matches without case";
  EXPECT_FALSE(exists("PHOTO/ONLY/XHOTO001.JPG"));
  EXPECT_FALSE(exists("PHOTO/ONLY/PHOTO001.PHF"));
}

TEST_F(FolderFiles, DeleteFolderRemovesTheFilesAndKeepsAFolderThatHoldsASubfolder) {
  delete_folder("PHOTO\\MISSING\\");  // nothing to do, nothing made
  EXPECT_FALSE(exists("PHOTO/MISSING"));

  // The files go although the folder itself must stay because of Sub.
  delete_folder("PHOTO\\CURRENT\\");
  EXPECT_FALSE(exists("PHOTO/CURRENT/PHOTO001.JPG"));
  EXPECT_FALSE(exists("PHOTO/CURRENT/XHOTO001.JPG"));
  EXPECT_TRUE(exists("PHOTO/CURRENT/Sub/Deep.JPG")) << "the subfolder is not entered";

  delete_folder("PHOTO\\QV0001\\");
  EXPECT_FALSE(exists("PHOTO/QV0001")) << "an emptied folder goes";
}

TEST_F(FolderFiles, DeleteFolderRemovesLinksThemselvesAndNothingTheyPointAt) {
  // Lies beside the root and carries its name, so that roots with different names do not share it;
  // the test removes it itself at the end.
  const fs::path outside = root.path().parent_path() / (root.path().filename().string() + "-outside");
  fs::create_directories(outside / "folder");
  { std::ofstream(outside / "kept.txt") << "keep"; }
  { std::ofstream(outside / "folder" / "inner.txt") << "keep"; }
  fs::create_symlink(outside / "kept.txt", root.path() / "PHOTO/QV0001/link.txt");
  // A link to a folder is the critical case: followed, it would cost inner.txt; treated as a real
  // subfolder, it would keep QV0001 from being removed.
  fs::create_symlink(outside / "folder", root.path() / "PHOTO/QV0001/linkdir");

  copy_folder_files("PHOTO\\QV0001\\", "PHOTO\\CURRENT\\", nullptr);
  EXPECT_FALSE(exists("PHOTO/CURRENT/link.txt")) << "a link is not copied";
  delete_folder("PHOTO\\QV0001\\");
  EXPECT_FALSE(exists("PHOTO/QV0001"));
  EXPECT_TRUE(fs::exists(outside / "kept.txt"));
  EXPECT_TRUE(fs::exists(outside / "folder" / "inner.txt"));
  fs::remove_all(outside);
}

TEST_F(FolderFiles, CreateFolderMakesOneLevelAndLeavesAnExistingOneAsItIs) {
  // NOPE does not exist, so DEEPER would need two levels, and neither is made.
  create_folder("PHOTO\\NOPE\\DEEPER\\");
  EXPECT_FALSE(exists("PHOTO/NOPE"));
  create_folder("PHOTO\\QV0001\\");
  EXPECT_TRUE(exists("PHOTO/QV0001/OLD.JPG"));
  create_folder("PHOTO\\NEW\\");
  EXPECT_TRUE(fs::is_directory(root.path() / "PHOTO/NEW"));
}

TEST_F(FolderFiles, CopyAndMoveAnswerOrLeaveEverythingAsItWas) {
  // The target exists already and is replaced.
  EXPECT_TRUE(copy_file("PHOTO\\CURRENT\\PHOTO001.JPG", "PHOTO\\QV0001\\OLD.JPG"));
  EXPECT_EQ(root.read("PHOTO/QV0001/OLD.JPG"), "p1");
  // Refused: a missing source, a folder, a path leaving the root, an over-long path.
  const std::string long_path = "PHOTO\\" + std::string(300, 'A') + ".JPG";
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"PHOTO\\NONE.JPG", "PHOTO\\QV0001\\OLD.JPG"},
                                 {"PHOTO\\CURRENT\\SUB", "PHOTO\\QV0001\\OLD.JPG"},
                                 {"PHOTO\\CURRENT\\PHOTO001.JPG", "..\\ESCAPED.JPG"},
                                 {"PHOTO\\CURRENT\\PHOTO001.JPG", long_path}}) {
    // A refused copy must leave the target's earlier content in place, so OLD.JPG is read again
    // after each case.
    EXPECT_FALSE(copy_file(from.c_str(), to.c_str())) << from << " -> " << to;
    EXPECT_EQ(root.read("PHOTO/QV0001/OLD.JPG"), "p1") << from;
  }
  // The path with .. must not have produced a file next to the root either.
  EXPECT_FALSE(fs::exists(root.path().parent_path() / "ESCAPED.JPG"));

  move_file("PHOTO\\CURRENT\\XHOTO001.JPG", "PHOTO\\QV0001\\XHOTO001.JPG");
  EXPECT_FALSE(exists("PHOTO/CURRENT/XHOTO001.JPG"));
  EXPECT_EQ(root.read("PHOTO/QV0001/XHOTO001.JPG"), "x1");
  // The target folder does not exist and is not created, so the copy fails and the source must not
  // be deleted.
  move_file("PHOTO\\CURRENT\\PHOTO001.PHF", "PHOTO\\MISSING\\PHOTO001.PHF");
  EXPECT_TRUE(exists("PHOTO/CURRENT/PHOTO001.PHF")) << "a failed copy keeps the source";

  // SUB matches the folder stored as Sub, so the refusal is due to its being a folder and not to a
  // missing name.
  EXPECT_FALSE(remove_file("PHOTO\\CURRENT\\SUB")) << "a folder is not a file";
  EXPECT_FALSE(remove_file("PHOTO\\NONE.JPG"));
  EXPECT_TRUE(remove_file("PHOTO\\CURRENT\\PHOTO001.PHF"));
}

// Unfolded, "Zebra" would sort before "apple" (90 < 97); folded, z comes after a. The bytes C4 and
// E4 are a case pair in Latin-1 but must stay different, and a name that is a prefix of another
// comes first.
TEST(CompareNamesNocase, FoldsOnlyAsciiLetters) {
  const struct {
    const char *a, *b;
    int sign;
  } cases[] = {{"PHOTO001.JPG", "photo001.jpg", 0}, {"album", "ALBUM2", -1}, {"b", "A", 1},
               {"Zebra", "apple", 1},               {"\xC4", "\xE4", -1},    {"", "", 0}};
  for (const auto& c : cases) {
    const int got = compare_names_nocase(c.a, c.b);
    // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b;
  }
}

}  // namespace
