/*
 * Builds vertex programs on demand by linking named fragments, and keeps the linked variants for
 * reuse. get_variant makes a key from the vertex format, the flags and the current fog stage,
 * looks for a stored variant with room for the lights now on, and otherwise creates one. Creation
 * loads the fragment library on first use, picks the fragment names, links them and has the device
 * make the shader and its declaration. set_constant then writes values into the registers the link
 * assigned to each named constant.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/util.h"
#include "engine/render/renderer.h"
#include "platform/gfx/vertex_layout.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;

// The position in this table is the number n that set_constant takes, so moving an entry redirects
// writes. Apart from case, the spelling must equal the name in the linked program's constant
// table, unusual spellings included; a name without a match is never written.
const char* const Shader::NAMES[ShaderVariant::CONSTANT_COUNT] = {
    "fog_constant",
    "ambient_color",
    "point_light_position",
    "point_light_attenuation",
    "point_light_ambient",
    "point_light_diffuse",
    "point_light_specular",
    "directional_light_direction",
    "directional_light_ambient",
    "directional_light_diffuse",
    "directional_light_specular",
    "spot_light_position",
    "spot_light_direction",
    "spot_light_attenuation",
    "spot_light_ambient",
    "spot_light_diffuse",
    "spot_light_specular",
    "spot_light_falloff",
    "dot3_light_direction",
    "dot3_light_diffuse",
    "sun_direction",
    "sun_color",
    "f_hg",
    "beta1_plus_beta2",
    "one_over_beta1_plus_beta2",
    "beta_dash_1",
    "beta_dash_2",
    "terrain_reflectance",
    "term_multpliers",
    "texture_coordinate_transformation1_1",
    "texture_coordinate_transformation1_2",
    "world_0",
    "world_1",
    "world_2",
    "world_3",
    "eye",
    "material_ambient",
    "material_diffuse",
    "material_specular",
    "material_emissive",
    "material_specular_power",
    "constant_values",
    "worldviewproj_0",
    "worldviewproj_1",
    "worldviewproj_2",
    "worldviewproj_3",
    "world_ambient",
    "worldview_0",
    "worldview_1",
    "worldview_2",
    "worldviewit_0",
    "worldviewit_1",
    "worldviewit_2",
    "accountPointLight",
    "accountDirectionalLight",
    "accountSpotLight",
    "hardware_bone_matrix",
};

// Archive entries read by read_fragment_library, in this order. All six must be present, since one
// missing group fails the whole library.
const char* const Shader::GROUPS[6] = {"DEFAULT_SHADER", "FOG",     "HARDWARE_SKIN",
                                       "LIGHTING",       "SCATTER", "TRANSFORM"};

namespace {

// Both strings must end together, so "world_0" matches "WORLD_0" but not "world_01". The casts to
// unsigned char are needed because tolower is undefined for negative values.
bool same_name_ignoring_case(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == 0;
}

// Entries of the open fragment archive by the first 8 characters of the
// requested name, upper-cased.
class ArchiveInclude : public gfx::FragmentInclude {
 public:
  explicit ArchiveInclude(ResFile* archive) : archive_(archive) {}
  bool open(std::string_view name, std::string* text) override {
    if (!archive_) return false;
    // Names that agree in their first 8 characters reach the same entry: "fragments_a" and
    // "fragments_b" both look up "FRAGMENT".
    std::string key(name.substr(0, 8));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int i = archive_->find(key.c_str());
    // Index 0 means the entry was not found.
    if (i == 0) return false;
    const std::uint8_t* data = archive_->get_at(i);
    if (!data) return false;
    // The length comes from the archive, so the entry needs no terminating zero.
    text->assign(reinterpret_cast<const char*>(data), archive_->entry_size_at(i));
    return true;
  }

 private:
  ResFile* archive_;
};

}  // namespace

Shader::Shader(Renderer* owner) : renderer_(owner) { scattering.set_defaults(); }

Shader::~Shader() { release(); }

// A shader made without an owner works on the global renderer.
Renderer& Shader::owner() const { return renderer_ ? *renderer_ : renderer; }
gfx::Device* Shader::device() const { return owner().device.get(); }
// Without a device every state reads as 0, so lighting counts as off.
std::uint32_t Shader::state(RS s) const { return device() ? device()->render_state(s) : 0; }
bool Shader::lighting_on() const { return state(RS::Lighting) != 0; }
// The texture stage the render-state cache gave the fog in this apply_state.
std::int32_t Shader::current_fog_stage() const { return owner().fog_stage(); }

// The variants go first because each holds a plain pointer to the linker. Clearing library_failed_
// allows a fresh attempt at loading, and clearing reported_ lets link failures be printed again.
void Shader::release() {
  release_variants();
  fragment_linker.reset();
  library_failed_ = false;
  reported_.clear();
}

// current and last_applied point at variants, so they must be cleared together with the list.
void Shader::release_variants() {
  variants.clear();
  variants.shrink_to_fit();
  current = nullptr;
  last_applied = nullptr;
}

// The limit follows the vertex shader version, as do the archive and the profile below; the three
// must agree on the same version steps.
std::int32_t Shader::bone_limit() const {
  const std::uint32_t major = device() ? device()->caps().vertex_shader_major : 0;
  return major >= 2 ? BONES_VS2 : major == 1 ? BONES_VS1 : 0;
}

std::string Shader::archive_path() const {
  const std::uint32_t major = device() ? device()->caps().vertex_shader_major : 0;
  return major >= 2 ? "RESOURCE\\VS2_0.RES" : major == 1 ? "RESOURCE\\VS1_1.RES" : "";
}

const char* Shader::profile() const {
  const std::uint32_t major = device() ? device()->caps().vertex_shader_major : 0;
  return major >= 2 ? "vs_2_0" : major == 1 ? "vs_1_1" : nullptr;
}

// --- variants ---

ShaderVariant* Shader::get_variant(std::int32_t vertex_type, std::uint32_t flags) {
  const VertexFormat* row = vertex_format_info(vertex_type);
  // Skinned vertices get a program whatever the flags say; other types need at least one of the
  // NEEDS_SHADER flags.
  if (!row || !device() || (!(flags & NEEDS_SHADER) && vertex_type != SKINNED_TYPE)) {
    current = nullptr;
    return nullptr;
  }
  // The fog stage is part of the key because it decides which texture coordinate the fog fragment
  // writes.
  const Key key{row, flags, current_fog_stage()};
  ShaderVariant* v = find_variant(key);
  // A failed creation stores nothing, so current becomes null and the next call with this key
  // tries again.
  if (!v) v = create_variant(key);
  current = v;
  return v;
}

// Counts the enabled device lights by type. The result serves both the choice of fragments and the
// search for a stored variant, so the two must call it with the same arguments for the same format
// and flags.
Shader::LightCounts Shader::count_lights(const VertexFormat& row, std::uint32_t flags,
                                         bool cut_to_skin) const {
  LightCounts n;
  // No light is counted for formats without normals or under scattering. The sun flag makes the
  // lights count even while the device's lighting state is off.
  if (row.no_normal || (flags & SCATTERING) || !(lighting_on() || (flags & SUN_LIGHTING)) || !device())
    return n;
  for (std::int32_t i = 0; i < owner().device_lights_in_use; ++i) {
    bool on = false;
    gfx::Light light;
    const auto slot = static_cast<std::uint32_t>(i);
    // A slot that cannot be queried is skipped like one that is switched off.
    if (!gfx::succeeded(device()->light_enabled(slot, &on)) || !on) continue;
    if (!gfx::succeeded(device()->light(slot, &light))) continue;
    if (light.type == gfx::LightType::Point) ++n.point;
    if (light.type == gfx::LightType::Spot) ++n.spot;
    if (light.type == gfx::LightType::Directional) ++n.directional;
  }
  // Skinned programs take at most one point and one directional light: 3 point, 2 directional and
  // 1 spot light become 1, 1 and 0.
  if (cut_to_skin) {
    n.point = std::min(n.point, 1);
    n.directional = std::min(n.directional, 1);
    n.spot = 0;
  }
  return n;
}

// Light counts need only be large enough: a variant built for two point lights also serves one,
// while three call for a new variant. The first fit in order of creation is taken, not the
// closest. Formats are compared by address, so the key must hold the row from the format table
// itself.
ShaderVariant* Shader::find_variant(const Key& key) {
  const LightCounts n = count_lights(*key.row, key.flags, key.row->type == SKINNED_TYPE);
  for (auto& v : variants)
    if (v->vertex_format == key.row && v->flags == key.flags && v->fog_stage == key.fog_stage &&
        v->point_lights >= n.point && v->directional_lights >= n.directional && v->spot_lights >= n.spot)
      return v.get();
  return nullptr;
}

ShaderVariant* Shader::create_variant(const Key& key) {
  // Room grows by 8 entries at a time. The variants are held through unique_ptr, so growth moves
  // only the pointers and current stays valid.
  if (variants.size() == variants.capacity()) variants.reserve(variants.capacity() + 8);
  auto v = std::make_unique<ShaderVariant>();
  v->vertex_format = key.row;
  v->flags = key.flags;
  v->fog_stage = key.fog_stage;
  gfx::FragmentLinker* linker = load_fragments();
  if (!linker) return nullptr;
  v->linker = linker;
  v->declaration = generate_declaration(*key.row);
  if (!v->declaration) {
    error_reporter.fatal("Failed to call Shader::generate_declaration");
    return nullptr;
  }
  // The extra element holds the zero that ends the handle list.
  std::uint32_t handles[MAX_HANDLES + 1];
  // This also stores the light counts in the variant, which find_variant compares later.
  const int count = assemble_fragments(*v, handles);
  const char* prof = profile();
  if (!prof) return nullptr;
  std::string source, error;
  if (!linker->link_vertex_shader(prof, handles, static_cast<std::size_t>(count), &source, &v->constant_table,
                                  &error)) {
    report_link_failure(*v, error);
    return nullptr;
  }
  if (!gfx::succeeded(device()->create_vertex_shader(source, &v->shader))) {
    report_link_failure(*v, "the device refused the program");
    return nullptr;
  }
  if (!build_constant_table(*v)) return nullptr;
  // A variant joins the list only after every step has succeeded; on the earlier returns the
  // unique_ptr destroys the partial one.
  variants.push_back(std::move(v));
  return variants.back().get();
}

// Each combination of vertex type, flags and fog stage is reported once until release, because a
// failing variant may be tried again on every draw.
void Shader::report_link_failure(const ShaderVariant& v, const std::string& error) {
  char name[96];
  std::snprintf(name, sizeof name, "vertex type %d, flags 0x%X, fog stage %d", v.vertex_format->type, v.flags,
                v.fog_stage);
  for (const std::string& r : reported_)
    if (r == name) return;
  reported_.push_back(name);
  std::fprintf(stderr, "Vertex shader for %s failed to link: %s\n", name, error.c_str());
}

bool Shader::build_constant_table(ShaderVariant& v) {
  // The table comes with the link; it must lie inside the profile's registers.
  const std::uint32_t registers = gfx::profile_registers(profile() ? profile() : "");
  // A constant at register 94 with 4 registers ends at 98 and would fail in a profile of 96
  // registers.
  for (const auto& c : v.constant_table.constants)
    if (c.register_index + c.register_count > registers) return false;
  return v.shader != nullptr;
}

gfx::FragmentLinker* Shader::load_fragments() {
  if (fragment_linker) return fragment_linker.get();
  // A missing or broken library stays so while the device lives: the fixed
  // pipeline draws, and the archive is not read again on every draw.
  if (library_failed_) return nullptr;
  // The mark is set before any work, so each early return below leaves the failure recorded; only
  // complete success clears it.
  library_failed_ = true;
  const std::string path = archive_path();
  if (path.empty() || !Util::file_exists(path.c_str())) return nullptr;
  ResFile archive;
  if (!archive.open(path, true)) return nullptr;
  std::string error;
  auto linker = read_fragment_library(archive, &error);
  if (!linker) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return nullptr;
  }
  library_failed_ = false;
  fragment_linker = std::move(linker);
  return fragment_linker.get();
}

// Gathers all groups into a new linker, resolving their includes from the same archive. On failure
// the result is null and error names the group concerned, so error must not be null. The archive
// must stay open until this returns.
std::unique_ptr<gfx::FragmentLinker> read_fragment_library(ResFile& archive, std::string* error) {
  ArchiveInclude include(&archive);
  auto linker = std::make_unique<gfx::FragmentLinker>();
  for (const char* group : Shader::GROUPS) {
    const int i = archive.find(group);
    const std::uint8_t* data = i ? archive.get_at(i) : nullptr;
    if (!data) {
      *error = std::string("no fragment group ") + group;
      return nullptr;
    }
    std::string text(reinterpret_cast<const char*>(data), archive.entry_size_at(i));
    gfx::FragmentGroup gathered;
    if (!gfx::gather_fragments(text, &include, &gathered, error) || !linker->add_fragments(gathered, error)) {
      *error = std::string(group) + ": " + *error;
      return nullptr;
    }
  }
  // Groups can all be read and still define nothing to link, which counts as failure too.
  if (linker->number_of_fragments() == 0) {
    *error = "no fragments";
    return nullptr;
  }
  return linker;
}

// --- fragment lists ---

namespace {

// At most one kind of fog is added: device fog comes before linear texture fog, and that before
// height fog. With none of the three flags the list stays unchanged.
void append_fog_steps(std::vector<std::string>& out, std::uint32_t f, std::int32_t fog_stage) {
  // Stage 1 selects coordinate 1; every other value selects coordinate 2.
  const char* write_fog =
      fog_stage == 1 ? "write_fog_to_texture_coordinate_1" : "write_fog_to_texture_coordinate_2";
  if (f & Shader::DEVICE_FOG) {
    out.insert(out.end(), {"transform_to_eyespace", "create_normalized_eye_to_vertex",
                           "calculate_linear_normal_fog_factor", "write_d3d_fog_factor"});
  } else if (f & Shader::LINEAR_TEXTURE_FOG) {
    out.insert(out.end(), {"transform_to_eyespace", "create_normalized_eye_to_vertex",
                           "calculate_linear_normal_fog_factor", write_fog});
  } else if (f & Shader::HEIGHT_TEXTURE_FOG) {
    out.insert(out.end(), {"transform_to_eyespace", "create_normalized_eye_to_vertex",
                           "calculate_objectspace_position", "calculate_height_fog_factor", write_fog});
  }
}

void append_texture_coordinates(std::vector<std::string>& out, const VertexFormat& row) {
  for (int m = 0; m < row.texture_layers; ++m)
    out.push_back("write_default_texture_coordinate_" + std::to_string(m));
}

// Adds one fragment per kind of light, not per light: three point lights still give a single
// "add_point_light".
void append_lights(std::vector<std::string>& out, const Shader::LightCounts& n, bool specular) {
  if (n.point > 0) out.push_back(specular ? "add_point_light" : "add_point_light_no_specular");
  if (n.directional > 0)
    out.push_back(specular ? "add_directional_light" : "add_directional_light_no_specular");
  if (n.spot > 0) out.push_back(specular ? "add_spot_light" : "add_spot_light_no_specular");
}

}  // namespace

// Lists the fragments for a variant from its format, its flags and the device's current render
// states. Colours follow the order of clearing or setting defaults, adding lights, then writing
// the result, with fog last. The light counts used here are saved in the variant at the end, so
// they describe what it was built for.
std::vector<std::string> Shader::fragment_names(ShaderVariant& v) {
  std::vector<std::string> out;
  const VertexFormat& row = *v.vertex_format;
  const std::uint32_t f = v.flags;
  const bool normals = !row.no_normal;
  const bool material_diffuse = state(RS::DiffuseMaterialSource) == gfx::MCS_MATERIAL;
  LightCounts n;
  if (row.type == SKINNED_TYPE) {
    out.push_back("calculate_skin_vertex");
    append_texture_coordinates(out, row);
    if (normals) {
      if ((f & SUN_LIGHTING) || lighting_on()) {
        out.insert(out.end(), {"clear_diffuse_color", "clear_specular_color"});
        // The counts are already cut for skinning, so the loops below add at most one point and
        // one directional light and no spot light.
        n = count_lights(row, f, true);
        for (int i = 0; i < n.point; ++i) out.push_back("add_point_light_no_specular");
        for (int i = 0; i < n.directional; ++i) out.push_back("add_directional_light_no_specular");
        for (int i = 0; i < n.spot; ++i) out.push_back("add_spot_light_no_specular");
      } else {
        out.push_back("set_default_diffuse_color");
      }
    }
    if (!normals)
      out.push_back("write_vertex_diffuse_color");
    else if (n.point + n.directional + n.spot > 0)
      out.push_back(material_diffuse ? "write_diffuse_color_with_material_diffuse"
                                     : "write_diffuse_color_with_vertex_diffuse");
    else
      out.push_back("write_diffuse_color");
  } else {
    out.push_back((row.fvf & gfx::FVF_XYZ) ? "transform_and_write_position" : "write_untransformed_position");
    if (row.fvf & gfx::FVF_PSIZE) out.push_back("write_vertex_psize");
    if (f & (LINEAR_TEXTURE_FOG | HEIGHT_TEXTURE_FOG)) out.push_back("clear_texture_coordinates");
    append_texture_coordinates(out, row);
    const bool lit = lighting_on();
    // Scattering takes the place of all lighting: no lights are counted, and the colour writes
    // further down are skipped.
    if (f & SCATTERING) {
      out.insert(out.end(), {"calculate_objectspace_position", "transform_to_eyespace",
                             "create_normalized_eye_to_vertex", "scattering"});
    } else if (normals && (f & SUN_LIGHTING)) {
      out.insert(out.end(), {"clear_diffuse_color", "clear_specular_color", "calculate_objectspace_position",
                             "calculate_objectspace_normal"});
      // Device lights are added without highlights here, and the sun's own dot3 step follows them.
      n = count_lights(row, f, false);
      append_lights(out, n, false);
      out.push_back("calculate_dot3_light");
    } else if (normals && lit) {
      out.insert(out.end(), {"clear_diffuse_color", "clear_specular_color", "calculate_objectspace_position",
                             "calculate_objectspace_normal", "create_normalized_eye_to_vertex"});
      n = count_lights(row, f, false);
      // Only this branch uses the specular light fragments, and only it adds the eye vector step
      // along with the lights.
      append_lights(out, n, true);
    } else if (normals) {
      out.insert(out.end(), {"set_default_diffuse_color", "set_default_specular_color"});
    }
    if (!(f & SCATTERING)) {
      // Without normals nothing can be lit, so the vertex's own colours are passed on.
      if (!normals) {
        out.insert(out.end(), {"write_vertex_diffuse_color", "write_vertex_specular_color"});
      } else if (lit || state(RS::ColorVertex)) {
        // The material's diffuse colour has priority, then the vertex colour if the format carries
        // one, then the plain result.
        out.push_back(material_diffuse               ? "write_diffuse_color_with_material_diffuse"
                      : (row.fvf & gfx::FVF_DIFFUSE) ? "write_diffuse_color_with_vertex_diffuse"
                                                     : "write_diffuse_color");
        // The sun branch comes first, so under sun lighting the material and vertex specular
        // sources are not consulted.
        out.push_back((f & SUN_LIGHTING) ? "write_specular_color"
                      : state(RS::SpecularMaterialSource) == gfx::MCS_MATERIAL
                          ? "write_specular_color_with_material_specular"
                      : (row.fvf & gfx::FVF_SPECULAR) ? "write_specular_color_with_vertex_specular"
                                                      : "write_specular_color");
      } else {
        out.push_back("write_diffuse_color");
      }
    }
  }
  append_fog_steps(out, f, v.fog_stage);
  v.point_lights = n.point;
  v.directional_lights = n.directional;
  v.spot_lights = n.spot;
  return out;
}

// Turns the names into handles and returns their number. The caller's array must hold MAX_HANDLES
// + 1 elements; names past MAX_HANDLES are dropped.
int Shader::assemble_fragments(ShaderVariant& v, std::uint32_t* handles) {
  const std::vector<std::string> names = fragment_names(v);
  int count = 0;
  for (const std::string& name : names) {
    if (count >= MAX_HANDLES) break;
    handles[count++] = fragment_linker ? fragment_linker->fragment_handle_by_name(name) : 0;
  }
  handles[count] = 0;
  return count;
}

// --- declarations ---

std::shared_ptr<gfx::VertexDeclaration> Shader::generate_declaration(const VertexFormat& row) {
  using T = gfx::DeclType;
  using U = gfx::DeclUsage;
  std::vector<gfx::VertexElement> e;
  // Type 6 and the skinned type spell out their elements, and other types derive them from the
  // format's flags. The second number is the byte offset: in type 6 the colour at 24 takes 4
  // bytes, so the first texture coordinate starts at 28, and the vertex ends at 72. The offsets
  // must match how the vertices are laid out in memory.
  if (row.type == 6) {
    e = {{0, T::Float3, U::Position, 0},  {12, T::Float3, U::Normal, 0},   {24, T::Color, U::Color, 0},
         {28, T::Float2, U::TexCoord, 0}, {36, T::Float3, U::TexCoord, 1}, {48, T::Float3, U::TexCoord, 2},
         {60, T::Float3, U::TexCoord, 3}};
  } else if (row.type == SKINNED_TYPE) {
    // The last element starts at 76 and takes 8 bytes, so a skinned vertex is 84 bytes long.
    e = {{0, T::Float3, U::Position, 0},  {12, T::Float3, U::BlendWeight, 0}, {24, T::Float3, U::Normal, 0},
         {36, T::Float3, U::TexCoord, 1}, {48, T::Short4, U::TexCoord, 2},    {56, T::Float4, U::TexCoord, 3},
         {72, T::Color, U::Color, 0},     {76, T::Float2, U::TexCoord, 0}};
  } else {
    e = gfx::declaration_from_fvf(row.fvf);
  }
  std::shared_ptr<gfx::VertexDeclaration> out;
  if (e.empty() || !device() || !gfx::succeeded(device()->create_vertex_declaration(e, &out))) return nullptr;
  return out;
}

// --- constants ---

std::int32_t Shader::set_constant(const ShaderVariant* v, std::int32_t n, const float* data,
                                  std::uint32_t count, std::uint32_t offset) {
  // Writes count registers of constant n, beginning offset registers into it, and returns the
  // first register written. The result is -1 when nothing could be written. Each register is four
  // floats, so data must cover four times the final count.
  if (!v || n < 0 || n >= ShaderVariant::CONSTANT_COUNT || !device()) return -1;
  // The map from constant numbers to registers is built on the first write to a variant and kept,
  // so names are compared only once per variant.
  if (!v->map_ready) {
    // Register -1 marks a constant the linked program does not have.
    for (int i = 0; i < ShaderVariant::CONSTANT_COUNT; ++i)
      v->constant_map[i] = {i, -1, 0, gfx::ConstantType::Float};
    for (const auto& c : v->constant_table.constants)
      for (int i = 0; i < ShaderVariant::CONSTANT_COUNT; ++i)
        if (same_name_ignoring_case(c.name, NAMES[i])) {
          v->constant_map[i].register_index = static_cast<std::int32_t>(c.register_index);
          v->constant_map[i].register_count = static_cast<std::int32_t>(c.register_count);
          v->constant_map[i].type = c.type;
        }
    v->map_ready = true;
  }
  const ShaderConstantSlot& slot = v->constant_map[n];
  if (slot.register_index < 0) return -1;
  // Writes stay inside the constant, so a bad offset or count cannot reach
  // the registers of another one.
  if (offset >= static_cast<std::uint32_t>(slot.register_count)) return -1;
  // For a constant of 4 registers starting at 10, offset 1 and count 8 are cut to 3 registers from
  // 11 on. The check above keeps this subtraction from wrapping below zero.
  count = std::min(count, static_cast<std::uint32_t>(slot.register_count) - offset);
  const std::uint32_t r = static_cast<std::uint32_t>(slot.register_index) + offset;
  const std::uint32_t limit = device()->caps().max_vertex_shader_const;
  if (r >= limit) return -1;
  // The device's own register limit can be lower than the end of the constant, so the count is cut
  // a second time.
  count = std::min(count, limit - r);
  // One register file holds every type: integers and booleans travel as floats.
  device()->set_vertex_shader_constants(r, data, count);
  return static_cast<std::int32_t>(r);
}
