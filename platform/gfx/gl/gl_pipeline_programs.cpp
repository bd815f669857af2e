/*
 * Builds, links and caches the GLSL programs used for drawing, plus a separate one that applies
 * the gamma ramp. A draw asks for a program by user vertex shader and fixed-function key; on a
 * miss the missing stages are generated, compiled, linked and stored with their uniform locations.
 * User vertex shaders have their own cache, by source text, and are shared by the programs linked
 * with them. Every step calls OpenGL, so a context must be current from init to destruction.
 */
#include "platform/gfx/gl/gl_pipeline_programs.h"

#include <cstdio>
#include <cstring>
#include <vector>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace platform::gfx {
namespace {

// One oversized triangle covers the screen without vertex attributes: vertices 0, 1 and 2 land at
// (-1,-1), (3,-1) and (-1,3), and the visible part gets v_uv from 0 to 1.
const char* const GAMMA_VERTEX = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// texelFetch picks the exact ramp entry without filtering. Red 128/255 gives index 128; an entry
// of 32768 is recovered by the rounding, divided by 256 to 128 and written as 128/255, so the
// colour is unchanged.
const char* const GAMMA_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_picture;
uniform sampler2D u_ramp;  // 256 x 1, one ramp per channel
out vec4 o_colour;
void main() {
  ivec3 i = ivec3(clamp(texture(u_picture, v_uv).rgb * 255.0 + 0.5, 0.0, 255.0));
  vec3 entry = vec3(texelFetch(u_ramp, ivec2(i.r, 0), 0).r, texelFetch(u_ramp, ivec2(i.g, 0), 0).g,
                    texelFetch(u_ramp, ivec2(i.b, 0), 0).b);
  // The entry's high byte is the colour shown, so i * 256 is the identity.
  o_colour = vec4(floor(floor(entry * 65535.0 + 0.5) / 256.0) / 255.0, 1.0);
}
)";

// Returns 0 on failure, after copying the log to error if one was given and deleting the shader.
// On success the caller owns the shader.
unsigned compile(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and zero-terminated even when the driver reports a
    // log length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) *error = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlPipelinePrograms::~GlPipelinePrograms() {
  for (auto& [key, info] : programs_) glDeleteProgram(info.program);
  if (gamma_program_) glDeleteProgram(gamma_program_);
  for (auto& [source, shader] : vertex_shaders_) glDeleteShader(shader);
}

bool GlPipelinePrograms::init(std::string* error) {
  unsigned gv = compile(GL_VERTEX_SHADER, GAMMA_VERTEX, error);
  unsigned gf = compile(GL_FRAGMENT_SHADER, GAMMA_FRAGMENT, error);
  if (gv && gf) gamma_program_ = link(gv, gf, error);
  // The linked program keeps its attached shaders alive, so deleting them here just drops this
  // function's hold; they go away with the program.
  if (gv) glDeleteShader(gv);
  if (gf) glDeleteShader(gf);
  if (!gamma_program_) return false;
  // glUniform1i writes to the program in use, so it must be made current before its samplers are
  // pointed at units 0 and 1.
  glUseProgram(gamma_program_);
  glUniform1i(glGetUniformLocation(gamma_program_, "u_picture"), 0);
  glUniform1i(glGetUniformLocation(gamma_program_, "u_ramp"), 1);
  // Building the simplest key at once shows whether the generated GLSL compiles on this driver and
  // leaves that program in the cache.
  GlFixedKey plain;
  plain.stage_count = 0;
  return program_for(0, plain) != nullptr;
}

unsigned GlPipelinePrograms::link(unsigned vertex, unsigned fragment, std::string* error) {
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Takes effect at link time, so it has to come before glLinkProgram.
  glBindFragDataLocation(program, 0, "o_colour");
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetProgramInfoLog(program, length, nullptr, log.data());
    if (error) *error = log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Looks the locations up once per program. A uniform the linker dropped gives -1, which the
// glUniform calls silently ignore.
GlProgramInfo GlPipelinePrograms::describe(unsigned program) {
  GlProgramInfo i;
  i.program = program;
  i.world_view_projection = glGetUniformLocation(program, "u_world_view_projection");
  i.world = glGetUniformLocation(program, "u_world");
  i.vertex_blend = glGetUniformLocation(program, "u_vertex_blend");
  i.world1_view_projection = glGetUniformLocation(program, "u_world1_view_projection");
  i.world1 = glGetUniformLocation(program, "u_world1");
  i.pretransformed = glGetUniformLocation(program, "u_pretransformed");
  i.viewport = glGetUniformLocation(program, "u_viewport");
  i.depth_remap = glGetUniformLocation(program, "u_depth_remap");
  i.clip_planes = glGetUniformLocation(program, "u_clip_planes");
  i.clip_mask = glGetUniformLocation(program, "u_clip_mask");
  i.point_size = glGetUniformLocation(program, "u_point_size");
  i.has_point_size = glGetUniformLocation(program, "u_has_point_size");
  i.constants = glGetUniformLocation(program, "c");
  i.fixed = locate_fixed_uniforms(program);
  return i;
}

// The cache name is the raw bytes of the shader number followed by those of the key, so the same
// states with another user shader make another program. The returned pointer stays valid as the
// map grows, because unordered_map does not move its elements and none are erased before
// destruction. A failure returns null and stores nothing.
const GlProgramInfo* GlPipelinePrograms::program_for(unsigned vertex_shader, const GlFixedKey& key) {
  std::string name(sizeof vertex_shader, '\0');
  std::memcpy(name.data(), &vertex_shader, sizeof vertex_shader);
  name += key.bytes();
  auto it = programs_.find(name);
  if (it != programs_.end()) return &it->second;
  std::string error;
  const std::string fragment_source = fixed_fragment_source(key);
  unsigned fragment = compile(GL_FRAGMENT_SHADER, fragment_source.c_str(), &error);
  unsigned vertex = vertex_shader;
  if (!vertex_shader) {
    const std::string vertex_source = fixed_vertex_source(key);
    vertex = compile(GL_VERTEX_SHADER, vertex_source.c_str(), &error);
  }
  unsigned program = fragment && vertex ? link(vertex, fragment, &error) : 0;
  if (fragment) glDeleteShader(fragment);
  // A user shader belongs to vertex_shaders_ and may be linked again with other keys, so just the
  // generated stage is released here.
  if (vertex && !vertex_shader) glDeleteShader(vertex);
  if (!program) {
    std::fprintf(stderr, "fixed-function program: %s\n", error.c_str());
    return nullptr;
  }
  ++built_;
  GlProgramInfo info = describe(program);
  info.vertex_shader = vertex_shader;
  return &(programs_[name] = info);
}

// The whole source text is the cache key. A failed source is not stored, so asking again compiles
// again and reports its log again.
unsigned GlPipelinePrograms::compile_vertex_shader(const std::string& source, std::string* error) {
  auto it = vertex_shaders_.find(source);
  if (it != vertex_shaders_.end()) return it->second;
  unsigned shader = compile(GL_VERTEX_SHADER, source.c_str(), error);
  if (shader) vertex_shaders_.emplace(source, shader);
  return shader;
}

}  // namespace platform::gfx
