#pragma once
// Writer of model bodies: static (.SMO) and skinned (.AM1) files and their
// level-of-detail companions, in the format versions 0, 50, 100 and 500.
// A body is described once; each version writes the parts it has (shared
// vertex and uv lists for version 0, per-material vertices for 50 and 500,
// strips and tagged sections for 500). Values are written as given, so a
// test can describe hostile files too.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datakit {

struct ModelColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

struct ModelInfluence {
  std::uint32_t bone = 0;
  float weight = 1.0f;
  float offset[3] = {};
  float normal[3] = {};  // version 500 only
};

struct ModelVertex {
  float position[3] = {};
  float normal[3] = {0.0f, 0.0f, 1.0f};
  float u = 0.0f, v = 0.0f;
  std::vector<ModelInfluence> influences;  // skinned bodies
};

struct ModelTriangle {
  std::uint16_t vertex[3] = {};
  std::uint16_t uv[3] = {};  // version 0 only
};

struct ModelMaterial {
  ModelColor ambient, diffuse{0.5f, 0.5f, 0.5f, 1.0f}, specular, emissive;
  std::uint32_t texture = 0;  // texture number (static 50: bit 31 turns alpha off)
  std::vector<ModelTriangle> triangles;  // versions 0 and 50
  std::vector<std::uint16_t> strip;      // version 500: first, second, then the rest
  std::vector<ModelVertex> vertices;     // versions 50 and 500
};

struct ModelTexture {
  std::string name;  // the first 20 bytes are written
  std::vector<std::uint8_t> embedded;
  std::optional<std::int32_t> declared_size;  // written in place of embedded.size()
};

// One record of an embedded level-of-detail body (static 500), per material.
struct ModelLodRecord {
  std::vector<std::uint16_t> strip;
  std::vector<ModelVertex> vertices;
};

struct ModelTag1 {
  std::int32_t alpha_texture = -1;
  std::int32_t bump_texture = -1;
};
struct ModelTag2 {
  std::int32_t specular = 0;
  std::uint8_t two_sided = 0;
};

struct ModelBody {
  std::uint32_t version = 500;
  bool skinned = false;
  std::uint32_t bones = 1;  // skinned bodies
  std::vector<ModelMaterial> materials;
  std::vector<ModelTexture> textures;
  // Version 0: the shared lists the triangles index.
  std::vector<ModelVertex> vertices;
  std::vector<std::pair<float, float>> uvs;
  // Version 500: centre and radius (static) or diameter (skinned).
  float sphere[4] = {};
  std::vector<std::vector<ModelLodRecord>> lods;  // static 500
  std::vector<ModelTag1> tag1;                    // written when not empty
  std::vector<ModelTag2> tag2;                    // written when not empty
  std::optional<std::uint32_t> tag3;              // static only
};

std::vector<std::uint8_t> model_bytes(const ModelBody& body);

// A textured unit quad of two triangles in one material (version 500 writes a strip).
ModelBody quad_model(std::uint32_t version, bool skinned);

}  // namespace datakit
