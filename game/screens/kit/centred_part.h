#pragma once
// A layout picture centred across the screen: by its width, or by its height
// when the layout turns it an odd number of quarter turns.
#include <cstdint>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/view2d.h"

inline void draw_part_centred_across(const InterfaceLayout& layout, const char* name, std::int32_t top) {
  const LayoutPart* part = layout.find_part(name);
  if (!part) return;
  const std::int32_t w = part->rotation % 2 ? part->height : part->width;
  view_2d.draw_part((screen_layout.width() - w) / 2, top, name, layout);
}
