/*
 * Turns an attendant's head gradually toward a unit. turn_toward sets the target angles from the
 * owner item's place and direction, turn_step moves the current angles closer as game time passes,
 * and pose_head applies them to the head bone. Both sets of angles are saved, so a turn under way
 * continues after loading.
 */
#include "game/objects/item_standard_server.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/app.h"
#include "engine/core/byte_angle.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/render/rotation_math.h"
#include "engine/render/transform.h"
#include "game/objects/item_res.h"
#include "game/view/camera_transition.h"

namespace {

float direction_radians(int d) {
  // The mask wraps any number into the eight directions: 8 becomes 0 and -1 becomes 7.
  ByteAngle a;
  a.set_direction8(d & 7);
  return a.radians();
}

}  // namespace

// SAVED_SIZE is the six angles at four bytes each, 24 in all.
bool ItemStandardServer::write(File& file) { return Item::write(file) && write_image(file, *this, SAVED_SIZE); }

bool ItemStandardServer::read(File& file) {
  StoredImage image;
  if (!Item::read(file) || !image.read(file, *this, SAVED_SIZE)) return false;
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(current[i]) || !std::isfinite(target[i])) return false;
  return true;
}

void ItemStandardServer::set_target(float a, float b, float c) {
  target[0] = a;
  target[1] = b;
  target[2] = c;
}

void ItemStandardServer::turn_step() { turn_step_by(static_cast<float>(app.game_elapsed_ms)); }

void ItemStandardServer::turn_step_by(float elapsed_ms) {
  // A quarter turn per 1000 ms: 16 ms give about 0.025 radians.
  const float step = elapsed_ms * (std::numbers::pi_v<float> / 2.0f) / 1000.0f;
  for (int i = 0; i < 3; ++i) {
    // Clamping lands exactly on the target, which lets a head returning to rest reach the exact
    // zeros pose_head tests for.
    if (current[i] > target[i])
      current[i] = std::max(current[i] - step, target[i]);
    else if (current[i] < target[i])
      current[i] = std::min(current[i] + step, target[i]);
  }
}

void ItemStandardServer::turn_toward(float unit_x, float unit_z) {
  Item* o = owner ? owner->as_item() : nullptr;
  if (!o) return;
  const ItemServerPoint* point = o->item_type().server_point.get();
  if (!point) return;
  const float a = direction_radians(o->direction);
  const float rx = point->position[0], ry = point->position[1];
  // The centre of the owner's footprint plus the server point turned with the owner. With x1 = 4
  // and x2 = 5 the centre is 10 * 32 / 2 = 160.
  const float px = static_cast<float>((o->x1 + o->x2 + 1) * 32 / 2) + std::cos(a) * rx - std::sin(a) * ry;
  const float py = static_cast<float>((o->z1 + o->z2 + 1) * 32 / 2) + std::cos(a) * ry + std::sin(a) * rx;
  // The bearing to the unit less the figure's own facing, because the head angle is relative to
  // the body. The difference can exceed a full turn, hence wrap_angle.
  const float h =
      std::atan2(unit_z - py, unit_x - px) - direction_radians((o->direction + point->direction) % 8);
  set_target(0.0f, 0.0f, wrap_angle(h));
}

void ItemStandardServer::pose_head(Plane& plane, const Skeleton& skeleton) {
  // With all angles at zero the bone keeps its pose untouched.
  if (current[0] == 0.0f && current[1] == 0.0f && current[2] == 0.0f) return;
  Transform* bone = plane.get_bone(skeleton.find_bone(1));
  if (!bone) return;
  Matrix rotation;
  matrix_rotation_euler(rotation, current[0], current[1], current[2]);
  // Multiplied onto the bone's present local matrix, so the head turn adds to the pose instead of
  // replacing it.
  matrix_multiply(bone->local, rotation);
  bone->invalidate();
}
