/*
 * Numbers a mesh's welded triangle edges and ranks the directions they are toggled in, then lets
 * meshes with equal input use one result. shared hashes the elements and weld map, looks for a
 * living match in a static registry, and runs make only when made_from confirms none. The registry
 * holds weak pointers, so a topology lives as long as its users hold it. Nothing here locks the
 * registry, so calls to shared must not overlap.
 */
#include "engine/model/shadow_topology.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "engine/model/plane.h"

namespace {

// With p in the high half, keys sort by p, then q: (2, 5) gives 0x00020005.
std::uint32_t pair_key(std::uint16_t p, std::uint16_t q) { return std::uint32_t(p) << 16 | q; }

std::uint64_t hash_of(const std::uint16_t* values, std::size_t count, std::uint64_t h) {
  for (std::size_t i = 0; i < count; ++i) h = (h ^ values[i]) * 0x100000001B3ull;
  return h;
}

// The topologies some mesh holds, by a hash of what they were made from.
struct Registry {
  std::unordered_multimap<std::uint64_t, std::weak_ptr<const ShadowTopology>> made;
  std::size_t added_since_sweep = 0;
  void sweep() {
    for (auto it = made.begin(); it != made.end();) it = it->second.expired() ? made.erase(it) : std::next(it);
    added_since_sweep = 0;
  }
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::shared_ptr<const ShadowTopology> ShadowTopology::make(const std::uint16_t* elements,
                                                           std::int32_t element_count,
                                                           const std::vector<std::uint16_t>& weld_map) {
  auto t = std::make_shared<ShadowTopology>();
  t->elements.assign(elements, elements + std::size_t(element_count) * 3);
  t->weld_map = weld_map;
  const auto n = std::int32_t(weld_map.size());
  std::unordered_map<std::uint32_t, std::uint32_t> edges;  // lower, higher vertex to edge number
  std::vector<std::uint32_t> directions;                   // every toggled (p, q), as keys
  for (std::int32_t e = 0; e < element_count; ++e) {
    if (element_primitive_type(elements, e) != 4) continue;
    const std::uint16_t* idx = elements + std::size_t(e) * 3;
    // n is the weld map's size, so this keeps the three lookups below in range.
    if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
    const std::uint16_t a = weld_map[idx[0]], b = weld_map[idx[1]], c = weld_map[idx[2]];
    // Corners welded together leave no area and a side from a vertex to itself. Skipping them
    // whole keeps triangle i's toggles at 3i to 3i + 2.
    if (a == b || b == c || a == c) continue;
    t->triangles.push_back(Triangle{a, b, c});
    const std::uint16_t sides[3][2] = {{b, a}, {c, b}, {a, c}};
    for (const auto& side : sides) {
      const std::uint16_t low = std::min(side[0], side[1]), high = std::max(side[0], side[1]);
      // The size is taken before the insertion, so new edges count up from 0 and a known edge
      // keeps its number. Triangles (0, 1, 2) and (2, 1, 3) share edge 1, toggled as (2, 1) and
      // then (1, 2).
      const auto [at, fresh] = edges.try_emplace(pair_key(low, high), std::uint32_t(edges.size()));
      (void)fresh;
      // The rank stays 0 until all directions are known; directions grows in step, so index i
      // means the same toggle in both.
      t->toggles.push_back(Toggle{at->second, 0});
      directions.push_back(pair_key(side[0], side[1]));
    }
  }
  t->edge_count = std::uint32_t(edges.size());
  std::vector<std::uint32_t> sorted = directions;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  t->ranked.resize(sorted.size());
  for (std::size_t i = 0; i < t->toggles.size(); ++i) {
    const auto rank = std::uint32_t(std::lower_bound(sorted.begin(), sorted.end(), directions[i]) - sorted.begin());
    t->toggles[i].rank = rank;
    // Toggles of the same direction share rank and edge, so a repeated write stores the same
    // values.
    t->ranked[rank] =
        Directed{std::uint16_t(directions[i] >> 16), std::uint16_t(directions[i] & 0xFFFF), t->toggles[i].edge};
  }
  return t;
}

bool ShadowTopology::made_from(const std::uint16_t* other_elements, std::int32_t element_count,
                               const std::vector<std::uint16_t>& other_weld_map) const {
  return elements.size() == std::size_t(element_count) * 3 && weld_map == other_weld_map &&
         std::memcmp(elements.data(), other_elements, elements.size() * sizeof(std::uint16_t)) == 0;
}

std::shared_ptr<const ShadowTopology> ShadowTopology::shared(const std::uint16_t* elements,
                                                             std::int32_t element_count,
                                                             const std::vector<std::uint16_t>& weld_map) {
  const std::uint64_t h = hash_of(weld_map.data(), weld_map.size(),
                                  hash_of(elements, std::size_t(element_count) * 3, 0xCBF29CE484222325ull));
  Registry& r = registry();
  const auto [first, last] = r.made.equal_range(h);
  // Equal hashes prove nothing, so the contents are compared too; lock keeps the candidate alive
  // meanwhile and yields null for an expired one.
  for (auto it = first; it != last; ++it)
    if (auto kept = it->second.lock(); kept && kept->made_from(elements, element_count, weld_map)) return kept;
  // Sweeping may invalidate first and last, so it waits until the search is over.
  if (++r.added_since_sweep >= 256) r.sweep();
  auto made = make(elements, element_count, weld_map);
  r.made.emplace(h, made);
  return made;
}
