#pragma once
// The engine's main scene and the 3-D view of it, set up by the engine
// start-up; the zoo view draws the zoo on show through them.
#include "engine/render/scene.h"
#include "engine/render/view3d.h"

extern Scene scene;
extern View3D main_view;
