#include "engine/model/bone_name_res.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BoneNameRes, BuiltInNamesAreFoundWithoutCase) {
  BoneNameRes res;
  res.init();
  EXPECT_TRUE(res.initialised());
  EXPECT_EQ(res.find("BIP01 HEAD"), BoneNameRes::HEAD);
  EXPECT_EQ(res.find("bip01 r hand"), BoneNameRes::RIGHT_HAND);
  EXPECT_EQ(res.find("OBJECT03"), BoneNameRes::OBJECT03);
  EXPECT_EQ(res.find("bip01 neck"), 0);
  EXPECT_STREQ(res.name_of(0), "");
  EXPECT_STREQ(res.name_of(7), "bip01");
  // The index is sorted by name without case: "bip01" < "bip01 head" < "Bip01 L Finger0".
  std::string order;
  for (std::int32_t id : res.index) order += std::string(res.name_of(id)) + "|";
  EXPECT_LT(order.find("bip01|"), order.find("bip01 head|"));
  EXPECT_LT(order.find("bip01 head|"), order.find("Bip01 L Finger0|"));
}

TEST(BoneNameRes, NewNamesGetTheNextIdOnce) {
  BoneNameRes res;
  res.init();
  EXPECT_EQ(res.find_or_add("Bip01 Tail"), 12);
  EXPECT_EQ(res.find_or_add("BIP01 TAIL"), 12);
  EXPECT_EQ(res.find_or_add("Bip01 Neck"), 13);
  EXPECT_EQ(res.find_or_add(nullptr), 0);
  for (std::int32_t id = 1; id <= res.count(); ++id) EXPECT_EQ(res.find(res.name_of(id)), id);

  // A name over 50 characters is kept cut; looking up the full text misses it.
  const std::string long_name(60, 'x');
  const std::int32_t id = res.add(long_name.c_str());
  EXPECT_EQ(std::string(res.name_of(id)), std::string(50, 'x'));
  EXPECT_EQ(res.find(long_name.c_str()), 0);

  res.clear();
  EXPECT_FALSE(res.initialised());
  EXPECT_EQ(res.find("bip01"), 0);
}

}  // namespace
