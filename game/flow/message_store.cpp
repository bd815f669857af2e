/*
 * Hands out, frees, saves and reloads numbered messages. The slot list holds plain pointers that
 * the store deletes itself, and a record's number equals its slot. Loading runs from read_saved
 * through read_message and restore into add, the same path a new message takes, so the slots have
 * to be rebuilt in order from 1 in an empty store.
 */
#include "game/flow/message_store.h"

#include <cstdint>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "engine/core/saved_slots.h"
#include "game/flow/calendar.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"

MessageStore message_store;

using namespace byte_order;

void MessageRecord::fill(std::int16_t kind_, std::int16_t unit, const char* text_in, std::int16_t owner_) {
  kind = kind_;
  unit_id = unit;
  owner = owner_;
  // Stays 0 unless the unit is found below, so a refilled record keeps no stamp of an earlier
  // unit.
  unit_stamp = 0;
  time_stamp = static_cast<std::int32_t>(app.game_time_ms);
  date = calendar.date;
  minutes = static_cast<std::int32_t>(calendar.minutes);
  if (unit != 0)
    if (const Unit* u = unit_array.get(unit)) unit_stamp = static_cast<std::int32_t>(u->created_clock);
  if (text_in) set_text(text_in);
}

void MessageRecord::set_text(const char* text_in) {
  if (!text_in) {
    text_.reset();
    return;
  }
  const std::size_t n = std::strlen(text_in) + 1;
  text_ = std::make_unique<char[]>(n);
  std::memcpy(text_.get(), text_in, n);
}

void MessageRecord::write(std::uint8_t* out) const {
  const void* text_field = text_.get();
  ImageWriter w(out, SIZE);
  const_cast<MessageRecord&>(*this).image_fields(w, text_field);
}

bool MessageRecord::read(const std::uint8_t* in) {
  const void* text_field = nullptr;
  ImageReader r(in, SIZE);
  image_fields(r, text_field);
  return r.had(&text_field);
}

std::int16_t MessageStore::add(std::int16_t kind, std::int16_t unit, const char* text, std::int16_t owner) {
  auto record = std::make_unique<MessageRecord>();
  record->fill(kind, unit, text, owner);
  // The number is the slot, known once the record is placed.
  const std::int32_t n = slots.add(record.get());
  // Numbers are 16-bit: a store that full takes no more.
  if (n > INT16_MAX) {
    // The slot must be emptied before returning: the unique_ptr still owns the record here and
    // frees it on the way out, which would leave the slot pointing at freed memory.
    slots.remove(n);
    return 0;
  }
  record->number = static_cast<std::int16_t>(n);
  record.release();
  return static_cast<std::int16_t>(n);
}

void MessageStore::remove(std::int32_t n) {
  MessageRecord* record = slots.get(n);
  if (!record) return;
  slots.remove(n);
  delete record;
}

void MessageStore::clear() {
  for (std::int32_t n = 1; n <= slots.size(); ++n) delete slots.get(n);
  slots.clear();
}

bool MessageStore::restore(std::int32_t slot, const MessageRecord& stored, const char* text) {
  // add stamps the record with the present time and leaves it unread; the stored times are put
  // back below. The unit's stamp is looked up now, so the units must exist before the messages are
  // loaded, or it becomes 0.
  const std::int16_t n = add(stored.kind, stored.unit_id, text, stored.owner);
  if (n != slot) {
    remove(n);
    return false;
  }
  MessageRecord* record = get(n);
  record->time_stamp = stored.time_stamp;
  record->date = stored.date;
  record->minutes = stored.minutes;
  return true;
}

bool MessageStore::write_message(File& file, std::int32_t n) const {
  const MessageRecord* record = get(n);
  if (!record) return false;
  std::uint8_t image[MessageRecord::SIZE] = {};
  record->write(image);
  if (!file.write(image, MessageRecord::SIZE)) return false;
  if (!record->text()) return true;
  const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(record->text())) + 1;
  // The same limit as in read_message, so an overlong text fails the save and not a later load.
  // The record itself has been written by then.
  if (length > MAX_TEXT) return false;
  std::uint8_t size[4];
  put_u32(size, length);
  return file.write(size, 4) && file.write(record->text(), length);
}

bool MessageStore::read_message(File& file, std::int32_t slot) {
  std::uint8_t image[MessageRecord::SIZE];
  if (!file.read(image, MessageRecord::SIZE) || file.ended_early()) return false;
  MessageRecord stored;
  if (!stored.read(image)) return restore(slot, stored, nullptr);
  std::uint8_t size[4];
  if (!file.read(size, 4) || file.ended_early()) return false;
  // The length is believed only when the file can hold that many bytes.
  const std::uint32_t length = get_u32(size);
  // The length counts the NUL, so HELLO is stored with length 6. At least 1 is needed for the
  // check of the last byte below.
  if (length < 1 || length > MAX_TEXT || length > file.source_remaining()) return false;
  auto text = std::make_unique<char[]>(length);
  if (!file.read(text.get(), length) || file.ended_early() || text[length - 1] != '\0') return false;
  return restore(slot, stored, text.get());
}

bool MessageStore::write_saved(File& file) const {
  // The record's number can stand for its slot because add sets the two equal.
  return write_slot_list(file, slots, [&](MessageRecord& record) { return write_message(file, record.number); });
}

bool MessageStore::read_saved(File& file) {
  if (size() != 0) return false;
  std::uint8_t b[2];
  if (!file.read(b, 2) || file.ended_early()) return false;
  const std::int16_t n = get_i16(b);
  if (n < 0) return false;
  // With empty flags 0, 1, 0 the messages get numbers 1 and 3 and slot 2 stays free. A failure on
  // the way leaves the messages read so far in the store.
  for (std::int32_t slot = 1; slot <= n; ++slot) {
    std::uint8_t empty = 0;
    if (!file.read(&empty, 1) || file.ended_early()) return false;
    // An empty slot is appended as it was, so the next message gets its number.
    if (empty)
      slots.add_empty(1);
    else if (!read_message(file, slot))
      return false;
  }
  return slots.read_free_list(file);
}
