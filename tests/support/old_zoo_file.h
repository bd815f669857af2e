#pragma once
// A writer of small zoo map files of the earlier versions 1 to 23, for tests
// and fuzz seeds: no such file exists any more. Each part is written in the
// version's own order and format.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "game/flow/animal_record.h"
#include "game/people/human_snapshot.h"
#include "game/zoo/zoo_file_io.h"

// One file of the given version: a bench, an animal, a keeper, a party of two
// visitors and a road. Each part can be replaced by the test.
struct OldZooFile {
  static constexpr int SIDE = 8;

  explicit OldZooFile(int version) : version(version) {}

  std::vector<std::uint8_t> bytes() {
    out.bytes.clear();
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(version));
    out.i16(SIDE);
    out.i16(SIDE);
    out.i16(1);
    if (version <= 22) roads();
    terrain();
    if (version >= 13) zoo_rect();
    out.i16(0);  // zones
    items();
    animals();
    staff();
    visitors();
    if (version >= 23) roads();
    name("", 33);  // base terrain
    out.u32(0);        // decorations
    if (version >= 5) {
      out.u32(0);  // stations
      out.u32(0);  // boat rides
    }
    return std::move(out.bytes);
  }

  void roads() {
    out.u16(1);
    name("DIRTPATH", 25);
    // The block of 4 x 4 cells at the origin: a file stores the road type in
    // every cell of a block.
    for (int i = 0; i < SIDE * SIDE; ++i) out.u16(i / SIDE < 4 && i % SIDE < 4 ? 1 : 0);
    if (version >= 6) {
      out.u8(' ');
      out.u8(SIDE * SIDE);
    }
    if (version >= 20) {
      out.u8(0);
      out.u8(SIDE * SIDE);
    }
  }

  void terrain() {
    if (terrain_body) return terrain_body(out);
    out.u16(0);
    const int n = version <= 3 ? (2 * SIDE + 1) * (2 * SIDE + 1) : (SIDE + 1) * (SIDE + 1);
    for (int i = 0; i < n; ++i) {
      out.u8(1);
      out.f32(0.0f);
      out.u8(1);
    }
  }

  void zoo_rect() {
    for (std::int16_t v : {1, 1, 6, 6}) out.i16(v);
    if (version >= 21) out.i16(50);
  }

  void items() {
    item("bench", 2, 2, 1);
    if (station_open >= 0) item("station", 4, 5, static_cast<std::uint8_t>(station_open));
    out.u8(0);
  }
  void item(const char* type, std::int16_t x, std::int16_t y, std::uint8_t open) {
    out.u8(1);
    if (version >= 18) name("", 33);
    name(type, 33);
    out.u8(0);
    out.i16(x);
    out.i16(y);
    if (version >= 14) out.f32(0.0f);
    if (version >= 19) out.f32(0.0f);
    if (version >= 16) out.i16(0);
    if (version >= 13) out.u8(open);
  }

  void animals() {
    out.u16(1);
    out.i16(3);
    out.i16(3);
    name(animal_name, 9);
    out.u8('F');
    if (version <= 8)
      name("lion_f", 33);
    else
      out.u8(1);
    out.i32(version <= 10 ? birth_day : 40);  // a birth day, or an age
    if (version >= 10) out.i16(0);
    if (version >= 2) out.u8(2);
    if (version >= 23) {
      out.i16(-1);
      out.i16(-1);
    }
    if (version <= 6) {
      // Eleven values, a health state name and a disease code.
      for (const float v : animal_values) out.f32(v);
      name(animal_health, 50);
      name(animal_disease, 9);
      return;
    }
    const int life = version <= 23 ? AnimalRecord::FILE_SIZE - 4 : AnimalRecord::FILE_SIZE;
    for (int i = 0; i < life; ++i) out.u8(0);
  }

  void staff() {
    out.u16(1);
    out.i16(4);
    out.i16(4);
    name(staff_type, 9);
    out.u8('M');
    if (version <= 2) name("dropped", 33);
    name("keeper", 33);
    if (version >= 3) out.i16(staff_variants[0]);
    if (version >= 8) out.i16(staff_variants[1]);
    if (version >= 2) out.u8(0);
    if (version >= 23) {
      out.i16(-1);
      out.i16(-1);
    }
    if (version == 15 || version == 16) {
      name("Kim", 33);
      for (const float v : staff_values) out.f32(v);
    } else if (version >= 17) {
      for (int i = 0; i < (version == 17 ? HumanSnapshot::OLD_FIXED_SIZE : HumanSnapshot::FIXED_SIZE); ++i) out.u8(0);
      out.i16(0);
    }
  }

  void visitors() {
    visitor(1);
    visitor(2);
    out.u16(0);
  }
  void visitor(std::uint16_t marker) {
    out.u16(marker);
    out.i16(5);
    out.i16(static_cast<std::int16_t>(4 + marker));
    out.u8('F');
    if (version <= 2) name("dropped", 33);
    name("visitor", 33);
    if (version >= 3) out.i16(0);
    if (version >= 8) out.i16(0);
    if (version >= 18) {
      name("Ann", 33);
      out.i16(0);
      out.i16(0);
    }
    out.u8(0);
    for (int i = 0; i < (version >= 12 ? 7 : 6); ++i) out.f32(0.5f);
    if (version >= 21) out.u8(0);
    if (version >= 23) {
      out.i16(-1);
      out.i16(-1);
    }
    if (version >= 22) {
      out.i16(static_cast<std::int16_t>(marker == 1 ? choices.size() : 0));
      if (marker == 1)
        for (const Choice& c : choices) {
          task_name(c.task);
          out.f32(c.score);
          name(c.subspecies, 9);
          name(c.text, 33);
          task_name(c.second_task);
        }
      out.i16(0);
    }
  }
  // A stored task name: its length with the terminator, then the text.
  void task_name(const char* text) {
    const std::size_t n = std::strlen(text);
    out.i16(static_cast<std::int16_t>(n == 0 ? 0 : n + 1));
    if (n > 0) name(text, static_cast<int>(n + 1));
  }

  // Zero-padded to the width (the writer's own, kept inline so tools that do
  // not link the game can use this one).
  void name(const char* text, int width) {
    std::vector<std::uint8_t> field(static_cast<std::size_t>(width), 0);
    for (int i = 0; i < width - 1 && text[i]; ++i) field[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(text[i]);
    out.raw(field.data(), field.size());
  }

  int version;
  std::int32_t birth_day = -30;
  int station_open = -1;  // -1 no station
  std::int16_t staff_variants[2] = {0, 0};  // the keeper's look
  const char* animal_name = "LION";         // the animal's subspecies code
  const char* staff_type = "ZOOKEEP";       // the staff member's human type code
  float animal_values[11] = {};             // versions 1 to 6
  const char* animal_health = "";
  const char* animal_disease = "";
  float staff_values[13] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // versions 15 and 16
  // An activity choice of the first visitor (version 22 on).
  struct Choice {
    Choice(const char* task_name) : task(task_name) {}
    Choice(const char* task_name, float value, const char* code, const char* words, const char* second)
        : task(task_name), score(value), subspecies(code), text(words), second_task(second) {}
    const char* task;
    float score = 1.0f;
    const char* subspecies = "";
    const char* text = "";
    const char* second_task = "";
  };
  std::vector<Choice> choices;
  std::function<void(ZooFileOut&)> terrain_body;
  ZooFileOut out;
};

