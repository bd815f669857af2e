// A person's look as a player sees it, on the OpenGL device in an off-screen
// window: a person's mesh of a head and a body, drawn with each look. Head
// or body variant 0 or 1 shows the model's own texture (the list's first
// name), variant 2 the list's second name; a level of detail follows the
// base mesh.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/config.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "game/data/model_human_res.h"
#include "game/people/unit_human.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 160, H = 160;
constexpr std::uint32_t RED = 0xFF0000u, BLUE = 0x0000FFu, GREEN = 0x00FF00u, YELLOW = 0xFFFF00u;

void put(Plane& p, std::int32_t i, std::uint32_t offset, const void* data, std::size_t n) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size + offset, data, n);
}

// A white square facing the camera (which looks along +x) around (0, 0, cz).
void square(Plane& p, std::int32_t first, float cz, float r) {
  const float corners[4][2] = {{-r, r}, {r, r}, {-r, -r}, {r, -r}};
  const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const std::uint32_t white = 0xFFFFFFFFu;
  for (int c = 0; c < 4; ++c) {
    const float pos[3] = {0, corners[c][0], cz + corners[c][1]};
    put(p, first + c, 0, pos, sizeof pos);
    put(p, first + c, 12, &white, 4);
    put(p, first + c, 16, uvs[c], 8);
  }
}

// The person's mesh: the head square above the body square, each its own
// material with the model's own texture.
Plane* person_mesh() {
  auto* p = new Plane(5, false);
  p->create(8, 4, 2, 1);
  square(*p, 0, 8, 6);
  square(*p, 4, -8, 6);
  const char* own[] = {"pm_head", "pm_body1"};
  for (int t = 0; t < 2; ++t) {
    p->set_triangle(t * 2, t, std::uint16_t(t * 4), std::uint16_t(t * 4 + 1), std::uint16_t(t * 4 + 2));
    p->set_triangle(t * 2 + 1, t, std::uint16_t(t * 4 + 2), std::uint16_t(t * 4 + 1), std::uint16_t(t * 4 + 3));
    Material& m = p->materials[std::size_t(t)];
    m.blend_mode = TextureMode{1};  // the texture times the vertex colour
    m.stage_mode = BlendMode{5};    // unlit
    m.side_mode = 2;
    Texture* texture = texture_manager.load(own[t], TextureManager::LOAD_2D);
    m.set_texture(0, texture);
    texture_manager.release(texture);
  }
  p->mark_changed(Plane::CHANGED_ALL);
  return p;
}

void expect_near(std::uint32_t got, std::uint32_t want, int head, int body) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), 8)
        << std::hex << "got 0x" << got << ", want 0x" << want << std::dec << " for look " << head << "/" << body;
}

TEST(HumanSkinPicture, Variants0And1ShowTheModelsOwnTexturesAnd2TheListsSecond) {
  GlTestRenderer gl;
  ASSERT_TRUE(gl.open("human skin", W, H)) << SDL_GetError();
  const std::uint8_t level = config.texture_level;
  config.texture_level = 1;
  ASSERT_TRUE(gl.start());
  const struct {
    const char* name;
    std::uint32_t rgb;
  } pictures[] = {{"pm_head", RED}, {"pm-HEAD-2", BLUE}, {"pm_body1", GREEN}, {"pm_body2", YELLOW}};
  for (const auto& picture : pictures) {
    const std::uint32_t argb = 0xFF000000u | picture.rgb;
    make_picture_texture(picture.name, 4, 4, [argb](std::uint32_t, std::uint32_t) { return argb; });
  }
  TableImage models(
      "TYPE:C:8,GENDER:C:1,MODEL:C:32,AGE:C:1,FLAG:C:1,HEAD:C:32,BODY1:C:32,BODY2:C:32,BODY3:C:32,BODY4:C:32,"
      "BODY5:C:32,SIZEMIN:N:4.2,SIZEMAX:N:4.2,AGEMIN:N:2,AGEMAX:N:2\n"
      "VISITOR,M,pm,A,N,pm_head,pm_body1,pm_body2,,,,1,1,18,64\n");
  model_human_res.load(models.table);
  ASSERT_TRUE(model_human_res.add_user_skin("pm-HEAD-2"));  // the second head, as the kit ships it

  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
  CameraState camera;
  camera.distance = 60;
  view.set_camera_state(camera);
  view.set_clear(true, true, 0xFF000000u);
  auto seen = [&](float z) {
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(view.project({0, 0, z}, x, y, nullptr));
    return back_buffer_rgb(x, y);
  };
  const struct {
    std::int16_t head, body;
    std::uint32_t head_rgb, body_rgb;
  } looks[] = {{0, 0, RED, GREEN}, {1, 1, RED, GREEN}, {2, 2, BLUE, YELLOW}, {2, 0, BLUE, GREEN},
               {1, 2, RED, YELLOW}, {3, 9, RED, GREEN}};
  for (const auto& look : looks) {
    Plane* mesh = person_mesh();
    Plane* lod = mesh->new_lod(1, person_mesh());
    apply_human_skin(mesh, 1, look.head, look.body);
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    mesh->render(view, 1);
    renderer.device->end_scene();
    expect_near(seen(8), look.head_rgb, look.head, look.body);
    expect_near(seen(-8), look.body_rgb, look.head, look.body);
    EXPECT_STREQ(lod->materials[0].textures[0]->name(), mesh->materials[0].textures[0]->name());
    EXPECT_STREQ(lod->materials[1].textures[0]->name(), mesh->materials[1].textures[0]->name());
    delete mesh;  // and its level of detail
  }
  apply_human_skin(static_cast<Actor*>(nullptr), 1, 2, 2);  // no instance: nothing
  view.release();
  model_human_res.release();
  texture_manager.release_all();
  config.texture_level = level;
  gl.close();
}

}  // namespace
