/*
 * Keeps two numbered lists, animation files and animation groups, and resolves a group, action and
 * condition to the entry to play. Start-up lists the folder's files, then parses one script per
 * archive entry, whose entries refer to files by number. Those numbers are 1-based and 0 means
 * none, so list order must not change while entries exist. Animation data itself is loaded only
 * when an entry or file is first asked for it, through the global animation_res.
 */
#include "game/data/animation_res.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/animation_names.h"

AnimationRes animation_res;

// The set pointer doubles as the "already tried" mark: after a failed load later calls return the
// same set without loading again, until release() clears it.
AnimationSet* AnimationFileEntry::animation() {
  if (!set) {
    // Kept before loading, so a failed load leaves the set as the loader left it.
    set = std::make_unique<AnimationSet>();
    set->load(AnimationRes::FOLDER, name);
  }
  return set.get();
}

void AnimationFileEntry::release() { set.reset(); }

// An entry holds a file number, not a pointer, because the file list can grow and move its
// elements while scripts are parsed.
AnimationSet* AnimationEntry::animation() const {
  if (file < 1 || file > animation_res.file_count()) return nullptr;
  return animation_res.file_entry(file)->animation();
}

std::int32_t AnimationEntry::action_index_in(const AnimationSet& set) const {
  // The name search runs only when a different set is passed than last time; the remembered fields
  // are mutable so that this works on a const entry.
  if (indexed_set != &set) {
    indexed_action = set.find_action_index(anim_name);
    indexed_set = &set;
  }
  return indexed_action;
}

// When two entries share action and condition, the earlier one wins. Adding 1 to the index leaves
// 0 free for "not found".
std::int16_t AnimationGroup::find_entry_index(std::int32_t action, std::int32_t condition) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].action == action && entries[i].condition == condition)
      return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::int16_t AnimationGroup::find_entry_by_names(const char* action_name, const char* condition_name) const {
  const int condition = condition_name && *condition_name ? condition_code(condition_name) : 0;
  return find_entry_index(action_code(action_name ? action_name : ""), condition);
}

void AnimationRes::release() {
  files.clear();
  groups.clear();
}

std::int16_t AnimationRes::find_group(const char* name) const {
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (Util::equals_ignore_case(groups[i].name, name)) return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::int16_t AnimationRes::find_file(const char* name) const {
  for (std::size_t i = 0; i < files.size(); ++i)
    if (Util::equals_ignore_case(files[i].name, name)) return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::int16_t AnimationRes::add_file(const char* name) {
  // Names that differ only in case share one entry, so a file named by several scripts is listed
  // and loaded once.
  if (const std::int16_t found = find_file(name)) return found;
  if (files.size() >= static_cast<std::size_t>(MAX_COUNT)) return 0;
  AnimationFileEntry& e = files.emplace_back();
  e.number = static_cast<std::int16_t>(files.size());
  // At most 32 characters are copied into a zeroed array of 33, so the last byte stays the
  // terminator even for a cut name.
  std::strncpy(e.name, name, AnimationFileEntry::NAME_LENGTH);
  return e.number;
}

AnimationEntry* AnimationRes::find_entry(std::int32_t group_number, std::int32_t action,
                                         std::int32_t condition) {
  if (group_number < 1 || group_number > group_count()) return nullptr;
  AnimationGroup& g = *group(group_number);
  if (g.entries.empty()) return nullptr;
  std::int32_t i = g.find_entry_index(action, condition);
  // For action 5 in condition 3 the search tries (5, 3), then (5, 0), then takes entry 1 whatever
  // its action is.
  if (i == 0 && condition != 0) i = g.find_entry_index(action, 0);
  if (i == 0) i = 1;
  return g.entry(i);
}

namespace {

// Returning false lets the parser store the reason and leave in one statement; the reason is
// dropped when the caller passes no string.
bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// The first n characters of a word, as the fixed-width number fields read them.
std::string first_chars(std::string_view word, std::size_t n) { return std::string(word.substr(0, n)); }

// A file name of ANIM\ itself: no folder part, no drive, nothing above.
bool plain_file_name(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos && name != "." && name != "..";
}

bool is_key(const char* word, const char* key) { return Util::equals_ignore_case(word, key); }

enum GroupKey {
  KEY_NONE,
  KEY_CODE,
  KEY_CONDITION,
  KEY_AM2_NAME,
  KEY_ANIM_NAME,
  KEY_BLEND_TIME,
  KEY_PARA1,
  KEY_PARA2
};

// The keyword a word is, read once: its value word replaces the word's text.
GroupKey group_key(const char* word) {
  static constexpr std::pair<const char*, GroupKey> KEYS[] = {
      {"CODE", KEY_CODE},           {"CONDITION", KEY_CONDITION},   {"AM2_NAME", KEY_AM2_NAME},
      {"ANIM_NAME", KEY_ANIM_NAME}, {"BLEND_TIME", KEY_BLEND_TIME}, {"PARA1", KEY_PARA1},
      {"PARA2", KEY_PARA2}};
  for (const auto& [name, key] : KEYS)
    if (is_key(word, name)) return key;
  return KEY_NONE;
}

}  // namespace

// A script is a run of keyword and value pairs. CODE starts a new entry, and the other keywords
// fill in the latest one, so their order after CODE is free and a repeated keyword overwrites the
// earlier value. On failure the entries read so far stay in the group.
bool AnimationRes::parse_group(TextReader& reader, AnimationGroup& group, std::string* error) {
  for (const char* word = reader.next_word(); word && *word; word = reader.next_word()) {
    // Only the first two characters are compared, so a comment may be glued to its text, as in
    // "//CODE".
    if (std::strncmp(word, "//", 2) == 0) {
      reader.next_line();
      continue;
    }
    const GroupKey key = group_key(word);
    if (key == KEY_NONE) continue;  // "~" and misspelt words have no effect
    // Without this test entries.back() below would be called on an empty list.
    if (key != KEY_CODE && group.entries.empty())
      return fail(error, "\"" + std::string(word) + "\" before the first CODE");
    // The value stays in the reader's word until the next word is read.
    const char* value_word = reader.next_word();
    // A keyword that ends the script gets an empty value: a number then reads 0, and AM2_NAME is
    // refused.
    const std::string_view value = value_word ? value_word : "";
    if (key == KEY_CODE) {
      if (group.entries.size() >= static_cast<std::size_t>(MAX_COUNT))
        return fail(error, "more entries than a group holds");
      AnimationEntry& e = group.entries.emplace_back();
      e.group = group.number;
      e.number = static_cast<std::int16_t>(group.entries.size());
      e.action = static_cast<std::int16_t>(action_code(value));
      continue;
    }
    AnimationEntry& e = group.entries.back();
    if (key == KEY_CONDITION) {
      e.condition = static_cast<std::int16_t>(condition_code(value));
    } else if (key == KEY_AM2_NAME) {
      if (!plain_file_name(value))
        return fail(error, "AM2_NAME \"" + std::string(value) + "\" is not a file name of ANIM\\");
      // The view covers a whole C string, so data() is terminated and can be passed on as a plain
      // pointer.
      e.file = add_file(value.data());
      if (e.file == 0) return fail(error, "more animation files than the list holds");
    } else if (key == KEY_ANIM_NAME) {
      if (value.size() > AnimationEntry::ANIM_NAME_LENGTH)
        return fail(error, "ANIM_NAME \"" + std::string(value) + "\" over 32 characters");
      std::strncpy(e.anim_name, value.data(), AnimationEntry::ANIM_NAME_LENGTH);
    } else if (key == KEY_BLEND_TIME) {
      // Only five characters count, so "123456" reads as 12345; the two parameters below use seven
      // in the same way.
      e.blend_time = std::atoi(first_chars(value, 5).c_str());
    } else if (key == KEY_PARA1) {
      e.para1 = static_cast<float>(std::atof(first_chars(value, 7).c_str()));
    } else {
      e.para2 = static_cast<float>(std::atof(first_chars(value, 7).c_str()));
    }
  }
  return true;
}

void AnimationRes::init() {
  release();
  // The folder comes first so that its files get the low numbers; a script's AM2_NAME then finds
  // its file here or appends a new name.
  Util::walk_folder(
      FOLDER, "*.AM2", [this](const char*, const char* name, const char*) { add_file(name); }, 0);
  ResFile archive;
  // An archive that can't be opened leaves the group list empty and raises no error here.
  if (!archive.open(ARCHIVE, true)) return;
  const int n = archive.entry_count();
  if (n > MAX_COUNT) error_reporter.fatal("%s: more groups than the table holds", ARCHIVE);
  // All groups are created before parsing, so the reference taken in the loop stays valid.
  groups.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    AnimationGroup& g = groups[static_cast<std::size_t>(i - 1)];
    const char* entry_name = archive.directory_row(i)->name;
    if (std::strlen(entry_name) > AnimationGroup::NAME_LENGTH)
      error_reporter.fatal("%s: group name \"%s\" over 8 characters", ARCHIVE, entry_name);
    g.number = static_cast<std::int16_t>(i);
    std::strncpy(g.name, entry_name, AnimationGroup::NAME_LENGTH);
    const std::uint8_t* data = archive.get_at(i);
    TextReader reader;
    reader.open_memory(data, archive.entry_size_at(i));
    std::string error;
    if (!parse_group(reader, g, &error))
      error_reporter.fatal("%s group %s: %s", ARCHIVE, g.name, error.c_str());
  }
  archive.close();
}
