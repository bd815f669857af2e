#pragma once
// The content of one model file set after loading: the main plane read from
// the .SMO (static) or .AM1 (skinned) file with its level-of-detail
// companions NAME#2 to NAME#5, for a skinned model the skin of bone
// influences and the skeleton, the bounding sphere, and the shadow planes
// the model table names for it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/sphere.h"

class Plane;
class Skeleton;
class SoftwareSkin;
struct ShadowModelEntry;

class SmoModel {
 public:
  static constexpr int NAME_LENGTH = 32;

  SmoModel() = default;
  ~SmoModel() { release(); }
  SmoModel(const SmoModel&) = delete;
  SmoModel& operator=(const SmoModel&) = delete;

  // Reads the file set; kind 0 static, otherwise skinned. A body the reader
  // refuses is reported ("Error loading 3D Model : %1s") and leaves an
  // empty plane. Nothing happens once loaded.
  void read(const char* path, std::int32_t model_kind, std::uint8_t hardware_allowed);
  // A loaded static model around `p` (taken over); bounds from `sphere` or the plane.
  void create_from_plane(Plane* p, const Sphere* sphere);
  void release();
  void compute_bounds();
  void take_skin_bounds();
  // 1 when the .AM3 exists and reads; 0 otherwise.
  std::int32_t load_skeleton(const char* path);
  // Keeps a copy and returns 1 when the bone counts agree; 0 otherwise.
  std::int32_t set_skeleton(const Skeleton& s);
  std::int32_t link_bones();
  // The skin of level of detail `level` (0 the main skin); null without one.
  SoftwareSkin* get_skin(std::int32_t level) const;

  // The level-of-detail companion k (1 to 4) of a main path: split at the
  // path's first "." and "#" + (k + 1) put between the two halves.
  static std::string companion_path(const std::string& path, std::int32_t k);

  std::uint8_t loaded = 0;
  std::int16_t kind = 0;
  char name[NAME_LENGTH + 1] = {};
  Plane* plane = nullptr;
  SoftwareSkin* skin = nullptr;
  std::int32_t is_static = 1;
  Sphere bounds;
  Skeleton* skeleton = nullptr;
  std::int32_t bones_linked = 0;
  // Why the last body read was refused; empty when none was.
  std::string load_error;

 private:
  // Reads one body into `p` (and `s` for a skinned model); reports a refusal.
  bool read_body(const std::string& path, Plane& p, SoftwareSkin* s, std::uint8_t hardware_allowed);
  void read_companions(const std::string& path, std::uint8_t hardware_allowed, std::int32_t* found);
  void link_shadows(const std::string& path);
  void attach_detail_shadow(const ShadowModelEntry& entry);
  void attach_simple_shadow(const ShadowModelEntry& entry);
};
