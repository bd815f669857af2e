/*
 * Collects draws into numbered buckets of items sorted by render key, then plays them back so that
 * equal state is set once for neighbouring items. Lights, light sets and materials are cached by
 * value, and their slot numbers go into the keys. After init, a frame calls begin, selects a
 * bucket, opens an item for the current key and adds draws to it; end drops what has gone unused
 * for some frames. The flush runs once per pass and merges the buckets by light set, drawing the
 * items stamped with the current frame. Vertex and index data are kept as pointers, so they must
 * stay valid until the flush has read them.
 */
#include "engine/model/render_order.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/app/app.h"
#include "engine/core/error_reporter.h"
#include "engine/model/plane.h"
#include "engine/render/fog.h"
#include "engine/render/render_record_pools.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture.h"
#include "engine/render/view3d.h"

namespace gfx = platform::gfx;

namespace {

// Unsigned, so that age differences stay right when the counter wraps: frame 2 minus frame
// 0xFFFFFFFF is 3.
std::uint32_t current_frame() { return std::uint32_t(app.frame_count); }

gfx::Matrix device_matrix(const Matrix& m) {
  gfx::Matrix d;
  for (int i = 0; i < 16; ++i) d.m[std::size_t(i)] = m.m[i];
  return d;
}

}  // namespace

// Field by field as numbers, so that items of a bucket follow the numeric
// light-set order that the flush merges by, whatever the numbers grow to.
int compare_render_keys(const RenderKey& a, const RenderKey& b) {
  // The first differing field decides, so light set 1 with material 9 sorts before light set 2
  // with material 3. The 64-bit type holds signed and unsigned 32-bit fields alike.
  const std::int64_t pairs[5][2] = {{a.light_set, b.light_set},
                                    {a.vertex_type, b.vertex_type},
                                    {a.shader_flags, b.shader_flags},
                                    {a.material, b.material},
                                    {a.primitive, b.primitive}};
  for (const auto& p : pairs)
    if (p[0] != p[1]) return p[0] < p[1] ? -1 : 1;
  return 0;
}

// The caches store pointers to entries, not the entries themselves. A second call without a
// release does nothing.
void RenderOrder::init() {
  if (ready) return;
  lights.init(sizeof(void*), CACHE_STEP);
  light_sets.init(sizeof(void*), CACHE_STEP);
  materials.init(sizeof(void*), CACHE_STEP);
  buckets.clear();
  filling_bucket = nullptr;
  filling_item = nullptr;
  current_key = RenderKey{};
  ready = true;
}

// The items go first because they hand their records back to the pools, which are let go after
// that; the cache entries are deleted before their slot arrays.
void RenderOrder::release() {
  if (!ready) return;
  for (OrderBucket& b : buckets)
    for (OrderItem* item : b.items) release_item(item);
  buckets.clear();
  filling_bucket = nullptr;
  filling_item = nullptr;
  if (pool_user) release_record_pools();
  pool_user = false;
  clear_cache<MaterialEntry>(materials);
  clear_cache<LightSetEntry>(light_sets);
  clear_cache<LightEntry>(lights);
  lights.release();
  light_sets.release();
  materials.release();
  ready = false;
}

// Takes the pools once, at the first draw; pool_user makes release give them back exactly once.
void RenderOrder::use_pool() {
  if (pool_user) return;
  acquire_record_pools();
  pool_user = true;
}

// --- caches ---

template <class Entry>
Entry* RenderOrder::entry(SlotArray& cache, std::int32_t n) const {
  // Slots are numbered from 1, so 0 can stand for no entry.
  if (n < 1 || n > cache.count()) return nullptr;
  Entry* e = nullptr;
  std::memcpy(&e, cache.item(n), sizeof e);
  return e;
}

// Returns the slot of an equal entry, trying the hint first, then searching from the last slot
// down, and adds a new entry when none matches. A hit renews the entry's frame, which keeps
// drop_stale from removing it.
template <class Entry, class Equal, class Fill>
std::int32_t RenderOrder::find_entry(SlotArray& cache, std::int32_t hint, Equal equal, Fill fill) {
  const std::uint32_t frame = current_frame();
  // The hint is compared too, since its slot may by now hold a different entry or none.
  if (Entry* e = entry<Entry>(cache, hint); e && equal(*e)) {
    e->frame = frame;
    return hint;
  }
  for (std::int32_t n = cache.count(); n >= 1; --n)
    if (Entry* e = entry<Entry>(cache, n); e && equal(*e)) {
      e->frame = frame;
      return n;
    }
  auto* e = new Entry;
  cache.add(&e);
  e->slot = cache.cursor();
  e->frame = frame;
  fill(*e);
  return e->slot;
}

template <class Entry, class Drop>
void RenderOrder::drop_stale(SlotArray& cache, Drop drop) {
  const std::uint32_t frame = current_frame();
  for (std::int32_t n = 1; n <= cache.count(); ++n) {
    Entry* e = entry<Entry>(cache, n);
    // An entry goes once it is ITEM_FRAMES frames old, the same age at which end drops items.
    if (!e || frame - e->frame <= ITEM_FRAMES - 1) continue;
    drop(*e);
    delete e;
    cache.remove(n);
  }
}

template <class Entry>
void RenderOrder::clear_cache(SlotArray& cache) {
  for (std::int32_t n = 1; n <= cache.count(); ++n) {
    Entry* e = entry<Entry>(cache, n);
    if (!e) continue;
    // A cached light may still be switched on, so it is turned off before its entry is deleted.
    if constexpr (std::is_same_v<Entry, LightEntry>) e->light.turn_off();
    delete e;  // a material entry's destructor gives its textures back
  }
  cache.clear();
}

// The cache holds a copy of the light, and the flush switches that copy. A light whose values have
// changed no longer matches and gets another entry.
std::int32_t RenderOrder::find_light(std::int32_t hint, Light& light) {
  return find_entry<LightEntry>(
      lights, hint, [&](const LightEntry& e) { return e.light.equals(light); },
      [&](LightEntry& e) { e.light.copy_from(light); });
}

// Looks up the sector's lights first, so that a set is just a list of slot numbers and cheap to
// compare. This also renews the lights' frames along with the set's, so a set still in use does
// not lose its lights.
std::int32_t RenderOrder::find_light_set(std::int32_t hint, Sector& sector) {
  LightSetEntry wanted;
  wanted.count = std::min(sector.light_count, MAX_SET_LIGHTS);
  for (std::int32_t i = 0; i < wanted.count; ++i) {
    Light* light = sector.get_light(i);
    const std::int32_t n = light ? find_light(std::int32_t(light->render_order_slot), *light) : 0;
    // Kept in the light as the hint for its next lookup.
    if (light) light->render_order_slot = std::uint32_t(n);
    wanted.lights[i] = n;
  }
  // Part of the comparison, so two sectors with equal lights still get separate sets when one of
  // them is unlit.
  wanted.ignores_global_lights = sector.unlit;
  return find_entry<LightSetEntry>(
      light_sets, hint,
      [&](const LightSetEntry& e) {
        // The order counts: lights 1, 2 and lights 2, 1 make two sets.
        return e.count == wanted.count && e.ignores_global_lights == wanted.ignores_global_lights &&
               std::equal(e.lights, e.lights + e.count, wanted.lights);
      },
      [&](LightSetEntry& e) {
        e.count = wanted.count;
        std::copy(wanted.lights, wanted.lights + wanted.count, e.lights);
        e.ignores_global_lights = wanted.ignores_global_lights;
      });
}

// Equal materials share one number, so their items sort next to each other and the flush can skip
// the switch.
std::int32_t RenderOrder::find_material(std::int32_t hint, const Material& material) {
  return find_entry<MaterialEntry>(
      materials, hint, [&](const MaterialEntry& e) { return e.material.equals(material); },
      [&](MaterialEntry& e) {
        e.material.copy_from(material);
        // Frame times take part in the comparison.
        std::copy(material.frame_times, material.frame_times + Material::TEXTURE_SLOTS, e.material.frame_times);
      });
}

// The cast is there because entry takes a mutable cache; it just reads the slot.
const RenderOrder::LightEntry* RenderOrder::light_entry(std::int32_t n) const {
  return entry<LightEntry>(const_cast<SlotArray&>(lights), n);
}
const RenderOrder::LightSetEntry* RenderOrder::light_set_entry(std::int32_t n) const {
  return entry<LightSetEntry>(const_cast<SlotArray&>(light_sets), n);
}
const RenderOrder::MaterialEntry* RenderOrder::material_entry(std::int32_t n) const {
  return entry<MaterialEntry>(const_cast<SlotArray&>(materials), n);
}

// --- collecting ---

const OrderBucket* RenderOrder::bucket(std::int32_t number) const {
  return number >= 0 && number < std::int32_t(buckets.size()) ? &buckets[std::size_t(number)] : nullptr;
}

// Empties the items but keeps them and their records for reuse. An item that is not opened again
// keeps its old frame stamp, and the flush passes over it.
void RenderOrder::begin() {
  for (OrderBucket& b : buckets)
    for (OrderItem* item : b.items) {
      for (std::size_t i = 0; i < item->draws_used; ++i) item->draws[i]->vertex_count = 0;
      for (std::size_t i = 0; i < item->indexed_used; ++i) item->indexed[i]->index_count = 0;
      item->draws_used = item->indexed_used = 0;
    }
  // Draws added before the next open_item are refused.
  filling_item = nullptr;
}

void RenderOrder::select_bucket(std::int32_t number) {
  if (number < 0) number = 0;
  if (std::size_t(number) >= buckets.size()) {
    // Growing moves the buckets: the one being filled is found again by number.
    buckets.resize(std::size_t(number) + 1);
  }
  // Taken after the resize, which may have moved the buckets.
  filling_bucket = &buckets[std::size_t(number)];
  filling_item = nullptr;
}

// Finds the item for current_key or inserts one at its sorted place, so a bucket never holds two
// items with equal keys. The binary search depends on that order being kept.
void RenderOrder::open_item() {
  if (!filling_bucket) select_bucket(0);
  std::vector<OrderItem*>& items = filling_bucket->items;
  auto at = std::lower_bound(items.begin(), items.end(), current_key, [](const OrderItem* item, const RenderKey& k) {
    return compare_render_keys(item->key, k) < 0;
  });
  if (at == items.end() || compare_render_keys((*at)->key, current_key) != 0) {
    // The position is saved as a number because the reserve below can invalidate the iterator.
    const auto place = at - items.begin();
    if (items.size() == items.capacity()) items.reserve(items.size() + 128);
    auto* item = new OrderItem;
    item->key = current_key;
    at = items.insert(items.begin() + place, item);
  }
  filling_item = *at;
  // This stamp is what lets the flush draw the item and end keep it.
  filling_item->frame = current_frame();
}

// Hands out the item's next record, or null when no item is open. Records from earlier frames are
// reused first: with 2 records held, the third draw takes a new one from the pool.
DrawRecord* RenderOrder::next_draw() {
  if (!filling_item) return nullptr;
  use_pool();
  OrderItem& item = *filling_item;
  if (item.draws_used == item.draws.size()) item.draws.push_back(take_draw_record());
  return item.draws[item.draws_used++];
}

IndexedDrawRecord* RenderOrder::next_indexed_draw() {
  if (!filling_item) return nullptr;
  use_pool();
  OrderItem& item = *filling_item;
  if (item.indexed_used == item.indexed.size()) item.indexed.push_back(take_indexed_draw_record());
  return item.indexed[item.indexed_used++];
}

// Records vertices first up to but not including end: first 10 and end 16 make 6 vertices. Without
// an open item the draw is dropped.
void RenderOrder::add_draw(const void* vertices, std::int32_t, std::int32_t first, std::int32_t end,
                           std::int32_t primitive_count, Transform* bones, std::int32_t bone_count) {
  DrawRecord* r = next_draw();
  if (!r) return;
  r->vertex_count = end - first;
  r->first_vertex = first;
  r->vertex_data = vertices;
  r->vertex_buffer = nullptr;
  r->primitive_count = primitive_count;
  r->transform = bones;
  r->bone_count = bone_count;
}

namespace {

// Finds the lowest index and one past the highest: 7, 3, NO_INDEX, 9 give 3 and 10.
void index_range(const std::uint16_t* indices, std::int32_t first, std::int32_t end, std::int32_t& low,
                 std::int32_t& high_end) {
  low = 0xFFFF;
  high_end = 0;
  for (std::int32_t i = first; i < end; ++i) {
    if (indices[i] == Plane::NO_INDEX) continue;
    low = std::min<std::int32_t>(low, indices[i]);
    high_end = std::max<std::int32_t>(high_end, indices[i] + 1);
  }
  // No usable index was found; the empty range 0 to 0 makes issue skip the draw.
  if (high_end == 0) low = 0;
}

}  // namespace

void RenderOrder::add_indexed_draw(const void* vertices, std::int32_t, std::int32_t low, std::int32_t end,
                                   const std::uint16_t* indices, std::int32_t first_index, std::int32_t end_index,
                                   std::int32_t primitive_count, Transform* bones, std::int32_t bone_count) {
  IndexedDrawRecord* r = next_indexed_draw();
  if (!r) return;
  // A caller that does not know its vertex range passes an end below low to have the indices
  // scanned.
  if (end < low) index_range(indices, first_index, end_index, low, end);
  r->vertex_count = end - low;
  r->lowest_index = low;
  r->vertex_data = vertices;
  r->vertex_buffer = nullptr;
  r->index_count = end_index - first_index;
  r->first_index = first_index;
  r->index_data = indices;
  r->index_buffer = nullptr;
  r->primitive_count = primitive_count;
  r->transform = bones;
  r->bone_count = bone_count;
}

void RenderOrder::add_indexed_buffer_draw(const void* vertex_buffer, std::int32_t, std::int32_t low,
                                          std::int32_t end, const void* index_buffer, std::int32_t first_index,
                                          std::int32_t end_index, std::int32_t primitive_count, Transform* bones,
                                          std::int32_t bone_count) {
  IndexedDrawRecord* r = next_indexed_draw();
  if (!r) return;
  r->vertex_count = end - low;
  r->lowest_index = low;
  r->vertex_data = nullptr;
  // Points to the owner's shared_ptr, not to the buffer, since issue casts it back to one. That
  // shared_ptr must still exist at the flush.
  r->vertex_buffer = const_cast<void*>(vertex_buffer);
  r->index_count = end_index - first_index;
  r->first_index = first_index;
  r->index_data = nullptr;
  r->index_buffer = const_cast<void*>(index_buffer);
  r->primitive_count = primitive_count;
  r->transform = bones;
  r->bone_count = bone_count;
}

// The records belong to the pools, so they are given back before the item is deleted.
void RenderOrder::release_item(OrderItem* item) {
  for (DrawRecord* r : item->draws) give_back_draw_record(r);
  for (IndexedDrawRecord* r : item->indexed) give_back_indexed_draw_record(r);
  delete item;
}

// Drops items and cache entries that have not been used for ITEM_FRAMES frames.
void RenderOrder::end() {
  const std::uint32_t frame = current_frame();
  for (OrderBucket& b : buckets) {
    // The partition must be stable, or the buckets would lose the key order that open_item and the
    // flush need. It also leaves the stale pointers intact behind keep, so they can be released.
    auto keep = std::stable_partition(b.items.begin(), b.items.end(),
                                      [&](OrderItem* item) { return frame - item->frame < ITEM_FRAMES; });
    for (auto it = keep; it != b.items.end(); ++it) release_item(*it);
    b.items.erase(keep, b.items.end());
  }
  drop_stale<MaterialEntry>(materials, [](MaterialEntry& e) { e.material.release_textures(); });
  drop_stale<LightSetEntry>(light_sets, [](LightSetEntry&) {});
  drop_stale<LightEntry>(lights, [](LightEntry& e) { e.light.turn_off(); });
  // The item may just have been released.
  filling_item = nullptr;
}

// --- flushing ---

void RenderOrder::switch_light_set(Scene& scene, const LightSetEntry* from, const LightSetEntry* to) {
  // Turns the old set off completely before the new one goes on; a null target just turns lights
  // off.
  if (from)
    for (std::int32_t i = from->count - 1; i >= 0; --i)
      if (LightEntry* e = entry<LightEntry>(lights, from->lights[i]); e && e->light.is_active())
        e->light.turn_off();
  if (!to) return;
  for (std::int32_t i = 0; i < to->count; ++i)
    if (LightEntry* e = entry<LightEntry>(lights, to->lights[i])) e->light.turn_on();
  // The scene's own lights are touched only when the new set wants a different state from the
  // present one.
  if (to->ignores_global_lights != scene.lights_off_state()) {
    if (to->ignores_global_lights)
      scene.lights_off();
    else
      scene.lights_on();
    scene.set_lights_off_state(to->ignores_global_lights != 0);
  }
}

void RenderOrder::switch_material(View3D&, const Material& m) {
  gfx::Device& device = *renderer.device;
  device.set_material(m.to_d3d_material());
  // All slots are set, with null for missing textures, so nothing stays bound from the previous
  // material.
  for (int s = 0; s < Material::TEXTURE_SLOTS; ++s)
    device.set_texture(std::uint32_t(s), m.textures[s] ? m.textures[s]->base_texture() : nullptr);
  renderer.set_blend_mode(m.stage_mode);
  renderer.set_texture_mode(m.blend_mode);
  renderer.set_filter_mode(std::int32_t(m.filter_mode));
  renderer.set_face_mode(std::int32_t(m.side_mode));
}

// Issues an item's draws, the plain ones first and then the indexed ones; the caller has already
// set the state they share.
void RenderOrder::issue(const OrderItem& item, const ShaderVariant* variant) {
  gfx::Device& device = *renderer.device;
  const bool skinned = item.key.vertex_type == Shader::SKINNED_TYPE;
  const VertexFormat* format = vertex_format_info(item.key.vertex_type);
  const std::uint32_t size = format ? format->size : 0;
  // Skinned vertices need the whole bone array, others just the first transform's matrix, or the
  // identity without one.
  auto place = [&](Transform* t, std::int32_t bone_count) {
    if (skinned)
      upload_bone_matrices(variant, t, bone_count);
    else
      device.set_transform(gfx::TransformKind::World, device_matrix(t ? t->world_matrix() : IDENTITY_MATRIX));
  };
  for (std::size_t i = 0; i < item.draws_used; ++i) {
    const DrawRecord& r = *item.draws[i];
    if (r.vertex_count <= 0 || !r.vertex_data || !size) continue;
    place(r.transform, r.bone_count);
    // The upload starts at the draw's first vertex, so the draw itself starts at 0.
    const auto* bytes = static_cast<const std::uint8_t*>(r.vertex_data) + std::size_t(r.first_vertex) * size;
    renderer.submit_dynamic_vertices(item.key.vertex_type, bytes, std::uint32_t(r.vertex_count));
    renderer.draw_primitive(item.key.primitive, 0, std::uint32_t(r.primitive_count));
  }
  for (std::size_t i = 0; i < item.indexed_used; ++i) {
    const IndexedDrawRecord& r = *item.indexed[i];
    if (r.index_count <= 0) continue;
    place(r.transform, r.bone_count);
    // Draws from buffers keep their indices as they are; nothing is uploaded for them.
    if (r.vertex_buffer) {
      const auto& vb = *static_cast<const std::shared_ptr<gfx::VertexBuffer>*>(r.vertex_buffer);
      const auto& ib = *static_cast<const std::shared_ptr<gfx::IndexBuffer>*>(r.index_buffer);
      if (!vb || !ib) continue;
      device.set_stream_source(vb, 0, size);
      const gfx::Result result = device.set_indices(ib);
      if (!gfx::succeeded(result))
        error_reporter.fatal("Cannot set index buffer (%s)", Renderer::error_name(result));
      device.draw_indexed_primitive(gfx::PrimitiveType(item.key.primitive), 0, std::uint32_t(r.lowest_index),
                                    std::uint32_t(r.vertex_count), std::uint32_t(r.first_index),
                                    std::uint32_t(r.primitive_count));
      // This draw went straight to the device, so it is counted here.
      renderer.count_draw(item.key.primitive, std::uint32_t(r.primitive_count));
      continue;
    }
    if (!r.vertex_data || !r.index_data || !size || r.vertex_count <= 0) continue;
    const auto* bytes = static_cast<const std::uint8_t*>(r.vertex_data) + std::size_t(r.lowest_index) * size;
    renderer.submit_dynamic_vertices(item.key.vertex_type, bytes, std::uint32_t(r.vertex_count));
    // The upload starts at the lowest vertex, so the indices shift down by as much, in 16-bit
    // arithmetic: for a lowest index of 100 the offset is 65436, and 103 + 65436 wraps to 3.
    renderer.submit_dynamic_indices(r.index_data + r.first_index, std::uint32_t(r.index_count),
                                    std::uint16_t(-r.lowest_index));
    renderer.draw_indexed_primitive(item.key.primitive, 0, std::uint32_t(r.primitive_count));
  }
}

// Draws the current frame's items whose material has the given alpha mode. Each round finds the
// smallest light set at the bucket cursors and draws its items bucket by bucket, so the lights
// switch once per set and lower buckets come first within it.
void RenderOrder::flush(Scene& scene, View3D& view, std::int32_t pass) {
  if (!renderer.device) return;
  // Each pass walks the buckets from their start.
  for (OrderBucket& b : buckets) b.cursor = 0;
  renderer.device->set_transform(gfx::TransformKind::World, gfx::Matrix{});
  const std::uint32_t frame = current_frame();
  const OrderItem* previous = nullptr;
  const LightSetEntry* shown_set = nullptr;
  for (;;) {
    std::int32_t smallest = 0, first = -1, last = -1;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
      const OrderBucket& b = buckets[i];
      if (b.cursor >= b.items.size()) continue;
      const std::int32_t set = b.items[b.cursor]->key.light_set;
      // With sets 3, 1, 2, 1 at the cursors, the smallest is 1, first is 1 and last is 3. Bucket 2
      // lies in between but draws nothing, as its set is above 1.
      if (first < 0 || set < smallest) {
        smallest = set;
        first = last = std::int32_t(i);
      } else if (set == smallest) {
        last = std::int32_t(i);
      }
    }
    if (first < 0) break;
    for (std::int32_t i = first; i <= last; ++i) {
      OrderBucket& b = buckets[std::size_t(i)];
      while (b.cursor < b.items.size() && b.items[b.cursor]->key.light_set <= smallest) {
        const OrderItem& item = *b.items[b.cursor++];
        const MaterialEntry* material = material_entry(item.key.material);
        // A skipped item does not become previous, so the comparisons below still describe the
        // state that was really set.
        if (item.frame != frame || !material || material->material.alpha_mode != std::uint32_t(pass)) continue;
        const bool all = previous == nullptr;
        if (all || item.key.light_set != previous->key.light_set) {
          const LightSetEntry* set = light_set_entry(item.key.light_set);
          switch_light_set(scene, shown_set, set);
          shown_set = set;
        }
        if (all || item.key.shader_flags != previous->key.shader_flags)
          renderer.set_feature_flags(std::int32_t(view.fog_shader_flags() | item.key.shader_flags));
        if (all || item.key.material != previous->key.material) switch_material(view, material->material);
        renderer.set_vertex_type(std::uint8_t(item.key.vertex_type));
        // Runs after the switches above, so that it sees this item's flags, material and vertex
        // type.
        const ShaderVariant* variant = renderer.apply_state(false);
        if (all || item.key.material != previous->key.material) {
          // Asks for the applied flags, which is why the fog comes after apply_state.
          if (renderer.applied_feature_flags() & 0xE)
            view.apply_fog(renderer.fog_stage());
          else if (view.fog)
            view.fog->disable();
        }
        issue(item, variant);
        previous = &item;
      }
    }
  }
  // The last set's lights would otherwise stay on after the pass.
  switch_light_set(scene, shown_set, nullptr);
}
