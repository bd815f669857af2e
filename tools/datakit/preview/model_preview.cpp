#include "tools/datakit/preview/model_preview.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/app/config.h"
#include "engine/model/animation_set.h"
#include "engine/model/bone_name_res.h"
#include "engine/model/model_hooks.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/software_skin.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/flow/game_start.h"
#include "platform/files/path_resolver.h"
#include "platform/gfx/format.h"
#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"
#include "tools/datakit/lib/data_kit.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/png_writer.h"

namespace datakit {

namespace {

namespace gfx = platform::gfx;

constexpr float DEGREES = 0.017453292f;
// The camera's distance in sphere radii: the sphere fills about 80% of the
// tile at the lens of 1 (a 45 degree view).
constexpr float FIT_DISTANCE = 3.2f;

int no_choice_box(const platform::ChoiceBoxRequest&) { return platform::CHOICE_BOX_FAILED; }

// The options the game would start with (its CONFIG.DAT, else the
// defaults), for the length of a preview: they choose the texture folders.
class GameOptions {
 public:
  GameOptions() : saved(config) {
    if (!config.load()) config.set_defaults();
  }
  ~GameOptions() { config = saved; }
  GameOptions(const GameOptions&) = delete;
  GameOptions& operator=(const GameOptions&) = delete;

 private:
  Config saved;
};

// A hidden window and the OpenGL device on it, made as the game makes its
// own, with no mode box. Under SDL_VIDEODRIVER=offscreen nothing is shown.
class PreviewDevice {
 public:
  explicit PreviewDevice(std::uint32_t tile) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw KitError(std::string("preview: no video: ") + SDL_GetError());
    const int side = static_cast<int>(tile);
    window = SDL_CreateWindow("model preview", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) throw KitError(std::string("preview: no window: ") + SDL_GetError());
    platform::set_choice_box_hook(&no_choice_box);
    renderer.window = window;
    const bool ok = renderer.create_adapter() && renderer.create_device();
    platform::set_choice_box_hook(nullptr);
    if (!ok) {
      release();
      throw KitError("preview: the graphics device cannot be made");
    }
    texture_manager.init();
  }
  ~PreviewDevice() { release(); }
  PreviewDevice(const PreviewDevice&) = delete;
  PreviewDevice& operator=(const PreviewDevice&) = delete;

 private:
  void release() {
    texture_manager.release_all();
    renderer.release();
    renderer.window = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
  }
  SDL_Window* window = nullptr;
};

// The tables a model needs, loaded as the game's start-up loads them, with
// the hooks models and scenes reach them by; released in reverse.
class GameModels {
 public:
  GameModels() : saved_hooks(model_hooks()) {
    register_model_hooks();
    install_model_scene_hooks();
    bone_name_res.init();
    animation_res.init();
    model_res.init();
  }
  ~GameModels() {
    model_res.release();
    animation_res.release();
    bone_name_res.clear();
    set_scene_model_hooks(nullptr);
    set_model_hooks(saved_hooks);
  }
  GameModels(const GameModels&) = delete;
  GameModels& operator=(const GameModels&) = delete;

 private:
  ModelHooks saved_hooks;
};

// The entry numbers to draw: every model (level-of-detail companions
// "NAME#2" only when asked for), or the named ones (a name may end
// in ".AM1" or ".SMO" to pick the kind; otherwise skinned models come first).
std::vector<std::int16_t> chosen_entries(const std::vector<std::string>& names, bool companions) {
  std::vector<std::int16_t> out;
  if (names.empty()) {
    for (std::int16_t i = 1; i <= model_res.count(); ++i)
      if (companions || !std::strchr(model_res[i].name, '#')) out.push_back(i);
    return out;
  }
  for (const std::string& given : names) {
    std::string name = given;
    int kinds[2] = {1, 0};
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
      std::string extension = name.substr(dot + 1);
      for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (extension == "AM1" || extension == "SMO") {
        kinds[0] = kinds[1] = extension == "AM1" ? 1 : 0;
        name.resize(dot);
      }
    }
    std::int16_t found = model_res.find(name.c_str(), kinds[0]);
    if (!found) found = model_res.find(name.c_str(), kinds[1]);
    if (!found) throw KitError("preview: no model \"" + given + "\" in the model table");
    out.push_back(found);
  }
  return out;
}

// The entry whose animation settings a model plays: its own, or for a
// level-of-detail companion without settings ("NAME#2") its main model's.
ModelEntry& animation_owner(ModelEntry& entry) {
  if (entry.animation_file != 0 || entry.animation_group != 0) return entry;
  const char* hash = std::strchr(entry.name, '#');
  if (!hash) return entry;
  const std::string base(entry.name, static_cast<std::size_t>(hash - entry.name));
  const std::int16_t found = model_res.find(base.c_str(), entry.kind);
  return found ? model_res[found] : entry;
}

// Poses a skinned model at the action and time: the action of its own
// animation file, or the entry of its animation group that plays the action
// in the default condition. Returns a note when it shows something else.
std::string pose(ModelEntry& entry, Model& model, const PreviewOptions& o) {
  SmoModel& content = *model.content;
  if (!content.skin || !content.plane) return "no skin";
  ModelEntry& owner = animation_owner(entry);
  std::string note;
  AnimationSet* set = nullptr;
  std::int32_t action = 0;
  if (owner.animation_file >= 1 && owner.animation_file <= animation_res.file_count()) {
    set = animation_res.file_entry(owner.animation_file)->animation();
    action = set ? set->find_action_index(o.action.c_str()) : 0;
  } else if (owner.animation_group >= 1 && owner.animation_group <= animation_res.group_count()) {
    const int code = action_code(o.action);
    AnimationEntry* e = animation_res.find_entry(owner.animation_group, code, 0);
    set = e ? e->animation() : nullptr;
    action = set ? set->find_action_index(e->anim_name) : 0;
    if (e && e->action != code && action) note = std::string("shows ") + action_name(e->action);
  }
  // A companion was loaded without animation: give it the main model's skeleton.
  if (&owner != &entry && set && !content.skeleton)
    model.attach_skeleton(entry.folder.c_str(), entry.name, set);
  if (set && action) {
    const std::int32_t* map = model.bone_map.empty() ? nullptr : model.bone_map.data();
    set->sample(*content.plane, action, o.time_ms, true, map, {}, 0.0f);
  } else {
    note = "no " + o.action + ": bind pose";
  }
  content.skin->deform(*content.plane);
  return note;
}

// One tile's drawing: a scene lit from the camera's side with the model's
// plane as the scene's own plane, the camera fitted to the posed plane.
class TileCamera {
 public:
  TileCamera(std::uint32_t tile, const PreviewOptions& o) : side(tile), options(o) {
    const std::uint32_t w = renderer.present_params.back_buffer_width;
    const std::uint32_t h = renderer.present_params.back_buffer_height;
    if (tile > w || tile > h)
      throw KitError("preview: tiles of " + std::to_string(tile) + " pixels do not fit the device's " +
                     std::to_string(w) + " x " + std::to_string(h));
    if (gfx::format_bytes_per_pixel(renderer.present_params.back_buffer_format) != 4)
      throw KitError("preview: the device's back buffer is not 32-bit");
    scene.reset();
    Light* ambient = scene.add_light();
    ambient->set_type(Light::AMBIENT);
    ambient->colour.set_rgb(110, 110, 110);
    Light* sun = scene.add_light();
    sun->set_type(Light::DIRECTIONAL);
    sun->colour.set_rgb(200, 200, 190);
    sun->heading = (o.heading_degrees + 40.0f) * DEGREES;
    sun->pitch = 50.0f * DEGREES;
    sun->invalidate();
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, static_cast<std::int32_t>(tile) - 1,
                      static_cast<std::int32_t>(tile) - 1);
    view.set_clear(true, true, PREVIEW_BACKGROUND);
    view.set_scene(&scene);
  }
  ~TileCamera() {
    view.set_scene(nullptr);
    view.release();
    scene.own_plane = nullptr;
    scene.release();
    clear_ambient_lights();
  }
  TileCamera(const TileCamera&) = delete;
  TileCamera& operator=(const TileCamera&) = delete;

  bool views_as(const PreviewOptions& o) const {
    return o.heading_degrees == options.heading_degrees && o.pitch_degrees == options.pitch_degrees;
  }

  // Draws the plane (none: only the background) and reads the tile back.
  std::vector<std::uint32_t> draw(Plane* plane) {
    Sphere bounds;
    if (plane) plane->compute_bounds(bounds);
    const float radius = std::max(bounds.radius, 0.01f);
    CameraState camera;
    camera.focus = bounds.center;
    camera.heading = options.heading_degrees * DEGREES;
    camera.pitch = options.pitch_degrees * DEGREES;
    camera.distance = radius * FIT_DISTANCE;
    camera.lens = 1.0f;
    view.set_camera_state(camera);
    view.set_projection(camera.distance * 0.05f, camera.distance + radius * 4.0f,
                        camera.distance + radius * 4.0f);
    scene.own_plane = plane;
    view.render();
    scene.own_plane = nullptr;
    return read_back();
  }

 private:
  std::vector<std::uint32_t> read_back() {
    std::vector<std::uint32_t> pixels(std::size_t(side) * side);
    gfx::LockedRect rect;
    if (renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY) != gfx::Result::Ok)
      throw KitError("preview: the back buffer cannot be read");
    for (std::uint32_t y = 0; y < side; ++y)
      std::memcpy(&pixels[std::size_t(y) * side],
                  static_cast<const std::uint8_t*>(rect.bits) + std::size_t(y) * rect.pitch,
                  std::size_t(side) * 4);
    renderer.back_buffer->unlock();
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    return pixels;
  }

  std::uint32_t side;
  PreviewOptions options;
  Scene scene;
  View3D view;
};

std::uint32_t covered_pixels(const std::vector<std::uint32_t>& pixels) {
  return static_cast<std::uint32_t>(
      std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != PREVIEW_BACKGROUND; }));
}

}  // namespace

struct ModelDrawing::Parts {
  explicit Parts(std::uint32_t largest_tile) : device(largest_tile) {}
  GameOptions game_options;
  PreviewDevice device;
  GameModels tables;
  std::unique_ptr<TileCamera> camera;
  std::uint32_t camera_side = 0;
};

ModelDrawing::ModelDrawing(std::uint32_t largest_tile) {
  if (largest_tile < 16 || largest_tile > 1024)
    throw KitError("preview: the tile size must be 16 to 1024 pixels");
  parts_ = std::make_unique<Parts>(largest_tile);
}

ModelDrawing::~ModelDrawing() = default;

std::vector<std::uint32_t> ModelDrawing::draw_in_tile(Plane* plane, std::uint32_t side,
                                                      const PreviewOptions& options) {
  // The camera is made again only when the tile's side or the view changes.
  TileCamera* camera = parts_->camera.get();
  if (!camera || parts_->camera_side != side || !camera->views_as(options)) {
    parts_->camera.reset();
    parts_->camera = std::make_unique<TileCamera>(side, options);
    parts_->camera_side = side;
    camera = parts_->camera.get();
  }
  return camera->draw(plane);
}

std::vector<std::uint32_t> ModelDrawing::draw_plane(Plane& plane, std::uint32_t side, const PreviewOptions& options,
                                                    PreviewTile& tile) {
  std::vector<std::uint32_t> pixels = draw_in_tile(&plane, side, options);
  tile.covered = covered_pixels(pixels);
  if (tile.covered == 0) tile.note = "draws nothing";
  return pixels;
}

std::vector<std::uint32_t> ModelDrawing::draw(std::int16_t entry_number, std::uint32_t side,
                                              const PreviewOptions& options, PreviewTile& tile) {
  ModelEntry& entry = model_res[entry_number];
  entry.hardware_skinning = 0;  // posed on the processor, so the posed plane frames the camera
  tile.name = entry.name;
  Model* model = entry.model();
  Plane* plane = model && model->content ? model->content->plane : nullptr;
  if (plane && !model->is_static()) tile.note = pose(entry, *model, options);
  if (!plane || plane->vertex_count == 0) {
    tile.note = "no geometry";
    plane = nullptr;
  }
  std::vector<std::uint32_t> pixels = draw_in_tile(plane, side, options);
  tile.covered = covered_pixels(pixels);
  if (plane && tile.covered == 0) tile.note = "draws nothing";
  return pixels;
}

ContactSheet render_preview(const PreviewOptions& options, std::vector<PreviewTile>* tiles) {
  ModelDrawing drawing(options.tile);
  const std::vector<std::int16_t> entries = chosen_entries(options.models, options.companions);
  if (entries.empty()) throw KitError("preview: the model table is empty");
  const auto n = static_cast<std::uint32_t>(entries.size());
  std::uint32_t columns = options.columns;
  if (columns == 0) columns = static_cast<std::uint32_t>(std::ceil(std::sqrt(double(n))));
  ContactSheet sheet(n, columns, options.tile, options.tile);
  for (std::uint32_t i = 0; i < n; ++i) {
    PreviewTile tile;
    sheet.place(i, drawing.draw(entries[i], options.tile, options, tile), model_res[entries[i]].name);
    if (tiles) tiles->push_back(tile);
  }
  return sheet;
}

void with_game_tree(const std::filesystem::path& game_dir, const char* command, const std::function<void()>& work) {
  if (!std::filesystem::is_directory(game_dir))
    throw KitError(std::string(command) + ": no game folder " + game_dir.string());
  static std::string warning_prefix;
  warning_prefix = std::string("datakit ") + command + ": ";
  const std::string previous_root = platform::game_root();
  platform::set_game_root(std::filesystem::absolute(game_dir).string());
  // Warnings of the readers go to the error output instead of boxes.
  platform::set_message_box_hook([](const platform::MessageBoxRequest& r) {
    std::fprintf(stderr, "%s%s\n", warning_prefix.c_str(), r.text.c_str());
    return platform::BoxAnswer::ok;
  });
  try {
    work();
  } catch (...) {
    platform::set_message_box_hook(nullptr);
    platform::set_game_root(previous_root);
    throw;
  }
  platform::set_message_box_hook(nullptr);
  platform::set_game_root(previous_root);
}

std::vector<PreviewTile> write_preview(const std::filesystem::path& game_dir,
                                       const std::filesystem::path& png, const PreviewOptions& options) {
  std::vector<PreviewTile> tiles;
  with_game_tree(game_dir, "preview", [&] {
    const ContactSheet sheet = render_preview(options, &tiles);
    write_file(png, png_bytes(sheet.width(), sheet.height(), sheet.pixels()));
  });
  return tiles;
}

}  // namespace datakit
