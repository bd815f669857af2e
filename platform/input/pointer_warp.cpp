/*
 * Keeps a single pending pointer move under a mutex: the cursor notes it just before warping and
 * the motion handler claims it, so a newer note replaces an unclaimed one.
 */
#include "platform/input/pointer_warp.h"

#include <mutex>

namespace platform {

namespace {
std::mutex warp_mutex;
bool warp_pending = false;
std::int32_t warp_x = 0, warp_y = 0, warp_picture_x = 0, warp_picture_y = 0;
}  // namespace

void note_pointer_warp(std::int32_t x, std::int32_t y, std::int32_t picture_x, std::int32_t picture_y) {
  std::lock_guard lock(warp_mutex);
  warp_pending = true;
  warp_x = x;
  warp_y = y;
  warp_picture_x = picture_x;
  warp_picture_y = picture_y;
}

bool take_pointer_warp(std::int32_t x, std::int32_t y, std::int32_t& picture_x, std::int32_t& picture_y) {
  std::lock_guard lock(warp_mutex);
  // A motion that ends elsewhere leaves the note pending and the outputs untouched.
  if (!warp_pending || x != warp_x || y != warp_y) return false;
  warp_pending = false;
  picture_x = warp_picture_x;
  picture_y = warp_picture_y;
  return true;
}

}  // namespace platform
