#pragma once
// A street lamp (item kind 110): a light anchor at the lamp's light position
// whose actor, made by the zoo view from the glow model, shows a glowing
// quad turned to the camera. The glow exists only while the lamp is shown.
#include "game/objects/item.h"

class Billboard;
class Model;
class View3D;

class ItemStreetLamp : public Item {
 public:
  static constexpr const char* GLOW_TEXTURE = "StLp01Le";
  static constexpr float GLOW_SIZE = 70.0f;

  ~ItemStreetLamp() override;
  // Saved games: the item's record, the 12-byte image of the three pointers
  // below, then the anchor's game-object record.
  bool write(File& file) override;
  bool read(File& file) override;
  template <class Io>
  void image_fields(Io& io) {
    io.pointer(light_anchor).pointer(glow_quad).pointer(glow);
  }
  static constexpr int SAVED_SIZE = 12;
  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  void release() override;
  ItemStreetLamp* as_street_lamp() override { return this; }
  void remove_from_scene(bool fade) override;
  void update_footprint() override;

  // Builds the glow on the first call; the zoo view makes the anchor's actor from it.
  Model* glow_model();
  // Per drawn frame, from the anchor actor's hook: turns the quad to the camera.
  void update_glow(View3D& view);
  void free_glow();
  // The type's LAMP_LIGHT_POS turned with the lamp and set on the centre of
  // its base; `out` untouched for an odd direction.
  void light_position(Vector& out) const;

  GameObject* light_anchor = nullptr;  // owned
  Billboard* glow_quad = nullptr;      // owned
  Model* glow = nullptr;               // owned

 private:
  void create_anchor();
  void free_anchor();
};
