#pragma once
// The save list: the saved games of one folder below SAVE\, newest first,
// and the message of the first save or load failure since the last listing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/flow/game_file.h"

class GameFileArray {
 public:
  static constexpr const char* TOP_FOLDER = "SAVE\\";

  // Lists SAVE\ (made when missing) at start-up; the release empties the list.
  void init();
  // navigate false: lists `folder` (ending in a backslash). navigate true:
  // ".\" lists the current folder again, "..\" its parent (never above
  // SAVE\), any other text is a sub-folder of the current one. Names equal
  // without case are one save: only one of them is listed.
  void list_folder(const char* folder, bool navigate);
  // A new entry for the path, with its header read from the file when
  // `read_header`; null (nothing added) when that fails.
  GameFile* add_entry(const char* path, bool read_header);
  // The entry of that path, without regard to case; null when none.
  GameFile* find(const char* path) const;
  // `buffer` holds a name prefix on entry and on return the first path of
  // the current folder, prefix, four digits and ".SAV" not in the list; with
  // all 10,000 taken, the one ending in 9999.SAV. The prefix loses its
  // control characters and separators and is cut (between characters) so
  // the whole path fits the buffer and 260 characters; empty when even the
  // folder with "0000.SAV" does not.
  void free_name(std::span<char> buffer) const;
  // Entry i (1-based); null outside 1..count.
  GameFile* entry(int i) const;
  int count() const { return static_cast<int>(entries_.size()); }
  // Records the failure text when messages are not suppressed, none was
  // recorded since the last listing and the text is not empty.
  void set_message(const char* text);
  const char* message() const { return message_; }
  void clear();

  char current_folder[GameFile::PATH_CHARS + 1] = {};
  std::uint8_t suppress_messages = 0;

 private:
  void list(const char* folder);
  char message_[GameFile::PATH_CHARS + 1] = {};
  std::vector<std::unique_ptr<GameFile>> entries_;
};

extern GameFileArray game_file_array;
