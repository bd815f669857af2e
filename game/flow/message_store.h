#pragma once
// Every in-game message of the running game: the texts posted to a zoo's firm
// about its animals, visitors, staff and business. A firm lists the numbers of
// its own messages; the store keeps the records, gives each a stable number
// (its slot) and frees them. A deleted message leaves a slot a later one reuses.
#include <cstdint>
#include <memory>

#include "engine/core/pointer_slots.h"

class File;

// One message: a 35-byte record in saved games, its text following it.
struct MessageRecord {
  static constexpr int SIZE = 35;

  // Kind, linked unit and owner; the frame timer's stamp, today's date and the
  // minutes into the month; the linked unit's identity stamp when that unit
  // exists (0 otherwise); a copy of the text when one is given.
  void fill(std::int16_t kind, std::int16_t unit, const char* text, std::int16_t owner);
  // The 35 stored bytes, in this order; `text` stands for the text's pointer.
  template <class Io>
  void image_fields(Io& io, const void*& text) {
    io.i16(number).i32(read_marker).i8(state).i16(kind).i16(owner).i32(time_stamp).i32(date).i32(minutes);
    io.pointer(text).bytes(reserved, sizeof reserved).i16(unit_id).i32(unit_stamp);
  }
  // The record's bytes; the text field is 1 when a text follows.
  void write(std::uint8_t* out) const;
  // Every field but the text, which stays as it was; whether a text follows.
  bool read(const std::uint8_t* in);
  // Null for a message without text.
  const char* text() const { return text_.get(); }
  void set_text(const char* text);

  std::int16_t number = 0;       // its slot in the store
  std::int32_t read_marker = 0;  // 0 while unread; the message screen sets it
  std::int8_t state = 0;         // kept by the message screens
  std::int16_t kind = 0;         // message type of message_res
  std::int16_t owner = 0;        // the firm it belongs to
  std::int32_t time_stamp = 0;   // the frame timer's, at creation
  std::int32_t date = 0;         // game date at creation
  std::int32_t minutes = 0;      // game minutes into the month, truncated
  std::uint8_t reserved[2] = {};
  std::int16_t unit_id = 0;      // the unit it is about, 0 none
  // The unit's creation stamp, which tells whether the unit of that number is
  // still the same one; 0 for none or a unit that did not exist.
  std::int32_t unit_stamp = 0;

 private:
  std::unique_ptr<char[]> text_;
};

class MessageStore {
 public:
  static constexpr std::int32_t GROW_STEP = 200;
  // The longest text block a saved game may hold, its NUL included.
  static constexpr std::uint32_t MAX_TEXT = 65535;

  MessageStore() : slots(GROW_STEP) {}
  ~MessageStore() { clear(); }
  MessageStore(const MessageStore&) = delete;
  MessageStore& operator=(const MessageStore&) = delete;

  // A new filled record in a free or new slot; its number, 0 when the store
  // holds as many messages as 16-bit numbers allow.
  std::int16_t add(std::int16_t kind, std::int16_t unit, const char* text, std::int16_t owner);
  // Frees message n and empties its slot; an empty slot is left alone.
  void remove(std::int32_t n);
  // Removes every message and empties the store.
  void clear();
  // Null for an empty slot or a number outside the store.
  MessageRecord* get(std::int32_t n) const { return slots.get(n); }
  bool is_free(std::int32_t n) const { return slots.is_free(n); }
  // Slots in use and free; numbers run 1 to size().
  std::int32_t size() const { return slots.size(); }

  // A message of a saved game comes back as a new message of the same kind,
  // unit, text and owner, unread and with its unit's stamp taken anew; its
  // time stamp, date and minutes are the stored ones. False, adding nothing,
  // when the store would give it another number than `slot`.
  bool restore(std::int32_t slot, const MessageRecord& stored, const char* text);
  // Message n in its saved form (a file in sized-blocks mode): block(35) the
  // record, then, with a text, block(4) its u32 length with the NUL and
  // block(length) the text.
  bool write_message(File& file, std::int32_t n) const;
  // Reads one saved message and restores it into `slot`; false on a short
  // file, a text length of 0 or past the file, a text without its NUL or a
  // number that differs.
  bool read_message(File& file, std::int32_t slot);
  // The saved game's section: the slot list of the messages, free slots
  // kept. Reading restores every message in order, so each keeps its number.
  bool write_saved(File& file) const;
  bool read_saved(File& file);

 private:
  PointerSlots<MessageRecord> slots;
};

extern MessageStore message_store;
