#pragma once
// The skeleton and the animations of a body plan: every body has the same
// 18 bones (pelvis, chest, neck, head, two arms or front legs, two legs,
// tail), placed at the plan's joints; the actions are poses over time made
// for the plan's form (a walk cycle for quadrupeds differs from a biped's,
// a kangaroo hops, a penguin waddles). Keys are in model space, every 100 ms.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/body_plan.h"

namespace datakit {

std::vector<SkeletonBone> body_skeleton();
SourceAnimation body_animation(const BodyPlan& plan);
// The .AMT cache of body_animation, keys made parent-relative by the game's loader code.
std::vector<std::uint8_t> body_animation_cache(const BodyPlan& plan);
// The action names the plan's form plays, in file order.
std::vector<std::string> body_action_names(const std::string& form, bool person);

}  // namespace datakit
