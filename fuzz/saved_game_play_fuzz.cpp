// A real save of the headless small zoo (the golden trace's zoo on the kit's
// small map) with one stored number set to a value the input chooses, or a
// whole save the input is (the kept faults), loaded as the load screen
// loads it. A refused save leaves the running game as it was and says so in
// one message. A save that loads is played 200 ticks with a scroll by the
// keys, a camera move and a zoom, saved, and that save must load again: no
// stored value may hang or crash the game, or bring it to a state its own
// saves refuse.
//
// Input: a u32 choosing the number (among those of the body's images, in
// file order), a byte choosing its value (extremes, the map's edges, or the
// four bytes that follow), the four value bytes, and a byte choosing the
// camera move. An input that ends in the saves' magic is a whole save.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/save_sections.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "platform/window/message_box.h"
#include "tests/support/headless_sim.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* BASE_SAVE = "SAVE\\BASE.SAV";
constexpr const char* INPUT_SAVE = "SAVE\\FUZZ.SAV";
constexpr const char* AGAIN_SAVE = "SAVE\\AGAIN.SAV";
constexpr int PLAY_TICKS = 200;
constexpr std::uint32_t FRAME_MS = 33;

int boxes = 0;
platform::BoxAnswer count_box(const platform::MessageBoxRequest&) {
  ++boxes;
  return platform::BoxAnswer::no;
}

bool write_game_file(const char* path, const Bytes& bytes) {
  File file;
  return file.create(path, false, false) &&
         file.write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) && file.close();
}

Bytes read_game_file(const char* path) {
  File file;
  Bytes out;
  if (!file.open_read(path, false, false)) return out;
  out.resize(static_cast<std::size_t>(file.size()));
  if (!out.empty() && !file.read(out.data(), static_cast<std::uint32_t>(out.size()))) out.clear();
  return out;
}

struct Base {
  Bytes body;                      // plain, as the sections wrote it
  std::vector<SavedField> fields;  // the numbers of its images, where they lie in it
  Bytes trailer;                   // a header for a plain body, its length, the magic
  std::int32_t side = 0;           // the zoo map's side in cells
};

// The run's game folders (the headless zoo makes them under TMPDIR) in the
// fuzz targets' scratch folder, swept however the run ends.
void use_memory_folder() { setenv("TMPDIR", fuzz::run_folder().c_str(), 1); }

// The headless small zoo run a while, its body written once with its
// numbers noted, and its save beside it.
Base make_base() {
  use_memory_folder();
  // The run's world until the run ends.
  static HeadlessSim* sim = new HeadlessSim;
  platform::set_message_box_hook(count_box);
  sim->start(HEADLESS_SMALL_ZOO, 7);
  sim->run(300);
  Base b;
  b.side = sim->zoo()->width;
  saved_field_log = &b.fields;
  File body;
  const bool written = body.create("SAVE\\BASE.BDY", false, true) && save_game_sections(body) && body.close();
  saved_field_log = nullptr;
  b.body = read_game_file("SAVE\\BASE.BDY");
  GameFile* head = game_file_array.add_entry("SAVE\\HEAD.SAV", false);
  if (!written || b.body.empty() || b.fields.empty() || !head || !head->save("base", GameHeader::QUICK_SAVE))
    std::abort();
  GameHeader header = head->header;
  header.compressed = 0;
  std::uint8_t h[GameHeader::SIZE];
  header.write(h);
  b.trailer.assign(h, h + GameHeader::SIZE);
  std::uint8_t tail[8];
  byte_order::put_u32(tail, GameHeader::SIZE);
  byte_order::put_u32(tail + 4, GameFile::MAGIC);
  b.trailer.insert(b.trailer.end(), tail, tail + 8);
  Bytes save = b.body;
  save.insert(save.end(), b.trailer.begin(), b.trailer.end());
  if (!write_game_file(BASE_SAVE, save)) std::abort();
  return b;
}

Base& base() {
  static Base b = make_base();
  return b;
}

// The input's bytes, zero past its end.
struct InputBytes {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t at(std::size_t i) const { return i < size ? data[i] : 0; }
  std::uint32_t u32(std::size_t i) const {
    return at(i) | std::uint32_t{at(i + 1)} << 8 | std::uint32_t{at(i + 2)} << 16 |
           std::uint32_t{at(i + 3)} << 24;
  }
};

float float_value(std::uint8_t choice, std::uint32_t raw, std::int32_t side) {
  const float edge = static_cast<float>(side) * 32.0f;
  const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          1e30f,
                          -1e30f,
                          3.4e38f,
                          -3.4e38f,
                          1e8f,
                          -1e8f,
                          -1.0f,
                          0.0f,
                          1e-40f,
                          edge,
                          edge + 1.0f,
                          -0.5f,
                          1440.0f,
                          1e6f,
                          1e12f,
                          -1e12f};
  constexpr std::size_t N = sizeof values / sizeof values[0];
  if (choice % (N + 1) == N) return std::bit_cast<float>(raw);
  return values[choice % (N + 1)];
}

std::int64_t integer_value(std::uint8_t choice, std::uint32_t raw, const SavedField& f, std::int32_t side) {
  const int bits = 8 * f.width;
  const std::int64_t low = f.kind == 'i' ? -(std::int64_t{1} << (bits - 1)) : 0;
  const std::int64_t high =
      f.kind == 'i' ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
  const std::int64_t values[] = {0,     -1,    1,      high, low, side, side - 1, side + 1,
                                 -side, 30000, -13791, 255,  256, 1000, 1440,     65535};
  constexpr std::size_t N = sizeof values / sizeof values[0];
  if (choice % (N + 1) == N) return raw;
  return values[choice % (N + 1)];
}

// The base save with one number of its body set from the input.
Bytes changed_save(const Base& b, const InputBytes& in) {
  Bytes save = b.body;
  const SavedField& f = b.fields[in.u32(0) % b.fields.size()];
  const std::uint8_t choice = in.at(4);
  const std::uint32_t raw = in.u32(5);
  std::uint32_t bits = 0;
  if (f.kind == 'f')
    bits = std::bit_cast<std::uint32_t>(float_value(choice, raw, b.side));
  else
    bits = static_cast<std::uint32_t>(integer_value(choice, raw, f, b.side));
  for (int k = 0; k < f.width; ++k)
    save[static_cast<std::size_t>(f.at) + k] = static_cast<std::uint8_t>(bits >> (8 * k));
  save.insert(save.end(), b.trailer.begin(), b.trailer.end());
  return save;
}

bool is_whole_save(const InputBytes& in) { return in.size >= 12 && in.u32(in.size - 4) == GameFile::MAGIC; }

enum class Load { NOT_LISTED, REFUSED, LOADED };

// As the load screen does it: the folder listed, the entry's game started
// from its header.
Load load(const char* path) {
  game_file_array.list_folder(".\\", true);
  GameFile* entry = game_file_array.find(path);
  if (!entry) return Load::NOT_LISTED;
  GameStartRequest request;
  request.kind = entry->header.game_kind;
  request.scenario_number = entry->header.scenario_number;
  request.load = 1;
  request.save_file = entry;
  const int shown = boxes;
  game.start_game(request);
  return boxes != shown ? Load::REFUSED : Load::LOADED;
}

// What a refused load must leave as it was.
std::uint64_t world_now() {
  std::uint64_t h = 1469598103934665603u;
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211u; };
  mix(static_cast<std::uint64_t>(zoo_array.size()));
  mix(static_cast<std::uint64_t>(calendar.date));
  mix(std::bit_cast<std::uint32_t>(calendar.minutes));
  if (const Group* g = group_array.get(1)) mix(std::bit_cast<std::uint32_t>(g->cash()));
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (const Unit* u = unit_array.get(id)) {
      mix(static_cast<std::uint64_t>(u->serial));
      mix(std::bit_cast<std::uint32_t>(u->x));
      mix(std::bit_cast<std::uint32_t>(u->z));
    }
  return h;
}

// One frame's update as the frame loop runs it, then the zoo view's input.
void tick() {
  app.frame_elapsed_ms = FRAME_MS;
  app.game_elapsed_ms = static_cast<std::int32_t>(static_cast<float>(FRAME_MS) * app.game_speed);
  app.real_time_ms += FRAME_MS;
  app.game_time_ms += static_cast<std::uint32_t>(app.game_elapsed_ms);
  app.update_tick();
  zoo_view.detect();
  // The month's report waits for the player, who closes it.
  if (end_of_month_report.is_open()) end_of_month_report.hide();
}

void move_camera(std::uint8_t variant) {
  Zoo* zoo = zoo_view.current_zoo();
  Unit* unit = nullptr;
  for (std::int32_t id = 1; id <= unit_array.size() && !unit; ++id) unit = unit_array.get(id);
  switch (variant % 3) {
    case 0:
      if (unit) zoo_view.look_at_unit(*unit, false, true);
      break;
    case 1:
      if (zoo)
        zoo_view.move_camera_to(static_cast<float>(zoo->width) * 16.0f,
                                static_cast<float>(zoo->height) * 16.0f, false);
      break;
    default:
      zoo_view.overview_camera(false);
  }
}

// The player unpauses, scrolls with the arrow keys, moves the camera and zooms.
void play(std::uint8_t variant) {
  if (app.game_speed == 0.0f) app.set_speed(1, false);
  input.mouse_x = 400;
  input.mouse_y = 300;
  for (int t = 0; t < PLAY_TICKS; ++t) {
    input.arrows = t >= 10 && t < 20 ? Input::ARROW_LEFT : 0;
    if (t == 60) move_camera(variant);
    input.movement_wheel = t == 140 ? 120 : 0;
    tick();
  }
  input.arrows = 0;
  input.movement_wheel = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Base& b = base();
  const InputBytes in{data, size};
  const Bytes save = is_whole_save(in) ? Bytes(data, data + size) : changed_save(b, in);
  // Every input starts from the base game, so that it alone decides the run.
  if (load(BASE_SAVE) != Load::LOADED) __builtin_trap();
  const std::uint64_t running = world_now();
  if (!write_game_file(INPUT_SAVE, save)) __builtin_trap();
  const int shown = boxes;
  const Load result = load(INPUT_SAVE);
  if (result != Load::LOADED) {
    // Refused with its message, or not even listed; the game is as it was.
    if (world_now() != running || boxes != shown + (result == Load::REFUSED ? 1 : 0)) __builtin_trap();
    return 0;
  }
  play(in.at(9));
  if (!save_game_as(AGAIN_SAVE, "again", GameHeader::QUICK_SAVE)) __builtin_trap();
  if (load(AGAIN_SAVE) != Load::LOADED) __builtin_trap();
  return 0;
}
