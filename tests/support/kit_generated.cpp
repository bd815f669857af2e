/*
 * Keeps generator output in a function-local static map keyed by name and ordered arguments; map
 * nodes never move, so returned references stay valid through later insertions.
 */
#include "tests/support/kit_generated.h"

#include <map>
#include <utility>

#include "tools/datakit/lib/generators.h"

const std::vector<std::uint8_t>& kit_generated(const std::string& generator, const std::vector<std::string>& args) {
  static std::map<std::pair<std::string, std::vector<std::string>>, std::vector<std::uint8_t>> made;
  auto key = std::make_pair(generator, args);
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(std::move(key), datakit::run_generator(generator, args)).first;
  return found->second;
}
