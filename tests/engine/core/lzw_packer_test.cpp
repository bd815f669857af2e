/*
 * Tests LzwPacker on single files and on whole folders. compress_file writes a .lzw file next to
 * its source and decompress_file strips that ending to find its target. pack_folder gathers a tree
 * under the packer's folder into one archive, and unpack_archive restores it under another
 * packer's folder. Refused input must leave no output behind, and unpacking must not write outside
 * the target folder.
 */
#include "engine/core/lzw_packer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// Repeats a 14-character phrase so that it compresses well, and shifts its letters by 0, 1 or 2
// every 997 bytes: at i = 997 the phrase's a (997 % 14 = 3) becomes b.
std::string sample(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>("abcab cabbage "[i % 14] + (i / 997) % 3);
  return s;
}

}  // namespace

TEST(LzwPacker, CompressesBesideAndDecompressesBack) {
  TempRoot root;
  const std::string content = sample(20000);
  root.write("SAVE/GAME1.ZOO", content);
  LzwPacker packer;
  ASSERT_TRUE(packer.compress_file("SAVE\\GAME1.ZOO"));
  ASSERT_TRUE(root.exists("SAVE/GAME1.ZOO.lzw"));
  EXPECT_LT(root.read("SAVE/GAME1.ZOO.lzw").size(), content.size() / 4);
  // Overwritten so that the next check can pass only if decompressing really restores the content.
  root.write("SAVE/GAME1.ZOO", "old");
  ASSERT_TRUE(packer.decompress_file("SAVE\\GAME1.ZOO.lzw"));
  EXPECT_EQ(root.read("SAVE/GAME1.ZOO"), content);

  // Without another '.', the file is replaced by its content.
  root.write("SAVE/GAME2.lzw", root.read("SAVE/GAME1.ZOO.lzw"));
  ASSERT_TRUE(packer.decompress_file("SAVE\\GAME2.lzw"));
  EXPECT_EQ(root.read("SAVE/GAME2.lzw"), content);
}

TEST(LzwPacker, RefusesWhatItMustNotTouch) {
  TempRoot root;
  BoxRecorder boxes;
  root.write("A.lzw", "x");
  root.write("Compress.EXE", "x");
  LzwPacker packer;
  EXPECT_FALSE(packer.compress_file(""));
  EXPECT_FALSE(packer.compress_file("A.lzw"));
  EXPECT_FALSE(packer.compress_file("Compress.EXE"));
  EXPECT_FALSE(packer.compress_file("MISSING.DAT"));
  EXPECT_FALSE(packer.decompress_file("MISSING.DAT.lzw"));
  root.write("BAD.DAT.lzw", "\xFF\xFF\xFF\xFF\xFF");
  EXPECT_FALSE(packer.decompress_file("BAD.DAT.lzw"));
  EXPECT_FALSE(root.exists("BAD.DAT"));
}

TEST(LzwPacker, FolderArchiveRoundTrip) {
  TempRoot root;
  root.write("TREE/ONE.TXT", sample(3000));
  root.write("TREE/SUB/TWO.BIN", counting(200));
  root.write("TREE/SKIP.lzw", "x");
  root.write("TREE/EMPTY.DAT", "");
  LzwPacker packer;
  packer.folder = "TREE";
  ASSERT_TRUE(packer.pack_folder("PACK.ARC"));
  // Of the four files, SKIP.lzw and the empty one are left out.
  ASSERT_EQ(packer.entries.size(), 2u);
  EXPECT_EQ(packer.entries[1].folder, "SUB\\");
  const std::string archive = root.read("PACK.ARC");
  EXPECT_EQ(archive.substr(0, 4), le32(2));
  // The archive is a 4-byte count, the entry table and then the data, so the first data starts
  // right after two entries.
  EXPECT_EQ(packer.entries[0].offset, 4u + 2 * ArchiveEntry::BYTES);
  EXPECT_EQ(archive.size(), packer.entries[1].offset + packer.entries[1].length);

  LzwPacker unpacker;
  unpacker.folder = "OUT";
  std::filesystem::create_directories(root.path() / "OUT");
  // 1 means success, -1 a damaged archive; a missing or refused one gives 0.
  EXPECT_EQ(unpacker.unpack_archive("PACK.ARC"), 1);
  EXPECT_EQ(root.read("OUT/ONE.TXT"), sample(3000));
  EXPECT_EQ(root.read("OUT/SUB/TWO.BIN"), counting(200));

  root.write("SHORT.ARC", le32(3) + std::string(100, '\0'));
  EXPECT_EQ(unpacker.unpack_archive("SHORT.ARC"), -1);
  EXPECT_EQ(unpacker.unpack_archive("NONE.ARC"), 0);
}

TEST(LzwPacker, UnpackingStaysInsideTheTargetFolder) {
  TempRoot root;
  root.write("EVIL/X.TXT", "payload");
  LzwPacker packer;
  packer.folder = "EVIL";
  ASSERT_TRUE(packer.pack_folder("EVIL.ARC"));
  // Rewrite the entry's folder to climb out of the target.
  std::string archive = root.read("EVIL.ARC");
  const std::string climb = "..\\..\\";
  // The first entry's folder field starts right after the 4-byte count. Overwriting 6 characters
  // with 6 keeps every offset valid.
  archive.replace(4, climb.size(), climb);
  root.write("EVIL.ARC", archive);
  std::filesystem::create_directories(root.path() / "OUT" / "IN");
  LzwPacker unpacker;
  // Two levels deep, so that climbing twice would land in the root, where X.TXT is looked for.
  unpacker.folder = "OUT\\IN";
  EXPECT_EQ(unpacker.unpack_archive("EVIL.ARC"), 0);
  EXPECT_FALSE(root.exists("X.TXT"));
  EXPECT_FALSE(std::filesystem::exists(root.path().parent_path() / "X.TXT"));
}
