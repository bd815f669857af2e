// The firm's and group's saved records from arbitrary bytes: the fixed part
// then its blocks, refused or accepted; what is accepted keeps its counts
// within their fields.
#include <cstddef>
#include <cstdint>

#include "game/flow/firm.h"
#include "game/flow/group.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= static_cast<std::size_t>(Firm::RECORD_SIZE)) {
    Firm firm;
    const Firm::Blocks blocks = firm.read_record(data);
    std::size_t used = 0;
    const char* error = nullptr;
    const std::size_t rest = size - Firm::RECORD_SIZE;
    if (firm.read_blocks(blocks, data + Firm::RECORD_SIZE, rest, used, &error)) {
      if (used > rest || firm.research_done_count() > Firm::MAX_RESEARCH_NOTICES) __builtin_trap();
      if (firm.auto_door_count() > Firm::MAX_AUTO_DOORS || firm.name()[Firm::NAME_LENGTH] != '\0')
        __builtin_trap();
      for (int i = 1; i <= firm.message_count(); ++i) (void)firm.message(i);
    } else if (error == nullptr) {
      __builtin_trap();
    }
    firm.drop_research_done(1);
  }
  if (size >= static_cast<std::size_t>(Group::RECORD_SIZE)) {
    Group group;
    const Group::Blocks blocks = group.read_record(data);
    std::size_t used = 0;
    const char* error = nullptr;
    const std::size_t rest = size - Group::RECORD_SIZE;
    if (group.read_blocks(blocks, data + Group::RECORD_SIZE, rest, used, &error)) {
      if (used > rest || group.rare_born_count() > Group::MAX_RARE_BORN) __builtin_trap();
      if (group.new_exhibit_count > Group::MAX_NEW_EXHIBITS ||
          group.unlocked_map_count > Group::MAX_UNLOCKED_MAPS)
        __builtin_trap();
      for (int i = 1; i <= group.firm_count(); ++i) (void)group.firm(i);
    } else if (error == nullptr) {
      __builtin_trap();
    }
  }
  return 0;
}
