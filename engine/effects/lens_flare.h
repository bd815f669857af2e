#pragma once
// A bright light's flare: a row of 2-D sprites on the line from the flare's
// centre point through the light's screen position, fading out as the light
// leaves the screen. The sprites are parts of the interface layout "LFLARE"
// drawn from the shared texture "LFlare", held while any flare exists.
#include <cstdint>
#include <vector>

#include "engine/core/text_buf.h"

class Texture;

struct LensFlareElement {
  std::uint32_t colour = 0;  // 0xAARRGGBB
  std::int16_t size = 0;     // pixels, a square
  float position = 0;        // 1 at the light, 0 at the centre, negative beyond it
  TextBuf part_name;
};

// One sprite as the flare asks the 2-D overlay to draw it.
struct FlarePart {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  const char* part_name = nullptr;
  const char* layout = nullptr;
  std::uint32_t colour = 0;  // 0xAARRGGBB
  std::int32_t colour_mode = 3, alpha_mode = 3, sampling_mode = 1;
};

// The 2-D overlay the flare draws through; registered by the interface code.
// Until one is, the device layer draws the whole shared texture.
class LensFlareOverlay {
 public:
  virtual ~LensFlareOverlay() = default;
  virtual void draw_part(const FlarePart& part) = 0;
  // The screen's width and height in pixels.
  virtual void screen_size(std::int32_t& width, std::int32_t& height) = 0;
};

void set_lens_flare_overlay(LensFlareOverlay* overlay);  // nullptr: the device layer
LensFlareOverlay& lens_flare_overlay();

class LensFlare {
 public:
  static constexpr const char* LAYOUT = "LFLARE";
  static constexpr const char* TEXTURE = "LFlare";

  void init(std::int16_t fade_distance, float fade_start, float fade_end, std::int16_t centre_x,
            std::int16_t centre_y);
  void add_element(std::uint32_t colour, std::int16_t size, float position, const char* part_name);
  void draw(std::int32_t x, std::int32_t y, float intensity);
  void release();

  std::vector<LensFlareElement> elements;
  std::int16_t element_count = 0;
  std::int16_t fade_distance = 0;
  float fade_start = 0;
  float fade_end = 0;
  std::int16_t centre_x = 0, centre_y = 0;

 private:
  std::uint8_t holds_texture = 0;
};

// The shared texture and its count of flares.
void lens_flare_acquire();
void lens_flare_release();
Texture* lens_flare_texture();
std::int16_t lens_flare_users();
