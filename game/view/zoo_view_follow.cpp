// The camera tied to something that moves: following a unit from behind,
// riding along with a ride's vehicles, or the close view from a unit's head.
// The three exclude one another; each start clears the others.
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "engine/render/rotation_math.h"
#include "engine/render/sphere.h"
#include "engine/render/transform.h"
#include "engine/render/view3d.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_train_station.h"
#include "game/objects/ride_vehicles.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/camera_pose.h"
#include "game/view/zoo_view.h"

namespace {

// Turns a remembered unit or item id into a camera placement. The start methods only record what
// to watch, with the close view's start also saving or restoring the free camera. update_follow
// then looks the ids up anew on each call and derives the camera from where the target now stands.
// Followed units come first, then ride vehicles, then the close view. Ids are kept rather than
// pointers, so a target that has gone simply stops matching.
constexpr float PI = std::numbers::pi_v<float>;
constexpr float CELL = 32.0f;
constexpr float FOLLOW_RISE = 36.0f;           // above the centre of the followed actor
constexpr float CLOSE_VIEW_DISTANCE = -20.0f;  // the eye in front of the head, looking back
constexpr std::int32_t HEAD_BONE = 1;          // bone-name id the close view sits at
constexpr std::int8_t RIDE_VIEW_KINDS = 8;

// The stamp tells apart units that hold the same id at different times: if the id now yields a
// unit with another created_clock, the result is null, as it is for id 0.
Unit* unit_with_stamp(std::uint32_t id, std::uint32_t stamp) {
  Unit* unit = id != 0 ? unit_array.get(static_cast<std::int32_t>(id)) : nullptr;
  return unit && unit->created_clock == stamp ? unit : nullptr;
}

Item* item_of(std::uint32_t id) { return id != 0 ? item_array.get(static_cast<std::int32_t>(id)) : nullptr; }

// A point `along` units from the vehicle in its up-and-forward direction.
Vector ahead_of(const RideVehicle& v, float along) {
  // Measured from the horizontal, so a level vehicle (pitch 0) gives a point straight above it.
  // With pitch 0.5236, yaw 0 and along 70, the point lies 35 ahead and about 60.6 up.
  const float a = PI / 2.0f - v.pitch;
  return {v.position.x + along * std::cos(a) * std::cos(v.yaw),
          v.position.y + along * std::cos(a) * std::sin(v.yaw), v.position.z + along * std::sin(a)};
}

CameraState ride_state(const Vector& focus, float yaw, float pitch, float distance) {
  CameraState s;
  s.mode = 0;
  s.focus = focus;
  s.heading = yaw;
  s.pitch = pitch;
  s.roll = 0.0f;
  s.distance = distance;
  s.lens = s.ortho_scale = 1.0f;
  return s;
}

// The eight seats of the ride view, by kind.
CameraState ride_view(std::int8_t kind, const Item& item, const std::vector<RideVehicle>& vehicles) {
  // front() and back() need at least one vehicle; update_follow checks this before calling. The
  // middle index rounds down, so four vehicles give index 2 and one gives index 0.
  const RideVehicle& first = vehicles.front();
  const RideVehicle& last = vehicles.back();
  const RideVehicle& middle = vehicles[vehicles.size() / 2];
  switch (kind) {
    case 1:
      return ride_state(ahead_of(first, 75.0f), first.yaw, first.pitch, 25.0f);
    case 2:
      // Half a turn on the yaw with the pitch negated looks back along the vehicle's own line.
      return ride_state(ahead_of(first, 70.0f), first.yaw + PI, -first.pitch, 15.0f);
    case 3:
      return ride_state(ahead_of(last, 70.0f), last.yaw, last.pitch, 100.0f);
    case 4:
      // The offsets are in radians: 20 degrees round from the vehicle's yaw, and a fixed pitch of
      // 30 degrees whatever the slope of the track.
      return ride_state(first.position, first.yaw + 0.34906584f, 0.5235988f, 700.0f);
    case 5: {
      const Vector& p = middle.position;
      return ride_state({p.x, p.y, p.z + 30.0f}, middle.yaw + PI / 2.0f, 0.0f, 600.0f);
    }
    case 6:
      return ride_state(middle.position, middle.yaw, -PI / 2.0f, 1000.0f);
    case 7: {
      CameraPose pose;
      pose.mode = 0;
      pose.eye = {middle.position.x, middle.position.y, middle.position.z + 50.0f};
      // The item's footprint includes both end cells, hence the + 1: x1 = 4 and x2 = 6 cover 128
      // to 224, and 11 * 32 / 2 gives the centre, 176.
      pose.look = {static_cast<float>(item.x1 + item.x2 + 1) * CELL / 2.0f,
                   static_cast<float>(item.z1 + item.z2 + 1) * CELL / 2.0f,
                   train_track_settings.station_z + 100.0f};
      pose.roll = 0.0f;
      pose.lens = pose.ortho_scale = 1.0f;
      return pose.to_state();
    }
    default:
      return ride_state(first.position, first.yaw, first.pitch, 10.0f);
  }
}

// Where the actor's head bone stands; the actor's own place without one.
Vector head_position(Actor& actor) {
  const Skeleton* skeleton = actor.model && actor.model->content ? actor.model->content->skeleton : nullptr;
  Transform* bone = skeleton && actor.plane ? actor.plane->get_bone(skeleton->find_bone(HEAD_BONE)) : nullptr;
  if (!bone) return actor.get_position();
  Vector origin{};
  // Transforming the zero vector leaves just the translation of the bone's world matrix, which is
  // the head's place in the world.
  point_transform(origin, bone->world_matrix());
  return origin;
}

// The way a rider faces is its carrier's: the heading of its root bone.
float rider_heading(Actor& actor) {
  Transform* root = actor.plane ? actor.plane->get_bone(0) : nullptr;
  if (!root) return actor.heading();
  float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
  matrix_to_euler(root->world_matrix(), heading, pitch, roll);
  return heading;
}

}  // namespace

Unit* ZooView::followed_target() const { return unit_with_stamp(followed_unit, followed_unit_stamp); }

Unit* ZooView::close_view_target() const { return unit_with_stamp(close_view_unit, close_view_unit_stamp); }

// Passing 0 ends the following, since followed_target then finds nothing.
void ZooView::set_follow(std::uint32_t unit, float distance, float pitch) {
  followed_unit = unit;
  const Unit* target = unit != 0 ? unit_array.get(static_cast<std::int32_t>(unit)) : nullptr;
  followed_unit_stamp = target ? target->created_clock : 0;
  follow_distance = distance;
  follow_pitch = pitch;
  followed_item = 0;
  // Ends a close view and puts its saved camera back. With 0 there is no target, so the
  // followed_unit set above survives.
  follow_unit(0);
}

void ZooView::follow_item(std::uint32_t item) {
  followed_item = item;
  followed_unit = 0;
  follow_unit(0);
}

// Starts the close view for a unit that exists; 0 ends it.
void ZooView::follow_unit(std::uint32_t unit) {
  Unit* target = unit != 0 ? unit_array.get(static_cast<std::int32_t>(unit)) : nullptr;
  if (target) {
    followed_unit = 0;
    followed_item = 0;
    if (view) view->get_camera_state(saved_camera);
  } else if (close_view_unit != 0 && view) {
    // This test needs the old close_view_unit, so it must come before the assignment below.
    view->set_camera_state(saved_camera);
  }
  close_view_unit = unit;
  close_view_unit_stamp = target ? target->created_clock : 0;
}

// True means a followed unit or ride holds the camera, and detect then skips scrolling. The close
// view returns false, as camera_controls_off already blocks the controls for it.
bool ZooView::update_follow() {
  if (!view) return false;
  CameraState now;
  view->get_camera_state(now);
  if (Unit* unit = followed_target()) {
    if (Actor* actor = unit->actor) {
      Sphere sphere;
      actor->get_bounding_sphere(sphere, true);
      CameraState s = now;
      s.focus = {sphere.center.x, sphere.center.y, sphere.center.z + FOLLOW_RISE};
      s.pitch = follow_pitch;
      s.distance = follow_distance;
      if (!camera_state_equal(s, now)) show_camera(s, true);
    }
    // A followed unit without an actor still counts as followed; the camera just stays where it
    // is.
    return true;
  }
  if (Item* item = item_of(followed_item)) {
    const std::vector<RideVehicle> vehicles = ride_vehicles(*item);
    if (!vehicles.empty()) {
      // A kind outside 0 to 7 is reset to 0 here, and the camera moves on the next call.
      if (ride_view_kind < 0 || ride_view_kind >= RIDE_VIEW_KINDS) {
        ride_view_kind = 0;
        return true;
      }
      CameraState s = ride_view(ride_view_kind, *item, vehicles);
      // Some kinds add to the yaw, so the heading is normalised before it is compared with the
      // current camera.
      s.heading = half_open_angle(s.heading);
      if (!camera_state_equal(s, now)) show_camera(s, true);
      return true;
    }
  }
  if (Unit* unit = close_view_target()) {
    if (Actor* actor = unit->actor) {
      CameraState s = now;
      s.focus = head_position(*actor);
      s.heading = unit->owner ? rider_heading(*actor) : actor->heading();
      s.pitch = 0.0f;
      s.roll = 0.0f;
      s.distance = CLOSE_VIEW_DISTANCE;
      show_camera(s, true);
    } else if (Item* inside = item_of(static_cast<std::uint32_t>(unit->inside_item))) {
      // Waiting for the running transition to finish keeps repeated calls from starting the move
      // to the item over again.
      if (transition && !transition->is_running()) look_at_item(*inside, false, false);
    }
  }
  return false;
}
