// The texture manager over the fake device in a temporary game root with
// pictures from the data kit: folder search, file probes, the two-frame
// cache and the name lists.
#include "engine/render/texture_manager.h"

#include <gtest/gtest.h>

#include "engine/app/config.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/image/dxt_decoder.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace gfx = platform::gfx;

namespace {

class TextureManagerTest : public ::testing::Test {
 protected:
  // The initialiser saves the shared setting before the body overwrites it; the destructor
  // restores it even when a test stops early.
  TextureManagerTest() : saved_level(config.texture_level) { config.texture_level = 1; }
  ~TextureManagerTest() override { config.texture_level = saved_level; }

  // The default is a single level, unlike a full chain, so the manager has to supply the smaller
  // levels itself.
  void put(const std::string& path, const char* kind, std::uint32_t w = 16, std::uint32_t h = 16,
           std::uint32_t levels = 1) {
    auto bytes = datakit::test_picture(kind, w, h, levels);
    root.write(path, std::string(bytes.begin(), bytes.end()));
  }
  // Asks the device texture, so this is the format really created and not that of the file.
  gfx::Format format_of(Texture* t) {
    gfx::SurfaceDesc d;
    t->device_texture()->level_desc(0, &d);
    return d.format;
  }

  std::uint8_t saved_level;
  TempRoot root;
  FakeRenderDevice fake;
};

}  // namespace

TEST_F(TextureManagerTest, DetailLevelOneNeverLooksInTheHighFolder) {
  put("TEXTUREH/Only.BMP", "bmp24");
  EXPECT_EQ(texture_manager.load("Only", 1), nullptr);
  // The miss under level 1 must not count under level 2. If it did, "only" would be answered from
  // the remembered names, which ignore case, and the file would not be found.
  config.texture_level = 2;
  Texture* t = texture_manager.load("only", 1);
  ASSERT_NE(t, nullptr);
  // A texture is named as requested, not as the file is spelled.
  EXPECT_STREQ(t->name(), "only");
  Texture::release(t);
}

// A search walks every texture folder, so a name found nowhere is remembered
// (without case) until the folders may have changed.
TEST_F(TextureManagerTest, MissingNamesAreNotSearchedAgainUntilForgotten) {
  EXPECT_EQ(texture_manager.load("Late", 1), nullptr);
  put("TEXTURE/Late.BMP", "bmp24");
  // The file exists by now, so this null can only come from the remembered miss.
  EXPECT_EQ(texture_manager.load("LATE", 1), nullptr);
  texture_manager.forget_missing();
  Texture* t = texture_manager.load("Late", 1);
  ASSERT_NE(t, nullptr);
  Texture::release(t);
  EXPECT_EQ(texture_manager.load("Later", 1), nullptr);
  put("TEXTURE/Later.BMP", "bmp24");
  // Constructing a second root switches the game root. That alone makes the miss of "Later"
  // invalid, without a call to forget_missing.
  TempRoot other;  // another game root is other data
  other.write("TEXTURE/Later.BMP", root.read("TEXTURE/Later.BMP"));
  t = texture_manager.load("Later", 1);
  ASSERT_NE(t, nullptr);
  Texture::release(t);
}

TEST_F(TextureManagerTest, SearchOrderOfFoldersAndExtensions) {
  // Level 2 adds TEXTUREH, which is searched before TEXTURE. The pictures of competing files
  // differ in size, so the width of a loaded texture tells which file won.
  config.texture_level = 2;
  put("TEXTUREH/Both.TGA", "tga32", 8, 8);
  put("TEXTURE/Both.BMP", "bmp24", 4, 4);
  put("TEXTURE/Near.BMP", "bmp24", 4, 4);
  put("TEXTURE/Deep/Near.DDS", "dds-dxt1", 8, 8);
  put("TEXTURE/Pair.TGA", "tga24", 4, 4);
  put("TEXTURE/Pair.DDS", "dds-xrgb8", 8, 8);
  put("USERDATA/Mine.JPG", "jpg", 8, 8);
  put("TEXTURE/Sub/Inner.BMP", "bmp24", 2, 2);

  std::string path;
  EXPECT_TRUE(TextureManager::find_file("Near", "TEXTURE\\", &path));
  EXPECT_EQ(path, "TEXTURE\\Near.BMP");  // the folder's own BMP before a sub-folder's DDS
  EXPECT_TRUE(TextureManager::find_file("Pair", "TEXTURE\\", &path));
  // Within one folder DDS comes before TGA.
  EXPECT_EQ(path, "TEXTURE\\Pair.DDS");
  EXPECT_TRUE(TextureManager::find_file("Inner", "TEXTURE\\", &path));
  EXPECT_EQ(path, "TEXTURE\\Sub\\Inner.BMP");

  struct Case {
    const char* name;
    int width;
  } cases[] = {{"Both", 8}, {"Near", 4}, {"Pair", 8}, {"Mine", 8}};
  for (const Case& c : cases) {
    Texture* t = texture_manager.load(c.name, 1);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->width(), c.width) << c.name;
    Texture::release(t);
  }
}

// Both files exist, so a null means that the name was turned down and not that nothing was there.
// As patterns, "Pl*" and "P?ain" would match Plain; parent folders, absolute paths, drive letters
// and the empty name are refused as well.
TEST_F(TextureManagerTest, NamesThatLeaveTheFolderAreRefused) {
  put("SAVE/Secret.BMP", "bmp24");
  put("TEXTURE/Plain.BMP", "bmp24");
  for (const char* name :
       {"..\\SAVE\\Secret", "../SAVE/Secret", "/etc/passwd", "C:Plain", "Pl*", "P?ain", ""})
    EXPECT_EQ(texture_manager.load(name, 1), nullptr) << name;
}

TEST_F(TextureManagerTest, FileProbesAnswerAlphaByKind) {
  // The answer depends on the kind of file and not on its pixels: a TGA counts as having alpha
  // even with 24 bits, while A1R5G5B5 does not and A4R4G4B4 does.
  const struct {
    const char* file;
    const char* kind;
    bool alpha;
  } cases[] = {{"TEXTURE/A.TGA", "tga24", true},         {"TEXTURE/B.BMP", "bmp24", false},
               {"TEXTURE/C.DDS", "dds-dxt1", false},     {"TEXTURE/D.DDS", "dds-dxt5", true},
               {"TEXTURE/E.DDS", "dds-a1r5g5b5", false}, {"TEXTURE/F.DDS", "dds-argb8", true},
               {"TEXTURE/G.DDS", "dds-a4r4g4b4", true},  {"TEXTURE/H.DDS", "dds-r5g6b5", false}};
  for (const auto& c : cases) {
    put(c.file, c.kind);
    std::string game_path = c.file;
    // "TEXTURE" has seven letters, so index 7 is the slash; game paths use a backslash there.
    game_path[7] = '\\';
    EXPECT_EQ(TextureManager::file_has_alpha(game_path.c_str()), c.alpha) << c.file;
  }
  // Four bytes are too few for a DDS header; the probe answers false, as it does below for a name
  // without an extension.
  root.write("TEXTURE/Short.DDS", "DDS ");
  EXPECT_FALSE(TextureManager::file_has_alpha("TEXTURE\\Short.DDS"));
  EXPECT_FALSE(TextureManager::file_has_alpha("TEXTURE\\NoDot"));

  // The probe's answer is stored: a DXT5 file counts as transparent at once.
  Texture* d = texture_manager.load("D", 1);
  ASSERT_NE(d, nullptr);
  // Without the stored answer a DXT5 texture would be UNDETERMINED, because compressed pixels are
  // not scanned.
  EXPECT_EQ(d->transparency(), 1);
  Texture* e = texture_manager.load("E", 1);
  EXPECT_EQ(format_of(e), gfx::Format::A1R5G5B5);
  EXPECT_EQ(e->transparency(), 0);  // found by the scan
  // The format offers one alpha bit although no pixel is transparent; the two answers are
  // independent.
  EXPECT_EQ(e->alpha_bits(), 1);
  Texture::release(d);
  Texture::release(e);
}

TEST_F(TextureManagerTest, SingleLevelDxt1FileKeepsItsFormatInAFullChain) {
  // An adapter that samples DXT: the file is not decoded. Its missing levels
  // (down to 1 x 1, a whole 8-byte block) are made in DXT1.
  renderer.adapter = std::make_unique<gfx::FakeAdapter>();
  put("TEXTURE/One.DDS", "dds-dxt1", 16, 8);
  Texture* t = texture_manager.load("One", 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(format_of(t), gfx::Format::Dxt1);
  EXPECT_EQ(t->alpha_bits(), 1);
  // The probe says false for DXT1, but that is not stored as "opaque": the question stays open.
  EXPECT_EQ(t->transparency(), Texture::UNDETERMINED);
  // 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1 make five levels, so index 4 is the smallest.
  ASSERT_EQ(t->device_texture()->level_count(), 5u);
  gfx::LockedRect r;
  ASSERT_EQ(t->device_texture()->lock(4, &r, nullptr, gfx::LOCK_READ_ONLY, 0), gfx::Result::Ok);
  std::uint32_t mean[16];  // red and green, half and half
  // A block decodes to 16 pixels even for a 1 x 1 level, so the first is the one that counts. Half
  // red and half green average to about 128 each; the margin of 8 allows for the rounding of DXT1
  // colours.
  platform::image::decode_dxt_block(gfx::Format::Dxt1, static_cast<const std::uint8_t*>(r.bits), mean);
  t->device_texture()->unlock(4, 0);
  EXPECT_NEAR(static_cast<int>(mean[0] >> 16 & 255), 128, 8);
  EXPECT_NEAR(static_cast<int>(mean[0] >> 8 & 255), 128, 8);
  Texture::release(t);
  // The renderer is shared, and a leftover adapter would make later tests keep compressed files
  // undecoded.
  renderer.adapter.reset();
}

TEST_F(TextureManagerTest, ReleasedTextureSurvivesTwoPurgesAndGoesOnTheThird) {
  put("TEXTURE/Kept.BMP", "bmp24");
  Texture* t = texture_manager.load("Kept", 1);
  ASSERT_NE(t, nullptr);
  Texture::release(t);
  // The first purge ages the cached texture. Loading it again takes it out of the cache, so the
  // count starts afresh at the next release and two more purges leave it alive.
  texture_manager.purge_unused(2);
  Texture* again = texture_manager.load("kept", 1);  // no file access: the same object
  EXPECT_EQ(again, t);
  Texture::release(again);
  texture_manager.purge_unused(2);
  texture_manager.purge_unused(2);
  // find neither takes a reference nor renews the age: the next purge still destroys the texture.
  EXPECT_EQ(texture_manager.find("KEPT"), t);
  texture_manager.purge_unused(2);
  EXPECT_EQ(texture_manager.find("Kept"), nullptr);
  EXPECT_TRUE(texture_manager.cached.empty());
  EXPECT_TRUE(texture_manager.named.empty());
}

TEST_F(TextureManagerTest, ReleaseWithCachingOffDestroysAtOnce) {
  put("TEXTURE/Gone.BMP", "bmp24");
  Texture* t = texture_manager.load("Gone", 1);
  // The flag is read at the moment of release, so it needs to be off for that call alone; it is
  // switched back on for the tests that follow.
  texture_manager.caching_enabled = 0;
  Texture::release(t);
  texture_manager.caching_enabled = 1;
  EXPECT_EQ(texture_manager.find("Gone"), nullptr);
  EXPECT_TRUE(texture_manager.cached.empty());
}

TEST_F(TextureManagerTest, KindsAndLevels) {
  put("TEXTURE/TERRAIN3.BMP", "bmp24", 64, 64);
  put("TEXTURE/Other.BMP", "bmp24", 64, 64);
  put("TEXTURE/Sky.DDS", "dds-cube", 16, 16);
  put("TEXTURE/Bumps.TGA", "tga24", 8, 8);
  Texture* terrain = texture_manager.load("terrain3", 1);
  Texture* other = texture_manager.load("Other", 1);
  Texture* sky = texture_manager.load("Sky", 2);
  Texture* bump = texture_manager.load("Bumps", 3);
  ASSERT_TRUE(terrain && other && sky && bump);
  // Both files are 64 x 64 pictures of the same kind, so the name makes the difference: terrain3
  // stops after 64, 32, 16 and 8, while Other goes down to 1 with seven levels.
  EXPECT_EQ(terrain->levels(), 4);
  EXPECT_EQ(other->levels(), 7);
  EXPECT_EQ(sky->kind(), Texture::KIND_CUBE);
  EXPECT_EQ(sky->device_texture()->kind(), gfx::TextureKind::Cube);
  EXPECT_EQ(bump->kind(), Texture::KIND_BUMP);
  // The source is a colour picture; kind 3 turns it into a two-channel bump map with a full chain
  // of 8, 4, 2 and 1.
  EXPECT_EQ(format_of(bump), gfx::Format::V8U8);
  EXPECT_EQ(bump->levels(), 4);

  Texture* same = texture_manager.load("SKY", 1);  // already there: whatever kind it is
  EXPECT_EQ(same, sky);
  EXPECT_EQ(sky->reference_count, 2);
  // The name is looked up before the kind is examined, so the unknown kind 7 still returns a
  // loaded texture but gives null for a name that has to be loaded.
  EXPECT_EQ(texture_manager.load("Other", 7), other);
  EXPECT_EQ(texture_manager.load("Missing", 7), nullptr);
  // One release for each successful load: "Other" was loaded twice, and `sky` and `same` are one
  // object with two references.
  for (Texture* t : {terrain, other, other, sky, same, bump}) Texture::release(t);
}

TEST_F(TextureManagerTest, SharedNamesAreKeptInOrderAndRemovedCorrectly) {
  // Released textures must leave the lists at once for the counts below to hold.
  texture_manager.caching_enabled = 0;
  Texture* a = texture_manager.new_texture();
  Texture* b = texture_manager.new_texture();
  Texture* c = texture_manager.new_texture();
  a->set_name("Same");
  b->set_name("Other");
  c->set_name("SAME");
  // Of equal names, compared without case, the one named first is found.
  EXPECT_EQ(texture_manager.find("same"), a);
  EXPECT_EQ(texture_manager.named.size(), 3u);
  EXPECT_TRUE(texture_manager.unnamed.empty());
  Texture::release(a);
  // Removal has to take out the released object and not just the first entry with an equal name;
  // otherwise `c` would be lost or `a` left behind.
  EXPECT_EQ(texture_manager.find("same"), c);
  // An empty name moves the texture from the named list to the unnamed one, so every texture is in
  // exactly one of them.
  c->set_name("");
  EXPECT_EQ(texture_manager.find("same"), nullptr);
  EXPECT_EQ(texture_manager.unnamed.size(), 1u);
  Texture::release(b);
  Texture::release(c);
  EXPECT_TRUE(texture_manager.named.empty());
  EXPECT_TRUE(texture_manager.unnamed.empty());
}
