// The saved base of a game object in the body's sized blocks: its image at
// its places, the effect's two bytes and the owner reference each in blocks
// of their own, the effect attached again from the script archive, the owner
// reference handed on, and records that must be refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/effects/particle_emitter.h"
#include "game/flow/owner_links.h"
#include "game/flow/save_sections.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/train.h"
#include "game/units/unit.h"
#include "tests/support/bare_unit.h"
#include "tests/support/bytes.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

using namespace byte_order;

class GameObjectSaveTest : public ::testing::Test {
 protected:
  // Loaded owners wait in the saved game's list of links.
  GameObjectSaveTest() { begin_owner_links(); }
  // Closes the list opened in the constructor, so no link to an object of this test stays queued.
  ~GameObjectSaveTest() override { end_owner_links(); }

  bool write(GameObject& o) {
    File f;
    return f.create("SAVE.BIN", true, true) && o.write(f) && f.close();
  }
  // Takes the record as bytes, so a test can feed back what was written or a record altered or cut
  // short.
  bool read(GameObject& o, const std::string& bytes) {
    root.write("SAVE.BIN", bytes);
    File f;
    return f.open_read("SAVE.BIN", true, true) && o.read(f);
  }

  TempRoot root;
};

Vector vector_at(const std::string& s, std::size_t at) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data() + at);
  return Vector{get_f32(p), get_f32(p + 4), get_f32(p + 8)};
}

TEST_F(GameObjectSaveTest, AnEffectAndAnOwnerFollowTheBaseAndComeBack) {
  // The script archive has to be under the root before a script is attached or read back.
  copy_game_data_tree(root.path());
  BareUnit keeper;
  keeper.id = 17;
  GameObject smoke;
  smoke.init();
  smoke.attach_to_owner(&keeper, 5, Vector{1, 2, 3}, Vector{0.5f, 0, 0});
  // With the last argument true the call only tells whether the script exists; the object stays as
  // it was.
  EXPECT_TRUE(smoke.attach_particle_script("SMOKE", 2, 0, true));
  EXPECT_EQ(smoke.effect, nullptr) << "test only attaches nothing";
  EXPECT_STREQ(smoke.effect_script, "");
  EXPECT_FALSE(smoke.attach_particle_script("NO SUCH SCRIPT", 2, 0, false));
  ASSERT_TRUE(smoke.attach_particle_script("SMOKE", 2, 0, false));
  ASSERT_NE(smoke.effect, nullptr);
  EXPECT_EQ(smoke.effect_offset.z, 40.0f) << "the script's own position";
  // Moved away from the script's own position, so the checks can tell the stored offset from the
  // one the script gives on reading.
  smoke.effect_offset = Vector{7, 8, 9};

  ASSERT_TRUE(write(smoke));
  const std::string b = root.read("SAVE.BIN");
  // block(90), two block(1), three block(4).
  ASSERT_EQ(b.size(), 2u + 90u + 2 * 3u + 3 * 6u);
  EXPECT_EQ(get_u16(reinterpret_cast<const std::uint8_t*>(b.data())), 90u);
  const std::string image = b.substr(2, 90);
  const auto* p = reinterpret_cast<const std::uint8_t*>(image.data());
  EXPECT_EQ(get_u32(p + 0), 0u) << "no actor";
  // This word only tells that an owner exists. Which one it is stands in the three blocks at the
  // end of the record.
  EXPECT_NE(get_u32(p + 4), 0u) << "an owner";
  EXPECT_EQ(get_i32(p + 8), 5);
  EXPECT_EQ(vector_at(image, 12).z, 3.0f);
  EXPECT_EQ(vector_at(image, 24).x, 0.5f);
  EXPECT_STREQ(image.c_str() + 36, "SMOKE");
  EXPECT_EQ(vector_at(image, 69).y, 8.0f);
  EXPECT_NE(get_u32(p + 81), 0u) << "an effect";
  EXPECT_EQ(get_u32(p + 85), 1u) << "the companion effect, cleared on reading";
  EXPECT_EQ(p[89], 1);
  // The effect's bytes follow the base's block, at 92 = 2 + 90. The 2 is the mode given to
  // attach_particle_script; it comes back as attach_mode, and the 0 as game_clock.
  EXPECT_EQ(b.substr(92, 6), le16(1) + char(2) + le16(1) + char(0)) << "mode, then the second byte";
  // The owner reference comes last, after the effect's bytes: its kind, the unit's id 17 and a
  // third number that is 0 here.
  EXPECT_EQ(b.substr(98), le16(4) + le32(OwnerReference::UNIT) + le16(4) + le32(17) + le16(4) + le32(0));

  GameObject back;
  ASSERT_TRUE(read(back, b));
  // The owner may not be loaded yet when its object is read, so reading only queues the reference
  // together with the object that waits for it.
  EXPECT_EQ(back.owner, nullptr) << "resolved after the whole game is loaded";
  ASSERT_EQ(pending_owner_link_count(), 1);
  GameObject* queued_for = nullptr;
  const OwnerReference queued = pending_owner_link(0, &queued_for);
  EXPECT_EQ(queued_for, &back);
  EXPECT_EQ(queued.kind, OwnerReference::UNIT);
  EXPECT_EQ(queued.id, 17);
  EXPECT_EQ(back.attach_bone, 5);
  EXPECT_EQ(back.attach_offset.y, 2.0f);
  EXPECT_EQ(back.state, 1);
  ASSERT_NE(back.effect, nullptr);
  EXPECT_NE(back.effect_model, nullptr);
  EXPECT_EQ(back.effect->attach_mode, 2);
  EXPECT_EQ(back.effect->game_clock, 0);
  EXPECT_EQ(back.effect_offset.z, 40.0f) << "the script's position again, not the stored one";
  EXPECT_EQ(back.effect_offset.x, 0.0f);
}

TEST_F(GameObjectSaveTest, AnOwnerTheSavedGameCannotNameIsNotWritten) {
  // A plain game object has no kind an owner reference could hold, so the write fails rather than
  // storing a link that cannot be found again.
  GameObject plain, hung;
  hung.attach_to_owner(&plain, 0, Vector{}, Vector{});
  EXPECT_FALSE(write(hung));
  Train stray;  // a car of no train system
  hung.attach_to_owner(&stray, 0, Vector{}, Vector{});
  EXPECT_FALSE(write(hung));
}

TEST_F(GameObjectSaveTest, AnItemOwnerIsNamedByItsSlot) {
  Item stand;
  stand.item_id = 9;
  GameObject figure;
  figure.attach_to_owner(&stand, 0, Vector{}, Vector{});
  ASSERT_TRUE(write(figure));
  const std::string b = root.read("SAVE.BIN");
  // Without an effect the owner reference follows the base directly, at 92.
  EXPECT_EQ(b.substr(92), le16(4) + le32(OwnerReference::ITEM) + le16(4) + le32(9) + le16(4) + le32(0));
}

TEST_F(GameObjectSaveTest, AnObjectWithoutOwnerOrEffectIsExactlyOneBlockOfNinety) {
  GameObject plain;
  plain.init();
  // The image is 90 bytes; the file has 92 because of the block's two-byte length.
  EXPECT_EQ(image_size(plain), 90u);
  ASSERT_TRUE(write(plain));
  const std::string b = root.read("SAVE.BIN");
  ASSERT_EQ(b.size(), 92u);
  EXPECT_EQ(b.substr(0, 2), le16(90));
}

// Each field of the base at its offset in the 90 bytes.
TEST_F(GameObjectSaveTest, TheBaseFieldsLieAtTheirOffsets) {
  GameObject o;
  o.init();
  // Four different bytes, so a swapped order or a field of the wrong width would show. The floats
  // below run from 1 to 9 for the same reason: each value belongs to one place only.
  o.attach_bone = 0x01020304;
  o.attach_offset = {1.0f, 2.0f, 3.0f};
  o.attach_angles = {4.0f, 5.0f, 6.0f};
  std::strcpy(o.effect_script, "SPARKS");
  o.effect_offset = {7.0f, 8.0f, 9.0f};
  o.state = 0x21;
  ASSERT_TRUE(write(o));
  const std::string b = root.read("SAVE.BIN");
  ASSERT_EQ(b.size(), 92u);
  const auto* image = reinterpret_cast<const std::uint8_t*>(b.data() + 2);
  EXPECT_EQ(byte_order::get_u32(image + 0), 0u) << "no actor stored";
  EXPECT_EQ(byte_order::get_u32(image + 4), 0u) << "no owner";
  EXPECT_EQ(byte_order::get_i32(image + 8), 0x01020304);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(byte_order::get_f32(image + 12 + 4 * i), 1.0f + static_cast<float>(i));
    EXPECT_EQ(byte_order::get_f32(image + 24 + 4 * i), 4.0f + static_cast<float>(i));
    EXPECT_EQ(byte_order::get_f32(image + 69 + 4 * i), 7.0f + static_cast<float>(i));
  }
  // Seven characters, so the closing zero is compared too.
  EXPECT_EQ(b.substr(2 + 36, 7), std::string("SPARKS\0", 7));
  EXPECT_EQ(byte_order::get_u32(image + 81), 0u) << "no particle effect";
  EXPECT_EQ(byte_order::get_u32(image + 85), 0u);
  EXPECT_EQ(image[89], 0x21);
}

// A record of the base with an owner reference of the given kind.
std::string record(std::int32_t owner_kind, char script_fill, bool with_effect) {
  // Builds a record by hand, with the effect's two bytes before the owner's three blocks as the
  // writer has them. A negative owner kind means no owner.
  std::string image(90, '\0');
  // Not zero, which is all that marks an owner here; the reference at the end names it.
  if (owner_kind >= 0) image.replace(4, 4, le32(0xDEADBEEF));
  // Fills all 33 bytes of the script name and leaves no closing zero, so the reader has to end the
  // name itself.
  image.replace(36, 33, std::string(33, script_fill));
  if (with_effect) image.replace(81, 4, le32(1));
  image[89] = 1;
  std::string b = le16(90) + image;
  if (with_effect) b += le16(1) + char(1) + le16(1) + char(1);
  if (owner_kind >= 0) b += le16(4) + le32(std::uint32_t(owner_kind)) + le16(4) + le32(3) + le16(4) + le32(0);
  return b;
}

TEST_F(GameObjectSaveTest, RecordsAreCheckedBeforeUse) {
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
  };
  // A valid record of 2 + 90 + 18 = 110 bytes, from which the damaged ones below are made.
  const std::string whole = record(4, 'A', false);
  // Floats set in the image (2 bytes in: its block's length) to 1e30.
  const auto far = [&whole](std::size_t at) {
    // Works on a copy, so each case has just one bad number. Offset 12 is the first attach offset,
    // 28 the second attach angle and 73 the second effect offset.
    return std::string(whole).replace(2 + at, 4, le32(0x7149F2CA));
  };
  // The cuts fall on different steps of reading: 89 bytes end inside the base, 92 right after it,
  // and 95 after the first of the effect's two bytes. The last case is accepted because this test
  // copies no game data: a script that cannot be found costs the effect, not the record.
  const Case cases[] = {
      {"attach offset at 1e30", far(12), false},
      {"attach angle at 1e30", far(28), false},
      {"effect offset at 1e30", far(73), false},
      {"a boat's owner", whole, true},
      {"no owner", record(-1, 'A', false), true},
      {"owner kind 0", record(0, 'A', false), false},
      {"owner kind 5", record(5, 'A', false), false},
      {"owner reference cut short", whole.substr(0, whole.size() - 1), false},
      {"base cut short", whole.substr(0, 89), false},
      {"effect bytes missing", record(-1, 'A', true).substr(0, 92), false},
      {"second effect byte missing", record(-1, 'A', true).substr(0, 95), false},
      {"effect whose archive is missing", record(-1, 'A', true), true},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so nothing left by a refused record can pass for a result of
    // the next.
    GameObject o;
    EXPECT_EQ(read(o, c.bytes), c.accepted) << c.what;
    if (!c.accepted) continue;
    EXPECT_EQ(std::strlen(o.effect_script), 32u) << c.what << ": the script name ends at its field";
    // Holds for every accepted case: two records have no effect, and the third names one whose
    // archive is not there.
    EXPECT_EQ(o.effect, nullptr) << c.what;
    EXPECT_EQ(o.actor, nullptr) << c.what;
  }
}

}  // namespace
