/*
 * Loads the camera's tuning values from game_play_res in groups, each guarded by its own flag. The
 * first call of an accessor fills its struct and sets the flag, and later calls return the stored
 * values. A setting changed after that first read is therefore not seen by the same object.
 */
#include "game/view/camera_settings.h"

#include "game/data/game_play_res.h"

namespace {

// Pi / 180, to turn degrees into radians: 90 becomes about 1.5708.
constexpr float DEGREES = 0.017453292f;

float value(const char* section, const char* key) { return game_play_res.get_float(section, key); }

}  // namespace

// The reference points into this object, so it must not outlive it; the same holds for the other
// accessors.
const CameraSettings::Scroll& CameraSettings::scroll() {
  if (!scroll_read_) {
    // Each pair is ordered by the scroll index, DRAG first and EDGE second.
    const char* mf[2] = {"sc-lr-mf", "sc-ed-mf"};
    const char* mt[2] = {"sc-lr-mt", "sc-ed-mt"};
    const char* ap[2] = {"sc-lr-ap", "sc-ed-ap"};
    const char* dp[2] = {"sc-lr-dp", "sc-ed-dp"};
    for (int i = 0; i < 2; ++i) {
      scroll_.factor[i] = value("MOUSEVAR", mf[i]);
      scroll_.term[i] = value("MOUSEVAR", mt[i]);
      scroll_.age_power[i] = value("MOUSEVAR", ap[i]);
      scroll_.distance_power[i] = value("MOUSEVAR", dp[i]);
    }
    scroll_read_ = true;
  }
  return scroll_;
}

const CameraSettings::Glide& CameraSettings::glide() {
  if (!glide_read_) {
    const std::int32_t ms = game_play_res.get_int("MOUSEVAR", "moveTime");
    // A zero or negative time becomes 0; cast directly, -1 would wrap to 4294967295 ms.
    glide_.duration = ms > 0 ? static_cast<std::uint32_t>(ms) : 0u;
    glide_.decel_share = value("MOUSEVAR", "decelPer");
    glide_read_ = true;
  }
  return glide_;
}

const CameraSettings::Zoom& CameraSettings::zoom() {
  if (!zoom_read_) {
    zoom_.wheel = value("MOUSEVAR", "zm-mw-mf");
    zoom_.drag = value("MOUSEVAR", "zm-sd-mf");
    zoom_read_ = true;
  }
  return zoom_;
}

const CameraSettings::Turn& CameraSettings::turn() {
  if (!turn_read_) {
    turn_.yaw = value("MOUSEVAR", "rt-xh-mf");
    turn_.pitch = value("MOUSEVAR", "rt-yv-mf");
    turn_read_ = true;
  }
  return turn_;
}

const CameraSettings::Limits& CameraSettings::limits() {
  if (!limits_read_) {
    limits_.edge_offset = value("MOUSELIM", "scoffset");
    // The settings give the pitch limits in degrees, while the camera state's pitch is in radians.
    limits_.min_pitch = value("MOUSELIM", "min_vdir") * DEGREES;
    limits_.max_pitch = value("MOUSELIM", "max_vdir") * DEGREES;
    limits_.min_distance = value("MOUSELIM", "minCamDs");
    limits_.max_distance = value("MOUSELIM", "maxCamDs");
    limits_.bound_eye = game_play_res.flag_default_off("MOUSELIM", "boundEye");
    limits_.lens = value("MOUSELIM", "perspfld");
    limits_read_ = true;
  }
  return limits_;
}

const CameraSettings::Clip& CameraSettings::clip() {
  if (!clip_read_) {
    clip_.near = value("VIEW3D", "NEARCLIP");
    clip_.min_far = value("VIEW3D", "MIFARCLI");
    clip_.max_far = value("VIEW3D", "MAFARCLI");
    clip_read_ = true;
  }
  return clip_;
}
