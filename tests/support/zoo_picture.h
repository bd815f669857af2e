#pragma once
// What the zoo's picture tests share: a scene lit by the test itself (an
// ambient light and a sun from the east), a view looking down at the map,
// and the colour of the back buffer where a world point lands.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/math_types.h"

class Scene;
class TempRoot;
class View3D;

// Writes TEXTURE\NAME.TGA below the root, made by the data kit's generator.
void write_kit_texture(const TempRoot& root, const std::string& name, const char* generator,
                       const std::vector<std::string>& args);
// Adds the two lights; the zoo's own light stages should be released first.
void light_zoo_scene(Scene& scene, std::uint8_t ambient);
// Viewport of width x height, blue clear, camera from the east at the pitch
// and distance given, looking at the focus.
void aim_zoo_view(View3D& view, Scene* scene, int width, int height, const Vector& focus, float pitch,
                  float distance);
// The back buffer's pixel (0xAARRGGBB) under the point; fails the test when
// the point is off the picture and reads the nearest edge pixel then.
std::uint32_t pixel_seen(View3D& view, const Vector& point, int width, int height);
inline int channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 255); }
