#pragma once
// The record one undoable player action leaves in the zoo view: what it
// changed, named by ids and creation stamps, and the money it moved. There is
// one level of undo: the view holds the last action's command.
#include <cstdint>

#include "game/view/action_cost.h"

// Kind codes other screens read to recognise a held command.
enum : std::uint8_t {
  ZOO_COMMAND_TERRAIN = 1,
  ZOO_COMMAND_ITEM_EDIT = 2,
  ZOO_COMMAND_UNIT_PLACE = 3,
  ZOO_COMMAND_ANIMAL_REMOVE = 4,
  ZOO_COMMAND_STAFF_REMOVE = 5,
  ZOO_COMMAND_ROAD_BUILD = 6,
  ZOO_COMMAND_ITEM_MOVE = 7,
  ZOO_COMMAND_UNIT_MOVE = 8,
  ZOO_COMMAND_SHAPED_ITEM = 9,
  ZOO_COMMAND_EXHIBIT_PLACE = 10,
};

class ZooCommand {
 public:
  explicit ZooCommand(std::uint8_t kind_code) : kind(kind_code) {}
  virtual ~ZooCommand() = default;
  ZooCommand(const ZooCommand&) = delete;
  ZooCommand& operator=(const ZooCommand&) = delete;

  // Puts the zoo back; runs once, the holder deletes the command afterwards.
  virtual void undo() = 0;

  std::uint8_t kind;
  std::uint16_t tag = 0;  // the undo control's tooltip index
  ActionCost cost;
};
