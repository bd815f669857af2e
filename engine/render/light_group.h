#pragma once
// A group of lights kept by the game's data tables. A light registered with
// one leaves it when the light is released.
class Light;

class LightGroup {
 public:
  virtual ~LightGroup() = default;
  virtual void remove_light(Light* light) = 0;
};
