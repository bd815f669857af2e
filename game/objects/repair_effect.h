#pragma once
// The repair animation shown on a broken item: a game object that draws the
// static model "repair" over the item it belongs to.
#include <cstdint>

#include "game/objects/game_object.h"

class Model;

class RepairEffect : public GameObject {
 public:
  static constexpr const char* MODEL_NAME = "repair";

  Zoo* zoo() override;
  void set_item(std::int16_t id) { item_id = id; }
  // The model's entry in model_res, looked up once; 0 when the table lacks it.
  static std::int16_t model();

  std::int16_t item_id = 0;
};
