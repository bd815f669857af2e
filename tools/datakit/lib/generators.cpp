#include "tools/datakit/lib/generators.h"

#include <exception>
#include <string>

#include "tools/datakit/lib/cursor_art.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

using Generator = std::vector<std::uint8_t> (*)(const std::vector<std::string>& args);

std::vector<std::uint8_t> palette(const std::vector<std::string>&) { return standard_palette(); }

std::uint32_t number_arg(const std::vector<std::string>& args, std::size_t i, std::uint32_t fallback) {
  if (i >= args.size()) return fallback;
  try {
    return static_cast<std::uint32_t>(std::stoul(args[i]));
  } catch (const std::exception&) {
    throw KitError("generator argument \"" + args[i] + "\" is not a number");
  }
}

// test_picture KIND WIDTH HEIGHT [LEVELS]
std::vector<std::uint8_t> picture(const std::vector<std::string>& args) {
  if (args.empty()) throw KitError("test_picture needs a kind");
  return test_picture(args[0], number_arg(args, 1, 16), number_arg(args, 2, 16), number_arg(args, 3, 1));
}

std::vector<std::uint8_t> cursor_table(const std::vector<std::string>&) { return cursor_table_file(); }
std::vector<std::uint8_t> cursor_pictures(const std::vector<std::string>&) { return cursor_picture_file(); }

struct NamedGenerator {
  const char* name;
  Generator run;
};

constexpr NamedGenerator GENERATORS[] = {
    {"standard_palette", palette},
    {"test_picture", picture},
    {"cursor_table", cursor_table},
    {"cursor_pictures", cursor_pictures},
};

}  // namespace

std::vector<std::uint8_t> run_generator(const std::string& name, const std::vector<std::string>& args) {
  for (const NamedGenerator& g : GENERATORS)
    if (name == g.name) return g.run(args);
  throw KitError("unknown generator \"" + name + "\"");
}

}  // namespace datakit
