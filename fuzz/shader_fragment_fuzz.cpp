// Fragment-library text from arbitrary bytes: parsing either fails with a
// message or gives fragments that add to a linker and link into a program
// whose constants fit the profile.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/fragment_linker.h"

namespace {

// Includes resolve to the input itself, so nesting and its limit are reached.
class SelfInclude : public platform::gfx::FragmentInclude {
 public:
  explicit SelfInclude(std::string text) : text_(std::move(text)) {}
  bool open(std::string_view name, std::string* text) override {
    if (name.empty()) return false;
    *text = text_;
    return true;
  }

 private:
  std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SelfInclude include(text);
  platform::gfx::FragmentGroup group;
  std::string error;
  if (!platform::gfx::gather_fragments(text, &include, &group, &error)) return 0;
  platform::gfx::FragmentLinker linker;
  if (!linker.add_fragments(group, &error)) return 0;
  std::uint32_t handles[8];
  std::size_t count = 0;
  for (std::uint32_t h = 1; h <= linker.number_of_fragments() && count < 8; ++h) handles[count++] = h;
  std::string source;
  platform::gfx::ConstantTable table;
  for (const char* profile : {"vs_1_1", "vs_2_0"}) {
    if (!linker.link_vertex_shader(profile, handles, count, &source, &table, &error)) continue;
    std::uint32_t used = 0;
    for (const auto& c : table.constants) used += c.register_count;
    if (used > platform::gfx::profile_registers(profile)) __builtin_trap();
  }
  return 0;
}
