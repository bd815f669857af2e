// The names-only listing gives the entries and kinds of the full one, links
// followed to what they name and broken ones left out alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/find_files.h"
#include "tests/support/temp_root.h"

namespace {

// A trailing slash marks a folder, so one comparison covers names, kinds and order together. Sizes
// and times are left out, since the two listings differ there.
std::vector<std::string> names_and_kinds(const std::vector<platform::FileEntry>& entries) {
  std::vector<std::string> out;
  for (const platform::FileEntry& e : entries) out.push_back(e.name + (e.is_folder ? "/" : ""));
  return out;
}

}  // namespace

TEST(FindNames, ListsWhatFindFilesListsWithoutSizes) {
  TempRoot root;
  root.write("model/b.am1", "12");
  root.write("model/A.AM1", "1");
  root.write("model/c.smo", "1");
  root.write("model/sub/d.am1", "1");
  const std::filesystem::path folder = root.path() / "model";
  std::filesystem::create_directory_symlink(folder / "sub", folder / "linked_sub");
  std::filesystem::create_symlink(folder / "b.am1", folder / "linked.am1");
  // The target gone.am1 is never written, so this link names nothing and must not appear in the
  // listing below.
  std::filesystem::create_symlink(folder / "gone.am1", folder / "broken.am1");
  for (const char* pattern : {"MODEL\\*", "MODEL\\*.AM1", "MODEL\\*.*", "MODEL\\SUB\\*", "MISSING\\*"}) {
    const std::vector<platform::FileEntry> names = platform::find_names(pattern);
    EXPECT_EQ(names_and_kinds(names), names_and_kinds(platform::find_files(pattern))) << pattern;
    for (const platform::FileEntry& e : names) EXPECT_EQ(e.size + e.write_time, 0u) << e.name;
  }
  // Comparing the two functions alone would pass if both were wrong alike, so one listing is
  // spelled out. A link appears under its own name with its target's kind: linked_sub gets the
  // slash, linked.am1 does not.
  EXPECT_EQ(names_and_kinds(platform::find_names("MODEL\\*")),
            (std::vector<std::string>{"A.AM1", "b.am1", "c.smo", "linked.am1", "linked_sub/", "sub/"}));
}
