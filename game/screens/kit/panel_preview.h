#pragma once
// A small 3-D picture inside a panel: its own scene and view drawn into the
// zoo view's target after the panels, up to 24 preview objects (or one
// model), a ground patch and a flat fence ring built in the scene's own
// plane, and the slow turn of the camera while the panel is open.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "engine/render/scene.h"
#include "engine/render/sphere.h"
#include "game/zoo/ground_tiles.h"

class Actor;
class GameObject;
struct Material;
class Model;
class Plane;
class View3D;

class PanelPreview {
 public:
  static constexpr int MAX_OBJECTS = 24;
  static constexpr float NEAR_PLANE = 8.0f, FAR_PLANE = 16392.0f;
  static constexpr float PITCH = 0.5235988f;     // 30 degrees
  static constexpr float TURN_PER_MS = 0.0003f;  // 0.3 radians a second
  static constexpr float NO_HEIGHT = -1.0e30f;
  enum Lights { KEY_AND_FILL, AMBIENT_ONLY, PORTRAIT };

  PanelPreview() = default;
  ~PanelPreview();
  PanelPreview(const PanelPreview&) = delete;
  PanelPreview& operator=(const PanelPreview&) = delete;

  // The view over the screen rectangle (inclusive), looking from `distance`
  // at 30 degrees with the heading turned half round; the camera it starts
  // with is kept as saved_camera.
  void create_view(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, float distance,
                   float target_height = NO_HEIGHT);
  void release_view();
  // Empties the scene and lights it in one of the three ways.
  void set_lights(Lights variant);
  // A new preview object showing the item type's model; null when the type
  // has no model or all slots are taken.
  GameObject* add_model(int item_type);
  // The same for a model of the model table (`entry` from 1, 0 none).
  GameObject* add_model(Model* model, int entry);
  void clear_models();
  // One-model screens: the single object goes, and the lights and sectors with it.
  void release_model();
  // A patch of the first class-3 terrain under the sphere (the model is shown
  // with the sphere's centre at the origin).
  void add_ground(const Sphere& sphere);
  // Flat fence panels of the type's picture round its footprint, open on +x.
  void add_fence_ring(int item_type, int variant);
  // The camera turns by the frame's real time; effects follow their actors.
  void turn(std::uint32_t elapsed_ms);
  // Draws while the panel is open and, unless `while_sliding`, not sliding.
  void render(bool open, bool sliding, bool while_sliding);
  // The camera set now (saved_camera before a view exists).
  CameraState camera() const;
  void set_camera(const CameraState& state);
  // The scene's own plane (ground, rings, sample boards), made when there is none.
  Plane& own_plane();

  Scene scene;
  View3D* view = nullptr;
  CameraState saved_camera;
  GameObject* objects[MAX_OBJECTS] = {};
  std::uint8_t count = 0;
  GameObject* model = nullptr;  // one-model screens
};

// A new object owning an actor of the model and kind in the scene; null
// when the actor cannot be made.
GameObject* new_preview_object(Scene& scene, Model* model, std::int32_t kind);
// The actor's model plays its idle: the animation file's "idle", else its
// group's action 0 (`entry` of the model table, from 1).
void play_preview_idle(Actor& actor, int entry);
// A person's portrait framed to the model: the stored view keeps its turn and
// tilt, while its focus and distance follow the figure's height, so the head
// and shoulders fill the portrait whatever size the people are made. The
// stored view is returned as it is for a model without bounds.
CameraState frame_portrait(const CameraState& stored, const Model& model);
// The previews show a model's textures in plain light, whatever its file
// says: every material white, without specular shine. Null: nothing.
void paint_plain_materials(Plane* plane);

// The terrain the previews stand things on: the first of the ground class,
// else terrain 1; 0 while there are no terrains.
std::int16_t preview_ground_terrain();

// The previews' ground: its picture put on the material (a missing one named
// in the warning by `what`), where it lies in its bank, and its repeats in
// cells (1 without terrains).
struct PreviewGround {
  Tile tile;
  float rep_x = 1, rep_y = 1;
};
PreviewGround dress_preview_ground(Material& material, const char* what);
