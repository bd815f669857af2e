/*
 * Keeps a bone tree as doubly linked sibling lists inside one array, reads it from a stream and
 * matches animation tracks to its bones. Links change through set_parent, which refuses loops, so
 * parent walks end at the root. read gathers and checks all records before it calls create,
 * because node does no range check and the final bone count is known only then. Names and links
 * follow, and a failed read leaves the skeleton empty.
 */
#include "engine/model/skeleton.h"

#include <strings.h>

#include <cstring>

#include "engine/core/read_stream.h"
#include "engine/model/bone_name_res.h"

// Allocates one node more than there are bones, since node(-1) is nodes[0]. The bones start
// unlinked, not even below the root.
void Skeleton::create(std::int32_t n) {
  count = n > 0 ? n : 0;
  nodes.assign(static_cast<std::size_t>(count) + 1, BoneNode{});
  for (std::int32_t b = ROOT_BONE; b < count; ++b) node(b).index = b;
}

void Skeleton::copy(const Skeleton& other) {
  count = other.count;
  nodes = other.nodes;
}

void Skeleton::release() {
  count = 0;
  nodes.clear();
  nodes.shrink_to_fit();
}

// A bone counts as below itself. The walk normally stops past the root, whose parent is NO_BONE.
bool Skeleton::is_below(std::int32_t bone, std::int32_t ancestor) const {
  // A sound tree is at most `count` deep; the bound also ends a walk on a broken one.
  for (std::int32_t b = bone, steps = 0; contains(b) && steps <= count; b = parent(b), ++steps)
    if (b == ancestor) return true;
  return false;
}

bool Skeleton::set_parent(std::int32_t bone, std::int32_t p) {
  if (bone < 0 || bone >= count || !(contains(p) || p == NO_BONE)) return false;
  BoneNode& b = node(bone);
  // Returning early keeps the bone's place among its siblings.
  if (b.parent == p) return true;
  // Tested before any unlinking, so a refusal leaves the tree as it was; it also catches p equal
  // to bone.
  if (p != NO_BONE && is_below(p, bone)) return false;
  // Each neighbour takes over the bone's link on its side, and at an end of the list the parent's
  // first or last child moves instead. Removing C from A, B, C makes B the last child.
  if (b.parent != NO_BONE) {
    BoneNode& old = node(b.parent);
    if (b.next_sibling != NO_BONE)
      node(b.next_sibling).prev_sibling = b.prev_sibling;
    else
      old.last_child = b.prev_sibling;
    if (b.prev_sibling != NO_BONE)
      node(b.prev_sibling).next_sibling = b.next_sibling;
    else
      old.first_child = b.next_sibling;
    b.parent = b.prev_sibling = b.next_sibling = NO_BONE;
  }
  if (p == NO_BONE) return true;
  BoneNode& n = node(p);
  b.parent = p;
  // Inserting at the front reverses the order: bones 0, 1, 2 hung in turn are listed as 2, 1, 0.
  b.next_sibling = n.first_child;
  b.prev_sibling = NO_BONE;
  if (n.first_child != NO_BONE)
    node(n.first_child).prev_sibling = bone;
  else
    n.last_child = bone;
  n.first_child = bone;
  return true;
}

std::int32_t Skeleton::find_bone(std::int32_t name_id) const {
  for (std::int32_t b = 0; b < count; ++b)
    if (node(b).name_id == name_id) return b;
  return NO_BONE;
}

bool Skeleton::all_unnamed() const {
  for (std::int32_t b = 0; b < count; ++b)
    if (node(b).name_id != 0) return false;
  return true;
}

bool Skeleton::needs_bone_map(const Skeleton& animation) const {
  // Also keeps name_id(b) below within this skeleton's nodes.
  if (count < animation.count) return true;
  // Without names on one side, tracks go to bones by number, as in fill_bone_map.
  if (animation.all_unnamed() || all_unnamed()) return false;
  for (std::int32_t b = 0; b < animation.count; ++b) {
    const std::int32_t id = animation.name_id(b);
    if (id != 0 && id != name_id(b)) return true;
  }
  return false;
}

// Tracks with ids 7, 0, 9 on bones with ids 9, 7 give the map 1, NO_BONE, 0. Tracks past the
// animation's bones stay NO_BONE.
void Skeleton::fill_bone_map(std::vector<std::int32_t>& map, std::int32_t track_count,
                             const Skeleton& animation) const {
  map.assign(track_count > 0 ? static_cast<std::size_t>(track_count) : 0, NO_BONE);
  const bool by_number = animation.all_unnamed() || all_unnamed();
  for (std::int32_t i = 0; i < track_count && i < animation.count; ++i) {
    if (by_number) {
      if (i < count) map[static_cast<std::size_t>(i)] = i;
    } else if (const std::int32_t id = animation.name_id(i); id != 0) {
      map[static_cast<std::size_t>(i)] = find_bone(id);
    }
  }
}

namespace {

struct BoneRecord {
  std::int32_t index;
  // One byte more than the 50 read, so the zeroed record always ends the name.
  char name[51];
};
struct ChildLink {
  std::int32_t child;
  std::int32_t parent;
};

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

std::uint32_t bytes_left(ReadStream& s) { return static_cast<std::uint32_t>(s.size() - s.tell()); }

// Smallest bone record: index, name and child count.
constexpr std::uint32_t BONE_RECORD_SIZE = 4 + 50 + 4;

}  // namespace

bool Skeleton::read(ReadStream& stream, std::string* error) {
  release();
  const std::uint32_t n = stream.read_u32();
  // Dividing avoids the overflow that multiplying n could cause: with 580 bytes left, at most 10
  // records of 58 bytes fit.
  if (n > bytes_left(stream) / BONE_RECORD_SIZE) return fail(error, "bone count larger than the file");
  std::vector<BoneRecord> records;
  std::vector<ChildLink> links;
  // Grows to cover the highest index named: two records with a child index 5 give 6 bones.
  std::uint32_t total = n;
  auto take_index = [&](std::uint32_t index) {
    if (index >= static_cast<std::uint32_t>(MAX_BONES)) return false;
    if (index >= total) total = index + 1;
    return true;
  };
  for (std::uint32_t r = 0; r < n; ++r) {
    BoneRecord rec{};
    const std::uint32_t index = stream.read_u32();
    if (!take_index(index)) return fail(error, "bone index " + std::to_string(index) + " out of range");
    rec.index = static_cast<std::int32_t>(index);
    stream.read(rec.name, 50);
    // "Bip02 Spine" becomes "Bip01 Spine", so both spellings are looked up as one name.
    if (strncasecmp(rec.name, "bip02", 5) == 0) rec.name[4] = '1';
    records.push_back(rec);
    const std::uint32_t children = stream.read_u32();
    if (children > bytes_left(stream) / 4) return fail(error, "child count larger than the file");
    for (std::uint32_t c = 0; c < children; ++c) {
      const std::uint32_t child = stream.read_u32();
      if (!take_index(child)) return fail(error, "child index " + std::to_string(child) + " out of range");
      links.push_back({static_cast<std::int32_t>(child), rec.index});
    }
  }
  // take_index has bounded the indices, but n itself may still exceed the limit.
  if (total > static_cast<std::uint32_t>(MAX_BONES)) return fail(error, "more bones than a skeleton holds");
  create(static_cast<std::int32_t>(total));
  for (const BoneRecord& rec : records) node(rec.index).name_id = bone_name_res.find_or_add(rec.name);
  // Every bone starts as a top bone, so one that no link names as a child stays there. The links
  // then move the others, and a child listed twice ends below its last parent.
  for (std::int32_t b = 0; b < count; ++b) set_parent(b, ROOT_BONE);
  for (const ChildLink& link : links) {
    // Both numbers are in range by now, so only a loop can make this fail.
    if (!set_parent(link.child, link.parent)) {
      const std::string text = "bone " + std::to_string(link.child) + " cannot hang below bone " +
                               std::to_string(link.parent) + ": the links close a loop";
      release();
      return fail(error, text);
    }
  }
  return true;
}
