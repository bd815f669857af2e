#pragma once
// The camera's tuning from the game-play settings: scroll speeds, zoom and
// turn factors, the length of the glides, the limits every camera state is
// kept within and the clip distances. Each group is read the first time a control needs it and
// kept; a view made afresh reads them again.
#include <cstdint>

struct CameraSettings {
  // Scroll index: 0 the two-button drag ("lr"), 1 the screen edges and keys ("ed").
  static constexpr int DRAG = 0, EDGE = 1;

  struct Scroll {
    float factor[2] = {};          // "sc-lr-mf", "sc-ed-mf"
    float term[2] = {};            // "sc-lr-mt", "sc-ed-mt"
    float age_power[2] = {};       // "sc-lr-ap", "sc-ed-ap": on the scroll's age in ms
    float distance_power[2] = {};  // "sc-lr-dp", "sc-ed-dp": on the camera distance
  };
  struct Glide {
    std::uint32_t duration = 0;  // "moveTime", ms
    float decel_share = 0.0f;    // "decelPer"
  };
  struct Zoom {
    float wheel = 0.0f;  // "zm-mw-mf"
    float drag = 0.0f;   // "zm-sd-mf"
  };
  struct Turn {
    float yaw = 0.0f;    // "rt-xh-mf"
    float pitch = 0.0f;  // "rt-yv-mf"
  };
  struct Limits {
    float edge_offset = 0.0f;                  // "scoffset": how far the look-at point may leave the map
    float min_pitch = 0.0f, max_pitch = 0.0f;  // "min_vdir", "max_vdir", in radians
    float min_distance = 0.0f, max_distance = 0.0f;  // "minCamDs", "maxCamDs"
    bool bound_eye = false;                          // "boundEye": the eye too stays over the bounds
    float lens = 0.0f;                               // "perspfld"
  };

  // The clip distances of the view, section "VIEW3D".
  struct Clip {
    float near = 0.0f;     // "NEARCLIP"
    float min_far = 0.0f;  // "MIFARCLI": the far distance at the shortest draw distance
    float max_far = 0.0f;  // "MAFARCLI": at the longest
  };

  const Scroll& scroll();
  const Glide& glide();
  const Zoom& zoom();
  const Turn& turn();
  const Limits& limits();
  const Clip& clip();

 private:
  Scroll scroll_;
  Glide glide_;
  Zoom zoom_;
  Turn turn_;
  Limits limits_;
  Clip clip_;
  bool scroll_read_ = false, glide_read_ = false, zoom_read_ = false, turn_read_ = false,
       limits_read_ = false, clip_read_ = false;
};
