#pragma once
// The draw calls of a pass collected and issued sorted by lights, vertex
// type, shader flags, material and primitive type, so that consecutive draws
// change as few device states as possible. Items, their draw records and the
// cached lights, light sets and materials live from frame to frame while
// they are used; the numbers of cached entries are slot numbers, stable
// while the entry lives.
#include <cstdint>
#include <vector>

#include "engine/core/slot_array.h"
#include "engine/model/material.h"
#include "engine/render/draw_record.h"
#include "engine/render/light.h"

class Scene;
class Sector;
class View3D;
struct ShaderVariant;

// Sorted by light set, vertex type, shader flags, material and primitive type.
struct RenderKey {
  std::int32_t light_set = 0;
  std::int32_t vertex_type = 0;
  std::uint32_t shader_flags = 0;
  std::int32_t material = 0;
  std::int32_t primitive = 0;  // 1 points, 2 lines, 4 triangle list, 5 triangle strip
};
static_assert(sizeof(RenderKey) == 20);
int compare_render_keys(const RenderKey& a, const RenderKey& b);

struct OrderItem {
  RenderKey key;
  std::uint32_t frame = 0;  // the drawn frame of its last use
  std::vector<DrawRecord*> draws;
  std::size_t draws_used = 0;
  std::vector<IndexedDrawRecord*> indexed;
  std::size_t indexed_used = 0;
};

struct OrderBucket {
  std::vector<OrderItem*> items;  // sorted by key
  std::size_t cursor = 0;
};

class RenderOrder {
 public:
  static constexpr std::int32_t MAX_SET_LIGHTS = 32;
  static constexpr std::int32_t CACHE_STEP = 30;
  // An item unused this many frames is dropped; a cache entry one frame later.
  static constexpr std::uint32_t ITEM_FRAMES = 4;

  struct LightEntry {
    std::int32_t slot = 0;
    std::uint32_t frame = 0;
    Light light;
  };
  struct LightSetEntry {
    std::int32_t slot = 0;
    std::uint32_t frame = 0;
    std::int32_t count = 0;
    std::int32_t lights[MAX_SET_LIGHTS] = {};
    std::uint8_t ignores_global_lights = 0;
  };
  struct MaterialEntry {
    std::int32_t slot = 0;
    std::uint32_t frame = 0;
    Material material;
  };

  RenderOrder() { init(); }
  ~RenderOrder() { release(); }
  RenderOrder(const RenderOrder&) = delete;
  RenderOrder& operator=(const RenderOrder&) = delete;

  void init();
  void release();
  // Registers the order as a user of the shared pool of draw records.
  void use_pool();

  void begin();
  std::int32_t find_light(std::int32_t hint, Light& light);
  std::int32_t find_light_set(std::int32_t hint, Sector& sector);
  std::int32_t find_material(std::int32_t hint, const Material& material);
  void select_bucket(std::int32_t number);
  RenderKey& key() { return current_key; }
  void open_item();
  void add_draw(const void* vertices, std::int32_t vertex_count, std::int32_t first, std::int32_t end,
                std::int32_t primitive_count, Transform* bones, std::int32_t bone_count);
  void add_indexed_draw(const void* vertices, std::int32_t vertex_count, std::int32_t low, std::int32_t end,
                        const std::uint16_t* indices, std::int32_t first_index, std::int32_t end_index,
                        std::int32_t primitive_count, Transform* bones, std::int32_t bone_count);
  // `vertex_buffer` and `index_buffer` are the plane's buffer holders
  // (std::shared_ptr of the device buffers), read when the draw is issued.
  void add_indexed_buffer_draw(const void* vertex_buffer, std::int32_t vertex_count, std::int32_t low,
                               std::int32_t end, const void* index_buffer, std::int32_t first_index,
                               std::int32_t end_index, std::int32_t primitive_count, Transform* bones,
                               std::int32_t bone_count);
  void end();
  void flush(Scene& scene, View3D& view, std::int32_t pass);

  // Read by tests and statistics.
  std::int32_t bucket_count() const { return std::int32_t(buckets.size()); }
  const OrderBucket* bucket(std::int32_t number) const;
  const LightEntry* light_entry(std::int32_t n) const;
  const LightSetEntry* light_set_entry(std::int32_t n) const;
  const MaterialEntry* material_entry(std::int32_t n) const;

 private:
  template <class Entry>
  Entry* entry(SlotArray& cache, std::int32_t n) const;
  template <class Entry, class Equal, class Fill>
  std::int32_t find_entry(SlotArray& cache, std::int32_t hint, Equal equal, Fill fill);
  template <class Entry, class Drop>
  void drop_stale(SlotArray& cache, Drop drop);
  template <class Entry>
  void clear_cache(SlotArray& cache);
  void release_item(OrderItem* item);
  DrawRecord* next_draw();
  IndexedDrawRecord* next_indexed_draw();
  void switch_light_set(Scene& scene, const LightSetEntry* from, const LightSetEntry* to);
  void switch_material(View3D& view, const Material& material);
  void issue(const OrderItem& item, const ShaderVariant* variant);

  SlotArray lights;
  SlotArray light_sets;
  SlotArray materials;
  std::vector<OrderBucket> buckets;
  OrderBucket* filling_bucket = nullptr;
  OrderItem* filling_item = nullptr;
  RenderKey current_key;
  bool pool_user = false;
  bool ready = false;
};
