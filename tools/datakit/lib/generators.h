#pragma once
// Generators make binary assets that have no readable source. Each is one
// function listed in generators.cpp; the manifest names it with "gen".
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

std::vector<std::uint8_t> run_generator(const std::string& name, const std::vector<std::string>& args);

}  // namespace datakit
