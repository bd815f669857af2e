// The rare animals' model files: names, the bounded texture-name patch, and
// the start-up step in a temporary game root.
#include "game/data/rare_models.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/model_species_res.h"
#include "tests/support/temp_root.h"

namespace {

using namespace std::string_literals;

// A model-file stand-in: a header, texture-name fields of 20 bytes, a tail.
std::string model_with(const std::vector<std::string>& names) {
  std::string bytes = "HEAD";
  for (const std::string& n : names) bytes += n + std::string(20 - n.size(), '\0') + "\x01\x02\x03\x04"s;
  return bytes + "TAIL";
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }
std::string text_of(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

TEST(RareModels, FileNamesKeepTheRestOfTheNameAndSkipShadows) {
  const RareModelRow& bear = RARE_MODEL_ROWS[0];
  const struct {
    const char* file;
    const char* expected;
  } cases[] = {{"bear_black#2.AM1", "RareBear#2.AM1"},
               {"Bear_Black_baby.am1", "RareBear_baby.am1"},
               {"bear_black.AM3", "RareBear.AM3"},
               {"bear_black#s.AM1", ""},
               {"bear_black_baby#S.AM1", ""},
               {"bear_bla.AM1", ""}};
  for (const auto& c : cases) EXPECT_EQ(rare_file_name(bear, c.file), c.expected) << c.file;
}

TEST(RareModels, PatchCoversOnlyTheNameAndItsPadding) {
  // Every occurrence, without case; the replacement ends in a zero.
  auto data = bytes_of(model_with({"tiger.bmp", "TIGER.BMP", "stone.bmp"}));
  EXPECT_EQ(patch_texture_name(data, "tiger.bmp", "RareTiger"), 2);
  EXPECT_EQ(text_of(data), model_with({"RareTiger", "RareTiger", "stone.bmp"}));

  // A longer replacement needs zero padding after the name; the bytes that
  // follow a full field, or the end of the data, are never written.
  const std::string full = "HEADxxxxxxxxxxxtiger.bmp\x01\x02"s;
  data = bytes_of(full);
  EXPECT_EQ(patch_texture_name(data, "tiger.bmp", "RareTiger"), 0);
  EXPECT_EQ(text_of(data), full);
  data = bytes_of("HEADtiger.bmp"s);
  EXPECT_EQ(patch_texture_name(data, "tiger.bmp", "RareTiger"), 0);
  EXPECT_EQ(text_of(data), "HEADtiger.bmp");
  data = bytes_of("HEADtiger.bmp\0"s);
  EXPECT_EQ(patch_texture_name(data, "tiger.bmp", "RareTiger"), 1);
  EXPECT_EQ(text_of(data), "HEADRareTiger\0"s);
  // A replacement that cannot fit a name field is refused.
  data = bytes_of(model_with({"tiger.bmp"}));
  EXPECT_EQ(patch_texture_name(data, "tiger.bmp", "AReplacementOfTwentyX"), 0);

  // The second name only when the first does not occur.
  // (The rest of a longer old name stays behind the terminator.)
  data = bytes_of(model_with({"tigerbaby.bmp"}));
  patch_rare_model(data, RARE_MODEL_ROWS[3]);
  EXPECT_EQ(text_of(data), model_with({"RareTiger\0bmp"s}));
  data = bytes_of(model_with({"tiger.bmp", "tigerbaby.bmp"}));
  patch_rare_model(data, RARE_MODEL_ROWS[3]);
  EXPECT_EQ(text_of(data), model_with({"RareTiger", "tigerbaby.bmp"}));
}

TEST(RareModels, StartUpWritesTheRareFilesBesideTheCommonOnes) {
  TempRoot root;
  const std::string bear = model_with({"bear_black.bmp"});
  root.write("MODEL/ANIMAL/bear_black.AM1", bear);
  root.write("MODEL/ANIMAL/bear_black#2.AM1", bear);
  root.write("MODEL/ANIMAL/bear_black#s.AM1", bear);
  root.write("MODEL/ANIMAL/bear_black.AM3", "bear_black.bmp skeleton");
  root.write("MODEL/ANIMAL/RareBear.AM1", "old");
  root.write("MODEL/ANIMAL/zebra_baby.AM1", model_with({"zebra_baby.bmp"}));
  root.write("MODEL/ANIMAL/zebra.AM1", model_with({"zebra.bmp"}));
  std::filesystem::create_directories(root.path() / "MODEL/ANIMAL/zebra_folder.AM1");

  model_species_res.create_rare_models();
  const std::string patched = model_with({"RareBear\0k.bmp"s});
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareBear.AM1"), patched);
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareBear#2.AM1"), patched);
  EXPECT_FALSE(root.exists("MODEL/ANIMAL/RareBear#s.AM1"));
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareBear.AM3"), "bear_black.bmp skeleton");  // copied as it is
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareZebra.AM1"), model_with({"RareZebra"}));
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareHorse.AM1"), model_with({"RareHorse"}));
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareHorse_baby.AM1"), model_with({"zebra_baby.bmp"}));
  EXPECT_FALSE(root.exists("MODEL/ANIMAL/RareZebra_folder.AM1"));
  EXPECT_EQ(root.read("MODEL/ANIMAL/bear_black.AM1"), bear);  // the common file is untouched
  for (const auto& entry : std::filesystem::directory_iterator(root.path() / "MODEL/ANIMAL"))
    EXPECT_NE(entry.path().extension(), ".TMP") << entry.path();

  // A file that cannot be written keeps its old content, and the step goes on
  // with the others (the temporary name is taken here, as in a folder the
  // game may not write to).
  root.write("MODEL/ANIMAL/RareBear.AM1", "old");
  std::filesystem::create_directories(root.path() / "MODEL/ANIMAL/RareBear.AM1.TMP");
  std::filesystem::remove(root.path() / "MODEL/ANIMAL/RareBear#2.AM1");
  model_species_res.create_rare_models();
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareBear.AM1"), "old");
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareBear#2.AM1"), patched);
}

TEST(RareModels, StartUpWritesOnlyMissingOrChangedFiles) {
  namespace fs = std::filesystem;
  TempRoot root;
  root.write("MODEL/ANIMAL/gorilla.AM1", model_with({"gorilla.bmp"}));
  root.write("MODEL/ANIMAL/gorilla_baby.AM1", model_with({"gorilla.bmp"}));
  model_species_res.create_rare_models();
  const fs::path same = root.path() / "MODEL/ANIMAL/RareGorilla.AM1";
  const fs::path changed = root.path() / "MODEL/ANIMAL/RareGorilla_baby.AM1";
  root.write("MODEL/ANIMAL/RareGorilla_baby.AM1", "stale");
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  fs::last_write_time(same, long_ago);
  fs::last_write_time(changed, long_ago);

  model_species_res.create_rare_models();
  EXPECT_EQ(fs::last_write_time(same), long_ago);  // already right: not written again
  EXPECT_NE(fs::last_write_time(changed), long_ago);
  EXPECT_EQ(root.read("MODEL/ANIMAL/RareGorilla_baby.AM1"), model_with({"RareGorilla"}));
}

}  // namespace
