#pragma once
// Generators make binary assets that have no readable source. Each is one
// function listed in generators.cpp; the manifest names it with "gen".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

std::vector<std::uint8_t> run_generator(const std::string& name, const std::vector<std::string>& args);

// Generators that build with the game's own code over the tree made so far
// (the zoo maps go through the game's zoo file writer). Programs that link
// the game register them; build_tree runs them after every other output.
struct TreeContext {
  std::filesystem::path data_dir;
  std::filesystem::path game_dir;
};
using TreeGenerator = std::vector<std::uint8_t> (*)(const std::vector<std::string>& args, const TreeContext& tree);
void register_tree_generator(const std::string& name, TreeGenerator generator);
// Null when no program registered one of that name.
TreeGenerator find_tree_generator(const std::string& name);

}  // namespace datakit
