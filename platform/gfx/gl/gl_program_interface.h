#pragma once
// What GLSL programs of the OpenGL device must agree on: vertex input
// locations, the varyings between the vertex and fragment stages and the
// uniforms the device fills. Vertex shaders made with
// Device::create_vertex_shader are written against this; the fixed-pipeline
// programs (GlPipelinePrograms) follow it too.
namespace platform::gfx::gl_interface {

// Vertex inputs.
constexpr int IN_POSITION = 0;  // vec4: xyz (w = 1), or screen x, y, z, rhw
constexpr int IN_BLEND_WEIGHT = 1;
constexpr int IN_NORMAL = 2;
constexpr int IN_DIFFUSE = 3;   // vec4 rgba 0..1
constexpr int IN_SPECULAR = 4;  // vec4 rgba 0..1
constexpr int IN_POINT_SIZE = 5;
constexpr int IN_TEXCOORD0 = 6;  // 6..13: texture-coordinate sets 0..7
constexpr int IN_BLEND_INDICES = 14;
constexpr int TEXCOORD_SETS = 8;

// Varyings written by every vertex program:
//   out vec4 v_diffuse; out vec4 v_specular; out vec4 v_tex[8]; out float v_fog;
// plus gl_Position in the device's clip space (depth 0..1 as the renderer's
// projection gives it; the device remaps it) and gl_ClipDistance[0..5]
// (the user clip planes are given in that clip space, before the remap).
//
// Uniforms a user vertex shader may read: `uniform vec4 c[256];` (the
// constant registers) and `uniform int u_depth_remap;` (1 when the program
// must turn depth 0..1 into OpenGL's -1..1 itself: z = 2z - w); the linked
// programs also read `uniform vec4 u_clip_planes[6]; uniform int u_clip_mask;`.
constexpr int CONSTANT_REGISTERS = 256;

}  // namespace platform::gfx::gl_interface
