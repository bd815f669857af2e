// The program's entry when it cannot claim its game folder.
#include "engine/app/win_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/error_reporter.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/temp_root.h"

TEST(WinMain, AGameFolderThatCannotBeWrittenIsToldAndEndsWithAnError) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"lock file is a folder",
       [](const fs::path& root) { fs::create_directory(root / INSTANCE_LOCK_FILE); }},
      {"read-only folder",
       [](const fs::path& root) {
         fs::permissions(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The superuser writes through any permission.
    if (std::string(k.name) == "read-only folder" && geteuid() == 0) continue;
    TempRoot root;
    BoxRecorder boxes;
    k.spoil(root.path());
    FakeWindowSystem window;
    EXPECT_EQ(win_main(window), FATAL_EXIT_CODE);
    fs::permissions(root.path(), fs::perms::owner_all, fs::perm_options::add);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "The game folder " + platform::game_root() + " cannot be written.");
    EXPECT_FALSE(window.exists);
  }
}
