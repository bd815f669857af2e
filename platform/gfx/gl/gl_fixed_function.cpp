/*
 * Emulates a fixed-function pipeline of the Direct3D 9 kind on OpenGL by writing GLSL 3.30 source
 * to suit the device state. make_fixed_key condenses the state that shapes the shader text into a
 * GlFixedKey, and the two source functions turn that key into a vertex and a fragment shader.
 * Values that leave the text alone, such as matrices, colours and light positions, travel as
 * uniforms instead. Once the program is linked, locate_fixed_uniforms looks up the locations and
 * ties samplers to units, and upload_fixed_uniforms then sends the current values to the program
 * in use. The generated pieces share GLSL locals such as N, P, current and tex, so the order in
 * which they are appended matters.
 */
#include "platform/gfx/gl/gl_fixed_function.h"

#include <cmath>
#include <cstring>

// Must come before the GL header, which otherwise declares only the function pointer types and not
// the functions called here.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace platform::gfx {
namespace {

using TSS = TextureStageState;
using RS = RenderState;

// Saturates instead of wrapping: 260 becomes 255, whereas a plain cast would give 4 and could pass
// for a valid enum value.
std::uint8_t byte(std::uint32_t v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// Arguments keep their source and the two modifiers in one byte.
std::uint8_t arg_byte(std::uint32_t a) {
  // Bits outside the mask are dropped, so they cannot make two otherwise equal keys differ.
  return static_cast<std::uint8_t>(a & (TA_SOURCE_MASK | TA_COMPLEMENT | TA_ALPHA_REPLICATE));
}

// Relies on the numeric order of the TOP_ constants. Values outside the range, below as well as
// above, count as no operation.
bool known_op(std::uint32_t op) { return op >= TOP_SELECT_ARG1 && op <= TOP_LERP; }

std::string n(int i) { return std::to_string(i); }

// --- vertex stage ---

const char* const VERTEX_HEAD = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_blend_weight;
layout(location = 2) in vec3 a_normal;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec4 a_specular;
layout(location = 5) in float a_point_size;
layout(location = 6) in vec4 a_tex[8];
uniform mat4 u_world_view_projection;
uniform mat4 u_world;
uniform mat4 u_world_view;
// Vertex blending with one weight: the weight takes the world matrix, the
// rest the second one.
uniform int u_vertex_blend;
uniform mat4 u_world1_view_projection;
uniform mat4 u_world1;
uniform mat4 u_world1_view;
uniform int u_pretransformed;
uniform vec4 u_viewport;
uniform int u_depth_remap;
uniform vec4 u_clip_planes[6];
uniform int u_clip_mask;
uniform float u_point_size;
uniform int u_has_point_size;
uniform mat4 u_tex_matrix[8];
uniform vec4 u_light_position[8];   // camera space
uniform vec4 u_light_direction[8];  // camera space, towards where the light shines
uniform vec4 u_light_diffuse[8];
uniform vec4 u_light_specular[8];
uniform vec4 u_light_ambient[8];
uniform vec4 u_light_attenuation[8];  // a0, a1, a2, range
uniform vec4 u_light_spot[8];         // cos(theta / 2), cos(phi / 2), falloff
uniform vec4 u_material_diffuse;
uniform vec4 u_material_ambient;
uniform vec4 u_material_specular;
uniform vec4 u_material_emissive;
uniform float u_material_power;
uniform vec4 u_global_ambient;
uniform vec4 u_fog;  // start, end, density
out vec4 v_diffuse;
out vec4 v_specular;
out vec4 v_tex[8];
out float v_fog;
out float gl_ClipDistance[6];
float spot_factor(int i, vec3 to_light) {
  float rho = dot(normalize(u_light_direction[i].xyz), -to_light);
  if (rho > u_light_spot[i].x) return 1.0;
  if (rho <= u_light_spot[i].y) return 0.0;
  float t = (rho - u_light_spot[i].y) / max(u_light_spot[i].x - u_light_spot[i].y, 1e-6);
  return u_light_spot[i].z == 1.0 ? t : pow(t, u_light_spot[i].z);
}
void main() {
  vec4 p;
  vec4 pos = vec4(a_position.xyz, 1.0);
  float bw = u_vertex_blend == 1 ? a_blend_weight.x : 1.0;
  if (u_pretransformed == 1) {
    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;
    float x = (a_position.x + 0.5 - u_viewport.x) / u_viewport.z * 2.0 - 1.0;
    float y = 1.0 - (a_position.y + 0.5 - u_viewport.y) / u_viewport.w * 2.0;
    p = vec4(x * w, y * w, a_position.z * w, w);
  } else {
    p = bw * (u_world_view_projection * pos) + (1.0 - bw) * (u_world1_view_projection * pos);
  }
  vec4 world = bw * (u_world * pos) + (1.0 - bw) * (u_world1 * pos);
  for (int i = 0; i < 6; ++i)
    gl_ClipDistance[i] = (u_clip_mask & (1 << i)) != 0 && u_pretransformed == 0 ? dot(u_clip_planes[i], world) : 1.0;
  if (u_depth_remap == 1) p.z = 2.0 * p.z - p.w;
  gl_Position = p;
  gl_PointSize = u_has_point_size == 1 ? a_point_size : u_point_size;
  vec3 P = bw * (u_world_view * pos).xyz + (1.0 - bw) * (u_world1_view * pos).xyz;
)";

// Picks the GLSL name a material term is read from. A vertex colour is used only if the
// declaration supplies it; otherwise the material uniform stands in.
std::string source_colour(std::uint8_t source, bool has_diffuse, bool has_specular, const char* material) {
  if (source == MCS_COLOR1 && has_diffuse) return "a_diffuse";
  if (source == MCS_COLOR2 && has_specular) return "a_specular";
  return material;
}

// Widens a coordinate set to a vec4 according to its declared component count. The 1.0 goes
// directly after the last supplied component, so in a two-component set (x, y, 1, 0) the third
// matrix row acts as the translation.
std::string padded_input(const GlFixedKey& k, int set) {
  const std::string t = "a_tex[" + n(set) + "]";
  switch (k.tex_dims[static_cast<std::size_t>(set)]) {
    case 1:
      return "vec4(" + t + ".x, 1.0, 0.0, 0.0)";
    case 3:
      return "vec4(" + t + ".xyz, 1.0)";
    case 4:
      return t;
    default:
      return "vec4(" + t + ".xy, 1.0, 0.0)";
  }
}

// Appends the lighting sum and writes v_diffuse and v_specular. The emitted code reads N and P,
// both in camera space, so they must already be declared in main.
void lighting_code(const GlFixedKey& k, std::string& s) {
  const bool cv = k.colour_vertex != 0;
  // With vertex colours switched off, the material is used whatever the source fields say.
  auto src = [&](std::uint8_t which, const char* material) {
    return cv ? source_colour(which, k.has_diffuse, k.has_specular, material) : std::string(material);
  };
  s += "  vec4 md = " + src(k.diffuse_source, "u_material_diffuse") + ";\n";
  s += "  vec4 ma = " + src(k.ambient_source, "u_material_ambient") + ";\n";
  s += "  vec4 ms = " + src(k.specular_source, "u_material_specular") + ";\n";
  s += "  vec4 me = " + src(k.emissive_source, "u_material_emissive") + ";\n";
  s += "  vec3 ambient = u_global_ambient.rgb, diffuse = vec3(0.0), specular = vec3(0.0);\n";
  // V points from the surface to the viewer. Without a local viewer it is one constant direction,
  // for a camera that looks along +z.
  s += k.local_viewer ? "  vec3 V = -normalize(P);\n" : "  vec3 V = vec3(0.0, 0.0, -1.0);\n";
  for (int i = 0; i < GL_FIXED_LIGHTS; ++i) {
    const std::uint8_t type = k.light_types[static_cast<std::size_t>(i)];
    // Type 0 marks an empty slot. The types are part of the key, so the loop is unrolled here and
    // the shader does no branching on light type.
    if (!type) continue;
    const std::string I = n(i);
    // A GLSL block for each light lets names such as L, att and nl be declared again.
    s += "  {\n";
    if (type == static_cast<std::uint8_t>(LightType::Directional)) {
      // The uniform holds the direction in which the light shines, while L must point back towards
      // the light, hence the minus sign.
      s += "    vec3 L = -normalize(u_light_direction[" + I + "].xyz);\n    float att = 1.0;\n";
    } else {
      s += "    vec3 D = u_light_position[" + I + "].xyz - P;\n    float d = length(D);\n";
      // A vertex exactly at the light would divide zero by zero; L becomes the zero vector there
      // and the diffuse term drops out.
      s += "    vec3 L = d > 0.0 ? D / d : vec3(0.0);\n";
      s += "    vec4 A = u_light_attenuation[" + I + "];\n";
      // Nothing arrives beyond the range in A.w. Within it, factors 1, 0 and 0.25 at distance 2
      // give 1 / (1 + 0 + 1) = 0.5. The lower bound of 1e-6 keeps three zero factors from dividing
      // by zero.
      s += "    float att = d > A.w ? 0.0 : 1.0 / max(A.x + A.y * d + A.z * d * d, 1e-6);\n";
      if (type == static_cast<std::uint8_t>(LightType::Spot)) s += "    att *= spot_factor(" + I + ", L);\n";
    }
    // Ambient light fades with att but not with the angle, so faces turned away still receive it.
    s += "    ambient += att * u_light_ambient[" + I + "].rgb;\n";
    s += "    float nl = max(dot(N, L), 0.0);\n";
    s += "    diffuse += att * nl * u_light_diffuse[" + I + "].rgb;\n";
    // The nl test keeps highlights off faces turned away from the light, where the half vector
    // alone could still give a positive dot product.
    if (k.specular)
      s += "    if (nl > 0.0) specular += att * u_light_specular[" + I +
           "].rgb * pow(max(dot(N, normalize(L + V)), 0.0), u_material_power);\n";
    s += "  }\n";
  }
  // Alpha comes straight from the diffuse source; the lights change only the rgb part.
  s += "  v_diffuse = vec4(clamp(me.rgb + ma.rgb * ambient + md.rgb * diffuse, 0.0, 1.0), md.a);\n";
  s += "  v_specular = vec4(clamp(ms.rgb * specular, 0.0, 1.0), ms.a);\n";
}

// Writes one v_tex entry for each active stage, indexed by stage and not by coordinate set, so two
// stages can read the same set through different matrices.
void coordinate_code(const GlFixedKey& k, std::string& s) {
  for (int i = 0; i < k.stage_count; ++i) {
    const GlStageKey& st = k.stages[static_cast<std::size_t>(i)];
    const std::string I = n(i);
    std::string tc = padded_input(k, st.coord_set & 7);
    // Pretransformed vertices bypass both generated coordinates and texture matrices, and their
    // own coordinates pass through padded.
    if (!k.pretransformed) {
      // The key keeps the source shifted down by 16 bits, so it is shifted back up to compare with
      // the TCI_ constants.
      switch (st.coord_source << 16) {
        case TCI_CAMERA_SPACE_NORMAL:
          tc = "vec4(N, 1.0)";
          break;
        case TCI_CAMERA_SPACE_POSITION:
          tc = "vec4(P, 1.0)";
          break;
        case TCI_CAMERA_SPACE_REFLECTION_VECTOR:
          // The incident vector runs from the eye to the vertex; without a local viewer it is the
          // fixed view direction +z.
          tc = k.local_viewer ? "vec4(reflect(normalize(P), N), 1.0)"
                              : "vec4(reflect(vec3(0.0, 0.0, 1.0), N), 1.0)";
          break;
        default:
          break;
      }
      if (st.transform_count) tc = "u_tex_matrix[" + I + "] * " + tc;
    }
    s += "  v_tex[" + I + "] = " + tc + ";\n";
  }
}

// Sets v_fog, where 1.0 leaves the pixel colour alone and 0.0 replaces it with the fog colour.
void fog_code(const GlFixedKey& k, std::string& s) {
  if (!k.fog_mode) {
    s += "  v_fog = 1.0;\n";
    return;
  }
  if (k.pretransformed) {
    // Pretransformed vertices have no camera-space depth to work from, so the factor is taken from
    // the specular alpha, or is 1.0 if there is no specular colour.
    s += k.has_specular ? "  v_fog = a_specular.a;\n" : "  v_fog = 1.0;\n";
    return;
  }
  // Range fog measures the true distance to the eye, plain fog only the depth along z.
  s += k.fog_range ? "  float fd = length(P);\n" : "  float fd = P.z;\n";
  // Linear fog with start 10 and end 50 gives (50 - 20) / (50 - 10) = 0.75 at distance 20. The
  // last branch is the squared exponential, the one mode left after make_fixed_key has dropped
  // values above FOG_LINEAR.
  if (k.fog_mode == FOG_LINEAR)
    s += "  v_fog = clamp((u_fog.y - fd) / (u_fog.y - u_fog.x), 0.0, 1.0);\n";
  else if (k.fog_mode == FOG_EXP)
    s += "  v_fog = 1.0 / exp(fd * u_fog.z);\n";
  else
    s += "  v_fog = 1.0 / exp((fd * u_fog.z) * (fd * u_fog.z));\n";
}

// --- fragment stage ---

std::string arg_expression(std::uint8_t a) {
  static const char* const SOURCES[] = {"v_diffuse",  "current", "tex",      "u_tfactor",
                                        "v_specular", "temp",    "u_tfactor"};
  const std::uint8_t source = a & TA_SOURCE_MASK;
  // A source past the end of the table falls back to the diffuse colour instead of reading out of
  // bounds.
  std::string e = source < 7 ? SOURCES[source] : "v_diffuse";
  // The brackets make the result a single operand, which op_expression can multiply or follow with
  // .a. Both modifiers on current give vec4((vec4(1.0) - current).a).
  if (a & TA_COMPLEMENT) e = "(vec4(1.0) - " + e + ")";
  if (a & TA_ALPHA_REPLICATE) e = "vec4(" + e + ".a)";
  return e;
}

// Builds the GLSL text for one operation from operands that must each be self-contained, as
// arg_expression makes them. The result may be a bare sum and may leave the 0 to 1 range;
// stage_code brackets and clamps it.
std::string op_expression(std::uint8_t op, const std::string& a1, const std::string& a2,
                          const std::string& a0) {
  switch (op) {
    case TOP_SELECT_ARG1:
      return a1;
    case TOP_SELECT_ARG2:
      return a2;
    case TOP_MODULATE:
      return a1 + " * " + a2;
    case TOP_MODULATE_2X:
      return "2.0 * " + a1 + " * " + a2;
    case TOP_MODULATE_4X:
      return "4.0 * " + a1 + " * " + a2;
    case TOP_ADD:
      return a1 + " + " + a2;
    case TOP_ADD_SIGNED:
      return a1 + " + " + a2 + " - vec4(0.5)";
    case TOP_ADD_SIGNED_2X:
      return "2.0 * (" + a1 + " + " + a2 + " - vec4(0.5))";
    case TOP_SUBTRACT:
      return a1 + " - " + a2;
    // The product is subtracted so that the sum cannot pass 1: 0.5 and 0.5 give 0.75.
    case TOP_ADD_SMOOTH:
      return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case TOP_BLEND_DIFFUSE_ALPHA:
      // mix takes its second value at weight 1, so a1 is passed second: full alpha shows a1, zero
      // alpha shows a2.
      return "mix(" + a2 + ", " + a1 + ", v_diffuse.a)";
    case TOP_BLEND_TEXTURE_ALPHA:
      return "mix(" + a2 + ", " + a1 + ", tex.a)";
    case TOP_BLEND_FACTOR_ALPHA:
      return "mix(" + a2 + ", " + a1 + ", u_tfactor.a)";
    case TOP_BLEND_TEXTURE_ALPHA_PM:
      return a1 + " + " + a2 + " * (1.0 - tex.a)";
    case TOP_BLEND_CURRENT_ALPHA:
      return "mix(" + a2 + ", " + a1 + ", current.a)";
    // Only the first argument is passed on here; the multiplication happens in the following stage
    // through the premodulate variable that stage_code sets.
    case TOP_PREMODULATE:
      return a1;
    case TOP_MODULATE_ALPHA_ADD_COLOR:
      return a1 + " + " + a1 + ".a * " + a2;
    case TOP_MODULATE_COLOR_ADD_ALPHA:
      return a1 + " * " + a2 + " + " + a1 + ".a";
    case TOP_MODULATE_INV_ALPHA_ADD_COLOR:
      return "(1.0 - " + a1 + ".a) * " + a2 + " + " + a1;
    case TOP_MODULATE_INV_COLOR_ADD_ALPHA:
      return "(vec4(1.0) - " + a1 + ") * " + a2 + " + " + a1 + ".a";
    case TOP_DOT_PRODUCT3:
      // Maps each channel from 0..1 to -1..1 before the dot product and copies the clamped scalar
      // into all four channels.
      return "vec4(clamp(dot(" + a1 + ".rgb * 2.0 - 1.0, " + a2 + ".rgb * 2.0 - 1.0), 0.0, 1.0))";
    case TOP_MULTIPLY_ADD:
      return a0 + " + " + a1 + " * " + a2;
    case TOP_LERP:
      return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    default:  // the bump operations pass the current colour on
      return "current";
  }
}

// Emits one stage as a GLSL block. The variables current, temp, tex, bump_offset, luminance and
// premodulate live outside the block and carry results onwards, so stages must be emitted in
// ascending order.
void stage_code(const GlFixedKey& k, int i, std::string& s) {
  const GlStageKey& st = k.stages[static_cast<std::size_t>(i)];
  const std::string I = n(i);
  // With a user vertex shader the stage reads the set its index names.
  const int slot = k.user_vertex_shader ? (st.coord_set & 7) : i;
  s += "  {\n    vec4 tc = v_tex[" + n(slot) + "];\n";
  if (st.projected) {
    // The divisor is the last component the texture transform yields. With a count of 3,
    // coordinates (2, 4, 2) sample at (1, 2); counts other than 2 and 3 divide by w.
    const char* w = st.transform_count == 3 ? "z" : st.transform_count == 2 ? "y" : "w";
    s += std::string("    tc.xy /= tc.") + w + ";\n";
  }
  // Applies the offset left by the preceding stage, then clears it so that it moves one lookup
  // only. It comes after the projective divide and is therefore not divided itself.
  s += "    tc.xy += bump_offset;\n    bump_offset = vec2(0.0);\n";
  if (st.texture == 1) s += "    tex = texture(u_t" + I + ", tc.xy) * premodulate;\n";
  if (st.texture == 2) s += "    tex = texture(u_c" + I + ", tc.xyz) * premodulate;\n";
  // With no texture bound, tex is white, scaled by whatever a preceding premodulate stage left.
  if (st.texture == 0) s += "    tex = premodulate;\n";
  // These two factors also act on one stage only and are reset after use; this stage may set them
  // again further down for its successor.
  s += "    tex.rgb *= luminance;\n    luminance = 1.0;\n    premodulate = vec4(1.0);\n";
  const std::string colour = op_expression(st.colour_op, arg_expression(st.colour_arg1),
                                           arg_expression(st.colour_arg2), arg_expression(st.colour_arg0));
  // A disabled alpha operation keeps the current alpha while the colour operation still runs.
  std::string alpha = known_op(st.alpha_op)
                          ? op_expression(st.alpha_op, arg_expression(st.alpha_arg1),
                                          arg_expression(st.alpha_arg2), arg_expression(st.alpha_arg0))
                          : "current";
  // The dot product writes its scalar to alpha as well, overriding the stage's own alpha
  // operation.
  if (st.colour_op == TOP_DOT_PRODUCT3) alpha = colour;
  // The brackets are needed because in a + b.rgb the swizzle would bind to b alone. Clamping here
  // limits what the following stage reads to 0..1.
  s += "    vec4 result = clamp(vec4((" + colour + ").rgb, (" + alpha + ").a), 0.0, 1.0);\n";
  // Treats the sampled x and y as a row vector and multiplies it by the 2x2 matrix stored as 00,
  // 01, 10, 11, the order used by upload_fixed_uniforms. The stage's colour itself passes through
  // unchanged.
  if (st.colour_op == TOP_BUMP_ENV_MAP || st.colour_op == TOP_BUMP_ENV_MAP_LUMINANCE)
    s += "    bump_offset = vec2(u_bump[" + I + "].x * tex.x + u_bump[" + I + "].z * tex.y, u_bump[" + I +
         "].y * tex.x + u_bump[" + I + "].w * tex.y);\n";
  if (st.colour_op == TOP_BUMP_ENV_MAP_LUMINANCE)
    s += "    luminance = clamp(tex.z * u_bump_luminance[" + I + "].x + u_bump_luminance[" + I +
         "].y, 0.0, 1.0);\n";
  if (st.colour_op == TOP_PREMODULATE) s += "    premodulate = result;\n";
  // Only one of the two registers is written, so a stage that targets temp leaves current as it
  // was for later stages.
  s += st.result_temp ? "    temp = result;\n" : "    current = result;\n";
  s += "  }\n";
}

// Appends the alpha test, or nothing and returns false if the function is 0 (test off) or above 8.
// The emitted names a and r sit at the top level of main, so it may be called just once per
// shader.
bool passes_code(std::uint8_t func, std::string& s) {
  static const char* const COMPARE[] = {"",      "false",  "a < r",  "a == r", "a <= r",
                                        "a > r", "a != r", "a >= r", "true"};
  if (func == 0 || func > 8) return false;
  // Compares whole numbers from 0 to 255 so that equality tests are dependable: an alpha of 0.5
  // becomes floor(127.5 + 0.5) = 128.
  s += "  int a = int(floor(current.a * 255.0 + 0.5)), r = int(u_alpha_ref);\n";
  // The table holds the condition for keeping a pixel, so it is negated to discard.
  s += std::string("  if (!(") + COMPARE[func] + ")) discard;\n";
  return true;
}

}  // namespace

// Returns the raw memory of the key. Two keys give equal strings only if each byte matches, so
// padding or an uninitialised field would tell equal states apart.
std::string GlFixedKey::bytes() const {
  static_assert(sizeof(GlFixedKey) < 256);
  std::string b(sizeof(GlFixedKey), '\0');
  std::memcpy(b.data(), this, sizeof(GlFixedKey));
  return b;
}

// Reads the vertex declaration and device state into a key. Fields that have no effect in the
// current mode are left at their initial values where possible, so that irrelevant state changes
// do not lead to new shaders.
GlFixedKey make_fixed_key(const GlFixedInputs& in) {
  const Device& d = *in.device;
  GlFixedKey k;
  k.user_vertex_shader = in.user_vertex_shader;
  for (const VertexElement& e : in.elements) {
    k.pretransformed |= e.usage == DeclUsage::PositionT;
    k.has_normal |= e.usage == DeclUsage::Normal;
    // Colour index 0 is the diffuse colour; any other index counts as specular.
    if (e.usage == DeclUsage::Color) (e.usage_index == 0 ? k.has_diffuse : k.has_specular) = 1;
    // Types other than the three float types tested here are treated as two components. Sets from
    // 8 upwards are ignored, which keeps the index in bounds.
    if (e.usage == DeclUsage::TexCoord && e.usage_index < 8)
      k.tex_dims[e.usage_index] = static_cast<std::uint8_t>(e.type == DeclType::Float1   ? 1
                                                            : e.type == DeclType::Float3 ? 3
                                                            : e.type == DeclType::Float4 ? 4
                                                                                         : 2);
  }
  for (int i = 0; i < GL_FIXED_STAGES; ++i) {
    const auto s = static_cast<std::uint32_t>(i);
    const std::uint32_t op = d.texture_stage_state(s, TSS::ColorOp);
    if (!known_op(op)) break;  // a disabled (or unknown) colour operation ends the stages
    GlStageKey& st = k.stages[static_cast<std::size_t>(i)];
    st.colour_op = byte(op);
    st.colour_arg1 = arg_byte(d.texture_stage_state(s, TSS::ColorArg1));
    st.colour_arg2 = arg_byte(d.texture_stage_state(s, TSS::ColorArg2));
    st.colour_arg0 = arg_byte(d.texture_stage_state(s, TSS::ColorArg0));
    st.alpha_op = byte(d.texture_stage_state(s, TSS::AlphaOp));
    st.alpha_arg1 = arg_byte(d.texture_stage_state(s, TSS::AlphaArg1));
    st.alpha_arg2 = arg_byte(d.texture_stage_state(s, TSS::AlphaArg2));
    st.alpha_arg0 = arg_byte(d.texture_stage_state(s, TSS::AlphaArg0));
    st.result_temp = d.texture_stage_state(s, TSS::ResultArg) == TA_TEMP;
    // The low bits name the set and bits 16 to 19 the generator: 0x20001 gives set 1 and source 2.
    const std::uint32_t index = d.texture_stage_state(s, TSS::TexCoordIndex);
    st.coord_set = static_cast<std::uint8_t>(index & 7);
    st.coord_source = byte((index >> 16) & 0xF);
    // The low three bits hold the component count, with the projection flag kept separately in the
    // same word.
    const std::uint32_t flags = d.texture_stage_state(s, TSS::TextureTransformFlags);
    st.transform_count = static_cast<std::uint8_t>(flags & 7);
    st.projected = (flags & TTF_PROJECTED) != 0;
    st.texture = in.texture_kinds[static_cast<std::size_t>(i)];
    // Counts the unbroken run of active stages: with stages 0 and 1 in use and 2 disabled it ends
    // at 2, even if stage 3 is set up.
    k.stage_count = static_cast<std::uint8_t>(i + 1);
  }
  // Lighting needs untransformed vertices and the generated vertex stage. When it is off, the
  // material sources and light types are not read and cannot affect the key.
  if (!k.pretransformed && !in.user_vertex_shader && d.render_state(RS::Lighting)) {
    k.lighting = 1;
    k.local_viewer = d.render_state(RS::LocalViewer) != 0;
    k.specular = d.render_state(RS::SpecularEnable) != 0;
    k.normalize = d.render_state(RS::NormalizeNormals) != 0;
    k.colour_vertex = d.render_state(RS::ColorVertex) != 0;
    k.diffuse_source = byte(d.render_state(RS::DiffuseMaterialSource));
    k.ambient_source = byte(d.render_state(RS::AmbientMaterialSource));
    k.specular_source = byte(d.render_state(RS::SpecularMaterialSource));
    k.emissive_source = byte(d.render_state(RS::EmissiveMaterialSource));
    // Lights beyond GL_FIXED_LIGHTS are dropped. The index here must match the slot upload_lights
    // fills, since the type is in the shader text and the values are in uniforms.
    for (std::size_t i = 0; i < in.lights.size() && i < GL_FIXED_LIGHTS; ++i)
      k.light_types[i] = static_cast<std::uint8_t>(in.lights[i].type);
  } else {
    // Still needed without lighting, because the fragment stage adds v_specular whenever this is
    // set.
    k.specular = d.render_state(RS::SpecularEnable) != 0;
  }
  // Texture coordinates use the viewer flag even without lighting.
  k.local_viewer = d.render_state(RS::LocalViewer) != 0;
  if (d.render_state(RS::FogEnable)) {
    const std::uint32_t table = d.render_state(RS::FogTableMode);
    // Table fog takes precedence over vertex fog, and range fog applies only to the vertex kind.
    k.fog_mode = byte(table != FOG_NONE ? table : d.render_state(RS::FogVertexMode));
    k.fog_range = table == FOG_NONE && d.render_state(RS::RangeFogEnable) != 0;
    // FOG_LINEAR is taken as the highest valid mode; larger values switch fog off.
    if (k.fog_mode > FOG_LINEAR) k.fog_mode = 0;
    // A vertex shader writes the fog factor itself (v_fog); vertex fog is then off.
    if (in.user_vertex_shader && table == FOG_NONE) k.fog_mode = FOG_LINEAR;
  }
  // Left at its initial value when the test is off, whatever comparison function the device still
  // holds.
  if (d.render_state(RS::AlphaTestEnable)) k.alpha_func = byte(d.render_state(RS::AlphaFunc));
  return k;
}

// Completes the main function that VERTEX_HEAD leaves open. The head has already declared bw and
// the camera-space position P; N must follow before the lighting and coordinate code, which read
// it.
std::string fixed_vertex_source(const GlFixedKey& k) {
  // For pretransformed vertices the head converts pixels to clip space: x = 319.5 in a 640 pixel
  // wide viewport at 0 gives 320 / 640 * 2 - 1 = 0.
  std::string s = VERTEX_HEAD;
  // mat3 drops the translation, which must not affect directions. Without normalisation a scaled
  // world matrix also scales N and hence the brightness. A missing normal gives a zero N, which
  // leaves only ambient and emissive light.
  if (k.has_normal && !k.pretransformed)
    s += k.normalize ? "  vec3 N = normalize(mat3(u_world_view) * a_normal * bw + mat3(u_world1_view) * a_normal * (1.0 - bw));\n"
                     : "  vec3 N = mat3(u_world_view) * a_normal * bw + mat3(u_world1_view) * a_normal * (1.0 - bw);\n";
  else
    s += "  vec3 N = vec3(0.0);\n";
  if (k.lighting) {
    lighting_code(k, s);
  } else {
    s += "  v_diffuse = a_diffuse;\n  v_specular = a_specular;\n";
  }
  // Gives each output a defined value first; coordinate_code then overwrites those of the active
  // stages, so it has to come after.
  s += "  for (int i = 0; i < 8; ++i) v_tex[i] = vec4(0.0, 0.0, 0.0, 1.0);\n";
  coordinate_code(k, s);
  fog_code(k, s);
  s += "}\n";
  return s;
}

// Builds the fragment shader: stages in order, then specular, alpha test and fog. With no active
// stage the diffuse colour goes through as it is.
std::string fixed_fragment_source(const GlFixedKey& k) {
  std::string s =
      "#version 330 core\nin vec4 v_diffuse;\nin vec4 v_specular;\nin vec4 v_tex[8];\nin float v_fog;\n";
  for (int i = 0; i < k.stage_count; ++i) {
    const std::uint8_t t = k.stages[static_cast<std::size_t>(i)].texture;
    // The sampler type depends on the texture kind, and the u_t and u_c prefixes are the names
    // locate_fixed_uniforms looks for.
    if (t == 1) s += "uniform sampler2D u_t" + n(i) + ";\n";
    if (t == 2) s += "uniform samplerCube u_c" + n(i) + ";\n";
  }
  s += "uniform vec4 u_tfactor;\nuniform vec4 u_bump[8];\nuniform vec2 u_bump_luminance[8];\n";
  s += "uniform vec4 u_fog_colour;\nuniform float u_alpha_ref;\nout vec4 o_colour;\n";
  // current starts as the diffuse colour, which is what a first stage reading current gets.
  s += "void main() {\n  vec4 current = v_diffuse, temp = vec4(0.0), tex = vec4(1.0), premodulate = "
       "vec4(1.0);\n";
  s += "  vec2 bump_offset = vec2(0.0);\n  float luminance = 1.0;\n";
  for (int i = 0; i < k.stage_count; ++i) stage_code(k, i, s);
  // Specular is added after the last stage and to rgb only, so the alpha test sees the alpha the
  // stages produced.
  if (k.specular) s += "  current.rgb = min(current.rgb + v_specular.rgb, 1.0);\n";
  passes_code(k.alpha_func, s);
  // A factor of 0.75 keeps three quarters of the pixel colour. The clamp matters when the factor
  // comes from vertex data or a user vertex shader instead of fog_code's own clamped formula.
  if (k.fog_mode) s += "  current.rgb = mix(u_fog_colour.rgb, current.rgb, clamp(v_fog, 0.0, 1.0));\n";
  s += "  o_colour = current;\n}\n";
  return s;
}

// Expects a linked program and leaves it in use. GL reports -1 for a uniform the program does not
// use, which is normal here because the text varies with the key.
GlFixedUniforms locate_fixed_uniforms(unsigned program) {
  auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
  GlFixedUniforms u;
  u.world_view = at("u_world_view");
  u.world1_view = at("u_world1_view");
  u.tex_matrix = at("u_tex_matrix");
  u.light_position = at("u_light_position");
  u.light_direction = at("u_light_direction");
  u.light_diffuse = at("u_light_diffuse");
  u.light_specular = at("u_light_specular");
  u.light_ambient = at("u_light_ambient");
  u.light_attenuation = at("u_light_attenuation");
  u.light_spot = at("u_light_spot");
  u.material_diffuse = at("u_material_diffuse");
  u.material_ambient = at("u_material_ambient");
  u.material_specular = at("u_material_specular");
  u.material_emissive = at("u_material_emissive");
  u.material_power = at("u_material_power");
  u.global_ambient = at("u_global_ambient");
  u.fog = at("u_fog");
  u.tfactor = at("u_tfactor");
  u.bump = at("u_bump");
  u.bump_luminance = at("u_bump_luminance");
  u.fog_colour = at("u_fog_colour");
  u.alpha_ref = at("u_alpha_ref");
  // glUniform1i acts on the program in use, so this must come before the loop.
  glUseProgram(program);
  for (int i = 0; i < GL_FIXED_STAGES; ++i) {
    int t = glGetUniformLocation(program, ("u_t" + n(i)).c_str());
    // Sampler values stay with the program, so setting them once is enough. Stage i reads unit i
    // for either kind, and the key allows a stage just one of the two samplers.
    if (t >= 0) glUniform1i(t, i);
    int c = glGetUniformLocation(program, ("u_c" + n(i)).c_str());
    if (c >= 0) glUniform1i(c, i);
  }
  return u;
}

namespace {

// Unpacks a 32-bit ARGB colour into RGBA floats: 0x80FF0000 becomes (1, 0, 0, 0.502).
void colour_uniform(int location, std::uint32_t argb) {
  if (location >= 0)
    glUniform4f(location, ((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                (argb >> 24) / 255.0f);
}
void colour_uniform(int location, const ColorValue& c) {
  if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

// p x M for a point (w = 1) or a direction (w = 0).
Vector3 transform(const Vector3& v, const Matrix& m, float w) {
  // The w of the product is discarded, which suits an affine matrix such as a view transform but
  // not a projection.
  return {v.x * m.at(0, 0) + v.y * m.at(1, 0) + v.z * m.at(2, 0) + w * m.at(3, 0),
          v.x * m.at(0, 1) + v.y * m.at(1, 1) + v.z * m.at(2, 1) + w * m.at(3, 1),
          v.x * m.at(0, 2) + v.y * m.at(1, 2) + v.z * m.at(2, 2) + w * m.at(3, 2)};
}

// Sends lights and material to the program in use. Positions and directions are moved to camera
// space first, since the shader's P and N are there too. Locations are passed unchecked because GL
// ignores -1.
void upload_lights(const GlFixedUniforms& u, const GlFixedInputs& in) {
  const Matrix view = in.device->transform(TransformKind::View);
  // Room for eight vec4 values each, so GL_FIXED_LIGHTS must not exceed 8. Slots without a light
  // stay zero.
  float position[32] = {}, direction[32] = {}, diffuse[32] = {}, specular[32] = {}, ambient[32] = {},
        attenuation[32] = {}, spot[32] = {};
  for (std::size_t i = 0; i < in.lights.size() && i < GL_FIXED_LIGHTS; ++i) {
    const Light& l = in.lights[i];
    // The 1 applies the view translation to the position; the 0 keeps it out of the direction.
    const Vector3 p = transform(l.position, view, 1), d = transform(l.direction, view, 0);
    float* at = nullptr;
    at = position + i * 4, at[0] = p.x, at[1] = p.y, at[2] = p.z;
    at = direction + i * 4, at[0] = d.x, at[1] = d.y, at[2] = d.z;
    at = diffuse + i * 4, at[0] = l.diffuse.r, at[1] = l.diffuse.g, at[2] = l.diffuse.b, at[3] = l.diffuse.a;
    at = specular + i * 4, at[0] = l.specular.r, at[1] = l.specular.g, at[2] = l.specular.b;
    at = ambient + i * 4, at[0] = l.ambient.r, at[1] = l.ambient.g, at[2] = l.ambient.b;
    at = attenuation + i * 4, at[0] = l.attenuation0, at[1] = l.attenuation1, at[2] = l.attenuation2,
    at[3] = l.range;
    // Cosines shrink as angles grow, so the inner cone has the larger value. Cones of 60 and 90
    // degrees give 0.866 and 0.707, and spot_factor yields about 0.5 for a cosine of 0.787 before
    // falloff.
    at = spot + i * 4, at[0] = std::cos(l.theta / 2), at[1] = std::cos(l.phi / 2), at[2] = l.falloff;
  }
  glUniform4fv(u.light_position, GL_FIXED_LIGHTS, position);
  glUniform4fv(u.light_direction, GL_FIXED_LIGHTS, direction);
  glUniform4fv(u.light_diffuse, GL_FIXED_LIGHTS, diffuse);
  glUniform4fv(u.light_specular, GL_FIXED_LIGHTS, specular);
  glUniform4fv(u.light_ambient, GL_FIXED_LIGHTS, ambient);
  glUniform4fv(u.light_attenuation, GL_FIXED_LIGHTS, attenuation);
  glUniform4fv(u.light_spot, GL_FIXED_LIGHTS, spot);
  const Material m = in.device->material();
  colour_uniform(u.material_diffuse, m.diffuse);
  colour_uniform(u.material_ambient, m.ambient);
  colour_uniform(u.material_specular, m.specular);
  colour_uniform(u.material_emissive, m.emissive);
  glUniform1f(u.material_power, m.power);
  colour_uniform(u.global_ambient, in.device->render_state(RS::Ambient));
}

}  // namespace

// Needs the matching program in use, because glUniform calls write to the current one. The
// location checks skip work for uniforms the program lacks.
void upload_fixed_uniforms(const GlFixedUniforms& u, const GlFixedInputs& in) {
  const Device& d = *in.device;
  // Vectors are multiplied from the left, so world comes first and view second.
  const Matrix world_view = multiply(d.transform(TransformKind::World), d.transform(TransformKind::View));
  if (u.world_view >= 0) glUniformMatrix4fv(u.world_view, 1, GL_FALSE, world_view.m.data());
  if (u.world1_view >= 0) {
    const Matrix world1_view = multiply(d.transform(TransformKind::World1), d.transform(TransformKind::View));
    glUniformMatrix4fv(u.world1_view, 1, GL_FALSE, world1_view.m.data());
  }
  if (u.tex_matrix >= 0) {
    float matrices[16 * GL_FIXED_STAGES];
    for (int i = 0; i < GL_FIXED_STAGES; ++i) {
      // Gathered by stage index, as coordinate_code reads u_tex_matrix, and sent in a single call.
      const Matrix m = d.transform(texture_transform(i));
      std::memcpy(matrices + 16 * i, m.m.data(), sizeof(float) * 16);
    }
    glUniformMatrix4fv(u.tex_matrix, GL_FIXED_STAGES, GL_FALSE, matrices);
  }
  // A program lit by vertex colours may read only the ambient and emissive
  // terms; those still need the lights' and material's uniforms.
  if (u.light_diffuse >= 0 || u.material_diffuse >= 0 || u.material_ambient >= 0 || u.material_emissive >= 0 ||
      u.global_ambient >= 0)
    upload_lights(u, in);
  if (u.fog >= 0)
    glUniform4f(u.fog, bits_float(d.render_state(RS::FogStart)), bits_float(d.render_state(RS::FogEnd)),
                bits_float(d.render_state(RS::FogDensity)), 0);
  colour_uniform(u.tfactor, d.render_state(RS::TextureFactor));
  colour_uniform(u.fog_colour, d.render_state(RS::FogColor));
  // Kept on the 0 to 255 scale of the emitted alpha test; only the low eight bits count, so 0x180
  // acts as 128.
  if (u.alpha_ref >= 0) glUniform1f(u.alpha_ref, static_cast<float>(d.render_state(RS::AlphaRef) & 255));
  // Each stage has a matrix in one vec4 and a luminance scale and offset in one vec2, laid out as
  // stage_code reads them.
  if (u.bump >= 0) {
    float bump[4 * GL_FIXED_STAGES], luminance[2 * GL_FIXED_STAGES];
    for (int i = 0; i < GL_FIXED_STAGES; ++i) {
      const auto s = static_cast<std::uint32_t>(i);
      bump[4 * i] = bits_float(d.texture_stage_state(s, TSS::BumpEnvMat00));
      bump[4 * i + 1] = bits_float(d.texture_stage_state(s, TSS::BumpEnvMat01));
      bump[4 * i + 2] = bits_float(d.texture_stage_state(s, TSS::BumpEnvMat10));
      bump[4 * i + 3] = bits_float(d.texture_stage_state(s, TSS::BumpEnvMat11));
      luminance[2 * i] = bits_float(d.texture_stage_state(s, TSS::BumpEnvLScale));
      luminance[2 * i + 1] = bits_float(d.texture_stage_state(s, TSS::BumpEnvLOffset));
    }
    glUniform4fv(u.bump, GL_FIXED_STAGES, bump);
    if (u.bump_luminance >= 0) glUniform2fv(u.bump_luminance, GL_FIXED_STAGES, luminance);
  }
}

}  // namespace platform::gfx
