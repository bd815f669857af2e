#pragma once
// The GLSL programs the OpenGL device draws with. This first version draws
// coloured and textured vertices of every vertex type (stage 0 only, no
// lighting or fog); the fixed-pipeline emulation replaces `program_for`'s
// choice with programs generated from the pipeline states, keyed the same way.
#include <cstdint>
#include <map>
#include <string>

namespace platform::gfx {

// Uniform locations of a linked program (-1 when the program lacks one).
struct GlProgramInfo {
  unsigned program = 0;
  int world_view_projection = -1, world = -1, pretransformed = -1, viewport = -1, depth_remap = -1;
  int clip_planes = -1, clip_mask = -1, point_size = -1, has_point_size = -1;
  int colour_op = -1, alpha_op = -1, alpha_func = -1, alpha_ref = -1, textures = -1, constants = -1;
};

// What selects a program. User vertex shaders are linked with the fixed
// fragment stage; 0 means the built-in vertex stage.
struct GlProgramKey {
  unsigned vertex_shader = 0;
  bool operator<(const GlProgramKey& o) const { return vertex_shader < o.vertex_shader; }
};

class GlPipelinePrograms {
 public:
  ~GlPipelinePrograms();
  // Compiles the built-in stages; false with `error` set when GLSL fails.
  bool init(std::string* error);
  const GlProgramInfo* program_for(const GlProgramKey& key);
  // Compiles a vertex stage written against gl_program_interface.h; 0 on failure.
  unsigned compile_vertex_shader(const std::string& source, std::string* error);
  // Drops programs linked with a vertex shader about to be deleted.
  void forget_vertex_shader(unsigned shader);

  // Full-screen pass that applies the gamma ramp (texture units 0 and 1).
  unsigned gamma_program() const { return gamma_program_; }

 private:
  unsigned link(unsigned vertex, unsigned fragment, std::string* error);
  GlProgramInfo describe(unsigned program);

  unsigned builtin_vertex_ = 0, builtin_fragment_ = 0, gamma_program_ = 0;
  std::map<GlProgramKey, GlProgramInfo> programs_;
};

}  // namespace platform::gfx
