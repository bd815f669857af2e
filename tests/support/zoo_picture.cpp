/*
 * Prepares a zoo scene for drawing and samples the result: textures go below the test's root, the
 * scene gets its lights, the view its viewport and camera, and a world point is turned into a
 * pixel of the back buffer. Drawing is left to the caller and belongs between aim_zoo_view and
 * pixel_seen. The view must still hold the camera it was drawn with, or the point is projected to
 * another place.
 */
#include "tests/support/zoo_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/render/camera_state.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "tests/support/temp_root.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

void write_kit_texture(const TempRoot& root, const std::string& name, const char* generator,
                       const std::vector<std::string>& args) {
  const auto& bytes = kit_generated(generator, args);
  root.write("TEXTURE/" + name + ".TGA", std::string(bytes.begin(), bytes.end()));
}

void light_zoo_scene(Scene& scene, std::uint8_t ambient) {
  Light* fill = scene.add_light();
  fill->set_type(Light::AMBIENT);
  fill->colour.set_rgb(ambient, ambient, ambient);
  Light* sun = scene.add_light();
  sun->set_type(Light::DIRECTIONAL);
  sun->heading = 1.5707964f;
  sun->pitch = 0.6f;
  sun->invalidate();
}

void aim_zoo_view(View3D& view, Scene* scene, int width, int height, const Vector& focus, float pitch,
                  float distance) {
  view.init();
  // The far corner is the last pixel, so a width of 640 ends at 639.
  view.set_viewport(nullptr, nullptr, 0, 0, width - 1, height - 1);
  view.set_clear(true, true, 0xFF0000FFu);
  view.set_scene(scene);
  CameraState camera;
  camera.focus = focus;
  camera.heading = 1.5707964f;
  camera.pitch = pitch;
  camera.distance = distance;
  view.set_camera_state(camera);
}

std::uint32_t pixel_seen(View3D& view, const Vector& point, int width, int height) {
  std::int32_t x = 0, y = 0;
  EXPECT_TRUE(view.project(point, x, y, nullptr));
  EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << x << "," << y;
  // A failed EXPECT doesn't stop the function, so the clamp keeps the locked rectangle inside the
  // picture: with a width of 640, x = 700 reads column 639.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  gfx::LockedRect rect;
  const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
  EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  std::uint32_t p = 0;
  std::memcpy(&p, rect.bits, 4);
  renderer.back_buffer->unlock();
  return p;
}
