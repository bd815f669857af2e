#include "game/zoo/environment.h"

bool Environment::init(const char* setting_name, Zoo* zoo, Scene* scene) {
  release();
  if (setting_name == nullptr || *setting_name == '\0') return false;
  setting_name_ = setting_name;
  zoo_ = zoo;
  scene_ = scene;
  return true;
}

void Environment::release() {
  setting_name_.clear();
  zoo_ = nullptr;
  scene_ = nullptr;
}
