/*
 * Looks after a lamp's light anchor and the glowing quad shown there. The anchor is made on
 * placing or loading, while the glow is built on demand by glow_model and dropped when the lamp
 * leaves the scene. The quad builds a plane, the model takes it over, and update_glow lends the
 * actor's plane back to the quad for the length of one call. The freeing functions null their
 * pointers, so release followed by the destructor frees nothing twice.
 */
#include "game/objects/item_street_lamp.h"

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/effects/billboard.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/smo_model.h"
#include "engine/render/sphere.h"
#include "game/objects/item_res.h"

ItemStreetLamp::~ItemStreetLamp() {
  free_anchor();
  free_glow();
}

void ItemStreetLamp::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t new_direction, std::int16_t x,
                           std::int16_t z) {
  Item::place(zoo, new_type, new_direction, x, z);
  create_anchor();
}

bool ItemStreetLamp::write(File& file) {
  // The anchor's record follows only if there is an anchor; the pointer in the image tells read
  // whether to expect it.
  return Item::write(file) && write_image(file, *this, SAVED_SIZE) && (!light_anchor || light_anchor->write(file));
}

bool ItemStreetLamp::read(File& file) {
  StoredImage image;
  if (!Item::read(file) || !image.read(file, *this, SAVED_SIZE)) return false;
  // The glow belongs to the scene and is made again when the lamp is shown.
  light_anchor = nullptr;
  glow_quad = nullptr;
  glow = nullptr;
  // create_anchor first deletes whatever light_anchor holds, so a pointer value from the saved
  // image has to be cleared before this call.
  create_anchor();
  // Asks the stored image, not the new pointer, whether an anchor was saved; reading a record that
  // was not written would put the file out of step.
  return !image.had(&light_anchor) || light_anchor->read(file);
}

void ItemStreetLamp::create_anchor() {
  free_anchor();
  light_anchor = new GameObject;
  light_anchor->init();
}

void ItemStreetLamp::free_anchor() {
  if (!light_anchor) return;
  light_anchor->release_visuals();
  delete light_anchor;
  light_anchor = nullptr;
}

void ItemStreetLamp::release() {
  Item::release();
  free_anchor();
  free_glow();
}

void ItemStreetLamp::remove_from_scene(bool fade) {
  // The anchor's actor is made from the glow model, so it is detached before free_glow deletes
  // that model.
  if (light_anchor) light_anchor->detach_actor(false);
  free_glow();
  Item::remove_from_scene(fade);
}

void ItemStreetLamp::update_footprint() {
  Item::update_footprint();
  if (glow_quad) light_position(glow_quad->position);
  // The model's bounding sphere has its own copy of the position and has to move with the quad.
  if (glow && glow->content && glow_quad) glow->content->bounds.center = glow_quad->position;
}

void ItemStreetLamp::light_position(Vector& out) const {
  float c = 0.0f, s = 0.0f;
  // Sine and cosine of the four quarter turns. In direction 2 an offset of (10, 0) becomes (0,
  // 10).
  switch (direction) {
    case 0: c = 1.0f; break;
    case 2: s = 1.0f; break;
    case 4: c = -1.0f; break;
    case 6: s = -1.0f; break;
    default: return;
  }
  const ItemType& t = item_type();
  const float* o = t.lamp_light_position;
  // Tiles are 32 units wide, so 16 per tile of width reaches the middle: x1 = 3 and width 1 give
  // 96 + 16 = 112 before the offset.
  out.x = static_cast<float>(x1) * 32.0f + static_cast<float>(t.width_for(direction)) * 16.0f + c * o[0] - s * o[1];
  out.y = static_cast<float>(z1) * 32.0f + static_cast<float>(t.depth_for(direction)) * 16.0f + s * o[0] + c * o[1];
  out.z = height + o[2];
}

Model* ItemStreetLamp::glow_model() {
  // Later calls return the same model, which the lamp still owns; callers must not delete it.
  if (glow) return glow;
  if (!glow_quad) glow_quad = new Billboard;
  Billboard::Settings s;
  light_position(s.position);
  s.width = s.height = GLOW_SIZE;
  s.texture_name = GLOW_TEXTURE;
  s.mode = Billboard::FACE_CAMERA;
  s.colour = Color{254, 255, 114, 255};
  s.camera_offset = 30.0f;
  s.blend_mode = 6;
  s.texture_mode = 0x20000;
  s.pass = 2;
  glow_quad->create(s);
  const Sphere bounds{glow_quad->position, GLOW_SIZE};
  glow = new Model;
  glow->create_from_plane(glow_quad->plane, &bounds);
  glow_quad->plane = nullptr;  // the model holds the plane from now on
  return glow;
}

void ItemStreetLamp::update_glow(View3D& view) {
  if (!glow_quad || !light_anchor || !light_anchor->actor) return;
  glow_quad->plane = light_anchor->actor->plane;
  if (glow_quad->plane) glow_quad->update(view);
  // The plane is only borrowed. Left set, it would still be in the quad when free_glow releases
  // it, although it belongs to the actor.
  glow_quad->plane = nullptr;
}

void ItemStreetLamp::free_glow() {
  if (glow) {
    glow->release();
    delete glow;
    glow = nullptr;
  }
  if (glow_quad) {
    glow_quad->release(false);
    delete glow_quad;
    glow_quad = nullptr;
  }
}
