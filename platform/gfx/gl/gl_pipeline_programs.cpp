#include "platform/gfx/gl/gl_pipeline_programs.h"

#include <vector>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace platform::gfx {
namespace {

const char* const BUILTIN_VERTEX = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec4 a_specular;
layout(location = 5) in float a_point_size;
layout(location = 6) in vec4 a_tex[8];
uniform mat4 u_world_view_projection;  // row-vector matrices, uploaded as they are
uniform mat4 u_world;
uniform int u_pretransformed;
uniform vec4 u_viewport;  // x, y, width, height in pixels from the top left
uniform int u_depth_remap;
uniform vec4 u_clip_planes[6];
uniform int u_clip_mask;
uniform float u_point_size;
uniform int u_has_point_size;
out vec4 v_diffuse;
out vec4 v_specular;
out vec4 v_tex[8];
out float v_fog;
out float gl_ClipDistance[6];
void main() {
  vec4 p;
  if (u_pretransformed == 1) {
    // Screen pixels with centres on integers; OpenGL's centres lie at .5.
    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;
    float x = (a_position.x + 0.5 - u_viewport.x) / u_viewport.z * 2.0 - 1.0;
    float y = 1.0 - (a_position.y + 0.5 - u_viewport.y) / u_viewport.w * 2.0;
    p = vec4(x * w, y * w, a_position.z * w, w);
  } else {
    p = u_world_view_projection * vec4(a_position.xyz, 1.0);
  }
  vec4 world = u_world * vec4(a_position.xyz, 1.0);
  for (int i = 0; i < 6; ++i)
    gl_ClipDistance[i] = (u_clip_mask & (1 << i)) != 0 && u_pretransformed == 0 ? dot(u_clip_planes[i], world) : 1.0;
  if (u_depth_remap == 1) p.z = 2.0 * p.z - p.w;
  gl_Position = p;
  gl_PointSize = u_has_point_size == 1 ? a_point_size : u_point_size;
  v_diffuse = a_diffuse;
  v_specular = a_specular;
  for (int i = 0; i < 8; ++i) v_tex[i] = a_tex[i];
  v_fog = 1.0;
}
)";

const char* const BUILTIN_FRAGMENT = R"(#version 330 core
in vec4 v_diffuse;
in vec4 v_specular;
in vec4 v_tex[8];
in float v_fog;
uniform sampler2D u_textures[1];
uniform int u_colour_op;  // 0 diffuse, 1 texture, 2 texture x diffuse
uniform int u_alpha_op;
uniform int u_alpha_func;  // 0 no test, else the comparison 1..8
uniform float u_alpha_ref;
out vec4 o_colour;
vec4 pick(int op, vec4 t, vec4 d) { return op == 0 ? d : op == 1 ? t : t * d; }
bool passes(float a) {
  if (u_alpha_func == 0) return true;
  if (u_alpha_func == 1) return false;
  if (u_alpha_func == 2) return a < u_alpha_ref;
  if (u_alpha_func == 3) return a == u_alpha_ref;
  if (u_alpha_func == 4) return a <= u_alpha_ref;
  if (u_alpha_func == 5) return a > u_alpha_ref;
  if (u_alpha_func == 6) return a != u_alpha_ref;
  if (u_alpha_func == 7) return a >= u_alpha_ref;
  return true;
}
void main() {
  vec4 t = texture(u_textures[0], v_tex[0].xy);
  vec4 c = vec4(pick(u_colour_op, t, v_diffuse).rgb, pick(u_alpha_op, t, v_diffuse).a);
  if (!passes(c.a)) discard;
  o_colour = c;
}
)";

const char* const GAMMA_VERTEX = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const GAMMA_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_picture;
uniform sampler2D u_ramp;  // 256 x 1, one ramp per channel
out vec4 o_colour;
void main() {
  ivec3 i = ivec3(clamp(texture(u_picture, v_uv).rgb * 255.0 + 0.5, 0.0, 255.0));
  o_colour = vec4(texelFetch(u_ramp, ivec2(i.r, 0), 0).r, texelFetch(u_ramp, ivec2(i.g, 0), 0).g,
                  texelFetch(u_ramp, ivec2(i.b, 0), 0).b, 1.0);
}
)";

unsigned compile(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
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
  if (builtin_vertex_) glDeleteShader(builtin_vertex_);
  if (builtin_fragment_) glDeleteShader(builtin_fragment_);
}

bool GlPipelinePrograms::init(std::string* error) {
  builtin_vertex_ = compile(GL_VERTEX_SHADER, BUILTIN_VERTEX, error);
  builtin_fragment_ = compile(GL_FRAGMENT_SHADER, BUILTIN_FRAGMENT, error);
  unsigned gv = compile(GL_VERTEX_SHADER, GAMMA_VERTEX, error);
  unsigned gf = compile(GL_FRAGMENT_SHADER, GAMMA_FRAGMENT, error);
  if (gv && gf) gamma_program_ = link(gv, gf, error);
  if (gv) glDeleteShader(gv);
  if (gf) glDeleteShader(gf);
  if (!builtin_vertex_ || !builtin_fragment_ || !gamma_program_) return false;
  glUseProgram(gamma_program_);
  glUniform1i(glGetUniformLocation(gamma_program_, "u_picture"), 0);
  glUniform1i(glGetUniformLocation(gamma_program_, "u_ramp"), 1);
  return program_for({}) != nullptr;
}

unsigned GlPipelinePrograms::link(unsigned vertex, unsigned fragment, std::string* error) {
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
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

GlProgramInfo GlPipelinePrograms::describe(unsigned program) {
  GlProgramInfo i;
  i.program = program;
  i.world_view_projection = glGetUniformLocation(program, "u_world_view_projection");
  i.world = glGetUniformLocation(program, "u_world");
  i.pretransformed = glGetUniformLocation(program, "u_pretransformed");
  i.viewport = glGetUniformLocation(program, "u_viewport");
  i.depth_remap = glGetUniformLocation(program, "u_depth_remap");
  i.clip_planes = glGetUniformLocation(program, "u_clip_planes");
  i.clip_mask = glGetUniformLocation(program, "u_clip_mask");
  i.point_size = glGetUniformLocation(program, "u_point_size");
  i.has_point_size = glGetUniformLocation(program, "u_has_point_size");
  i.colour_op = glGetUniformLocation(program, "u_colour_op");
  i.alpha_op = glGetUniformLocation(program, "u_alpha_op");
  i.alpha_func = glGetUniformLocation(program, "u_alpha_func");
  i.alpha_ref = glGetUniformLocation(program, "u_alpha_ref");
  i.textures = glGetUniformLocation(program, "u_textures");
  i.constants = glGetUniformLocation(program, "c");
  glUseProgram(program);
  if (i.textures >= 0) glUniform1i(i.textures, 0);
  return i;
}

const GlProgramInfo* GlPipelinePrograms::program_for(const GlProgramKey& key) {
  auto it = programs_.find(key);
  if (it != programs_.end()) return &it->second;
  unsigned vertex = key.vertex_shader ? key.vertex_shader : builtin_vertex_;
  std::string error;
  unsigned program = link(vertex, builtin_fragment_, &error);
  if (!program) return nullptr;
  return &(programs_[key] = describe(program));
}

unsigned GlPipelinePrograms::compile_vertex_shader(const std::string& source, std::string* error) {
  return compile(GL_VERTEX_SHADER, source.c_str(), error);
}

void GlPipelinePrograms::forget_vertex_shader(unsigned shader) {
  auto it = programs_.find({shader});
  if (it == programs_.end() || shader == 0) return;
  glDeleteProgram(it->second.program);
  programs_.erase(it);
}

}  // namespace platform::gfx
