#pragma once
// Data-completeness checks of interface layouts: a part is listed and its
// picture is in the data tree.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layout.h"

inline void expect_part(const InterfaceLayout& layout, const std::string& name) {
  const LayoutPart* part = layout.find_part(name.c_str());
  ASSERT_NE(part, nullptr) << name;
  std::string file;
  EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTURE\\", &file)) << name;
}

// The part `base` + each state ("U", "D", "O", "Di" ...).
inline void expect_states(const InterfaceLayout& layout, const std::string& base,
                          std::initializer_list<const char*> states) {
  for (const char* s : states) expect_part(layout, base + s);
}

// A nine-piece frame: `name` + 0 .. 8.
inline void expect_frame(const InterfaceLayout& layout, const std::string& name) {
  for (int i = 0; i <= 8; ++i) expect_part(layout, name + std::to_string(i));
}
