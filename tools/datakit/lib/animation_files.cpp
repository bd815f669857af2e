#include "tools/datakit/lib/animation_files.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/model/animation_set.h"
#include "engine/model/bone_name_res.h"
#include "platform/math/matrix_ops.h"
#include "platform/math/rotation.h"
#include "tools/datakit/lib/engine_scratch.h"
#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_f32(std::vector<std::uint8_t>& out, float v) { put_u32(out, std::bit_cast<std::uint32_t>(v)); }
void put_name(std::vector<std::uint8_t>& out, const std::string& name) {
  if (name.size() > 50) throw KitError("animation name over 50 characters: " + name);
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), 50 - name.size(), 0);
}

}  // namespace

std::vector<std::uint8_t> am2_bytes(const SourceAnimation& animation) {
  std::vector<std::uint8_t> out;
  std::size_t keys = 0;
  for (const auto& track : animation.tracks) keys += track.size();
  out.reserve(16 + 62 * animation.actions.size() + 4 * animation.tracks.size() + 52 * keys);
  put_u32(out, static_cast<std::uint32_t>(animation.tracks.size()));
  put_u32(out, static_cast<std::uint32_t>(animation.actions.size()));
  put_u32(out, 0);
  put_u32(out, 0);
  for (const SourceAction& a : animation.actions) {
    put_name(out, a.name);
    put_u32(out, a.flag);
    put_f32(out, a.start);
    put_f32(out, a.end);
  }
  for (const auto& track : animation.tracks) {
    put_u32(out, static_cast<std::uint32_t>(track.size()));
    for (const SourceKey& k : track) {
      put_f32(out, k.time);
      // Three rows of four: rotation columns, then the translation.
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) put_f32(out, k.matrix(col, row));
    }
  }
  return out;
}

std::vector<std::uint8_t> am3_bytes(const std::vector<SkeletonBone>& bones) {
  std::vector<std::uint8_t> out;
  put_u32(out, static_cast<std::uint32_t>(bones.size()));
  for (const SkeletonBone& b : bones) {
    put_u32(out, b.index);
    put_name(out, b.name);
    put_u32(out, static_cast<std::uint32_t>(b.children.size()));
    for (std::uint32_t c : b.children) put_u32(out, c);
  }
  return out;
}

std::vector<SkeletonBone> rig_skeleton() {
  return {{0, "Bip01", {1}},
          {1, "Bip01 Spine1", {2, 3, 4}},
          {2, "Bip01 Head", {}},
          {3, "Bip01 L Hand", {}},
          {4, "Bip01 R Hand", {}}};
}

namespace {

// Each bone's rest offset from its parent and how far it swings in an action.
struct RigBone {
  int parent;
  platform::Vector offset;
};
constexpr RigBone RIG[] = {
    {-1, {0, 0, 20}}, {0, {0, 0, 8}}, {1, {0, 2, 10}}, {1, {-6, 0, 6}}, {1, {6, 0, 6}}};

platform::Matrix rig_local(int bone, int action, float phase) {
  const float swing = std::sin(phase * 6.2831853f);
  platform::Matrix m;
  switch (action) {
    case 0:  // IDLE: the head looks around
      platform::matrix_rotation_z(m, bone == 2 ? 0.3f * swing : 0.0f);
      break;
    case 1:  // WALK: the hands swing against each other
      platform::matrix_rotation_x(m, bone == 3 ? 0.5f * swing : bone == 4 ? -0.5f * swing : 0.0f);
      break;
    default:  // TURN_LEFT and TURN_RIGHT: the root turns a quarter over the second
      platform::matrix_rotation_z(m, bone == 0 ? (action == 2 ? 1.5707963f : -1.5707963f) * phase : 0.0f);
      break;
  }
  m(3, 0) = RIG[bone].offset.x;
  m(3, 1) = RIG[bone].offset.y;
  m(3, 2) = RIG[bone].offset.z;
  return m;
}

}  // namespace

// Keys are stored in model space: each bone's local pose times its parent's.
SourceAnimation rig_animation() {
  SourceAnimation a;
  const char* names[] = {"IDLE", "WALK", "TURN_LEFT", "TURN_RIGHT"};
  // A gap between the actions keeps every key time distinct.
  for (int i = 0; i < 4; ++i) a.actions.push_back({names[i], 1100.0f * i, 1100.0f * i + 1000.0f, 0});
  a.tracks.resize(std::size(RIG));
  for (int action = 0; action < 4; ++action) {
    for (int step = 0; step <= 4; ++step) {
      const float phase = step / 4.0f;
      platform::Matrix world[std::size(RIG)];
      for (std::size_t b = 0; b < std::size(RIG); ++b) {
        const platform::Matrix local = rig_local(static_cast<int>(b), action, phase);
        if (RIG[b].parent < 0)
          world[b] = local;
        else
          platform::matrix_multiply(world[b], local, world[RIG[b].parent]);
        a.tracks[b].push_back({1100.0f * action + 250.0f * step, world[b]});
      }
    }
  }
  return a;
}

// The game's own loader reads the source and the skeleton (making the keys
// parent-relative) and its cache writer writes the .AMT, in a scratch tree.
std::vector<std::uint8_t> animation_cache(const SourceAnimation& animation, const std::vector<SkeletonBone>& skeleton) {
  const std::filesystem::path scratch = unique_scratch_folder();
  const auto put = [&](const char* file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(scratch / "ANIM");
    std::ofstream out(scratch / "ANIM" / file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw KitError(std::string("animation: cannot write ") + file);
  };
  put("KIT.AM2", am2_bytes(animation));
  put("KIT.AM3", am3_bytes(skeleton));
  // The skeleton's names go into the bone table; the kit's own run leaves it as it was.
  const bool had_names = bone_name_res.count() > 0;
  std::vector<std::uint8_t> cache = written_by_engine(scratch, "ANIM/KIT.AMT", [] {
    AnimationSet set;
    set.load("ANIM\\", "KIT");
    return set.save_cache();
  });
  if (!had_names) bone_name_res.clear();
  return cache;
}

std::vector<std::uint8_t> rig_cache() { return animation_cache(rig_animation(), rig_skeleton()); }

}  // namespace datakit
