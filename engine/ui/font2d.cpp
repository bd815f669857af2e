#include "engine/ui/font2d.h"

Font2D font_verdana12_bold_outline("verdana12_bold_outline");
Font2D font_verdana_10("verdana_10");

void Font2D::draw_text_centred(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char* text,
                               std::uint32_t) {
  last_text = text ? text : "";
}

void Font2D::draw_text_wrapped(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char* text,
                               std::uint32_t) {
  last_text = text ? text : "";
}
