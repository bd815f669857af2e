#pragma once
// A dBASE table built from CSV text and opened from memory (field
// descriptors read, as the resource sets hand tables out) for one test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dbf_table.h"
#include "tools/datakit/lib/csv_table.h"

struct TableImage {
  explicit TableImage(const std::string& csv) : image(datakit::dbf_from_csv(csv)) {
    EXPECT_TRUE(table.open_memory(image.data(), image.size(), true));
  }
  std::vector<std::uint8_t> image;
  DbfTable table;
};
