#pragma once
// What the shadow-volume builder needs of a mesh that no pose changes: its
// triangles through the weld map, each triangle's three border toggles as an
// edge number and the rank of the toggled direction among every direction a
// toggle can take. A frame's build then toggles by number and reads the
// border in edge-set order from a bit set of ranks, instead of searching and
// sorting. Made once per mesh and shared by the meshes with the same
// elements and weld map (a model's crowd, where their poses welded alike).
#include <cstdint>
#include <memory>
#include <vector>

struct ShadowTopology {
  struct Triangle {
    std::uint16_t a, b, c;  // welded vertex numbers
  };
  // One toggle of a triangle's edge: (b, a), (c, b) or (a, c).
  struct Toggle {
    std::uint32_t edge;  // the undirected edge
    std::uint32_t rank;  // of its direction, in (first, second) order
  };
  // A direction a toggle can leave in the set, in (first, second) order.
  struct Directed {
    std::uint16_t p, q;
    std::uint32_t edge;
  };

  std::vector<Triangle> triangles;  // the mesh's triangles in element order, flat ones left out
  std::vector<Toggle> toggles;      // three per triangle
  std::vector<Directed> ranked;     // by rank
  std::uint32_t edge_count = 0;
  // What it was made from, so that another mesh can share it.
  std::vector<std::uint16_t> elements;
  std::vector<std::uint16_t> weld_map;

  // From `element_count` elements (three indices each) of a mesh of
  // `vertex_count` vertices and its weld map.
  static std::shared_ptr<const ShadowTopology> make(const std::uint16_t* elements, std::int32_t element_count,
                                                    const std::vector<std::uint16_t>& weld_map);
  // The one made from the same elements and weld map while any mesh still
  // holds it, else a new one.
  static std::shared_ptr<const ShadowTopology> shared(const std::uint16_t* elements, std::int32_t element_count,
                                                      const std::vector<std::uint16_t>& weld_map);
  bool made_from(const std::uint16_t* elements, std::int32_t element_count,
                 const std::vector<std::uint16_t>& weld_map) const;
};
