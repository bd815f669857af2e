// Per-frame draw counters averaged over spans of 3000 ms, and a log of the
// textures and draws of the last frame.
#include <cstdio>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/render/renderer.h"

namespace {

constexpr std::uint32_t AVERAGE_SPAN_MS = 3000;
constexpr std::int32_t KIND_TEXTURE = 1, KIND_DRAW = 2;
constexpr std::size_t LOG_NAME_CHARS = 32;

// FrameStatistics is handled as a flat run of 32-bit counters: 44 bytes / 4 = 11. Adding or
// dropping a field stops the build here, a reminder that the loops below depend on this layout.
constexpr int COUNTERS = sizeof(FrameStatistics) / sizeof(std::uint32_t);
static_assert(COUNTERS == 11);

// Indexes 0 to 10 count on from triangles, so it has to stay the first field.
std::uint32_t* counters(FrameStatistics& f) { return &f.triangles; }

// Entry layout: i32 kind, then a name of 32 characters and a terminator, or an i32 value.
void put_i32(std::uint8_t* at, std::int32_t v) { std::memcpy(at, &v, 4); }
// Copied bytewise because an entry is a plain byte buffer with no promised alignment for an int.
std::int32_t get_i32(const std::uint8_t* at) {
  std::int32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

}  // namespace

// Also gives the two call logs their entry size; until that is done the log functions below return
// without recording.
void Renderer::reset_statistics() {
  this_frame = last_frame = accumulated = average = FrameStatistics{};
  statistics_frames = 0;
  for (DynArray& log : call_logs) {
    if (log.element_size() == CALL_LOG_ENTRY_SIZE)
      log.clear();
    else
      log.init(CALL_LOG_ENTRY_SIZE, 30);
  }
  recording_log = 0;
}

void Renderer::begin_frame_statistics() {
  this_frame = FrameStatistics{};
  call_logs[recording_log].clear();
}

// Closes the frame: its counters join the running sums, and once a span has passed the sums become
// averages and start again from zero.
void Renderer::end_frame_statistics() {
  last_frame = this_frame;
  std::uint32_t* sum = counters(accumulated);
  const std::uint32_t* last = counters(last_frame);
  for (int i = 0; i < COUNTERS; ++i) sum[i] += last[i];
  ++statistics_frames;
  if (app.real_time_ms - last_average_ms >= AVERAGE_SPAN_MS) {
    std::uint32_t* avg = counters(average);
    // statistics_frames was raised just above, so the divisor is at least 1. The division drops
    // the remainder: 1000 draws over 90 frames give 11.
    for (int i = 0; i < COUNTERS; ++i) avg[i] = sum[i] / statistics_frames;
    accumulated = FrameStatistics{};
    statistics_frames = 0;
    last_average_ms = app.real_time_ms;
  }
  // Flips between 0 and 1. The finished log is then at recording_log ^ 1, where write_call_log
  // reads it, and the older one is emptied for reuse.
  recording_log ^= 1;
  call_logs[recording_log].clear();
}

// Other primitive types, such as lines, raise draw_calls but leave triangles alone.
void Renderer::count_draw(int primitive, std::uint32_t primitive_count) {
  ++this_frame.draw_calls;
  const platform::gfx::PrimitiveType type = primitive_type(primitive);
  if (type == platform::gfx::PrimitiveType::TriangleList ||
      type == platform::gfx::PrimitiveType::TriangleStrip ||
      type == platform::gfx::PrimitiveType::TriangleFan)
    this_frame.triangles += primitive_count;
}

void Renderer::log_texture(const char* name) {
  if (call_logs[recording_log].element_size() != CALL_LOG_ENTRY_SIZE) return;
  std::uint8_t entry[CALL_LOG_ENTRY_SIZE] = {};
  put_i32(entry, KIND_TEXTURE);
  const char* shown = !name ? "NULL" : *name ? name : "(unnamed)";
  // strncpy adds no terminator to a name of 32 characters or more; the zeroed entry supplies it.
  std::strncpy(reinterpret_cast<char*>(entry + 4), shown, LOG_NAME_CHARS);
  call_logs[recording_log].add(entry);
}

void Renderer::log_draw_call(std::int32_t value) {
  if (call_logs[recording_log].element_size() != CALL_LOG_ENTRY_SIZE) return;
  std::uint8_t entry[CALL_LOG_ENTRY_SIZE] = {};
  put_i32(entry, KIND_DRAW);
  put_i32(entry + 4, value);
  call_logs[recording_log].add(entry);
}

// Writes the last finished frame, not the one being recorded. False if the log has no entry size
// yet or if creating, writing or closing the file fails.
bool Renderer::write_call_log(const char* path) {
  const DynArray& log = call_logs[recording_log ^ 1];
  if (log.element_size() != CALL_LOG_ENTRY_SIZE) return false;
  File file;
  if (!file.create(path)) return false;
  std::string text;
  // DynArray items are numbered from 1.
  for (std::int32_t i = 1; i <= log.count(); ++i) {
    const auto* entry = static_cast<const std::uint8_t*>(log.item(i));
    if (get_i32(entry) == KIND_TEXTURE) {
      char name[LOG_NAME_CHARS + 1] = {};
      std::memcpy(name, entry + 4, LOG_NAME_CHARS);
      text += std::string("SetTexture :") + name + "\r\n";
    } else {
      text += "DrawPrimitive :" + std::to_string(get_i32(entry + 4)) + "\r\n\r\n";
    }
  }
  const bool ok = file.write(text.data(), static_cast<std::uint32_t>(text.size()));
  // close() stands first so that it still runs after a failed write.
  return file.close() && ok;
}
