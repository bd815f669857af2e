/*
 * Builds archives in memory with ArchiveWriter and reads them back by entry name or number,
 * through ResFile for the long-name format and ShortResFile for the short one. Entries are
 * numbered from 1, and 0 from find means there is no such name. The first group of tests reads
 * valid archives in the different open modes; the refusal tests damage a valid image and expect it
 * not to open.
 */
#include "engine/core/res_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string entry_text(const std::uint8_t* p, std::size_t n) { return {reinterpret_cast<const char*>(p), n}; }

// Entries keep the order given here, which sets their numbers. The data comes in as C strings, so
// it ends at its first zero byte.
Bytes archive(const ResArchiveFormat& format,
              std::initializer_list<std::pair<const char*, const char*>> entries) {
  datakit::ArchiveWriter w(format);
  for (const auto& [name, data] : entries) w.add(name, bytes(data));
  return w.build();
}

// The two flags are handed to the ResFile constructor as they stand; the name only labels a failed
// check.
struct Mode {
  const char* name;
  bool preload;
  bool shared;
};
const Mode MODES[] = {{"preload", true, false}, {"per entry", false, false}, {"shared", false, true}};

// The archives are opened by bare file name, so the root has to exist before a test opens one.
class ResArchiveTest : public ::testing::Test {
 protected:
  void put(const std::string& name, const Bytes& b) { root.write(name, std::string(b.begin(), b.end())); }
  TempRoot root;
};

TEST_F(ResArchiveTest, OneEntryInEveryMode) {
  put("ONE.RES", archive(LONG_NAME_ARCHIVE, {{"ENTRY", "hello"}}));
  for (const Mode& m : MODES) {
    ResFile f("ONE.RES", m.preload, m.shared);
    ASSERT_TRUE(f.opened()) << m.name;
    EXPECT_EQ(f.find("ENTRY"), 1) << m.name;
    EXPECT_EQ(f.find("ENTRX"), 0) << m.name;
    EXPECT_EQ(f.entry_size("ENTRY"), 5u);
    EXPECT_EQ(entry_text(f.get("ENTRY"), 5), "hello") << m.name;
    EXPECT_EQ(f.get("MISSING"), nullptr);
  }
}

TEST_F(ResArchiveTest, ZeroEntries) {
  put("NONE.RES", archive(LONG_NAME_ARCHIVE, {}));
  ResFile f("NONE.RES", true);
  ASSERT_TRUE(f.opened());
  EXPECT_EQ(f.entry_count(), 0);
  EXPECT_EQ(f.find(""), 0);
  // An archive without entries is valid, but number 1 is already past its last entry and must give
  // null rather than a row.
  EXPECT_EQ(f.get_at(1), nullptr);
  EXPECT_EQ(f.directory_row(1), nullptr);
}

TEST_F(ResArchiveTest, FindIsExactAndCaseSensitive) {
  for (const ResArchiveFormat& format : {LONG_NAME_ARCHIVE, SHORT_NAME_ARCHIVE}) {
    put("A.RES",
        archive(format, {{"zeta", "1"}, {"Alpha", "2"}, {"beta", "3"}, {"GAMMA", "4"}, {"Beta", "5"}}));
    ShortResFile short_file;
    ResFile long_file;
    // Both readers share the ResArchive interface; the width of the name field decides which one
    // fits the image.
    ResArchive& f = format.name_bytes == SHORT_NAME_ARCHIVE.name_bytes ? static_cast<ResArchive&>(short_file)
                                                                       : static_cast<ResArchive&>(long_file);
    ASSERT_TRUE(f.open("A.RES", true));
    EXPECT_EQ(f.find("alpha"), 0);
    EXPECT_EQ(f.find("BETA"), 0);
    const char* names[] = {"zeta", "Alpha", "beta", "GAMMA", "Beta"};
    // The names are neither sorted nor distinct without case, yet each is found under its place in
    // the archive: "Beta", added last, is 5 and "beta" is 3.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.find(names[i]), i + 1) << names[i];
    EXPECT_STREQ(f.directory_row(4)->name, "GAMMA");
  }
}

TEST_F(ResArchiveTest, GetAtTwiceReadsTheFileOnce) {
  // Entries larger than the stream buffer, so that every read reaches the file.
  const std::string a = "old-a" + std::string(20000, 'a'), b = "old-b" + std::string(20000, 'b');
  // The padding puts 20000 bytes between A and B, so reading A does not bring in the old start of
  // B as well.
  const std::string pad(20000, 'p');
  const Bytes original =
      archive(LONG_NAME_ARCHIVE, {{"A", a.c_str()}, {"PAD", pad.c_str()}, {"B", b.c_str()}});
  put("T.RES", original);
  ResFile f("T.RES", false);
  ASSERT_TRUE(f.opened());
  EXPECT_EQ(entry_text(f.get_at(1), 5), "old-a");
  // Change the bytes on disk under the open archive: only a fresh read sees them.
  Bytes changed = original;
  // A row's offset counts from the start of the file, so it can index the image directly.
  std::memcpy(changed.data() + f.directory_row(1)->offset, "new-a", 5);
  std::memcpy(changed.data() + f.directory_row(3)->offset, "new-b", 5);
  // Opening for both reading and writing keeps the file and overwrites it in place; output mode
  // alone would empty it first.
  std::fstream(root.path() / "T.RES", std::ios::in | std::ios::out | std::ios::binary)
      .write(reinterpret_cast<const char*>(changed.data()), static_cast<std::streamsize>(changed.size()));
  // Entry 1 was the last one fetched and is still held, so the old bytes come back although the
  // disk has new ones.
  EXPECT_EQ(entry_text(f.get_at(1), 5), "old-a");
  EXPECT_EQ(entry_text(f.get_at(3), 5), "new-b");
  // Fetching entry 3 took the place of entry 1, so this call has to read the file again.
  EXPECT_EQ(entry_text(f.get_at(1), 5), "new-a");
}

TEST_F(ResArchiveTest, ReadIntoSkipsAndChecksRoom) {
  put("R.RES", archive(LONG_NAME_ARCHIVE, {{"E", "12345678"}}));
  for (const Mode& m : MODES) {
    ResFile f("R.RES", m.preload, m.shared);
    char buf[5] = {};
    // The last two arguments are the room in the buffer and the bytes to skip. Skipping 4 of 8
    // leaves "5678", which just fits; the fifth byte of buf stays zero and ends the string.
    EXPECT_TRUE(f.read_into("E", buf, 4, 4)) << m.name;
    EXPECT_STREQ(buf, "5678") << m.name;
    // The 4 bytes left do not fit in a room of 3, and a skip of 9 goes past the 8 bytes of the
    // entry. Both are refused, not shortened.
    EXPECT_FALSE(f.read_into("E", buf, 3, 4)) << m.name;
    EXPECT_FALSE(f.read_into("E", buf, 4, 9)) << m.name;
    EXPECT_FALSE(f.read_into("X", buf, 4, 0)) << m.name;
  }
}

// The 9-byte name field follows a 2-byte count, so b[10] is its last byte. With that byte
// overwritten the field holds no zero, and the reader has to end the name after 8 characters
// itself or run on into the bytes behind it.
TEST_F(ResArchiveTest, NamesAreCutAtTheirFieldWidth) {
  Bytes b = archive(SHORT_NAME_ARCHIVE, {{"ABCDEFGH", "x"}});
  b[2 + 8] = 'I';  // the name field's last byte, meant to be zero
  ShortResFile f;
  ASSERT_TRUE(f.open_memory(b.data(), b.size()));
  EXPECT_STREQ(f.directory_row(1)->name, "ABCDEFGH");
  EXPECT_EQ(f.find("ABCDEFGH"), 1);
  EXPECT_EQ(f.find("ABCDEFGHI"), 0);
}

// Each length from 0 to one byte short of the whole is tried, with an empty entry in the middle.
// After a refusal get_at must give null, so nothing of a half-read directory may stay in use.
TEST(ResArchiveRefusal, EveryTruncationIsRefused) {
  for (const ResArchiveFormat& format : {LONG_NAME_ARCHIVE, SHORT_NAME_ARCHIVE}) {
    const Bytes full = archive(format, {{"A", "first"}, {"B", ""}, {"C", "third"}});
    for (std::size_t n = 0; n < full.size(); ++n) {
      const Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
      ResFile long_file;
      ShortResFile short_file;
      ResArchive& f = format.count_bytes == 2 ? static_cast<ResArchive&>(short_file) : long_file;
      EXPECT_FALSE(f.open_memory(cut.data(), cut.size())) << n;
      EXPECT_EQ(f.get_at(1), nullptr);
    }
  }
}

TEST(ResArchiveRefusal, CorruptDirectoriesAreRefused) {
  const Bytes good = archive(LONG_NAME_ARCHIVE, {{"A", "aaaa"}, {"B", "bbbb"}});
  // Returns a copy of the good image with v written over four bytes, lowest byte first, so that
  // each case has a single fault.
  auto patch = [&](std::size_t at, std::uint32_t v) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  // The count takes 4 bytes and each row 38, with the offset at byte 34 of the row. Two entries
  // and the end row bring the directory to 4 + 3 * 38 = 118 bytes, where the first entry starts;
  // 117 for the second one therefore runs backwards.
  const std::size_t row2 = 4 + 38 + 34, row1 = 4 + 34, end_row = 4 + 2 * 38 + 34;
  const Bytes cases[] = {
      patch(0, 0xFFFFFFFF),         // count far beyond the file
      patch(0, 3),                  // one row too many
      patch(row1, 0),               // first entry inside the directory
      patch(row2, 200),             // second entry starting past the end
      patch(row2, 4 + 3 * 38 - 1),  // entries going backwards
      patch(end_row, static_cast<std::uint32_t>(good.size() + 1)),
  };
  for (const Bytes& b : cases) {
    ResFile f;
    EXPECT_FALSE(f.open_memory(b.data(), b.size()));
  }
  ShortResFile s;
  // The count takes two bytes here. 0xFFFF is -1 as a signed number and 65535 as an unsigned one,
  // and 15 bytes fit neither.
  const Bytes negative = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(s.open_memory(negative.data(), negative.size()));
}

// Unlike open_memory, which returns false, the constructor ends the program with code 254 when the
// file is damaged. One missing byte at the end is enough.
TEST(ResArchiveRefusalDeathTest, BadArchiveFileIsFatal) {
  TempRoot root;
  const Bytes b = archive(LONG_NAME_ARCHIVE, {{"A", "aaaa"}});
  root.write("BAD.RES", std::string(b.begin(), b.end() - 1));
  EXPECT_EXIT(ResFile("BAD.RES", true), ::testing::ExitedWithCode(254), "Error Loading BAD.RES");
}

}  // namespace
