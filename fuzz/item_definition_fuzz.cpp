// Item definitions from arbitrary text: groups stay within their eight
// places, names within their fields, and nothing reads past the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/objects/item_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ItemType t;
  t.id = static_cast<std::int16_t>(size);
  std::strcpy(t.name, "FUZZ");
  std::vector<std::string> warnings;
  ItemRes::read_definition(t, reinterpret_cast<const char*>(data), size, &warnings);
  if (t.group_count > ItemType::GROUPS || t.display_name[ItemType::DISPLAY_NAME_LENGTH] != 0 ||
      t.flock_script[ItemType::FLOCK_SCRIPT_LENGTH] != 0 || t.interface_name[ItemType::INTERFACE_NAME_LENGTH] != 0)
    __builtin_trap();
  for (int g = 1; g <= t.group_count; ++g)
    for (int i = 1; i <= static_cast<int>(t.groups[g - 1].size()); ++i)
      for (int d : {0, 2, 4, 6}) (void)t.placed_part(g, i, 10, 20, d);
  if (t.server_point && t.server_point->costume[ItemServerPoint::COSTUME_LENGTH] != 0) __builtin_trap();
  t.release();
  return 0;
}
