// Model bodies from arbitrary bytes. The first byte picks the reader (bit 0
// skinned, bit 1 hardware skinning allowed with vertex shaders 1.1); an
// accepted body indexes only its own vertices, materials and bones, and a
// refused one leaves an empty plane.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/read_stream.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/software_skin.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::game_root();
  const bool skinned = data[0] & 1;
  renderer.vertex_shaders_usable = (data[0] & 2) ? 1 : 0;
  renderer.caps.vertex_shader_major = 1;
  ReadStream s;
  s.open_memory(data + 1, static_cast<std::uint32_t>(size - 1));
  Plane plane;
  SoftwareSkin skin;
  std::string error;
  const std::int32_t ok = skinned ? plane.parse_body(s, skin, 1, &error) : plane.parse_static_body(s, &error);
  if (!ok) {
    if (plane.vertex_count != 0 || plane.element_count != 0 || skin.vertex_count != 0 || error.empty())
      __builtin_trap();
    return 0;
  }
  for (std::int32_t e = 0; e < plane.element_count; ++e) {
    for (int c = 0; c < 3; ++c)
      if (plane.element(e)[c] >= plane.vertex_count) __builtin_trap();
    if (plane.element_materials[static_cast<std::size_t>(e)] >= plane.material_count) __builtin_trap();
  }
  for (std::int32_t i = 0; i < plane.strip_index_count; ++i)
    if (plane.strip_indices[static_cast<std::size_t>(i)] >= plane.vertex_count) __builtin_trap();
  if (skinned) {
    if (skin.vertex_count != plane.vertex_count) __builtin_trap();
    for (std::int32_t v = 0; v < skin.vertex_count; ++v) {
      const platform::SkinVertex& sv = skin.skin_vertices[static_cast<std::size_t>(v)];
      for (std::int32_t i = 0; i < sv.count; ++i)
        if (sv.influences[i].bone < 0 || sv.influences[i].bone >= plane.bone_count) __builtin_trap();
    }
    skin.deform(plane);
  }
  return 0;
}
