#pragma once
// The GLSL programs the OpenGL device draws with: generated from the
// fixed-function states (gl_fixed_function.h), linked with a user vertex
// shader when one is bound, and cached by that key so that a scene builds
// each program once.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/gfx/gl/gl_fixed_function.h"

namespace platform::gfx {

// Uniform locations of a linked program (-1 when the program lacks one).
struct GlProgramInfo {
  unsigned program = 0;
  int world_view_projection = -1, world = -1, pretransformed = -1, viewport = -1, depth_remap = -1;
  int clip_planes = -1, clip_mask = -1, point_size = -1, has_point_size = -1;
  int vertex_blend = -1, world1_view_projection = -1, world1 = -1;
  int constants = -1;
  unsigned vertex_shader = 0;  // the user vertex shader linked in, 0 for the generated one
  GlFixedUniforms fixed;
};

class GlPipelinePrograms {
 public:
  ~GlPipelinePrograms();
  // Compiles the built-in stages; false with `error` set when GLSL fails.
  bool init(std::string* error);
  // User vertex shaders (non-zero) are linked with the generated fragment stage.
  const GlProgramInfo* program_for(unsigned vertex_shader, const GlFixedKey& key);
  // Programs linked so far (a frame of states seen before links none).
  std::size_t programs_built() const { return built_; }
  // Compiles a vertex stage written against gl_program_interface.h; 0 on
  // failure. A source compiled before gives the same shader: it and the
  // programs linked with it stay with the cache, so a device made again
  // finds them.
  unsigned compile_vertex_shader(const std::string& source, std::string* error);

  // Full-screen pass that applies the gamma ramp (texture units 0 and 1).
  unsigned gamma_program() const { return gamma_program_; }

 private:
  unsigned link(unsigned vertex, unsigned fragment, std::string* error);
  GlProgramInfo describe(unsigned program);

  unsigned gamma_program_ = 0;
  std::unordered_map<std::string, GlProgramInfo> programs_;
  std::unordered_map<std::string, unsigned> vertex_shaders_;  // by source
  std::size_t built_ = 0;
};

}  // namespace platform::gfx
