#pragma once
// The kit's zoo maps: a readable description (data/zoo/*.txt) becomes a zoo
// built with the game's own map operations over the tables of the tree made
// so far, written by the game's zoo file writer.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

struct TreeContext;

// Registers the "zoo_map DESCRIPTION" tree generator.
void register_zoo_maps();

std::vector<std::uint8_t> zoo_map(const std::vector<std::string>& args, const TreeContext& tree);

}  // namespace datakit
