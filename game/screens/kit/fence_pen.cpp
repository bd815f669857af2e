/*
 * Finds the members of a fence family by name and stands items and fence pens up in a preview. The
 * name helpers keep everything up to the last "_" and swap what follows, then look the result up,
 * with 0 meaning no such type. The two show functions add objects to the preview, set its camera
 * and lay the ground. They do not clear earlier objects, so the caller has to do that first if the
 * preview is already in use.
 */
#include "game/screens/kit/fence_pen.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/camera_state.h"
#include "game/objects/item_res.h"
#include "game/objects/game_object.h"
#include "game/screens/kit/panel_preview.h"
#include "game/zoo/fence_family.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Used in both directions: show_item multiplies a radius by it to get the distance, and
// show_fence_pen divides the distance by it to get a radius.
constexpr float SIZE_FACTOR = 2.7f;  // camera distance and ground radius by the shown size
constexpr float BARRIER_DISTANCE = 800.0f, LOW_FENCE_DISTANCE = 300.0f;
constexpr int ACROSS = 2;  // the compass direction of pieces along y

// The name up to and including its last "_"; empty when it has none.
std::string family_of(const char* name) {
  // "A_B_P" gives "A_B_"; the underscore stays, so a mark can be appended directly.
  const char* k = std::strrchr(name, '_');
  return k ? std::string(name, static_cast<std::size_t>(k - name) + 1) : std::string();
}

// The name with the character after its last "_" replaced; empty when there
// is none inside the name.
std::string with_mark(const char* name, char mark) {
  // Exactly one character changes and the rest stays: "A_12" marked 'D' becomes "A_D2". A name
  // ending in "_" has nothing to replace and gives an empty string.
  std::string s = name;
  const std::size_t k = s.rfind('_');
  if (k == std::string::npos || k + 1 >= s.size()) return {};
  s[k + 1] = mark;
  return s;
}

// An empty name stands for a failed name helper and becomes 0 without a search.
int find_type(const std::string& name) { return name.empty() ? 0 : item_res.find(name.c_str()); }

// One preview object of the type at (x, y) on the ground, turned and dressed.
void place(PanelPreview& preview, int type, float x, float y, int direction, int variant) {
  GameObject* object = preview.add_model(type);
  if (!object || !object->actor) return;
  object->actor->set_position(x, y, 0);
  if (direction != 0) object->actor->set_heading(direction);
  apply_item_face(object->actor, type, variant);
}

}  // namespace

// A footprint of 1 cell gives 32, 96 and 64, one of 2 cells gives 48, 144 and 96. The middle row
// lies halfway between the other two, so a panel centred there fills the space between two posts.
FencePen fence_pen_sizes(int n) {
  const float step = 16.0f * static_cast<float>(n + 1);
  return {step, 3 * step, 2 * step};
}

int fence_door_type(int item_type) { return find_type(with_mark(item_res[item_type].name, 'D')); }

int fence_post_type(int item_type) { return find_type(with_mark(item_res[item_type].name, 'P')); }

int fence_segment_type(int item_type, int cells) {
  if (family_of(item_res[item_type].name).empty()) return 0;
  return fence_piece_type(static_cast<std::int16_t>(item_type), cells);
}

// Variants count from 1 and belong to the post type, so the post's face list decides whether one
// exists. `picture` is written only when the result is true.
bool fence_panel_picture(int item_type, int variant, std::string& picture) {
  const ItemType& type = item_res[item_type];
  if (variant <= 0) {
    const std::string family = family_of(type.name);
    if (family.empty()) return false;
    picture = family + "I";
    return true;
  }
  const int post = fence_post_type(item_type);
  if (post == 0 || variant > item_res[post].face_count()) return false;
  // The face's own name takes the mark, and only inside it.
  const char* face = item_res[post].faces[static_cast<std::size_t>(variant - 1)].name;
  // The position of the "_" in the type's own name. A post was found, so the name has one and the
  // subtraction cannot wrap below zero.
  const std::size_t k = family_of(type.name).size() - 1;
  std::string s = face;
  // The face name may be shorter than the type's name; without this test the mark would be written
  // past its end.
  if (k + 1 >= s.size()) return false;
  s[k + 1] = 'I';
  picture = s;
  return true;
}

void show_item(PanelPreview& preview, int item_type, int variant, const CameraState& base) {
  GameObject* object = preview.add_model(item_type);
  Model* model = item_res[item_type].preview_model();
  // The object has already been added here; without an actor or loaded model content it stays
  // unplaced, and the camera and ground are left alone.
  if (!object || !object->actor || !model || !model->content) return;
  const Sphere sphere = model->content->bounds;
  // Shifting by the negated centre puts the sphere's middle at the origin. add_ground negates the
  // same centre, so the ground lies at the model's own zero height.
  object->actor->set_position(-sphere.center.x, -sphere.center.y, -sphere.center.z);
  apply_item_face(object->actor, item_type, variant);
  CameraState camera = base;
  camera.pitch = PanelPreview::PITCH;
  camera.distance = SIZE_FACTOR * sphere.radius;
  preview.set_camera(camera);
  preview.add_ground(sphere);
}

void show_fence_pen(PanelPreview& preview, int piece, int posts, int variant, const CameraState& base) {
  const ItemType& piece_type = item_res[piece];
  // The longer side counts, so a piece lying along either axis gives the same pen.
  const int n = std::max(piece_type.width, piece_type.depth);
  const FencePen pen = fence_pen_sizes(n);
  const float a = pen.near, b = pen.far, c = pen.mid;
  place(preview, piece, b, 0, ACROSS, variant);
  // Four corners plus two posts on each side. With n = 1 the posts of a side stand at -96, -32, 32
  // and 96.
  const float post_at[12][2] = {{-b, -b}, {-b, -a}, {-b, a}, {-b, b}, {-a, b}, {a, b},
                                {b, b},   {b, a},   {b, -a}, {b, -b}, {a, -b}, {-a, -b}};
  for (const auto& p : post_at) place(preview, posts, p[0], p[1], 0, variant);
  // Without a segment type of this length the pen shows just its posts and the piece, with neither
  // panels nor a ring.
  if (const int segment = fence_segment_type(posts, n)) {
    if (item_res[segment].flags & ITEM_TYPE_MODELLED_FENCE) {
      // Three places on each of four sides, less the one at (b, 0) where the piece stands. Those
      // on the sides of constant x are turned to run along y.
      const struct {
        float x, y;
        int direction;
      } panels[11] = {{b, -c, ACROSS}, {c, -b, 0},      {0, -b, 0}, {-c, -b, 0}, {-b, -c, ACROSS}, {-b, 0, ACROSS},
                      {-b, c, ACROSS}, {-c, b, 0},      {0, b, 0},  {c, b, 0},   {b, c, ACROSS}};
      for (const auto& p : panels) place(preview, segment, p.x, p.y, p.direction, variant);
    } else {
      preview.add_fence_ring(segment, variant);
    }
  }
  CameraState camera = base;
  camera.heading += PI;
  camera.pitch = PanelPreview::PITCH;
  camera.distance = (item_res[posts].flags & ITEM_TYPE_BARRIER) ? BARRIER_DISTANCE : LOW_FENCE_DISTANCE;
  preview.set_camera(camera);
  Sphere ground;
  // Gives a radius of about 296 for a distance of 800 and about 111 for 300, so the patch grows
  // with the view.
  ground.radius = camera.distance / SIZE_FACTOR;
  preview.add_ground(ground);
}
