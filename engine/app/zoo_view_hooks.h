#pragma once
// The zoo view as the frame loop drives it in zoo mode (mode 1). The zoo view
// registers itself at start-up; until then every call does nothing and the
// draw distance is the camera-distance option as stored.
#include <cstdint>

class ZooViewHooks {
 public:
  virtual ~ZooViewHooks() = default;
  virtual void render() {}          // the frame's picture
  virtual void render_ordered() {}  // the frame's ordered second pass
  virtual void process() {}         // the zoo's update tick
  virtual void detect() {}          // the frame's input for panels and interaction modes
  virtual void enter() {}
  virtual void leave() {}
  // The camera-distance setting the views scale their detail range by.
  virtual std::int16_t draw_distance();
};

ZooViewHooks& zoo_view_hooks();
void set_zoo_view_hooks(ZooViewHooks* hooks);
