#include "game/flow/message_store.h"

#include <cstdint>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "game/flow/calendar.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"

MessageStore message_store;

using namespace byte_order;

void MessageRecord::fill(std::int16_t kind_, std::int16_t unit, const char* text_in, std::int16_t owner_) {
  kind = kind_;
  unit_id = unit;
  owner = owner_;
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
  put_i16(out + 0, number);
  put_i32(out + 2, read_marker);
  out[6] = static_cast<std::uint8_t>(state);
  put_i16(out + 7, kind);
  put_i16(out + 9, owner);
  put_i32(out + 11, time_stamp);
  put_i32(out + 15, date);
  put_i32(out + 19, minutes);
  put_u32(out + 23, text_ ? 1u : 0u);
  out[27] = reserved[0];
  out[28] = reserved[1];
  put_i16(out + 29, unit_id);
  put_i32(out + 31, unit_stamp);
}

bool MessageRecord::read(const std::uint8_t* in) {
  number = get_i16(in + 0);
  read_marker = get_i32(in + 2);
  state = static_cast<std::int8_t>(in[6]);
  kind = get_i16(in + 7);
  owner = get_i16(in + 9);
  time_stamp = get_i32(in + 11);
  date = get_i32(in + 15);
  minutes = get_i32(in + 19);
  reserved[0] = in[27];
  reserved[1] = in[28];
  unit_id = get_i16(in + 29);
  unit_stamp = get_i32(in + 31);
  return get_u32(in + 23) != 0;
}

std::int16_t MessageStore::add(std::int16_t kind, std::int16_t unit, const char* text, std::int16_t owner) {
  auto record = std::make_unique<MessageRecord>();
  record->fill(kind, unit, text, owner);
  // The number is the slot, known once the record is placed.
  const std::int32_t n = slots.add(record.get());
  // Numbers are 16-bit: a store that full takes no more.
  if (n > INT16_MAX) {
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

namespace {

// block(n): a u16 length, then n bytes.
bool write_block(File& file, const void* data, std::uint16_t n) { return file.write_u16(n) && file.write(data, n); }

bool read_block(File& file, void* data, std::uint16_t n) {
  std::uint8_t header[2];
  if (!file.read(header, 2) || file.ended_early() || get_u16(header) != n) return false;
  return file.read(data, n) && !file.ended_early();
}

}  // namespace

bool MessageStore::write_message(File& file, std::int32_t n) const {
  const MessageRecord* record = get(n);
  if (!record) return false;
  std::uint8_t image[MessageRecord::SIZE] = {};
  record->write(image);
  if (!write_block(file, image, MessageRecord::SIZE)) return false;
  if (!record->text()) return true;
  const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(record->text())) + 1;
  if (length > MAX_TEXT) return false;
  std::uint8_t size[4];
  put_u32(size, length);
  return write_block(file, size, 4) && write_block(file, record->text(), static_cast<std::uint16_t>(length));
}

bool MessageStore::read_message(File& file, std::int32_t slot) {
  std::uint8_t image[MessageRecord::SIZE];
  if (!read_block(file, image, MessageRecord::SIZE)) return false;
  MessageRecord stored;
  if (!stored.read(image)) return restore(slot, stored, nullptr);
  std::uint8_t size[4];
  if (!read_block(file, size, 4)) return false;
  const std::uint32_t length = get_u32(size);
  if (length < 1 || length > MAX_TEXT) return false;
  auto text = std::make_unique<char[]>(length);
  if (!read_block(file, text.get(), static_cast<std::uint16_t>(length)) || text[length - 1] != '\0') return false;
  return restore(slot, stored, text.get());
}
