#pragma once
// The binary file of the game: a path below the game root, a flag that says
// whether read and write failures are reported, and the sized-blocks mode in
// which every block and array carries its own length.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/byte_source.h"
#include "platform/files/safe_write.h"

// Who depends on the file. The game's own files end the program when they
// cannot be opened or written; the player's own writes (options, saves,
// captures, photos) show the message and fail, and the game goes on. Quiet
// files report nothing: their caller tells the player in its own words (the
// saved games record one message for the whole save or load).
enum class FileUse { game, player, quiet };

class File : public ByteSource {
 public:
  File() = default;
  ~File() override { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool open_read(std::string_view path, bool report_errors = true, bool sized_blocks = false,
                 FileUse use = FileUse::game);
  bool create(std::string_view path, bool report_errors = true, bool sized_blocks = false,
              FileUse use = FileUse::game);
  bool open_append(std::string_view path, bool report_errors = true, bool sized_blocks = false,
                   FileUse use = FileUse::game);
  bool open_read_write(std::string_view path, bool report_errors = true, bool sized_blocks = false,
                       FileUse use = FileUse::game);
  // Writes a file the player would miss safely: the bytes go to a temporary
  // file that commit() puts in place of `path` once all of them are on the
  // disk. Closed without commit(), the temporary file is thrown away and the
  // old file stays as it was.
  bool create_replacing(std::string_view path, bool report_errors = true, bool sized_blocks = false,
                        FileUse use = FileUse::player);
  // False (and reported like a failed write) when any write, the flush, the
  // sync, the close or the rename failed; the old file is then kept.
  bool commit();
  // False when bytes written to the file could not be stored (reported like a
  // failed write); closing a file that was only read always succeeds.
  bool close();
  bool is_open() const { return handle != nullptr; }

  bool write(const void* data, std::uint32_t n);
  bool read(void* buffer, std::uint32_t n);
  bool write_array(const void* data, std::uint32_t count, std::uint32_t size);
  bool read_array(void* buffer, std::uint32_t count, std::uint32_t size);
  bool write_u16(std::uint16_t value);
  bool write_u32(std::uint32_t value);
  std::uint16_t read_u16();
  std::uint32_t read_u32();

  // Origin -1 or 0: from the beginning, 1: from here, 2: from the end.
  std::int64_t seek(std::int64_t distance, int origin);
  std::int64_t tell();
  std::int64_t size();

  // Set when a read met the end of the file before it had all its bytes; the
  // missing bytes read as zero. Cleared by every open.
  bool ended_early() const { return hit_end; }
  // Set after a failed write; later writes fail at once without a second box.
  bool write_failed() const { return failed_write; }

  const std::string& path() const { return path_; }
  bool report_errors = true;
  bool sized_blocks = false;
  FileUse use = FileUse::game;

  // ByteSource: raw reads used by the sized-block rules and by ReadStream.
  bool source_read(void* buffer, std::uint64_t n) override;
  bool source_skip(std::uint64_t n) override;
  std::uint64_t source_remaining() override;

 private:
  enum class Mode { read, create, append, read_write, replace };
  bool open(std::string_view path, Mode mode, bool report, bool sized, FileUse file_use,
            const char* failure_text);
  std::FILE* open_handle(const std::string& real_path, Mode mode);
  void note_write_failure();
  bool write_raw(const void* data, std::uint64_t n);
  void report_failure(const char* format);
  template <class Read>
  bool read_with_retry(Read read);
  void before_io(bool writing);

  std::string path_;
  std::FILE* handle = nullptr;
  platform::SafeWrite replacing;  // open while a replacing write is under way
  bool hit_end = false;
  bool io_error = false;
  bool failed_write = false;
  bool wrote = false;  // bytes were handed to stdio since the open
  int last_io = 0;  // 1 read, 2 write: stdio needs a seek between the two
};

// Deletes a file by game path; true on success.
bool delete_file(std::string_view path);
// Renames a finished file over another by game paths (both resolved below
// the root); true on success.
bool rename_file(std::string_view from, std::string_view to);
