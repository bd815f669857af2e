// A material made in code takes the pictures its texture effect's stages
// name: the first frame of an animated stage, a bump stage as bump offsets,
// nothing for "none", a missing picture or a slot that already holds one.
#include "engine/model/effect_textures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/config.h"
#include "engine/model/material.h"
#include "engine/render/texture.h"
#include "engine/render/texture_effect.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace {

TEST(EffectTextures, EachEmptySlotTakesItsStagesPicture) {
  TempRoot root;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  FakeRenderDevice device;
  const auto picture = datakit::test_picture("tga32", 8, 8);
  for (const char* name : {"ripple", "body", "glint1", "kept"})
    root.write(std::string("TEXTURE/") + name + ".TGA", {picture.begin(), picture.end()});

  TextureEffect e;
  e.level_count = 2;
  e.stage_count[1] = 4;
  const char* names[4] = {"ripple", "body", "glint", "none"};
  for (int s = 0; s < 4; ++s) std::strcpy(e.texture_name[1][s], names[s]);
  e.bump[1][0] = 1;
  e.frame_count[1][1] = 1;
  e.frame_count[1][2] = 3;  // glint1 to glint3

  Material m;
  load_effect_textures(m, e, 1);
  ASSERT_NE(m.textures[0], nullptr);
  EXPECT_EQ(m.textures[0]->kind(), Texture::KIND_BUMP);
  ASSERT_NE(m.textures[1], nullptr);
  EXPECT_EQ(m.textures[1]->kind(), Texture::KIND_2D);
  EXPECT_STREQ(m.textures[1]->name(), "body");
  ASSERT_NE(m.textures[2], nullptr);
  EXPECT_STREQ(m.textures[2]->name(), "glint1");
  EXPECT_EQ(m.textures[3], nullptr) << "\"none\" samples nothing";

  // A slot with a picture keeps it; a name without a file, or a level the
  // effect lacks, leaves the slot empty.
  Material own;
  Texture* kept = texture_manager.load("kept", TextureManager::LOAD_2D);
  own.set_texture(0, kept);
  texture_manager.release(kept);
  std::strcpy(e.texture_name[1][1], "missing");
  load_effect_textures(own, e, 1);
  EXPECT_STREQ(own.textures[0]->name(), "kept");
  EXPECT_EQ(own.textures[1], nullptr);
  Material none;
  load_effect_textures(none, e, 0);
  load_effect_textures(none, e, 2);
  for (const Texture* t : none.textures) EXPECT_EQ(t, nullptr);
  config.texture_level = level;
}

}  // namespace
