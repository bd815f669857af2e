/*
 * Draws a light's flare as a row of tinted sprites and keeps the one texture that flares share. A
 * flare takes a reference in init and gives it back in release; the first taker loads the texture
 * and the last one frees it. LensFlare has no destructor that does this, so release must be
 * called. draw derives one fade from how far the light lies off screen, places each element, drops
 * those fully outside and hands the rest to the registered overlay or, without one, to a built-in
 * device overlay.
 */
#include "engine/effects/lens_flare.h"

#include <algorithm>

#include "engine/effects/flare_device_overlay.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace {

Texture* shared_texture = nullptr;
std::int16_t shared_users = 0;
LensFlareOverlay* registered_overlay = nullptr;

// How far the point lies outside 0..size.
std::int32_t outside(std::int32_t v, std::int32_t size) {
  if (v < 0) return -v;
  return v > size ? v - size : 0;
}

}  // namespace

void set_lens_flare_overlay(LensFlareOverlay* overlay) { registered_overlay = overlay; }

LensFlareOverlay& lens_flare_overlay() {
  static FlareDeviceOverlay device_overlay;
  return registered_overlay != nullptr ? *registered_overlay : device_overlay;
}

void lens_flare_acquire() {
  if (shared_users == 0) shared_texture = texture_manager.load(LensFlare::TEXTURE, TextureManager::LOAD_2D);
  ++shared_users;
}

void lens_flare_release() {
  // An extra release is ignored, so the count can't drop below zero.
  if (shared_users == 0) return;
  if (--shared_users > 0) return;
  if (shared_texture != nullptr) Texture::release(shared_texture);
  shared_texture = nullptr;
}

Texture* lens_flare_texture() { return shared_texture; }

std::int16_t lens_flare_users() { return shared_users; }

void LensFlare::init(std::int16_t distance, float start, float end, std::int16_t x, std::int16_t y) {
  // A second init keeps its one reference.
  if (holds_texture == 0) lens_flare_acquire();
  holds_texture = 1;
  fade_distance = distance;
  fade_start = start;
  fade_end = end;
  centre_x = x;
  centre_y = y;
}

void LensFlare::add_element(std::uint32_t colour, std::int16_t size, float position, const char* part_name) {
  LensFlareElement e;
  e.colour = colour;
  e.size = size;
  e.position = position;
  e.part_name = TextBuf::from_text(part_name != nullptr ? part_name : "");
  elements.push_back(std::move(e));
  element_count = std::int16_t(elements.size());
}

void LensFlare::draw(std::int32_t x, std::int32_t y, float intensity) {
  LensFlareOverlay& overlay = lens_flare_overlay();
  std::int32_t w = 0, h = 0;
  overlay.screen_size(w, h);
  // The larger overshoot counts, not the sum: 30 past the right edge and 50 below gives 50.
  const std::int32_t d = std::max(outside(x, w), outside(y, h));
  // A fade distance of 0 means no fade as the light leaves the screen.
  float f = fade_start;
  // With distance 200, start 0 and end 1, a d of 50 gives f = 0.25, so an element of alpha 255 is
  // drawn at 191 when intensity is 1.
  if (fade_distance != 0) f += (fade_end - fade_start) / float(fade_distance) * float(d);
  if (f > fade_end) f = fade_end;
  const float v = 1.0f - f;
  for (const LensFlareElement& e : elements) {
    const float alpha = float(e.colour >> 24) * v * intensity;
    const std::uint32_t a = std::uint32_t(std::clamp(alpha, 0.0f, 255.0f));
    FlarePart part;
    part.colour = (e.colour & 0x00FFFFFFu) | (a << 24);
    // With the centre at 400 and the light at 600, position -0.5 lands at 300.
    const std::int32_t px = std::int32_t(float(x - centre_x) * e.position) + centre_x;
    const std::int32_t py = std::int32_t(float(y - centre_y) * e.position) + centre_y;
    part.left = px - e.size / 2;
    part.top = py - e.size / 2;
    part.right = part.left + e.size - 1;
    part.bottom = part.top + e.size - 1;
    if (part.left >= w || part.top >= h || part.right < 0 || part.bottom < 0) continue;
    part.part_name = e.part_name.c_str();
    part.layout = LAYOUT;
    overlay.draw_part(part);
  }
}

void LensFlare::release() {
  if (holds_texture != 0) lens_flare_release();
  holds_texture = 0;
  elements.clear();
  element_count = 0;
}
