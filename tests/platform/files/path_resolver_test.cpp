/*
 * Checks how game paths with backslashes and any letter case become real paths below a temporary
 * root, then the wildcard, listing and time helpers used beside them. Tests that put files on disk
 * create their TempRoot first, because results are expected below it. The spelling that comes back
 * tells the outcome: the disk's spelling means the name was found, the caller's that it was not.
 */
#include "platform/files/path_resolver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/find_files.h"
#include "tests/support/temp_root.h"

using platform::resolve_in_folder;
using platform::resolve_path;

TEST(PathResolver, FindsComponentsWithoutCase) {
  TempRoot root;
  root.write("resource/item.res", "x");
  auto r = resolve_path("RESOURCE\\ITEM.RES");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, (root.path() / "resource/item.res").string());
}

TEST(PathResolver, KeepsSpellingOfMissingTail) {
  TempRoot root;
  root.write("save/old.sav", "x");
  // Only the folder save exists, so just that part takes the disk's spelling; a missing tail is
  // still a success.
  auto r = resolve_path("SAVE\\New\\Game1.SAV");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.path, (root.path() / "save/New/Game1.SAV").string());
}

TEST(PathResolver, RefusesNamesThatLeaveTheirFolder) {
  TempRoot root;
  // The path a\..\..\x goes down one level and up two, so looking at its first component alone
  // would not catch it.
  for (const char* bad : {"..\\x", "/etc/x", "\\etc\\x", "C:\\x", "a\\..\\..\\x", "../x"}) {
    EXPECT_FALSE(resolve_in_folder("TEXTURE", bad).ok) << bad;
    EXPECT_FALSE(resolve_path(bad).ok) << bad;
  }
  EXPECT_TRUE(resolve_in_folder("TEXTURE", "sub\\grass").ok);
}

// A folder's names are kept between look-ups once its time has settled; a
// name added, removed or renamed since must still be seen.
TEST(PathResolver, KeptFolderNamesFollowChanges) {
  TempRoot root;
  root.write("texture/grass.tga", "x");
  const std::filesystem::path folder = root.path() / "texture";
  const auto settle = [&] {
    // Puts access and modification time in the past, so the folder no longer looks freshly
    // changed. A later write or rename in it gives it a new time.
    const timespec old_times[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old_times, 0), 0);
  };
  settle();
  const auto found = [](const char* game_path) {
    auto r = resolve_path(game_path);
    return r.ok ? std::filesystem::path(r.path).filename().string() : "";
  };
  EXPECT_EQ(found("TEXTURE\\GRASS.TGA"), "grass.tga");
  EXPECT_EQ(found("TEXTURE\\SAND.TGA"), "SAND.TGA");

  root.write("texture/sand.tga", "x");
  EXPECT_EQ(found("TEXTURE\\SAND.TGA"), "sand.tga");
  settle();
  EXPECT_EQ(found("TEXTURE\\GRASS2.TGA"), "GRASS2.TGA");
  std::filesystem::rename(folder / "grass.tga", folder / "Grass2.tga");
  // The old name must be gone as well, not answered from names kept before the rename.
  EXPECT_EQ(found("TEXTURE\\GRASS.TGA"), "GRASS.TGA");
  EXPECT_EQ(found("TEXTURE\\GRASS2.TGA"), "Grass2.tga");
}

TEST(PathResolver, RefusesOverlongPaths) {
  TempRoot root;
  // One component without separators or dots, so only its length can cause the refusal.
  auto r = resolve_path(std::string(261, 'a'));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST(Wildcards, DosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.SET", "std.set", true}, {"*.SET", "std.res", false}, {"*.", "README", true},
      {"*.", "a.txt", false},     {"*.*", "README", true},      {"*.*", "a.b.c", true},
      {"QV???.BMP", "qv001.bmp", true}, {"QV???.BMP", "qv01.bmp", false}, {"*", "x.y", true},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FindFiles, ListsInNameOrderWithTimes) {
  TempRoot root;
  root.write("resource/b.set", "12");
  root.write("resource/a.set", "1");
  root.write("resource/c.res", "1");
  // The files were written b first, so the order a, b cannot come from creation order.
  auto found = platform::find_files("RESOURCE\\*.SET");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "a.set");
  EXPECT_EQ(found[1].name, "b.set");
  EXPECT_EQ(found[1].size, 2u);
  // Written just now: well after 2020 in 100-ns units since 1601.
  EXPECT_GT(found[0].write_time, platform::file_time_from_unix(1577836800, 0));
}

TEST(FileTime, UnixEpochIn1601Units) {
  // From 1601 to 1970 there are 134774 days, or 11644473600 seconds; times ten million units a
  // second gives this number.
  EXPECT_EQ(platform::file_time_from_unix(0, 0), 116444736000000000ULL);
  EXPECT_EQ(platform::unix_seconds_from_file_time(116444736000000000ULL), 0);
}
