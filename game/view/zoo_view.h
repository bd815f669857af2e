#pragma once
// The controller of the 3-D view of the zoo on show. The application shell
// runs its four frame hooks in zoo mode (render, detect, process and the
// ordered second pass); it moves the camera, routes the frame's input to the
// open panels, runs the current interaction mode's handlers, holds the one
// level of undo and the hint the running handler gives.
#include <cstdint>
#include <memory>

#include "engine/core/dyn_array.h"
#include "engine/render/camera_state.h"
#include "engine/render/color.h"
#include "engine/render/math_types.h"
#include "engine/render/scattering_constants.h"
#include "game/view/camera_settings.h"
#include "game/view/camera_transition.h"
#include "game/view/pick_result.h"
#include "game/view/zoo_command.h"

class Actor;
class ExhibitDesign;
class ItemBoatRide;
struct RectAccumulator;
class File;
class GameObject;
class Item;
struct ItemType;
struct ModelEntry;
class Light;
class Model;
class Panel;
class PathSegment;
class Plane;
class Scene;
class SmoModel;
class Transform;
class View3D;
struct Segment;
class Zoo;
// The objects whose actors the view makes.
class Boat;
class Bus;
class CrownMarker;
class Decor;
class Item;
class ItemAnimalFood;
class RepairEffect;
class ThoughtBubble;
class Train;
class Unit;

// Interaction modes.
enum : std::int8_t {
  ZOOVIEW_MODE_SELECT = 0,
  ZOOVIEW_MODE_TERRAIN_RAISE_BLEND = 1,
  ZOOVIEW_MODE_TERRAIN_RAISE_RING = 2,
  ZOOVIEW_MODE_TERRAIN_DIG_WATER = 3,
  ZOOVIEW_MODE_TERRAIN_LEVEL = 4,
  ZOOVIEW_MODE_TERRAIN_SMOOTH = 5,
  ZOOVIEW_MODE_TERRAIN_RAISE_TYPE = 6,
  ZOOVIEW_MODE_TERRAIN_PAINT = 7,
  ZOOVIEW_MODE_BUILD_ROAD = 8,
  ZOOVIEW_MODE_PLACE_ITEM = 9,
  ZOOVIEW_MODE_REMOVE_ITEMS = 10,
  ZOOVIEW_MODE_MOVE_OBJECT = 11,
  ZOOVIEW_MODE_ITEM_LINE = 12,
  ZOOVIEW_MODE_STAMP_VARIANTS = 13,
  ZOOVIEW_MODE_PLACE_ANIMAL = 14,
  ZOOVIEW_MODE_REMOVE_ANIMAL = 15,
  ZOOVIEW_MODE_PLACE_STAFF = 16,
  ZOOVIEW_MODE_DISMISS_STAFF = 17,
  ZOOVIEW_MODE_ADD_TRAIN_TRACK = 18,
  ZOOVIEW_MODE_LIGHT_TEST = 19,
  ZOOVIEW_MODE_SHOW_NORMALS = 20,
  ZOOVIEW_MODE_SKY_TUNER = 21,
  ZOOVIEW_MODE_ADD_BOAT_TRACK = 22,
  ZOOVIEW_MODE_DELETE_BOAT_TRACK = 23,
  ZOOVIEW_MODE_RETURN_FROM_SHOW = 24,
  ZOOVIEW_MODE_PLACE_EXHIBIT = 25,
  ZOOVIEW_MODE_PICK_EXHIBIT = 26,
  ZOOVIEW_MODE_REMOVE_BRIDGE = 27,
  ZOOVIEW_MODE_ADD_DECOR = 28,
  ZOOVIEW_MODE_DELETE_DECOR = 29,
  ZOOVIEW_MODE_PLACE_ENTRANCE = 30,
  ZOOVIEW_MODE_DELETE_ITEM = 31,
  ZOOVIEW_MODE_ZOO_RECT = 32,
  ZOOVIEW_MODE_CELL_AREA_FLAG = 33,
  ZOOVIEW_MODE_SET_OCCUPANCY = 34,
  ZOOVIEW_MODE_CORNER_MARK = 35,
  ZOOVIEW_MODE_CAGE_INFO = 36,
  ZOOVIEW_MODE_BUILD_WALL = 37,
  ZOOVIEW_MODE_SWAP_TERRAIN_TEXTURE = 38,
  ZOOVIEW_MODE_COUNT = 39,
};

// A rectangle of cells or pixels being dragged; -1 for none.
struct DragRect {
  std::int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  void clear() { *this = DragRect{}; }
};

class ZooView {
 public:
  static constexpr int HINT_SIZE = 800;
  static constexpr int GROUP_LIST_COUNT = 5;
  static constexpr int HOLDER_COUNT = 6;
  // Bits of `view_options`.
  static constexpr std::uint8_t GROUP_FLAG = 0x01, LAND_GRID = 0x02;
  // Bits 1-5 of `grid_options`: the land grid's colouring.
  static constexpr std::uint8_t GRID_COLOUR_MASK = 0x3E;
  // Bits of `cursor_flags`.
  static constexpr std::uint8_t PLACE_OK = 0x01, PLACE_UNIT_OK = 0x02, BRUSH_ON_MAP = 0x04;
  // Where the stroke rectangle starts before a terrain mode's first edit.
  static constexpr std::int16_t NO_STROKE_LOW = 9999, NO_STROKE_HIGH = -9999;
  // Above every reachable height: no level height chosen yet.
  static constexpr float NO_LEVEL_HEIGHT = 548.0f;

  ZooView();
  ~ZooView();
  ZooView(ZooView&&) noexcept;
  ZooView& operator=(ZooView&&) noexcept;

  // --- life (zoo_view.cpp) ---
  void init();
  void release();
  void enter();
  void leave();
  bool initialised() const { return transition != nullptr; }

  // --- the frame hooks (zoo_view_frame.cpp) ---
  void detect();
  void render();
  void process();
  void render_ordered();

  // --- the zoo on show ---
  void set_zoo(std::int16_t id);
  void cycle_zoo(std::int16_t step);
  Zoo* current_zoo() const;
  Scene* scene() const;
  std::int16_t draw_distance() const;

  // The player's shadow setting (options byte 90): 0 turns every shadow
  // off; 1 to 3 turn on the scene's stencil shadows, the shadows planes
  // receive and actors and lights cast; 4 lets actors receive them too.
  void apply_shadow_setting(Scene& scene);
  void apply_shadow_setting(Plane& plane);
  void apply_shadow_setting(Actor& actor);
  void apply_shadow_setting(Light& light);
  // The same by object kind, for callers that hold the object untyped.
  enum ShadowKind : std::uint8_t { SHADOW_SCENE = 1, SHADOW_PLANE = 2, SHADOW_ACTOR = 3, SHADOW_LIGHT = 4 };
  void apply_shadow_setting(void* object, std::uint8_t kind);

  // --- the saved game's section: the camera (40 bytes) and the zoo id ---
  bool write(File& file) const;
  // False for a camera no view can have; a zoo id that names no zoo shows none.
  bool read(File& file);

  // --- interaction modes (zoo_view_modes.cpp) ---
  void set_mode(std::int8_t new_mode, bool only_if_changed);
  bool in_terrain_brush_mode() const;
  // Only while a handler runs; at most HINT_SIZE characters.
  void set_hint(const char* text);
  void update_cursor();
  // The mouse lies on an open panel (the cursor test of modes 0 and 26).
  bool mouse_over_panel() const;
  // Whether the help file's screen areas may show this frame: not under a
  // menu screen, and only over the 3-D view where no panel lies, or over a bar.
  bool screen_help_areas_apply() const;
  void set_undo_command(ZooCommand* command, std::uint16_t tag);
  void set_terrain_undo_command(ZooCommand* command);
  void clear_selection();
  void book_terrain_edit(Zoo* zoo, bool paint_only);
  float terrain_edit_cost() const;
  // The height a held raising brush moves at its core in a second.
  float brush_height_per_second() const;
  float capped_terrain_edit_cost() const;

  // --- undo (zoo_view_undo.cpp): Ctrl+Z, the control panel's undo button
  // and the terrain editor's two buttons ---
  // Undoes the held last action and drops it.
  void undo_last_action();
  // Undoes the terrain editor's whole edit and drops it with the last action.
  void undo_whole_terrain_edit();
  bool can_undo_last_action() const { return last_action_undo != nullptr; }
  bool can_undo_whole_terrain_edit() const { return terrain_undo != nullptr; }

  // --- camera control (zoo_view_camera.cpp, zoo_view_camera_moves.cpp, zoo_view_follow.cpp),
  //     fog and clip distances (zoo_view_fog.cpp), the land grid (zoo_view_land_grid.cpp) ---
  void update_scroll();
  void update_zoom();
  void update_rotate();
  // Keeps a state within the settings' limits and over the map.
  void clamp_camera(CameraState& state);
  bool camera_unlimited() const;
  // A jump, or a glide with the transition's defaults.
  void show_camera(const CameraState& state, bool at_once);
  void move_camera_to(float x, float y, bool at_once);
  void look_at_item(Item& item, bool at_once, bool search_free_view);
  void look_at_unit(Unit& unit, bool at_once, bool search_free_view);
  void reset_camera(bool at_once);
  void overview_camera(bool at_once);
  void set_follow(std::uint32_t unit, float distance, float pitch);
  void follow_item(std::uint32_t item);
  void follow_unit(std::uint32_t unit);
  bool update_follow();
  // The unit followed or seen in close view; null once it is gone, even when
  // a new unit took its slot.
  Unit* followed_target() const;
  Unit* close_view_target() const;
  void set_view_clip();
  void update_fog();
  // The grid's sectors live from before the view draws until right after.
  void draw_land_grid(std::unique_ptr<DynArray>& sectors);
  void remove_land_grid(std::unique_ptr<DynArray>& sectors);
  CameraSettings camera_settings;
  std::uint32_t scroll_start_time = 0;  // Util::time_ms of the scroll's start; 0 none
  // Creation stamps of `followed_unit` and `close_view_unit`.
  std::uint32_t followed_unit_stamp = 0, close_view_unit_stamp = 0;

  // --- panel routing, hot keys and the hint box ---
  bool process_panel_input();
  void process_hot_keys();
  // Shows the hint (or the mode's own) and empties it for the next frame.
  void draw_mode_overlay();

  // --- picking: what lies under a screen point (zoo_view_picking.cpp) ---
  // Screen points outside the viewport pick nothing.
  PickResult pick_terrain(std::int16_t sx, std::int16_t sy, bool with_objects);
  bool pick_ground_plane(std::int16_t sx, std::int16_t sy, float& x, float& y, float z);
  bool pick_x_plane(std::int16_t sx, std::int16_t sy, float x, float& y, float& z);
  bool pick_y_plane(std::int16_t sx, std::int16_t sy, float& x, float y, float& z);
  bool pick_plane(std::int16_t sx, std::int16_t sy, const PlaneEquation& plane, Vector& point);
  // The cell is written whenever something was hit, even off the map; the
  // quarter (0 toward low y, 1 high x, 2 high y, 3 low x) only when asked.
  bool mouse_to_cell(std::int16_t sx, std::int16_t sy, std::int16_t& cx, std::int16_t& cy, bool use_terrain,
                     std::int8_t* quarter);
  bool mouse_to_brush_rect(std::int16_t sx, std::int16_t sy, std::int16_t size, std::int16_t& x1, std::int16_t& y1,
                           std::int16_t& x2, std::int16_t& y2, bool use_terrain);
  // size x size cells round the cell, the extra one of an even size toward high x and y.
  static bool brush_rect(std::int16_t cx, std::int16_t cy, std::int16_t size, std::int16_t& x1, std::int16_t& y1,
                         std::int16_t& x2, std::int16_t& y2);
  bool mouse_to_corner(std::int16_t sx, std::int16_t sy, std::int16_t& cx, std::int16_t& cy, bool use_terrain);
  // 1-based triangle hit and its ray parameter, 0 for none; the plane is left as it was.
  static std::int32_t intersect_skinned_plane(Plane& plane, const SmoModel& skin_source, float& distance,
                                              const Segment& ray);
  // The fence under the mouse when it is of the type's family; null otherwise.
  Item* find_matching_item_under_mouse(std::int16_t type, std::int16_t sx, std::int16_t sy);
  // The last class-5 item (fence, post, door) on the cell the pick's point lies in.
  Item* structure_under_pick(const PickResult& hit) const;
  // Where a bridge stands beside the straight boat-track piece whose first cell is given.
  bool find_dock_place(std::int16_t cell_x, std::int16_t cell_y, std::int16_t& x, std::int16_t& y,
                       std::int8_t& facing, std::int16_t sx, std::int16_t sy);
  // Adds the offset, turned as the object is (its position left out), to the point.
  static void transform_offset(Transform& object, const Vector& offset, Vector& point);
  // The cell and corner rules on a world point.
  bool cell_at(float x, float y, std::int16_t& cx, std::int16_t& cy, std::int8_t* quarter) const;
  bool corner_at(float x, float y, std::int16_t& cx, std::int16_t& cy) const;
  bool mouse_point(std::int16_t sx, std::int16_t sy, bool use_terrain, float& x, float& y);

  // --- hot keys, panel closing, overlay lines (zoo_view_hot_keys.cpp, zoo_view_panel_input.cpp,
  // zoo_view_overlay.cpp, zoo_view_hint_box.cpp) ---
  // False while the mouse lies on the list of an open list panel.
  bool mouse_over_list_panel() const;
  // Limits of the frame's overlay plane; an addition past them is refused.
  static constexpr std::int32_t OVERLAY_VERTICES = 16384, OVERLAY_PRIMITIVES = 10922;
  // Each false when there is no zoo, no scene or no room left.
  bool add_overlay_line(const Vector& p0, const Vector& p1, Color colour);
  bool add_overlay_segment(const Vector (&points)[2], Color colour);
  bool draw_area_outline(int x1, int y1, int x2, int y2, Color colour, bool all_edges);
  bool draw_corner_area_outline(int x1, int y1, int x2, int y2, Color colour);
  bool draw_ground_circle(float cx, float cy, float radius, Color colour, int segments);
  bool draw_ground_disc(float cx, float cy, float radius, Color colour);
  bool draw_track_curve(const PathSegment& curve, Color colour);
  // A quad over world (x1, y1)-(x2, y2) lying 5 units above the terrain at
  // its corners, untextured for no name; texel bounds u1..u2, v1..v2 of the
  // texture, negative meaning 0 and the last texel.
  bool draw_ground_quad(float x1, float y1, float x2, float y2, Color colour, const char* texture_name, int u1,
                        int v1, int u2, int v2);
  // The scene's own plane, made when missing; null without a zoo or a scene.
  Plane* overlay_plane();
  // The hint the mode shows when its handlers gave none; null for none.
  const char* default_hint() const;

  // --- actors of the zoo's objects (zoo_view_actors*.cpp) and the scene's
  // preparation before each drawn frame (zoo_view_pre_render.cpp) ---
  // Every object of the current zoo gets its actor on first sight and is put
  // in place; the lights turn with the camera; the planes catch up.
  void pre_render();
  // A see-through preview for a mode, in the view's scene; `data` is the owner.
  Actor* create_preview_actor(Model* model, std::int32_t kind, void* data, GameObject* owner);
  // Each gives the object its actor and returns it; null when the object's
  // carrier has no actor yet (tried again next frame) or there is no model.
  Actor* create_item_actor(Item& item);
  Actor* create_unit_actor(Unit& unit);
  Actor* create_decor_actor(Decor& decor);
  Actor* create_train_car_actor(Train& car);
  Actor* create_boat_actor(Boat& boat);
  Actor* create_bubble_actor(ThoughtBubble& bubble);
  Actor* create_marker_actor(CrownMarker& marker);
  Actor* create_item_part_actor(ItemAnimalFood& owner, int part);
  Actor* create_repair_actor(RepairEffect& effect);
  Actor* create_bus_actor(Bus& bus);
  // A static model, or one skinned by the device, shares its geometry
  // between actors; one skinned on the processor needs a copy per actor.
  static bool model_shares_geometry(const Model* model);
  // A placed item moved or changed height: its actor (and parts) take the new place.
  void reposition_actor(Item& item);
  // The hunger bubble's type for an animal's diet (the bubble record's number);
  // `meat_type` when the diet does not change it.
  static std::uint8_t hunger_bubble_type(Unit& animal, std::uint8_t meat_type);
  // The render callbacks: they act in pass 1 only.
  static void step_item_actor(Actor* actor, View3D* view, int pass);
  static void step_carried_item_actor(Actor* actor, View3D* view, int pass);
  static void step_unit_actor(Actor* actor, View3D* view, int pass);
  static void step_decor_actor(Actor* actor, View3D* view, int pass);
  static void step_train_car_actor(Actor* actor, View3D* view, int pass);
  static void step_bubble_actor(Actor* actor, View3D* view, int pass);
  static void step_marker_actor(Actor* actor, View3D* view, int pass);
  static void step_repair_actor(Actor* actor, View3D* view, int pass);
  static void step_bus_actor(Actor* actor, View3D* view, int pass);
  // The train station whose track the track plane leaves out (the carried
  // or edited one); 0 for none.
  std::int32_t track_plane_excluded_station() const;
  void prepare_item(Item& item);
  void prepare_unit(Unit& unit);
  void prepare_decor(Decor& decor);
  void prepare_train_car(Train& car);
  void prepare_boat(Boat& boat);
  void prepare_bubble(ThoughtBubble& bubble);

  // --- fields ---
  std::int16_t zoo_id = 0;
  std::int8_t mode = 0;
  std::int8_t previous_mode = 0;
  View3D* view = nullptr;  // the engine's main view: the zoo view drives it, the engine owns it
  std::unique_ptr<CameraTransition> transition;
  std::unique_ptr<CameraState> default_camera;
  std::uint32_t followed_unit = 0;
  std::uint32_t close_view_unit = 0;
  CameraState saved_camera;
  float close_view_draw_factor = 0.0f;
  // VIEW3D FOGENABL and FOGDIST, read at start-up: the fog a zoo switch sets.
  std::int32_t switch_fog_enabled = 0;
  float switch_fog_distance = 0.0f;
  float follow_pitch = 0.0f;
  float follow_distance = 0.0f;
  std::uint32_t followed_item = 0;
  std::int8_t ride_view_kind = 0;
  std::uint8_t tutorial_camera_busy = 0;
  char hint[HINT_SIZE + 1] = {};
  std::uint8_t in_handler = 0;
  // Placement and removal tests that only count (a line measuring the cells
  // it may use) mute the hint so that their refusals do not show.
  bool hints_muted = false;
  std::unique_ptr<DynArray> group_lists[GROUP_LIST_COUNT];
  std::uint8_t view_options = 0;
  std::uint8_t dev_switches = 0;
  // Bits 1-5 the land grid's colouring; bit 7 also holds the staff's morale still.
  std::uint8_t grid_options = 0;
  std::uint8_t rating_override_flags[2] = {};
  float rating_overrides[9] = {};
  std::unique_ptr<ZooCommand> last_action_undo;
  std::unique_ptr<ZooCommand> terrain_undo;

  // Mode scratch: the terrain brush.
  std::int16_t brush_cell_x = 0, brush_cell_y = 0, brush_mouse_x = 0, brush_mouse_y = 0;
  std::int16_t brush_value = 0;
  std::int16_t paint_kind = 0;
  bool brush_pick = false;  // a plane was hit under the brush
  float brush_strength = 0.0f;
  float level_height = 0.0f;
  std::int16_t level_kind = 0;
  std::uint8_t stroke_flag = 0;
  // The terrain-edit account, booked by book_terrain_edit.
  std::int16_t stroke_rect[4] = {};  // least x, least y, greatest x, greatest y
  float stroke_work = 0.0f;
  std::int16_t stroke_painted = 0;
  // Roads, lines, drags.
  std::int16_t road_start_x = 0, road_start_y = 0, road_end_x = 0, road_end_y = 0;
  std::int32_t road_cells_built = 0;
  std::int16_t road_type = 0;  // chosen by the road screen; 0 none
  std::int16_t line_start_x = 0, line_start_y = 0, line_end_x = 0, line_end_y = 0;
  std::unique_ptr<std::uint8_t[]> line_mask;  // map width x map height
  DragRect remove_drag, boat_add_drag, boat_delete_drag, bridge_drag, zoo_rect_drag, cell_flag_drag;
  // Placement parameters set by the screens.
  std::int16_t place_type = 0;
  std::int16_t staff_model = 0, staff_skin[2] = {}, staff_type = 0, staff_applicant = 0, staff_firm = 0;
  std::uint8_t animal_from_profile = 0;
  std::uint32_t show_animal_id = 0;
  float normal_length = 0.0f;
  float decor_snap = 0.0f;
  // The object carried by the move mode.
  std::uint8_t move_kind = 0, move_back_to_select = 0;
  std::int32_t move_item_id = 0;
  std::uint32_t move_unit_id = 0, move_unit_stamp = 0;
  // Train and boat track, exhibits, developer modes.
  std::int32_t track_station = 0, track_link = 0;
  std::int16_t track_type = 0;
  std::int32_t boat_add_ride = 0, boat_delete_ride = 0;
  std::unique_ptr<ExhibitDesign> exhibit_design;
  std::uint8_t exhibit_overflow = 0;
  std::int16_t exhibit_file = 0;
  Model* marker_model = nullptr;
  std::unique_ptr<Light*[]> saved_lights;
  std::int32_t saved_light_count = 0;
  std::uint8_t land_grid_saved = 0;
  // The sky tuner's constants: the scene draws them in place of the zoo's in that mode.
  ScatteringConstants scattering;
  std::uint8_t cursor_flags = 0;
  std::int32_t cursor_image = 0;  // the last cursor chosen
  // Frames whose input reached the mode's handler (the frame statistics read it).
  std::uint32_t handled_input_frames = 0;

  // The six placed-object holders: previews and selection markers.
  enum Holder { PREVIEW, MARKER_1, MARKER_2, STAFF_PREVIEW, ANIMAL_PREVIEW, TRACK_PREVIEW };
  std::unique_ptr<GameObject> holders[HOLDER_COUNT];
  GameObject* holder(Holder h) const { return holders[h].get(); }

  // --- the 39 modes' handlers (zoo_view_handlers.cpp); later steps fill them ---
  void detect_select();
  void render_select();
  void detect_terrain_brush(std::uint8_t shape, std::int16_t size, std::int16_t border, std::int16_t kind);
  void render_terrain_brush(std::uint8_t shape, std::int16_t size, std::int16_t border, std::int16_t kind);
  void detect_terrain_level(std::uint8_t shape, std::int16_t size);
  void render_terrain_level(std::uint8_t shape, std::int16_t size);
  void detect_terrain_smooth(std::uint8_t shape, std::int16_t size);
  void render_terrain_smooth(std::uint8_t shape, std::int16_t size);
  void detect_terrain_paint(std::uint8_t shape, std::int16_t size);
  void render_terrain_paint(std::uint8_t shape, std::int16_t size);
  void detect_build_road();
  void render_build_road();
  std::int32_t detect_place_item();  // the id of the item placed this frame, else 0
  void render_place_item();
  void detect_remove_item();
  void render_remove_item();
  void detect_move_object();
  void render_move_object();
  void detect_item_line();
  void render_item_line();
  void detect_stamp_variant();
  void render_stamp_variant();
  void detect_place_animal();
  void render_place_animal();
  void detect_remove_animal();
  void render_remove_animal();
  void detect_place_staff();
  void render_place_staff();
  void detect_dismiss_staff();
  void render_dismiss_staff();
  void detect_train_track();
  void render_train_track();
  void detect_light_test();
  void render_light_test();
  void detect_normals();
  void render_normals();
  void detect_sky_tuner();
  void render_sky_tuner();
  void detect_add_boat_track();
  void render_add_boat_track();
  void detect_delete_boat_track();
  void render_delete_boat_track();
  void detect_return_from_show();
  void render_return_from_show();
  void detect_place_exhibit();
  void render_place_exhibit();
  void detect_pick_exhibit();
  void render_pick_exhibit();
  void detect_remove_bridge();
  void render_remove_bridge();
  void detect_add_decor();
  void render_add_decor();
  void detect_delete_decor();
  void render_delete_decor();
  void detect_place_entrance();
  void render_place_entrance();
  void detect_delete_item();
  void render_delete_item();
  void detect_zoo_rect();
  void render_zoo_rect();
  void detect_cell_flag();
  void render_cell_flag();
  void detect_occupancy();
  void render_occupancy();
  void detect_corner_mark();
  void render_corner_mark();
  void detect_cage_info();
  void render_cage_info();
  void detect_item_placement();
  void render_item_placement();
  void detect_swap_terrain_texture();
  void render_swap_terrain_texture();

  // --- select, remove and move modes (zoo_view_select*.cpp, zoo_view_remove_move*.cpp) ---
  // The answer routine of a unit removal's confirmation box: only answer 1
  // removes, and only the unit it was asked about. Always 1.
  int confirm_unit_removal(std::uint8_t answer);
  // What lies under a screen point for these modes: at most one of item,
  // unit and bubble, or else whether the zoo's fence plane was hit.
  struct ObjectPick {
    Item* item = nullptr;
    Unit* unit = nullptr;
    ThoughtBubble* bubble = nullptr;
    bool fence_plane = false;
    Vector point{};
  };
  ObjectPick pick_object(std::int16_t sx, std::int16_t sy);
  // The newest exhibit structure (class 5) covering the cell; null when none.
  Item* structure_at_cell(const Zoo& zoo, int x, int y) const;
  // The player removes the item: held for undo with tag 3, inside a watch of the animals' happiness.
  void remove_item_by_player(Zoo& zoo, Item& item, bool settle_money);
  // The item or unit carried by the move mode, found by id and creation stamp.
  Item* carried_item() const;
  Unit* carried_unit() const;
  // Mode 0's steps (zoo_view_select.cpp) and the removal question for a unit.
  void select_delete_on_item_panel();
  void select_delete_on_unit_panels();
  void select_shift_hover();
  void select_shift_click();
  void select_ctrl_hover();
  void select_ctrl_click();
  void ask_unit_removal(Unit& unit);
  // Mode 10's pieces (zoo_view_remove_items.cpp) and the green read-out of money given back.
  bool remove_under_mouse(Zoo& zoo);
  void clear_dragged_area(Zoo& zoo);
  void show_refund(int x1, int y1, int x2, int y2, float amount);
  // Mode 11's pieces (zoo_view_move_object.cpp, zoo_view_move_preview.cpp).
  void drop_lost_carried_object();
  void pick_up_object(Zoo& zoo);
  bool follow_mouse_with_carried();
  void put_down_unit(Zoo& zoo, Unit& unit);
  void adjust_carried_item(Item& item);
  void put_down_item(Zoo& zoo, Item& item);
  bool rebuild_boat_ride(Zoo& zoo, Item& ride);
  void finish_move();
  static Color pulsing_red(std::uint32_t clock_ms);
  void outline_item_place(std::int16_t type_index, int facing, int x, int y, bool ok);
  void play_item_preview_animation(Actor& preview, const ItemType& type);
  void play_unit_preview_animation(Actor& preview, Unit& unit);
  void draw_track_path_preview(Item& carried);
  std::int16_t removal_unit_id = 0;
  std::uint32_t removal_unit_stamp = 0;
  std::int16_t move_x = 0, move_y = 0;
  float move_height = 0.0f, move_height_offset = 0.0f;
  std::int8_t move_facing = 0;
  std::int32_t move_item_stamp = 0;
  // --- the terrain brushes, the boat track and bridge removal (zoo_view_terrain_modes.cpp,
  // zoo_view_terrain_steps.cpp, zoo_view_boat_track.cpp, zoo_view_bridge_removal.cpp) ---
  // The last ground hit under a round brush (world units), valid while brush_pick.
  float brush_pick_x = 0.0f, brush_pick_y = 0.0f;
  // The rides of the track modes are held by id and creation stamp.
  std::int32_t boat_add_stamp = 0, boat_delete_stamp = 0;
  // True when the frame's input is not the terrain brush's to use.
  bool terrain_input_blocked(bool both_buttons_block);
  // Cash against the running stroke's price; false shows the hint.
  bool terrain_money_ok(Zoo& zoo, std::int32_t hint_id);
  bool terrain_money_short(Zoo& zoo) const;
  // The whole-edit record and, at a stroke's first change, the stroke's own.
  void begin_terrain_change(Zoo& zoo, bool reset_account);
  void end_terrain_stroke(Zoo& zoo, bool paint_only);
  void grow_stroke_account(const Zoo& zoo, int x1, int y1, int x2, int y2, float work, std::int16_t painted);
  // Places the square or round brush under the mouse; false when there is none.
  bool track_brush(bool square, bool any_move);
  // Paints the brush for a kind (1 type, 2 ring, 3 blend); the changed corners' area.
  RectAccumulator paint_brush(Zoo& zoo, std::uint8_t shape, std::int16_t size, std::int16_t border,
                              std::int16_t kind, const std::int16_t (&rect)[4], std::int16_t& painted);
  // The ride a track mode works on, looked up each frame; null (and cleared) when gone.
  ItemBoatRide* track_ride(std::int32_t& id, std::int32_t& stamp, Zoo& zoo, bool search);
  void detect_boat_track_drag(DragRect& drag, std::int32_t& ride_id, std::int32_t& stamp, bool adding);
  void draw_boat_track_run(const DragRect& drag, ItemBoatRide& ride, bool adding);

  // --- what the screens hand the view, and the panels it closes (zoo_view_panels.cpp) ---
  // The chosen texture of place_type (0 its own), and what the remove mode
  // takes (0 any item but fences and track, 1 fences only, 2 track pieces).
  std::int16_t place_texture = 0;
  std::uint8_t remove_selector = 0;
  // Closes the open panels in their fixed order (only the first found when
  // only_first), the note windows too when include_notes; how many closed.
  std::int16_t close_panels(bool only_first, bool include_notes);

  // --- animals, staff, shows, exhibit designs and train track (zoo_view_place_units.cpp,
  // zoo_view_shows_exhibits.cpp, zoo_view_train_track.cpp) ---
  static constexpr std::uint16_t UNDO_TAG_ANIMAL_PLACE = 4, UNDO_TAG_STAFF_PLACE = 5, UNDO_TAG_ANIMAL_REMOVE = 6,
                                 UNDO_TAG_STAFF_DISMISS = 7, UNDO_TAG_TRACK_PIECE = 2, UNDO_TAG_EXHIBIT = 14,
                                 UNDO_TAG_ANIMAL_FROM_PROFILE = 16, UNDO_TAG_SHOW_RETURN = 18;
  // Extra days an animal may be older than its age group says.
  static constexpr std::int32_t BIRTH_SPREAD_DAYS = 186;
  // The animal or person being placed: model, skin, anchor cell and heading.
  std::int16_t animal_model = 0, animal_variant = 0, animal_x = 0, animal_y = 0;
  std::uint8_t animal_heading = 0;
  std::int16_t staff_x = 0, staff_y = 0;
  std::uint8_t staff_heading = 0;
  // The edited station and the link piece are kept by id and creation stamp.
  std::int32_t track_station_stamp = 0, track_link_stamp = 0;
  std::int16_t track_x = -1, track_y = -1;
  float track_height = 0.0f, track_height_offset = 0.0f;
  std::uint8_t track_end_ok = 0;
  // Where the loaded design goes, its facing (0, 2, 4 or 6) and the cage picked for saving.
  std::int16_t exhibit_x = 0, exhibit_y = 0;
  std::int8_t exhibit_facing = 0;
  std::int16_t exhibit_cage = 0;
  // The eight-way heading that faces the camera (units placed look at the
  // player); the fallback without a camera.
  std::uint8_t heading_towards_camera(std::uint8_t fallback) const;
  // The birth day of a new animal of the model placed today (random spread included).
  static std::int32_t new_animal_birth_day(std::int16_t model, std::int32_t today);
  // The footprint side of a species model (the larger extent, at least 1).
  static std::int16_t animal_model_size(std::int16_t model);
  bool animal_place_ok(const Zoo& zoo) const;
  bool staff_place_ok(const Zoo& zoo) const;
  void swap_animal_sex();
  Unit* place_animal_now(Zoo& zoo);
  Unit* place_staff_now();
  // The hiring panel's applicant list opened again while the panel is open.
  void reopen_applicant_list();
  // The input box's answer: 1 (the tick) saves the picked cage as a design. Always 1.
  int confirm_exhibit_save(std::uint8_t answer);
  static void exhibit_save_answer(std::uint8_t answer);
  // The placement cell of the design centred on the map cell.
  void centre_exhibit_on(std::int16_t cx, std::int16_t cy);
  void draw_exhibit_boundary(const Zoo& zoo, Color colour);
  void draw_exhibit_items(const Zoo& zoo, Color colour);
  // The edited station and link when still the same objects; null otherwise.
  class ItemTrainStation* edited_station() const;
  Item* track_link_item() const;
  void set_track_link(const Item* item);
  bool find_track_station(Zoo& zoo);
  bool find_track_type(const Zoo& zoo);
  void step_track_height();
  void follow_mouse_with_track_anchor(const Zoo& zoo);
  bool track_place_ok(Zoo& zoo, bool end_rule);
  void place_track_piece(Zoo& zoo, ItemTrainStation& station);
  void draw_track_path(ItemTrainStation& station);
  // --- placing items, mode 9 (zoo_view_place_item.cpp) ---
  static constexpr std::uint16_t UNDO_TAG_PLACE_ITEM = 2;
  // The anchor cell (the footprint's corner of least x and y), the height the
  // item stands at and its facing (0, 2, 4 or 6) are place_x, place_y,
  // place_height and place_facing, shared with the developer modes below.
  // The facing a drag by (dx, dy) cells points in; the given one on a diagonal.
  static std::int32_t drag_facing(int dx, int dy, std::int32_t facing);
  // The door of the fence's family: its type name with the character after
  // the last underscore made "D"; 0 when the table has none.
  static std::int16_t door_type_for_fence(const Item& fence);
  // The facing a door takes in a fence piece: along the piece, keeping the
  // given one when that already runs along it.
  static std::int32_t door_facing_for_fence(const Item& fence, std::int32_t facing);
  // The refused preview's red, pulsing with the application clock.
  static Color place_pulse_red(std::uint32_t clock_ms);
  static void tint_preview(Actor& actor, Color tint);
  void turn_place_facing();
  void normalise_place_choice();
  bool follow_fence_for_door(Zoo& zoo);
  bool unit_place_cell(std::int16_t& cx, std::int16_t& cy);
  std::int32_t place_item_now(Zoo& zoo);
  Actor* place_preview_actor(ItemType& type);
  bool follow_mouse_with_anchor(Zoo& zoo, const ItemType& type);
  float anchor_height(const Zoo& zoo, const ItemType& type) const;
  static void play_preview_animation(Actor& actor, const ItemType& type);
  void outline_placement(const Zoo& zoo, const ItemType& type, bool ok);

  // --- developer modes and commands (zoo_view_dev_*.cpp, zoo_edit_commands*.cpp) ---
  static constexpr int SKY_VALUE_COUNT = 11;
  static constexpr const char* SCATTERING_FILE = "scattering_constant.txt";
  // The sky tuner's value i (0-10) and its clamp range.
  float& sky_value(int index);
  float sky_value(int index) const;
  static void sky_range(int index, float& low, float& high);
  // Writes the tuner's eleven lines; false when the file could not be made.
  bool write_scattering_file() const;
  // Mode 13's random variant of `place_type`: 0 when it has none.
  std::int16_t stamp_variant_type() const;
  bool stamp_variant_at(std::int16_t type, int facing, int x, int y);
  // Mode 28: the ground hit snapped to `decor_snap`.
  void snap_decor_position(float hit_x, float hit_y);
  void turn_decor_heading(float by);
  // Mode 30: the entrance and its four gates; false when refused.
  bool place_entrance_at(std::int16_t type, int facing, int x, int y);
  // Modes 32-35 applied to a clamped, ordered rectangle or brush.
  void apply_dev_drag(std::int8_t drag_mode, DragRect drag);
  void mark_corners_around(int cx, int cy);
  // Mode 37: one L-shaped wall from the start to the end cell.
  void build_wall_line(int sx, int sy, int ex, int ey, bool control);
  // Mode 38: every corner of the picked corner's type takes `swap_terrain_type`.
  void swap_terrain_type_at(int cx, int cy);
  // Developer rating override n (0-8): whether it is on.
  bool rating_override_on(int n) const;
  // The override's value while it is on, else the computed rating.
  float rating_or_override(int n, float computed) const;
  static int override_byte(int n);
  static std::uint8_t override_bit(int n);
  // Bit 2 of the first override byte: animals never die.
  bool animals_immortal() const;
  // Bit 6 of `grid_options`: every research progress reads 100.
  bool debug_research() const;
  void show_stamp_marker(Color colour);
  void outline_use_points(const ItemType& type, bool accepted);
  void draw_plane_normals(Plane& plane);
  bool viewport_double_click() const;
  // Modes 28 and 30: the facing a held drag points in; -1 for none.
  int facing_by_drag();
  // The terrain editor's guard and the right click that ends a developer mode.
  bool dev_mode_guard();
  std::int16_t decor_record_count() const;
  void play_decor_preview_action(ModelEntry& entry);
  void delete_decor_in(const DragRect& drag);
  void finish_decor_drag();
  void detect_dev_drag(DragRect& drag);
  void render_dev_drag(const DragRect& drag, bool with_text);
  // The view's rectangle from (0, 0): its far corner.
  bool view_rect(std::int32_t& x2, std::int32_t& y2) const;
  // The piece of `place_type`'s wall family of that size ('8', '4', '2', '1'); 0 when none.
  std::int16_t wall_piece(char size) const;
  void lay_wall_leg(int fixed, int from, int to, bool column);

  // Mode 13 and mode 30 (shared with the place-item mode).
  std::int16_t place_x = 0, place_y = 0;
  float place_height = 0.0f;
  std::int32_t place_facing = 0;
  // Mode 21.
  std::int16_t sky_selected = 0;
  // Mode 28.
  std::int16_t decor_id = 1;
  std::uint8_t decor_table = 0;  // 0 the model table, else the decor table
  float decor_heading = 0.0f;
  float decor_pos[3] = {};
  // Modes 33-35 and 38.
  DragRect occupancy_drag;
  std::uint8_t cell_flag_value = 0;
  std::int8_t occupancy_value = 0;
  std::uint8_t corner_mark_value = 0;
  std::int8_t corner_size = 2;
  std::int16_t swap_terrain_type = 0;
  // --- road and item line drags (zoo_view_build_road.cpp, zoo_view_item_line.cpp) ---
  // The Control keys put the column leg of a run at its end instead of its start.
  static bool control_bend();
  // The mouse, or the held left button's press point, lies on the open panel.
  bool press_on_panel(const Panel& panel);
  // Map cells under the left press (none on the open terrain editor), under
  // the mouse, and the one a drag reached (where a release let go).
  bool press_cell(std::int16_t& cx, std::int16_t& cy);
  bool mouse_cell(std::int16_t& cx, std::int16_t& cy);
  bool drag_cell(std::int16_t& cx, std::int16_t& cy);
  void finish_road_drag(Zoo& zoo);
  void finish_line_drag(Zoo& zoo);
  // Makes the mask again, zero-filled, unless it already fits the zoo's map.
  void fit_line_mask(const Zoo& zoo);
  std::int32_t line_mask_width = 0, line_mask_height = 0;

  // The current mode's handler of this frame, with in_handler set around it.
  void run_input_handler();
  void run_draw_handler();
  // Every open screen, bar and window over the 3-D view, in the frame's order.
  void draw_panels();

 private:
  void clean_up_mode(std::int8_t old_mode);
  void set_up_mode(std::int8_t new_mode);
  void reset_terrain_brush();
  void render_fast_run_box();
  void flush_overlay();
  bool camera_controls_off() const;
  void save_and_switch_off_lights();
  void choose_cursor(std::int32_t number);
};

extern ZooView zoo_view;
