#pragma once
// The zoo's light, sky and weather, bound to a named environment setting and
// the zoo's scene. This is the binding the terrain set-up needs; the light
// stages, sky, clouds and weather fill it in.
#include <string>

class Scene;
class Zoo;

class Environment {
 public:
  // Binds to the named setting; false when the name is empty.
  bool init(const char* setting_name, Zoo* zoo, Scene* scene);
  // Frees what init built. Safe to repeat.
  void release();
  bool is_bound() const { return scene_ != nullptr; }
  const std::string& setting_name() const { return setting_name_; }

 private:
  std::string setting_name_;
  Zoo* zoo_ = nullptr;
  Scene* scene_ = nullptr;
};
