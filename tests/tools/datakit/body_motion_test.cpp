// Body plans: every kind's walk moves the lowest bone of each leg up and
// down and ends where it started, so the loop has no jump; and the kinds
// do not share one shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/model/animation_set.h"
#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/body_model.h"
#include "tools/datakit/lib/body_motion.h"
#include "tools/datakit/lib/body_plan.h"
#include "tools/datakit/lib/kit_error.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> animation_plans() {
  std::vector<fs::path> plans;
  for (const char* folder : {"body/animal", "body/human"})
    for (const auto& e : fs::directory_iterator(fs::path(VANTARRA_DATA_DIR) / folder))
      if (datakit::read_body_plan(e.path()).animation.size()) plans.push_back(e.path());
  std::sort(plans.begin(), plans.end());
  return plans;
}

TEST(BodyMotion, WalkLiftsEveryFootAndReturnsToItsStartPose) {
  const auto plans = animation_plans();
  ASSERT_EQ(plans.size(), 28u);  // 27 animal groups have 27 sets, people one
  for (const fs::path& path : plans) {
    const datakit::BodyPlan plan = datakit::read_body_plan(path);
    const std::vector<std::uint8_t> bytes = datakit::am2_bytes(datakit::body_animation(plan));
    AnimationSet set;
    ReadStream s;
    s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(set.read_source(s)) << plan.name;
    set.build_action_index();
    const std::int32_t walk = set.find_action_index("WALK");
    ASSERT_NE(walk, 0) << plan.name;
    const AnimationAction& a = *set.get_action(walk);
    const bool four_legs = plan.form == "quadruped" || plan.form == "reptile";
    std::vector<int> feet = {datakit::B_L_FOOT, datakit::B_R_FOOT};
    if (four_legs) feet.insert(feet.end(), {datakit::B_L_HAND, datakit::B_R_HAND});
    for (int foot : feet) {
      std::vector<AnimationKey> keys;
      for (const AnimationKey& k : set.tracks[static_cast<std::size_t>(foot)].keys)
        if (k.time >= a.start && k.time <= a.end) keys.push_back(k);
      ASSERT_GE(keys.size(), 5u) << plan.name;
      float low = keys[0].translation.z, high = low;
      for (const AnimationKey& k : keys) low = std::min(low, k.translation.z), high = std::max(high, k.translation.z);
      EXPECT_GT(high - low, 0.5f) << plan.name << " foot " << foot;  // world units
      const AnimationKey &first = keys.front(), &last = keys.back();
      EXPECT_NEAR(first.translation.x, last.translation.x, 0.01f) << plan.name;
      EXPECT_NEAR(first.translation.y, last.translation.y, 0.01f) << plan.name;
      EXPECT_NEAR(first.translation.z, last.translation.z, 0.01f) << plan.name;
      EXPECT_NEAR(std::fabs(first.rotation.x * last.rotation.x + first.rotation.y * last.rotation.y +
                            first.rotation.z * last.rotation.z + first.rotation.w * last.rotation.w),
                  1.0f, 1e-4f)
          << plan.name;
    }
  }
}

// Side and top outlines of each kind's model at rest on a coarse grid: no
// two kinds of animal share an outline.
TEST(BodyModels, TheKindsHaveDifferentShapes) {
  std::vector<std::pair<std::string, std::vector<bool>>> outlines;
  for (const auto& e : fs::directory_iterator(fs::path(VANTARRA_DATA_DIR) / "body/animal")) {
    const datakit::BodyPlan plan = datakit::read_body_plan(e.path());
    if (plan.animation.empty()) continue;
    const datakit::ModelBody body = datakit::body_model(plan, 0, {"t"});
    std::vector<bool> cells(2 * 24 * 24, false);
    for (const datakit::ModelVertex& v : body.materials[0].vertices) {
      // 0.25 m cells: y and z for the side view, x and y for the top view.
      const auto cell = [](float units) { return std::clamp(static_cast<int>(units / 27.0f / 0.25f) + 12, 0, 23); };
      cells[static_cast<std::size_t>(cell(v.position[1]) * 24 + cell(v.position[2] - 12 * 6.75f))] = true;
      cells[static_cast<std::size_t>(576 + cell(v.position[1]) * 24 + cell(v.position[0]))] = true;
    }
    outlines.emplace_back(plan.name, cells);
  }
  ASSERT_EQ(outlines.size(), 27u);  // every kind, and the jaguar apart from the panther
  for (std::size_t i = 0; i < outlines.size(); ++i)
    for (std::size_t j = i + 1; j < outlines.size(); ++j) {
      int differ = 0;
      for (std::size_t c = 0; c < outlines[i].second.size(); ++c) differ += outlines[i].second[c] != outlines[j].second[c];
      EXPECT_GE(differ, 4) << outlines[i].first << " and " << outlines[j].first;
    }
}

// A plan that cannot make a body is refused with the reason, never half read.
TEST(BodyPlans, BrokenPlansAreRefused) {
  TempRoot root;
  const std::string joints =
      "joint pelvis 0 0 1\njoint chest 0 1 1\njoint neck 0 1 1\njoint head 0 1 1\njoint shoulder 0 1 1\n"
      "joint elbow 0 1 1\njoint wrist 0 1 1\njoint hip 0 1 1\njoint knee 0 1 1\njoint ankle 0 1 1\n"
      "joint tail 0 1 1\njoint tail1 0 1 1\npaint coat main 808080\n";
  root.write("good.txt", joints + "capsule torso pelvis pelvis chest 0.2 0.2 coat\n");
  EXPECT_NO_THROW(datakit::read_body_plan(root.path() / "good.txt"));
  const char* const bad[] = {
      "wobble 1\n",                                          // unknown statement
      "paint fur main 80808G\n",                             // not a colour
      "paint fur main 808080 zigzag 000000 1\n",             // unknown pattern
      "capsule leg wing pelvis chest 0.1 0.1 coat\n",        // unknown bone
      "capsule leg pelvis pelvis nowhere 0.1 0.1 coat\n",    // unknown joint
      "capsule leg pelvis pelvis chest 0.1 0.1 velvet\n",    // unknown paint
      "ellipsoid eye head head 0.1 0.1 coat\n",              // a radius missing
      "like bad\n",                                          // a plan that starts from itself
  };
  for (const char* line : bad) {
    root.write("bad.txt", joints + line);
    EXPECT_THROW(datakit::read_body_plan(root.path() / "bad.txt"), datakit::KitError) << line;
  }
  root.write("bad.txt", "paint coat main 808080\n");  // no joints
  EXPECT_THROW(datakit::read_body_plan(root.path() / "bad.txt"), datakit::KitError);
}

}  // namespace
