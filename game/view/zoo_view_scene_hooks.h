#pragma once
// The game's answers to what the scene asks while it draws a zoo: the sky's
// scattering values (the zoo's, or those being tuned in the zoo view) and the
// actors that keep their shadow to themselves.
#include "engine/render/scene_model_hooks.h"

class Zoo;

class ZooViewSceneHooks : public SceneGameHooks {
 public:
  // Animals in a shadowless state and, unless the free-game setup is shown,
  // items of classes 37 and 12.
  bool actor_casts_no_shadow(Actor& actor) override;
  void load_sky_scattering(Scene& scene) override;

  // The zoo whose scene this is: the zoo on show, else the last zoo of the
  // zoo list with that scene; null for none.
  static Zoo* zoo_of_scene(const Scene& scene);
};

extern ZooViewSceneHooks zoo_view_scene_hooks;
