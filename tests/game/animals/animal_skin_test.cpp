// A skin of the model record's list replaces the first texture of every
// textured material of the plane and marks the plane's materials changed.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/config.h"
#include "engine/model/plane.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace {

// Loads a small model table and two textures on a fake device, then applies skins to a plane with
// one textured and one plain material. The skin number counts from 1 in the model record's list,
// and both 0 and a number past the end leave the textures alone. The texture level, the table and
// the texture manager are shared, so they are set up first and put back at the end.
TEST(AnimalSkin, ASkinReplacesTheTexturedMaterialsFirstPicture) {
  TempRoot root;
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  FakeRenderDevice device;
  const auto picture = datakit::test_picture("tga32", 8, 8);
  // Both files hold the same picture, so only the texture's name tells which one is in use.
  for (const char* name : {"own", "spots"})
    root.write(std::string("TEXTURE/") + name + ".TGA", {picture.begin(), picture.end()});
  TableImage table(
      "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
      "SWIM:C:1,N2:N:6.2\nS1,M,A,2,3,80,bear,0,0,0,N,\n");
  model_species_res.load(table.table);
  add_skin_name(model_species_res.record(1).skins, "spots");

  {
    // The plane lives in an inner block, so its textures are let go before release_all().
    Plane plane;
    plane.add_materials(2);
    Texture* own = texture_manager.load("own", TextureManager::LOAD_2D);
    plane.materials[0].set_texture(0, own);
    // Drops the test's own reference; the material still shows the texture afterwards.
    texture_manager.release(own);
    UnitAnimal animal;
    animal.model_id = 1;
    animal.apply_skin(plane);
    EXPECT_STREQ(plane.materials[0].textures[0]->name(), "own") << "skin 0: the model's own textures";
    animal.skin = 2;
    animal.apply_skin(plane);
    EXPECT_STREQ(plane.materials[0].textures[0]->name(), "own") << "no second skin in the list";
    animal.skin = 1;
    // Cleared so that the exact comparison below sees only what this call sets.
    plane.change_flags = 0;
    animal.apply_skin(plane);
    EXPECT_STREQ(plane.materials[0].textures[0]->name(), "spots");
    EXPECT_EQ(plane.materials[1].textures[0], nullptr) << "an untextured material stays so";
    EXPECT_EQ(plane.change_flags, Plane::CHANGED_MATERIALS);
  }
  model_species_res.release();
  texture_manager.release_all();
  config.texture_level = level;
}

}  // namespace
