// The sky dome, the two cloud layers that travel with the camera, and the
// sun's lens flare.
#include <cstring>
#include <string>

#include "engine/core/read_stream.h"
#include "engine/effects/lens_flare.h"
#include "engine/model/effect_textures.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/sky_plane.h"
#include "engine/render/texture.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "game/data/environment_sys_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/environment.h"
#include "game/zoo/environment_constants.h"

namespace {

constexpr const char* SKY_FOLDER = "MODEL\\";
constexpr BlendMode SKY_STAGE_MODE{2};
constexpr BlendMode CLOUD_STAGE_MODE{15};
constexpr std::int32_t TEXTURE_EFFECT_BASE = 0x01000000;
constexpr std::uint32_t ALPHA_REFERENCE_128 = 0x100;
constexpr std::uint32_t CLOUD_VERTEX_COLOUR = 0xFFF0F0F0u;
constexpr std::int16_t CLOUD_SECTOR_KIND = 5;
// A fixed point in the scene: the flare is projected from here, and the light stages do not move
// it.
const Vector SUN_POSITION{-1000.0f, -1000.0f, 640.0f};

bool runs_vertex_shaders() { return renderer.vertex_shaders_usable != 0; }

// A file name of the sky folder; names that would leave it are refused.
bool plain_file_name(const char* name) {
  // A setting without a sky mesh ends here too, and create_sky then leaves the scene's sky alone.
  if (name == nullptr || *name == '\0') return false;
  // The colon rules out drive prefixes as well as the two kinds of separator.
  if (std::strchr(name, '\\') != nullptr || std::strchr(name, '/') != nullptr || std::strchr(name, ':') != nullptr)
    return false;
  // Two dots are refused anywhere in the name, so "a..b" fails as well.
  return std::strstr(name, "..") == nullptr;
}

// Copied byte for byte into the plane's vertex memory, so the order of the fields must match the
// plane's vertex layout: position, normal, colour, one texture coordinate pair.
struct CloudVertex {
  float x, y, z, nx, ny, nz;
  std::uint32_t colour;
  float u, v;
};
// Six floats, four colour bytes and two floats make 24 + 4 + 8 = 36; padding or a new field would
// break the raw copy.
static_assert(sizeof(CloudVertex) == 36);

}  // namespace

// Each failure just returns, so init carries on without a new sky.
void Environment::create_sky() {
  const EnvironmentSetting* e = setting_record();
  if (!runs_vertex_shaders() || scene_ == nullptr || e == nullptr || !plain_file_name(e->sky_mesh)) return;
  ReadStream stream;
  if (!stream.open_file(std::string(SKY_FOLDER) + e->sky_mesh, false)) return;
  auto* sky = new SkyPlane();
  const bool ok = sky->parse_static_body(stream) != 0;
  stream.close();
  if (!ok) {
    // Until set_sky_box hands it to the scene, the sky belongs to this function.
    delete sky;
    return;
  }
  // Done after parsing, because the materials come from the mesh file and these modes must replace
  // the ones it brought.
  for (std::int32_t i = 0; i < sky->material_count; ++i) {
    sky->materials[i].blend_mode = Material::SCATTERING_SKY;
    sky->materials[i].stage_mode = SKY_STAGE_MODE;
  }
  sky->set_shader_option(true);
  sky->mark_changed(Plane::CHANGED_ALL);
  sky->sort_triangles_by_material(true);
  scene_->set_sky_box(sky);
}

void Environment::create_sun() {
  std::int32_t width = 0, height = 0;
  lens_flare_overlay().screen_size(width, height);
  // The centre is measured once, here: a 1280 x 720 screen gives 640 and 360.
  lens_flare.init(100, 0.0f, 1.0f, static_cast<std::int16_t>(width / 2), static_cast<std::int16_t>(height / 2));
  struct Element {
    const char* texture;
    std::int16_t size;
    float position;
  };
  const Element elements[] = {{"sun01a", 220, 1.0f},  {"len03a", 198, 0.62f}, {"len02a", 352, 0.37f},
                              {"len03a", 462, 0.11f}, {"len01a", 330, -0.2f}};
  constexpr std::uint32_t COLOUR = 0x55AAAAAAu;  // red, green, blue 170, alpha 85
  for (const Element& el : elements) lens_flare.add_element(COLOUR, el.size, el.position, el.texture);
}

namespace {

// The material of a cloud layer: its texture, the texture effect named after
// the lower layer's texture (else the layer's own), drawn transparent.
void set_cloud_material(Material& m, const EnvironmentSetting& e, int layer) {
  const char* texture_name = layer == 1 ? e.cloud_texture_1 : e.cloud_texture_2;
  if (Texture* t = texture_manager.load(texture_name, TextureManager::LOAD_2D)) {
    m.set_texture(0, t);
    // Gives back this function's own hold on the texture once the material has been given it. If
    // the load fails, the material gets no picture here but the rest of the set-up still runs.
    Texture::release(t);
  }
  std::int32_t effect = texture_effect_res.find(e.cloud_texture_1);
  if (effect == 0) effect = texture_effect_res.find(layer == 1 ? "cloud_layer_1" : "cloud_layer_2");
  // The effect's number is carried in the mode: effect 3 becomes 0x01000003. When neither name is
  // found the number is 0 and the mode is the bare base.
  m.blend_mode = TextureMode{TEXTURE_EFFECT_BASE + effect};
  // The effect's further stages sample their own pictures.
  if (effect != 0) load_effect_textures(m, texture_effect_res.get(effect), 0);
  m.stage_mode = CLOUD_STAGE_MODE;
  m.alpha_mode = 2;
  m.side_mode = ALPHA_REFERENCE_128;
}

// The 42 x 42 grid around the origin at the layer's height, its texture
// repeated u_repeat x v_repeat times.
void fill_cloud_grid(Plane& plane, float height, float u_repeat, float v_repeat) {
  constexpr std::int32_t N = Environment::CLOUD_GRID;
  constexpr float HALF = Environment::CLOUD_EXTENT / 2;
  // 42 * 42 = 1764 vertices and 41 * 41 * 2 = 3362 triangles. The vertex numbers must stay within
  // 16 bits, because the triangles store them that way.
  const std::int32_t first = plane.add_vertices(N * N);
  const std::int32_t first_triangle = plane.add_triangles((N - 1) * (N - 1) * 2);
  // Leaves the layer without a filled grid when the plane can't take the vertices or triangles.
  if (first < 0 || first_triangle < 0) return;
  std::uint32_t size = 0;
  // size receives the bytes from one vertex to the next. The copy below steps by it but writes 36
  // bytes, so it must not be smaller than a CloudVertex.
  std::uint8_t* bytes = plane.get_vertices(&size);
  for (std::int32_t i = 0; i < N; ++i)
    for (std::int32_t j = 0; j < N; ++j) {
      // Dividing by N - 1 makes the last vertex reach exactly 1, so the texture coordinates end on
      // the full repeat count.
      const float fj = static_cast<float>(j) / (N - 1), fi = static_cast<float>(i) / (N - 1);
      // x and y go from -10000 at index 0 to 10500 at index 41, in steps of 500.
      const CloudVertex v{Environment::CLOUD_SPACING * j - HALF,
                          Environment::CLOUD_SPACING * i - HALF,
                          height,
                          0.0f,
                          0.0f,
                          1.0f,
                          CLOUD_VERTEX_COLOUR,
                          lerp_towards(0.0f, u_repeat, fj),
                          lerp_towards(0.0f, v_repeat, fi)};
      std::memcpy(bytes + static_cast<std::size_t>(first + N * i + j) * size, &v, sizeof v);
    }
  for (std::int32_t i = 0; i < N - 1; ++i)
    for (std::int32_t j = 0; j < N - 1; ++j) {
      const auto d = static_cast<std::uint16_t>(first + N * i + j);
      // Two triangles a cell and 41 cells a row: the cell at i 1, j 0 starts at first_triangle +
      // 82, while its corner d is first + 42.
      const std::int32_t t = first_triangle + 2 * ((N - 1) * i + j);
      // The two triangles share the edge from d + 1 to d + N and list their corners in the same
      // turning direction, so both face the same way.
      plane.set_triangle(t, 0, d, static_cast<std::uint16_t>(d + N), static_cast<std::uint16_t>(d + 1));
      plane.set_triangle(t + 1, 0, static_cast<std::uint16_t>(d + 1), static_cast<std::uint16_t>(d + N),
                         static_cast<std::uint16_t>(d + N + 1));
    }
}

}  // namespace

void Environment::create_cloud_layers() {
  const EnvironmentSetting* e = setting_record();
  if (!runs_vertex_shaders() || scene_ == nullptr || e == nullptr) return;
  for (int layer = 1; layer <= 2; ++layer) {
    Sector* sector = scene_->add_sector();
    // The layer moves with the camera, so its box holds every place it can be.
    BoundingBox box;
    box.set_point({-1.0e6f, -1.0e6f, -1.0e6f});
    box.add_point({1.0e6f, 1.0e6f, 1.0e6f});
    sector->init(box, CLOUD_SECTOR_KIND);
    auto* plane = new Plane(1, true);
    plane->create(0, 0, 1, 1);
    plane->set_shader_option(false);
    sector->set_plane(plane);
    set_cloud_material(plane->materials[0], *e, layer);
    const bool lower = layer == 1;
    // The grid must be filled before update_buffers below. The lower layer repeats its picture
    // twice as often each way, so a repeat spans 2050 units in x against 4100 on the upper layer.
    fill_cloud_grid(*plane,
                    lower ? environment_constants.cloud_layer_1_height : environment_constants.cloud_layer_2_height,
                    lower ? 10.0f : 5.0f, lower ? 20.0f : 10.0f);
    plane->update_buffers();
    plane->mark_changed(Plane::CHANGED_ALL);
    plane->sort_triangles_by_material(true);
    // Kept so that update_clouds can move the layer and release can take its sector out of the
    // scene.
    cloud_sectors[layer - 1] = sector;
  }
}

void Environment::update_clouds() {
  View3D* view = zoo_view.view;
  if (!runs_vertex_shaders() || view == nullptr) return;
  const Matrix& camera = view->camera_matrix();
  for (Sector* sector : cloud_sectors) {
    // Passes over a layer that was never built or whose grid stayed empty.
    if (sector == nullptr || sector->plane == nullptr || !sector->plane->has_geometry()) continue;
    Transform* t = sector->plane->get_transform();
    if (t == nullptr) continue;
    // Row 3 holds the camera's position. Copying only that row makes the layer follow the camera
    // without turning with it, and the grid's own z becomes a height above the camera.
    for (int k = 0; k < 3; ++k) t->local(3, k) = camera(3, k);
    t->invalidate();
  }
}

void Environment::draw_sun_flare() {
  if (weather[RAIN].running() || weather[SNOW].running()) return;
  View3D* view = zoo_view.view;
  if (view == nullptr) return;
  std::int32_t x = 0, y = 0;
  float depth = 0.0f;
  view->project(SUN_POSITION, x, y, &depth);
  // Depth 0 is also what a point at or behind the eye gives.
  if (!(depth > 0.0f && depth < 1.0f)) return;
  std::int32_t sx = 0, sy = 0;
  // The flare is drawn in surface coordinates, while project gives a point within the view.
  view->view_to_surface(x, y, sx, sy);
  lens_flare.draw(sx, sy, 1.0f);
}
