// The program's entry when it cannot claim its game folder.
#include "engine/app/win_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/error_reporter.h"
#include "tests/support/box_recorder.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/temp_root.h"

namespace {

// The superuser writes through any permission: a read-only folder is met as
// an ordinary user (the effective id only, so the superuser comes back).
class AsOrdinaryUser {
 public:
  explicit AsOrdinaryUser(bool wanted) : switched_(wanted && geteuid() == 0) {
    if (switched_) switched_ = seteuid(65534) == 0;
  }
  ~AsOrdinaryUser() {
    if (switched_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool switched_;
};

}  // namespace

TEST(WinMain, AGameFolderThatCannotBeWrittenIsToldAndEndsWithAnError) {
  namespace fs = std::filesystem;
  const auto read_only = [](const fs::path& root) {
    fs::permissions(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    bool read_only;
  } cases[] = {
      {"lock file is a folder", [](const fs::path& root) { fs::create_directory(root / INSTANCE_LOCK_FILE); },
       false},
      {"read-only folder", read_only, true},
      // The lock file of an earlier run opens and locks as before: the
      // folder itself must still be found unwritable.
      {"read-only folder holding an earlier run's lock file",
       [read_only](const fs::path& root) {
         std::ofstream(root / INSTANCE_LOCK_FILE) << "1\n";
         fs::permissions(root / INSTANCE_LOCK_FILE, fs::perms::all & ~fs::perms::owner_exec &
                                                        ~fs::perms::group_exec & ~fs::perms::others_exec);
         read_only(root);
       },
       true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TempRoot root;
    BoxRecorder boxes;
    k.spoil(root.path());
    FakeWindowSystem window;
    {
      AsOrdinaryUser user(k.read_only);
      EXPECT_EQ(win_main(window), FATAL_EXIT_CODE);
    }
    fs::permissions(root.path(), fs::perms::owner_all, fs::perm_options::add);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "The game folder " + platform::game_root() + " cannot be written.");
    EXPECT_FALSE(window.exists);
  }
}
