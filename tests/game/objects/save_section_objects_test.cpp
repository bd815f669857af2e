// The saved game's sections of decorations and thought bubbles: slot lists
// of their records, ids and free slots kept, read back into the emptied
// arrays and written again byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/data/thought_bubble.h"
#include "game/flow/save_sections.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// Round-trips the decoration and thought bubble sections through a file in a temporary root. The
// tests fill the global arrays, save a section to a string, clear the arrays, load the string and
// save again to compare the bytes. Every load that should succeed needs its array emptied first.
// The constructor and destructor both reset the shared arrays and the game clock, so no state
// leaks between tests, and the fixed clock of 5000 gives new bubbles a known start time.
class ObjectSections : public ::testing::Test {
 protected:
  ObjectSections() {
    // Other tests may leave freed slots behind.
    bubble_array.clear();
    decor_array.clear();
    app.game_time_ms = 5000;
  }
  ~ObjectSections() override {
    bubble_array.clear();
    decor_array.clear();
    decor_res.release();
    app.game_time_ms = 0;
  }
  std::string save(bool (*write)(File&)) {
    File f;
    EXPECT_TRUE(f.create("SECTION.SAV", true, true));
    EXPECT_TRUE(write(f));
    f.close();
    return root.read("SECTION.SAV");
  }
  // The reader runs only when the file opens; false means that either step failed.
  bool load(bool (*read)(File&), const std::string& bytes) {
    root.write("SECTION.SAV", bytes);
    File f;
    return f.open_read("SECTION.SAV", false, true) && read(f);
  }
  TempRoot root;
};

TEST_F(ObjectSections, AnEmptyListIsItsCountAndAnEmptyFreeList) {
  EXPECT_EQ(save(write_decorations_section), le16(2) + le16(0) + le32(0));
  EXPECT_EQ(save(write_bubbles_section), le16(2) + le16(0) + le32(0));
  EXPECT_TRUE(load(read_bubbles_section, le16(2) + le16(0) + le32(0)));
}

TEST_F(ObjectSections, BubblesComeBackInTheirSlotsAndReuseTheFreedOne) {
  ThoughtBubble* a = bubble_array.create(4, 2, 7);
  bubble_array.create(5, 1, 8);
  ThoughtBubble* c = bubble_array.create(6, 3, 9);
  a->x = 12.5f;
  c->height = 40.0f;
  EXPECT_EQ(image_size(*a), std::size_t(ThoughtBubble::SAVED_SIZE));
  bubble_array.remove(2);
  const std::string first = save(write_bubbles_section);
  // Slot 1: flag, block(90), block(23); slot 2 empty; slot 3 as slot 1.
  const std::size_t record = 2 + 90 + 2 + 23;
  // 4 leading bytes, 3 for each of the three slots, two records of 117 and 14 closing bytes make
  // 261.
  ASSERT_EQ(first.size(), 4 + 3 * 3 + 2 * record + 4 + 2 + 8);
  // Slot 1 takes bytes 4 to 6 and its record bytes 7 to 123, so slot 2 starts at 7 + 117 = 124.
  EXPECT_EQ(first.substr(7 + record, 3), le16(1) + char(1)) << "slot 2 is empty";
  bubble_array.clear();
  ASSERT_TRUE(load(read_bubbles_section, first));
  ASSERT_EQ(bubble_array.count(), 3);
  EXPECT_TRUE(bubble_array.is_free(2));
  EXPECT_FLOAT_EQ(bubble_array.get(1)->x, 12.5f);
  EXPECT_EQ(bubble_array.get(3)->unit, 9);
  EXPECT_EQ(bubble_array.get(3)->picture, 3);
  EXPECT_EQ(bubble_array.get(3)->start_time, 5000u);
  // Equal bytes also show that the free list was restored, not only the bubbles.
  EXPECT_EQ(save(write_bubbles_section), first);
  EXPECT_EQ(bubble_array.create(1, 1, 1)->id, 2) << "the freed slot is taken first";
}

TEST_F(ObjectSections, ABubbleInTheWrongSlotOrCutShortIsRefused) {
  bubble_array.create(4, 2, 7);
  const std::string good = save(write_bubbles_section);
  std::string moved = good;
  // Offset 101 skips the first 7 bytes, the first block with its length (2 + 90) and the second
  // block's length. The id becomes 5 while the record still sits in slot 1.
  moved.replace(7 + 92 + 2, 2, le16(5));  // the bubble's id, first in its image
  bubble_array.clear();
  EXPECT_FALSE(load(read_bubbles_section, moved));
  bubble_array.clear();
  EXPECT_FALSE(load(read_bubbles_section, good.substr(0, good.size() - 5)));
  bubble_array.clear();
  // 0xFFFF is -1 when read as a signed 16-bit count.
  EXPECT_FALSE(load(read_bubbles_section, le16(2) + le16(0xFFFF) + le32(0))) << "a negative count";
}

TEST_F(ObjectSections, DecorationsComeBackWithTheirIds) {
  decor_res.records.resize(1);
  decor_res.count = 1;
  decor_array.add(1, 1, 0, 3, 4, Vector{1, 2, 3}, 0.5f);
  decor_array.add(1, 1, 0, 5, 6, Vector{4, 5, 6}, 1.5f);
  decor_array.add(1, 0, 0, 7, 8, Vector{7, 8, 9}, 2.5f);
  decor_array.remove(1);
  const std::string first = save(write_decorations_section);
  decor_array.clear();
  ASSERT_TRUE(load(read_decorations_section, first));
  ASSERT_EQ(decor_array.size(), 3);
  EXPECT_TRUE(decor_array.is_free(1));
  EXPECT_EQ(decor_array.get(3)->cell_y, 8);
  EXPECT_FLOAT_EQ(decor_array.get(2)->heading, 1.5f);
  EXPECT_EQ(save(write_decorations_section), first);
  // A section read into a list that still holds decorations is refused.
  EXPECT_FALSE(load(read_decorations_section, first));
}

}  // namespace
