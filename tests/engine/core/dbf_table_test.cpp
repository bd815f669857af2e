/*
 * These tests run DbfTable over tables that a DbfWriter builds in memory, read either straight
 * from those bytes or from a file in a temporary root. They cover record and field access, refusal
 * of damaged input, and the methods that write a changed copy to a new file. Failure takes two
 * forms: open_memory returns false, while a bad file given to the constructor or a failed write
 * ends the program with code 254.
 */
#include "engine/core/dbf_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/safe_write.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/dbf_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Record data has no end mark, so the length must be given.
std::string text(const std::uint8_t* p, int n) {
  return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)};
}

// Three fields, so the header is 32 + 3 * 32 + 1 = 129 bytes.
Bytes animals(bool second_deleted = false) {
  // The fields take 6 + 2 + 6 = 14 bytes, and a deletion flag in front makes each record 15.
  // Numbers are set to the right with their decimals filled in, so 12.5 is stored as " 12.50".
  datakit::DbfWriter w({{"NAME", 'C', 6}, {"LEGS", 'N', 2}, {"PRICE", 'N', 6, 2}});
  w.add_record({"lion", "4", "12.5"});
  w.add_record({"emu", "2", "3"}, second_deleted);
  w.add_record({"snake", "0", ""});
  return w.build();
}

TEST(DbfTable, ReadsRecordsFromMemory) {
  const Bytes b = animals(true);
  DbfTable t;
  ASSERT_TRUE(t.open_memory(b.data(), b.size(), true));
  EXPECT_EQ(t.header().header_length, 129);
  EXPECT_EQ(t.field_count(), 3);
  EXPECT_EQ(t.record_count(), 3);
  EXPECT_EQ(t.record_data_length(), 14);
  EXPECT_EQ(text(t.record(0), 14), "lion   4 12.50");
  // Records count from 1, and any number below that tried here gives the first one.
  EXPECT_EQ(t.record(0), t.record(1));
  EXPECT_EQ(text(t.record(2), 14), "emu    2  3.00");  // deleted, still returned
  EXPECT_EQ(text(t.record(3), 14), "snake  0      ");
  EXPECT_EQ(t.record(4), nullptr);
  EXPECT_EQ(t.record(-1), t.record(1));
}

TEST(DbfTable, FieldLookUps) {
  const Bytes b = animals();
  DbfTable t;
  ASSERT_TRUE(t.open_memory(b.data(), b.size(), true));
  EXPECT_EQ(t.field_type("price"), 'N');
  // The offset counts from the data behind the deletion flag: 6 + 2 = 8.
  EXPECT_EQ(t.field_offset("Price"), 8);
  EXPECT_EQ(t.field_length("PRICE"), 6);
  EXPECT_EQ(t.field_decimals("PRICE"), 2);
  EXPECT_EQ(t.field_decimals("NAME"), -1);
  // Case is ignored but the whole name must match, so neither a longer nor a shorter one is found.
  EXPECT_EQ(t.field_type("NAMES"), 0);
  EXPECT_EQ(t.field_offset("NAM"), -1);
  EXPECT_EQ(t.field_descriptor(3), nullptr);
  DbfTable bare;
  // Opened without its field descriptors, the table answers 0xFF for a type, which differs from
  // the 0 for an unknown name.
  ASSERT_TRUE(bare.open_memory(b.data(), b.size(), false));
  EXPECT_EQ(bare.field_type("NAME"), 0xFF);
  EXPECT_EQ(bare.field_count(), -1);
}

// A damaged descriptor position (0, or past the int range) gives no offset
// instead of an overflowing one.
TEST(DbfTable, DamagedFieldPositionGivesNoOffset) {
  for (std::uint32_t position : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    Bytes b = animals();
    const std::size_t price = 32 + 32 * 2 + 12;  // the third descriptor's position
    // The position is stored with its lowest byte first.
    for (int k = 0; k < 4; ++k) b[price + std::size_t(k)] = std::uint8_t(position >> (8 * k));
    DbfTable t;
    ASSERT_TRUE(t.open_memory(b.data(), b.size(), true));
    EXPECT_EQ(t.field_offset("PRICE"), -1) << position;
    // Damage to one descriptor leaves the look-up of the others working.
    EXPECT_EQ(t.field_offset("NAME"), 0);
  }
}

TEST(DbfTable, ZeroRecords) {
  const Bytes b = datakit::DbfWriter({{"A", 'C', 1}}).build();
  TempRoot root;
  root.write("EMPTY.DBF", std::string(b.begin(), b.end()));
  // Both ways of reading are tried: everything loaded at once, and records fetched when asked for.
  for (bool preload : {true, false}) {
    DbfTable t("EMPTY.DBF", preload);
    EXPECT_EQ(t.record_count(), 0);
    EXPECT_EQ(t.record(1), nullptr);
  }
}

TEST(DbfTable, FileTableReadsARecordOnce) {
  // Records larger than the stream buffer, so that every read reaches the file.
  datakit::DbfWriter w({{"NAME", 'C', 20000}});
  w.add_record({"lion"});
  w.add_record({"emu"});
  const Bytes b = w.build();
  TempRoot root;
  root.write("A.DBF", std::string(b.begin(), b.end()));
  DbfTable t("A.DBF", false);
  EXPECT_EQ(text(t.record(1), 4), "lion");
  // The name of record 1 starts after the 65 bytes of header and its deletion flag. The temporary
  // stream closes at the end of the statement, so the change is in the file before the next read.
  std::fstream(root.path() / "A.DBF", std::ios::in | std::ios::out | std::ios::binary).seekp(32 + 32 + 1 + 1)
      << "bear";
  // Record 1 is still the one held, so the file is not read again. Asking for record 2 replaces
  // it, and the next request for record 1 then finds the new text.
  EXPECT_EQ(text(t.record(1), 4), "lion");
  EXPECT_EQ(text(t.record(2), 3), "emu");
  EXPECT_EQ(text(t.record(1), 4), "bear");
}

TEST(DbfTable, EveryTruncationOfTheRecordsIsRefused) {
  const Bytes full = animals();
  const std::size_t records_end = 129 + 3 * 15;  // the end mark may be missing
  // The records end at byte 174: every shorter piece, the empty one included, must be refused.
  for (std::size_t n = 0; n <= full.size(); ++n) {
    const Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
    DbfTable t;
    EXPECT_EQ(t.open_memory(cut.data(), cut.size(), true), n >= records_end) << n;
  }
}

TEST(DbfTable, CorruptHeadersAreRefused) {
  // Two bytes of a good table are replaced, low byte first, so each case has a single defect.
  auto patched = [](std::size_t at, std::uint8_t lo, std::uint8_t hi) {
    Bytes b = animals();
    b[at] = lo;
    b[at + 1] = hi;
    return b;
  };
  const Bytes cases[] = {
      patched(4, 0xFF, 0xFF),  // record count
      patched(8, 0xFF, 0x00),  // header length
      patched(8, 31, 0),       // header shorter than its fixed part
      patched(10, 0, 0),       // record length 0
      patched(10, 200, 0),     // record length
  };
  for (const Bytes& b : cases) {
    DbfTable t;
    EXPECT_FALSE(t.open_memory(b.data(), b.size(), true));
    // A refused table must behave as an empty one.
    EXPECT_EQ(t.record(1), nullptr);
  }
}

TEST(DbfTableDeathTest, BadTableFileIsFatal) {
  TempRoot root;
  const Bytes b = animals();
  // 140 bytes hold the whole header but only 11 of the first record's 15 bytes.
  root.write("BAD.DBF", std::string(b.begin(), b.begin() + 140));
  EXPECT_EXIT(DbfTable("BAD.DBF"), ::testing::ExitedWithCode(254), "Error Loading BAD.DBF");
  DbfTable bare;
  // Without the descriptors there is no complete header to write, so the attempt is fatal.
  ASSERT_TRUE(bare.open_memory(b.data(), b.size(), false));
  EXPECT_EXIT(bare.write("OUT.DBF"), ::testing::ExitedWithCode(254), "Cannot write DataBase");
}

TEST(DbfTableDeathTest, AFailedWriteEndsTheProgramButKeepsTheOldTable) {
  TempRoot root;
  root.write("W.DBF", "old");
  const Bytes b = animals();
  DbfTable table;
  ASSERT_TRUE(table.open_memory(b.data(), b.size(), true));
  // The statement runs in a child process, so the forced failure does not stay armed here, while
  // its effect on the files can be checked afterwards.
  EXPECT_EXIT(
      {
        platform::fail_next_write_step(platform::WriteStep::sync);
        table.write("W.DBF");
      },
      ::testing::ExitedWithCode(254), "Error writing file W.DBF");
  EXPECT_EQ(root.read("W.DBF"), "old");
  EXPECT_FALSE(root.exists("W.DBF.TMP"));
}

// The members are destroyed in reverse order, so both tables are gone before the root they used.
class DbfWriters : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(table.open_memory(source.data(), source.size(), true)); }
  // Each call reuses the same table, so a reference from an earlier call shows the newest file.
  DbfTable& reopen(const char* path) {
    EXPECT_TRUE(written.open(path, true, true));
    return written;
  }
  TempRoot root;
  Bytes source = animals();
  DbfTable table, written;
};

TEST_F(DbfWriters, WriteKeepsTheTable) {
  ASSERT_TRUE(table.write("W.DBF"));
  const std::string out = root.read("W.DBF");
  EXPECT_EQ(out, std::string(source.begin(), source.end()));
}

TEST_F(DbfWriters, AppendAndDropRecords) {
  // The new record is given as its 14 data bytes, without the deletion flag.
  ASSERT_TRUE(table.write_appending("tiger  4100.00", "P.DBF"));
  DbfTable& t = reopen("P.DBF");
  EXPECT_EQ(t.record_count(), 4);
  EXPECT_EQ(text(t.record(4), 14), "tiger  4100.00");
  // The writers leave the source table as it was: dropping one record gives 2, not 3, although a
  // record was appended before. Snake moves up to number 2.
  ASSERT_TRUE(table.write_without_record(2, "D.DBF"));
  DbfTable& d = reopen("D.DBF");
  EXPECT_EQ(d.record_count(), 2);
  EXPECT_EQ(text(d.record(2), 5), "snake");
  EXPECT_FALSE(table.write_without_record(4, "X.DBF"));
}

TEST_F(DbfWriters, AddAndRemoveFields) {
  ASSERT_TRUE(table.add_field("COLOUR", 'C', 5, "F.DBF"));
  DbfTable& f = reopen("F.DBF");
  EXPECT_EQ(f.field_count(), 4);
  // The new field goes behind the old 14 bytes, and existing records get blanks in it.
  EXPECT_EQ(f.field_offset("COLOUR"), 14);
  EXPECT_EQ(text(f.record(1), 19), "lion   4 12.50     ");

  ASSERT_TRUE(table.write_without_field("legs", "G.DBF"));
  DbfTable& g = reopen("G.DBF");
  EXPECT_EQ(g.field_count(), 2);
  // Without the two bytes of LEGS, 12 data bytes remain and PRICE moves from offset 8 to 6.
  EXPECT_EQ(g.record_data_length(), 12);
  // The field behind the removed one still points at its data.
  EXPECT_EQ(text(g.record(1) + g.field_offset("PRICE"), 6), " 12.50");
  EXPECT_FALSE(table.write_without_field("WINGS", "H.DBF"));
}

}  // namespace
