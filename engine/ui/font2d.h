#pragma once
// Interface fonts. The bitmap glyphs arrive with the interface toolkit's
// fonts; until then a font lays out nothing on the screen and keeps the last
// text it was asked to draw, so callers can be checked for what they show.
#include <cstdint>
#include <string>

class Font2D {
 public:
  explicit Font2D(const char* name) : name_(name) {}
  const char* name() const { return name_; }

  // Centred in (x1, y1) .. (x2, y2).
  void draw_text_centred(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text,
                         std::uint32_t colour = 0xFFFFFFFFu);
  // Word-wrapped inside (x1, y1) .. (x2, y2).
  void draw_text_wrapped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text,
                         std::uint32_t colour = 0xFFFFFFFFu);

  std::string last_text;

 private:
  const char* name_;
};

extern Font2D font_verdana12_bold_outline;
extern Font2D font_verdana_10;
