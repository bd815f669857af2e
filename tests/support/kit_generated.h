#pragma once
// The data kit's generators are pure functions of their name and arguments,
// and the picture tests ask for the same atlases in every test of a suite:
// each picture is made once per test process and handed out again.
#include <cstdint>
#include <string>
#include <vector>

// The generator's output, as `datakit::run_generator` makes it.
const std::vector<std::uint8_t>& kit_generated(const std::string& generator, const std::vector<std::string>& args);
