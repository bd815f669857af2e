#pragma once
// The bones of a skinned model or of an animation set: each bone's name id
// and its place in the tree. Bones are numbered from 0; -1 is the root, whose
// children are the top bones, and -999 marks a missing link.
#include <cstdint>
#include <string>
#include <vector>

class ReadStream;

constexpr std::int32_t NO_BONE = -999;
constexpr std::int32_t ROOT_BONE = -1;

struct BoneNode {
  std::int32_t index = NO_BONE;
  std::int32_t name_id = 0;
  std::int32_t parent = NO_BONE;
  std::int32_t prev_sibling = NO_BONE;
  std::int32_t next_sibling = NO_BONE;
  std::int32_t last_child = NO_BONE;
  std::int32_t first_child = NO_BONE;
};

class Skeleton {
 public:
  // More bones than any model has; a skeleton file naming a bone at or past
  // this is refused rather than allocated.
  static constexpr std::int32_t MAX_BONES = 1024;

  // n bones without names or links, and the root.
  void create(std::int32_t n);
  void copy(const Skeleton& other);
  void release();

  // Reads an .AM3 skeleton. False, with the reason, for a file whose counts
  // do not fit its bytes, a bone index at or past MAX_BONES, or parent links
  // that close a loop; the skeleton is then empty.
  bool read(ReadStream& stream, std::string* error = nullptr);

  // Makes `bone` the first child of `parent` (ROOT_BONE for the top, NO_BONE
  // to unlink it). False, changing nothing, when the parent is the bone
  // itself or lies below it, or a number is out of range.
  bool set_parent(std::int32_t bone, std::int32_t parent);
  std::int32_t parent(std::int32_t bone) const { return node(bone).parent; }
  std::int32_t first_child(std::int32_t bone) const { return node(bone).first_child; }
  std::int32_t next_sibling(std::int32_t bone) const { return node(bone).next_sibling; }
  std::int32_t name_id(std::int32_t bone) const { return node(bone).name_id; }

  // The lowest bone with that name id; NO_BONE when none has it.
  std::int32_t find_bone(std::int32_t name_id) const;

  // Called on a model's skeleton with the skeleton of an animation set:
  // whether the set's tracks need a map onto this skeleton's bones, and the
  // map itself (one entry per track; NO_BONE where no bone matches).
  bool needs_bone_map(const Skeleton& animation) const;
  void fill_bone_map(std::vector<std::int32_t>& map, std::int32_t track_count,
                     const Skeleton& animation) const;

  std::int32_t bone_count() const { return count; }
  bool contains(std::int32_t bone) const { return bone >= ROOT_BONE && bone < count; }
  BoneNode& node(std::int32_t bone) { return nodes[static_cast<std::size_t>(bone + 1)]; }
  const BoneNode& node(std::int32_t bone) const { return nodes[static_cast<std::size_t>(bone + 1)]; }

 private:
  bool is_below(std::int32_t bone, std::int32_t ancestor) const;
  bool all_unnamed() const;

  std::int32_t count = 0;
  std::vector<BoneNode> nodes;  // nodes[0] is the root, nodes[b + 1] bone b
};
