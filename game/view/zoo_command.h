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
  ZOO_COMMAND_ANIMAL_TO_PROFILE = 11,
  ZOO_COMMAND_ANIMAL_FROM_PROFILE = 12,
  ZOO_COMMAND_ANIMAL_SHOW_SEND = 13,
  ZOO_COMMAND_ANIMAL_SHOW_PLACE = 14,
};

// The undo control's tooltip index of a held command (key "UNDO").
enum : std::uint16_t {
  UNDO_TAG_TERRAIN = 1,
  UNDO_TAG_PLACE_ITEMS = 2,
  UNDO_TAG_REMOVE_ITEMS = 3,
  UNDO_TAG_PLACE_ANIMAL = 4,
  UNDO_TAG_PLACE_STAFF = 5,
  UNDO_TAG_SELL_ANIMAL = 6,
  UNDO_TAG_DISMISS_STAFF = 7,
  UNDO_TAG_ROAD = 8,
  UNDO_TAG_MOVE_ITEM = 9,
  UNDO_TAG_MOVE_ANIMAL = 10,
  UNDO_TAG_MOVE_PERSON = 11,
  UNDO_TAG_ADD_BOAT_TRACK = 12,
  UNDO_TAG_REMOVE_BOAT_TRACK = 13,
  UNDO_TAG_PLACE_EXHIBIT = 14,
  UNDO_TAG_ANIMAL_TO_PROFILE = 15,
  UNDO_TAG_ANIMAL_FROM_PROFILE = 16,
  UNDO_TAG_SEND_TO_SHOW = 17,
  UNDO_TAG_RETURN_FROM_SHOW = 18,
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
