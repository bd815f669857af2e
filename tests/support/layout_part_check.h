#pragma once
// Data-completeness checks of interface layouts: a part is listed and its
// picture is in the data tree.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layout.h"

inline void expect_part(const InterfaceLayout& layout, const std::string& name) {
  const LayoutPart* part = layout.find_part(name.c_str());
  ASSERT_NE(part, nullptr) << name;
  std::string file;
  EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTURE\\", &file)) << name;
}
