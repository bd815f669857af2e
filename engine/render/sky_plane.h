#pragma once
// The plane the environment builds from the sky model and hands to the scene
// as its sky; the scene keeps it centred on the camera.
#include "engine/model/plane.h"

class SkyPlane : public Plane {
 public:
  SkyPlane() : Plane(1, false) {}
  ~SkyPlane() override { release(); }
};
