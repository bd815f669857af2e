// The saved form of a kind-167 item after the item's: a 4-byte image saying
// whether it holds a change record, then the record: its 62-byte image, the
// placed items (id, stamp) as a DynArray, the removed items as a DynArray
// whose 21-byte entries begin with their name pointer, and the names of the
// removed items, from the last entry to the first, each as its u32 length
// with the terminator and its characters. When the record's image says so,
// the snapshot of a removed boat ride's track follows: its 47-byte image,
// the track's slot list, and its removed bridges as above.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/dyn_array.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/objects/item_kind167.h"
#include "game/objects/item_res.h"
#include "game/view/item_edit_command.h"
#include "game/view/shaped_item_command.h"

namespace {

constexpr int RECORD_SIZE = 62;
constexpr std::int32_t PLACED_SIZE = 8, REMOVED_SIZE = 21, GROW_STEP = 10;
// A stored name longer than this (with its terminator) is refused.
constexpr std::uint32_t MAX_NAME_BYTES = 256;

template <class Io>
void cost_fields(Io& io, ActionCost& c) {
  io.f32(c.amount).i32(c.category).i32(c.credit_account).i32(c.debit_account);
  io.u8(c.colour.r).u8(c.colour.g).u8(c.colour.b).u8(c.colour.a);
}

// The record's own fields; the first of its last eight bytes says whether
// the boat-ride snapshot follows the names.
struct RecordImage {
  ItemEditCommand& r;
  std::uint32_t nested = 0;  // presence
  template <class Io>
  void image_fields(Io& io) {
    io.u8(r.kind).u16(r.tag);
    cost_fields(io, r.cost);
    io.u8(r.refund);
    cost_fields(io, r.write_off);
    io.i16(r.zoo_id).i32(r.linked_item).i32(r.linked_item2).u32(nested).pad(4);
  }
};

struct NestedImage {
  ShapedItemCommand& r;
  template <class Io>
  void image_fields(Io& io) {
    io.u8(r.kind).u16(r.tag);
    cost_fields(io, r.cost);
    cost_fields(io, r.write_off);
    io.i16(r.zoo_id).i16(r.ride_id);
  }
};
constexpr int NESTED_SIZE = 47;

struct RemovedImage {
  std::uint32_t name = 0;  // presence
  ItemSnapshot& s;
  template <class Io>
  void image_fields(Io& io) {
    io.u32(name).i16(s.type).u8(s.facing).i16(s.x).i16(s.y).i16(s.texture).f32(s.height_offset).f32(s.damage);
  }
};

// Removed items: their DynArray, then their names from the last to the first.
bool write_snapshots(File& file, std::vector<ItemSnapshot>& snapshots) {
  DynArray removed(REMOVED_SIZE, GROW_STEP);
  for (ItemSnapshot& s : snapshots) {
    RemovedImage entry{s.has_name ? 1u : 0u, s};
    std::uint8_t b[REMOVED_SIZE];
    ImageWriter w(b, REMOVED_SIZE);
    entry.image_fields(w);
    removed.add(b);
  }
  if (!removed.write(file)) return false;
  for (auto s = snapshots.rbegin(); s != snapshots.rend(); ++s) {
    if (!s->has_name) continue;
    std::uint8_t length[4];
    byte_order::put_u32(length, static_cast<std::uint32_t>(s->name.size() + 1));
    if (!file.write(length, 4) || !file.write(s->name.c_str(), static_cast<std::uint32_t>(s->name.size() + 1)))
      return false;
  }
  return true;
}

bool write_nested(File& file, ShapedItemCommand& nested) {
  NestedImage image{nested};
  return write_image(file, image, NESTED_SIZE) && nested.pieces.write(file) &&
         write_snapshots(file, nested.bridges);
}

bool write_record(File& file, ItemEditCommand& record) {
  RecordImage image{record, record.nested ? 1u : 0u};
  if (!write_image(file, image, RECORD_SIZE)) return false;
  DynArray placed(PLACED_SIZE, GROW_STEP);
  for (const ItemEditCommand::Placed& p : record.placed) {
    std::uint8_t b[PLACED_SIZE];
    byte_order::put_i32(b, p.id);
    byte_order::put_i32(b + 4, p.stamp);
    placed.add(b);
  }
  if (!placed.write(file) || !write_snapshots(file, record.removed)) return false;
  return !record.nested || write_nested(file, *record.nested);
}

bool read_name(File& file, std::string& name) {
  std::uint8_t b[4];
  if (!file.read(b, 4) || file.ended_early()) return false;
  const std::uint32_t length = byte_order::get_u32(b);
  if (length < 1 || length > MAX_NAME_BYTES) return false;
  std::vector<char> text(length);
  if (!file.read(text.data(), length) || file.ended_early()) return false;
  text.back() = '\0';
  name = text.data();
  return true;
}

// The counterpart of write_snapshots; an unknown item type is refused.
bool read_snapshots(File& file, std::vector<ItemSnapshot>& snapshots) {
  DynArray removed(REMOVED_SIZE, GROW_STEP);
  if (!removed.read(file)) return false;
  snapshots.assign(static_cast<std::size_t>(removed.count()), ItemSnapshot{});
  for (std::int32_t i = 1; i <= removed.count(); ++i) {
    ItemSnapshot& s = snapshots[static_cast<std::size_t>(i - 1)];
    RemovedImage entry{0, s};
    ImageReader r(static_cast<const std::uint8_t*>(removed.item(i)), REMOVED_SIZE);
    entry.image_fields(r);
    s.has_name = entry.name != 0;
    if (s.type < 1 || s.type > item_res.count()) return false;
  }
  for (auto s = snapshots.rbegin(); s != snapshots.rend(); ++s)
    if (s->has_name && !read_name(file, s->name)) return false;
  return true;
}

bool read_nested(File& file, ItemEditCommand& record) {
  auto nested = std::make_unique<ShapedItemCommand>(record.zoo_id, 0);
  NestedImage image{*nested};
  StoredImage stored;
  if (!stored.read(file, image, NESTED_SIZE) || !nested->pieces.read(file) ||
      !read_snapshots(file, nested->bridges))
    return false;
  record.nested = std::move(nested);
  return true;
}

bool read_record(File& file, ItemEditCommand& record) {
  RecordImage image{record};
  StoredImage stored;
  if (!stored.read(file, image, RECORD_SIZE)) return false;
  DynArray placed(PLACED_SIZE, GROW_STEP);
  if (!placed.read(file)) return false;
  record.placed.clear();
  for (std::int32_t i = 1; i <= placed.count(); ++i) {
    const auto* b = static_cast<const std::uint8_t*>(placed.item(i));
    record.placed.push_back({byte_order::get_i32(b), byte_order::get_i32(b + 4)});
  }
  if (!read_snapshots(file, record.removed)) return false;
  record.nested.reset();
  return image.nested == 0 || read_nested(file, record);
}

}  // namespace

bool ItemKind167::write(File& file) {
  std::uint8_t image[4];
  byte_order::put_u32(image, record ? 1u : 0u);
  return Item::write(file) && file.write(image, 4) && (!record || write_record(file, *record));
}

bool ItemKind167::read(File& file) {
  std::uint8_t image[4];
  if (!Item::read(file) || !file.read(image, 4) || file.ended_early()) return false;
  if (byte_order::get_u32(image) == 0) return true;
  // The record belongs to the item's zoo, read before the items.
  ItemEditCommand* r = record_for_zoo();
  return r && read_record(file, *r);
}
