/*
 * Defines the engine's two shared objects, scene constructed before main_view.
 */
#include "engine/render/main_scene.h"

Scene scene;
View3D main_view;
