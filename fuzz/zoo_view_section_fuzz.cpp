// The zoo view's section of a saved game from arbitrary bytes: refused, or
// accepted with a camera every view can use (numbers only, a known
// projection) and a zoo id that is no zoo or a zoo that is there.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "engine/render/main_scene.h"
#include "fuzz/fuzz_files.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("VIEW.BIN", data, size);
  File file;
  if (!file.open_read("VIEW.BIN", false, true)) return 0;
  main_view.set_camera_state(CameraState{});
  if (!zoo_view.read(file)) return 0;
  CameraState c;
  main_view.get_camera_state(c);
  const float values[] = {c.focus.x, c.focus.y,  c.focus.z, c.heading,    c.pitch,
                          c.roll,    c.distance, c.lens,    c.ortho_scale};
  for (float v : values)
    if (!std::isfinite(v)) __builtin_trap();
  if (c.mode != 0 && c.mode != 1) __builtin_trap();
  if (zoo_view.zoo_id != 0 && !zoo_view.current_zoo()) __builtin_trap();
  if (zoo_view.mode != ZOOVIEW_MODE_SELECT) __builtin_trap();
  return 0;
}
