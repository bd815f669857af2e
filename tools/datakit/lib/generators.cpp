#include "tools/datakit/lib/generators.h"

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

using Generator = std::vector<std::uint8_t> (*)(const std::vector<std::string>& args);

// 8 unused bytes, then 256 red, green, blue triples running from black to white.
std::vector<std::uint8_t> grey_palette(const std::vector<std::string>&) {
  std::vector<std::uint8_t> out(8, 0);
  for (int i = 0; i < 256; ++i) out.insert(out.end(), 3, static_cast<std::uint8_t>(i));
  return out;
}

struct NamedGenerator {
  const char* name;
  Generator run;
};

constexpr NamedGenerator GENERATORS[] = {
    {"grey_palette", grey_palette},
};

}  // namespace

std::vector<std::uint8_t> run_generator(const std::string& name, const std::vector<std::string>& args) {
  for (const NamedGenerator& g : GENERATORS)
    if (name == g.name) return g.run(args);
  throw KitError("unknown generator \"" + name + "\"");
}

}  // namespace datakit
