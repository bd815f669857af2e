/*
 * Converts exhibit designs between bytes and the name-based records. A load calls read_xbt_header
 * and then read_xbt_design on the same source; each makes its own Reader, but the position lives
 * in the source, so the second continues where the first stopped. Reader remembers any failed read
 * in ok, which lets the code read several values and test once. write_xbt must produce fields in
 * exactly the order the two readers take them, since nothing in the file marks where a field
 * begins.
 */
#include "game/zoo/exhibit_file_format.h"

#include <algorithm>
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/byte_source.h"

namespace {

// The smallest entry, one with an empty name: 2 + 33 + 1 + 2 + 2 + 2 + 4 + 4 = 50 bytes.
constexpr std::uint64_t ENTRY_FIXED_BYTES = 2 + XBT_NAME_FIELD + 1 + 2 + 2 + 2 + 4 + 4;

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

// Reads whole little-endian values; false when the bytes ran out.
class Reader {
 public:
  explicit Reader(ByteSource& s) : source(s) {}
  // Once ok is false it stays false, even if a later, shorter read succeeds.
  bool bytes(void* out, std::uint64_t n) { return ok = source.source_read(out, n) && ok; }
  std::uint8_t u8() {
    std::uint8_t b = 0;
    bytes(&b, 1);
    return b;
  }
  std::uint16_t u16() {
    std::uint8_t b[2] = {};
    bytes(b, 2);
    return byte_order::get_u16(b);
  }
  std::uint32_t u32() {
    std::uint8_t b[4] = {};
    bytes(b, 4);
    return byte_order::get_u32(b);
  }
  std::uint64_t u64() {
    // The low half is read in its own statement because the two operands of | have no fixed order
    // of evaluation.
    const std::uint64_t low = u32();
    return low | std::uint64_t(u32()) << 32;
  }
  float f32() {
    const std::uint32_t bits = u32();
    float v = 0.0f;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  // A fixed-width field holding a zero-terminated text.
  std::string field(int width) {
    // The width must not exceed this buffer, whose size is the widest field in the format. A field
    // without a zero yields its full width.
    char buffer[XBT_DISPLAY_NAME_FIELD] = {};
    bytes(buffer, std::uint64_t(width));
    return std::string(buffer, strnlen(buffer, std::size_t(width)));
  }
  std::uint64_t left() { return source.source_remaining(); }

  ByteSource& source;
  bool ok = true;
};

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& o) : out(o) {}
  void u8(std::uint8_t v) { out.push_back(v); }
  void u16(std::uint16_t v) {
    std::uint8_t b[2];
    byte_order::put_u16(b, v);
    out.insert(out.end(), b, b + 2);
  }
  void u32(std::uint32_t v) {
    std::uint8_t b[4];
    byte_order::put_u32(b, v);
    out.insert(out.end(), b, b + 4);
  }
  void u64(std::uint64_t v) {
    u32(static_cast<std::uint32_t>(v));
    u32(static_cast<std::uint32_t>(v >> 32));
  }
  void f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  // The text cut to leave room for its terminator, zero-filled.
  void field(const std::string& text, int width) {
    // In a 33-byte field a 40-character text keeps 32 characters and one zero; a 5-character text
    // is followed by 28 zeros.
    const std::size_t n = std::min(text.size(), std::size_t(width - 1));
    out.insert(out.end(), text.begin(), text.begin() + std::ptrdiff_t(n));
    out.insert(out.end(), std::size_t(width) - n, 0);
  }

  std::vector<std::uint8_t>& out;
};

bool read_names(Reader& in, std::uint32_t n, std::vector<std::string>& names) {
  // Checked before any name is stored, so a false count cannot cause a large allocation. The
  // 64-bit product cannot wrap.
  if (std::uint64_t(n) * XBT_NAME_FIELD > in.left()) return false;
  names.clear();
  for (std::uint32_t i = 0; i < n; ++i) names.push_back(in.field(XBT_NAME_FIELD));
  return in.ok;
}

bool read_entry(Reader& in, std::uint16_t design_version, XbtEntry& e) {
  const std::uint16_t length = in.u16();
  // The length is compared with the bytes left before memory is set aside for the name.
  if (length > in.left()) return false;
  e.name.assign(length, '\0');
  in.bytes(e.name.data(), length);
  e.name.resize(strnlen(e.name.c_str(), e.name.size()));  // a stored zero ends the name
  e.type_name = in.field(XBT_NAME_FIELD);
  e.direction = in.u8();
  e.x = static_cast<std::int16_t>(in.u16());
  e.y = static_cast<std::int16_t>(in.u16());
  e.face = static_cast<std::int16_t>(in.u16());
  e.height_offset = in.f32();
  e.damage = in.f32();
  if (design_version == 1) in.u8();  // the old spare byte
  return in.ok;
}

}  // namespace

bool read_xbt_header(ByteSource& source, XbtHeader& header, std::string* why) {
  Reader in(source);
  header = XbtHeader{};
  header.header_version = in.u16();
  header.design_version = in.u16();
  if (!in.ok) return fail(why, "the file ends before its versions");
  // An unknown version counts as success, with only the first four bytes consumed.
  if (!header.known_version()) return true;
  header.saved_utc = in.u64();
  header.saved_local = in.u64();
  // If the count itself cannot be read it is 0, and read_names still returns false because ok is
  // already false.
  if (!read_names(in, in.u16(), header.item_type_names)) return fail(why, "the item type names do not fit");
  header.game_date = in.u32();
  header.game_time = in.f32();
  // A version 1 header has no such field, and start_year stays 0.
  if (header.header_version == 2) header.start_year = in.u32();
  header.display_name = in.field(XBT_DISPLAY_NAME_FIELD);
  return in.ok || fail(why, "the file ends inside its header");
}

bool read_xbt_design(ByteSource& source, std::uint16_t design_version, XbtDesign& design, std::string* why) {
  Reader in(source);
  design = XbtDesign{};
  if (design_version != 1 && design_version != 2) return fail(why, "unknown design version");
  // Sizes are taken as signed, so a stored 0xFFFF becomes -1 and is refused below. A side of 0 is
  // accepted.
  const auto w = static_cast<std::int16_t>(in.u16()), h = static_cast<std::int16_t>(in.u16());
  if (!in.ok || w < 0 || h < 0 || w > XBT_MAX_SIDE || h > XBT_MAX_SIDE) return fail(why, "bad design size");
  design.width = w, design.height = h;
  if (!read_names(in, in.u16(), design.terrain_names)) return fail(why, "the terrain names do not fit");
  // There is one more corner than cells along each side. At the limit of 480 this is 231361
  // corners and 230400 cells, or 1387205 bytes with 5 bytes a corner (terrain and height).
  const std::size_t corners = std::size_t(w + 1) * std::size_t(h + 1), cells = std::size_t(w) * std::size_t(h);
  if (corners * 5 + cells > in.left()) return fail(why, "the grids do not fit");
  design.corners.resize(corners);
  design.cells.resize(cells);
  // The file runs through y first for each x, while memory runs through x first. With w = 2 the
  // second corner read is (0, 1), stored at 0 + 1 * 3 = 3.
  for (int x = 0; x <= w; ++x)
    for (int y = 0; y <= h; ++y) {
      XbtCorner& c = design.corners[std::size_t(x + y * (w + 1))];
      c.terrain = in.u8();
      c.z = in.f32();
    }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) design.cells[std::size_t(x + y * w)] = in.u8();
  const std::uint32_t count = in.u32();
  // Version 1 entries carry one extra byte, so each needs at least 51. The test below bounds the
  // resize by the bytes left.
  const std::uint64_t least = ENTRY_FIXED_BYTES + (design_version == 1 ? 1 : 0);
  if (!in.ok || std::uint64_t(count) * least > in.left()) return fail(why, "the entries do not fit");
  design.entries.resize(count);
  for (XbtEntry& e : design.entries)
    if (!read_entry(in, design_version, e)) return fail(why, "an entry does not fit");
  return true;
}

// The corners and cells must fill the grids that width and height describe, as they are indexed
// without a check. The name counts are stored in 16 bits, so each list may hold at most 65535
// names.
void write_xbt(std::vector<std::uint8_t>& out, const XbtHeader& header, const XbtDesign& design) {
  Writer w(out);
  w.u16(header.header_version);
  w.u16(header.design_version);
  w.u64(header.saved_utc);
  w.u64(header.saved_local);
  w.u16(static_cast<std::uint16_t>(header.item_type_names.size()));
  for (const std::string& name : header.item_type_names) w.field(name, XBT_NAME_FIELD);
  w.u32(header.game_date);
  w.f32(header.game_time);
  if (header.header_version == 2) w.u32(header.start_year);
  w.field(header.display_name, XBT_DISPLAY_NAME_FIELD);

  w.u16(static_cast<std::uint16_t>(design.width));
  w.u16(static_cast<std::uint16_t>(design.height));
  w.u16(static_cast<std::uint16_t>(design.terrain_names.size()));
  for (const std::string& name : design.terrain_names) w.field(name, XBT_NAME_FIELD);
  // Same order as in read_xbt_design: y runs fastest.
  for (int x = 0; x <= design.width; ++x)
    for (int y = 0; y <= design.height; ++y) {
      const XbtCorner& c = design.corners[std::size_t(x + y * (design.width + 1))];
      w.u8(c.terrain);
      w.f32(c.z);
    }
  for (int x = 0; x < design.width; ++x)
    for (int y = 0; y < design.height; ++y) w.u8(design.cells[std::size_t(x + y * design.width)]);
  w.u32(static_cast<std::uint32_t>(design.entries.size()));
  for (const XbtEntry& e : design.entries) {
    // A longer name is cut at 65535 bytes, so that the stored length matches the bytes that
    // follow.
    const std::uint16_t length = static_cast<std::uint16_t>(std::min<std::size_t>(e.name.size(), 0xFFFF));
    w.u16(length);
    out.insert(out.end(), e.name.begin(), e.name.begin() + length);
    w.field(e.type_name, XBT_NAME_FIELD);
    w.u8(e.direction);
    w.u16(static_cast<std::uint16_t>(e.x));
    w.u16(static_cast<std::uint16_t>(e.y));
    w.u16(static_cast<std::uint16_t>(e.face));
    w.f32(e.height_offset);
    w.f32(e.damage);
    // Keeps the entry as long as read_entry expects for version 1.
    if (header.design_version == 1) w.u8(0);
  }
}
