#pragma once
// One textured, coloured quad in a plane of its own, turned toward the
// camera before each frame, optionally pulled toward the camera or made to
// follow its position. Owners show the plane through a model or sector of
// their own and release the billboard keeping the plane.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/math_types.h"

class Plane;
class View3D;

class Billboard {
 public:
  // Orientation modes.
  static constexpr std::int32_t FACE_CAMERA = 0;  // turned with the camera's matrix
  static constexpr std::int32_t FLAT = 1;         // lying in the camera's heading, quad in x-y
  static constexpr std::int32_t LEVEL = 2;        // turned with heading and roll only
  static constexpr std::int32_t UPRIGHT = 3;      // turned about the vertical axis only

  struct Settings {
    Vector position;
    float width = 0, height = 0;
    const char* texture_name = nullptr;
    std::int32_t mode = FACE_CAMERA;
    Color colour;
    float camera_offset = 0;
    float follow[3] = {};
    std::int32_t blend_mode = 0, texture_mode = 0, pass = 1, filter_mode = 0, face_mode = 0;
  };

  Billboard() = default;
  virtual ~Billboard() { release(false); }
  Billboard(const Billboard&) = delete;
  Billboard& operator=(const Billboard&) = delete;

  // Nothing when already created.
  void create(const Settings& settings);
  void release(bool keep_plane);
  // This frame's transform of the plane.
  void update(View3D& view);
  void set_position(const Vector& v) { position = v; }
  void set_width(float w) { width_ = w; }
  void set_height(float h) { height_ = h; }
  void set_color(const Color& colour);
  Plane* get_plane() const { return plane; }
  float width() const { return width_; }
  float height() const { return height_; }
  Color color() const;
  // Where update puts the quad.
  Vector effective_position(View3D& view) const;

  std::uint8_t created = 0;
  Plane* plane = nullptr;
  Vector position;
  float width_ = 0;
  float height_ = 0;
  std::int32_t orientation_mode = 0;
  float camera_offset = 0;
  float camera_follow[3] = {};

 private:
  void write_quad(const Color& colour);
};
