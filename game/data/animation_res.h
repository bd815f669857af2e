#pragma once
// The animation files of ANIM\ and the animation groups of RESOURCE\ANIMGRP.RES.
// A group is the animation vocabulary of one kind of model; each entry says
// which animation of which file plays an action in an animation condition.
// Files are loaded on first use and kept until released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/animation_set.h"

class TextReader;

struct AnimationFileEntry {
  static constexpr int NAME_LENGTH = 32;

  // The file's set, loaded from ANIM\ first when it is not loaded yet.
  AnimationSet* animation();
  void release();

  std::int16_t number = 0;
  char name[NAME_LENGTH + 1] = {};  // without folder and extension
  std::unique_ptr<AnimationSet> set;
};

struct AnimationEntry {
  static constexpr int ANIM_NAME_LENGTH = 32;

  // The set of the entry's file; null for an entry without "AM2_NAME".
  AnimationSet* animation() const;
  // set.find_action_index(anim_name), kept for the set last asked about:
  // the units playing the entry ask it every tick.
  std::int32_t action_index_in(const AnimationSet& set) const;

  std::int16_t group = 0;
  std::int16_t number = 0;
  std::int16_t action = 0;     // action code, -1 for an unknown name
  std::int16_t condition = 0;  // condition code, -1 for an unknown name
  std::int16_t file = 0;       // file entry number, 0 for none
  char anim_name[ANIM_NAME_LENGTH + 1] = {};
  std::int32_t blend_time = 0;  // ms
  float para1 = 0.0f;
  float para2 = 0.0f;
  // What action_index_in last found, and in which set.
  mutable const AnimationSet* indexed_set = nullptr;
  mutable std::int32_t indexed_action = 0;
};

struct AnimationGroup {
  static constexpr int NAME_LENGTH = 8;

  // 1-based; the caller keeps i in range.
  AnimationEntry* entry(std::int32_t i) { return &entries[static_cast<std::size_t>(i - 1)]; }
  std::int16_t entry_count() const { return static_cast<std::int16_t>(entries.size()); }
  // The first entry with exactly this action and condition; 0 when none.
  std::int16_t find_entry_index(std::int32_t action, std::int32_t condition) const;
  // The same with names; no condition name (or an empty one) means the default.
  std::int16_t find_entry_by_names(const char* action_name, const char* condition_name) const;

  std::int16_t number = 0;
  char name[NAME_LENGTH + 1] = {};
  std::vector<AnimationEntry> entries;
};

class AnimationRes {
 public:
  static constexpr const char* FOLDER = "ANIM\\";
  static constexpr const char* ARCHIVE = "RESOURCE\\ANIMGRP.RES";
  // The counts are 16-bit.
  static constexpr std::int32_t MAX_COUNT = 32767;

  ~AnimationRes() { release(); }

  // Lists ANIM\*.AM2, then reads every group of the archive. A script that
  // breaks the rules is fatal, naming the group and the fault.
  void init();
  void release();

  std::int16_t find_group(const char* name) const;
  std::int16_t find_file(const char* name) const;
  // The file entry of that name, appended when there is none (names over 32
  // characters are cut). 0 when the list is full.
  std::int16_t add_file(const char* name);
  // 1-based; the caller keeps i in range.
  AnimationGroup* group(std::int32_t i) { return &groups[static_cast<std::size_t>(i - 1)]; }
  AnimationFileEntry* file_entry(std::int32_t i) { return &files[static_cast<std::size_t>(i - 1)]; }
  std::int16_t group_count() const { return static_cast<std::int16_t>(groups.size()); }
  std::int16_t file_count() const { return static_cast<std::int16_t>(files.size()); }

  // The entry to play: the action in the condition, else in the default
  // condition, else the group's first entry. Null for a group number out of
  // range or a group without entries.
  AnimationEntry* find_entry(std::int32_t group_number, std::int32_t action, std::int32_t condition);

  // Reads one group script into `group` (number and name already set).
  // False, with the reason, for a key word before the first "CODE", an
  // "ANIM_NAME" over 32 characters, an "AM2_NAME" that is not a plain file
  // name, or more entries or files than the counts hold.
  bool parse_group(TextReader& reader, AnimationGroup& group, std::string* error = nullptr);

  std::vector<AnimationFileEntry> files;
  std::vector<AnimationGroup> groups;
};

extern AnimationRes animation_res;
