#pragma once
// The OpenGL devices of a process draw in contexts of one share group, so
// that a program linked for one device serves every later one: a device made
// again (a new display mode, each picture test) finds the programs linked
// instead of compiling them anew. A software driver compiles its variants of
// a program (per blend, depth and sampler state) for each context, so a
// closing device's context is kept too and handed, its state put back to
// OpenGL's defaults, to the next device. The group's root is a context no
// device draws with; it keeps the shared objects alive between devices. The
// group goes with the last device unless the process keeps it
// (keep_gl_share_group).
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gl/gl_pipeline_programs.h"

struct SDL_Window;

namespace platform::gfx {

class GlShareGroup {
 public:
  // The process's group, started on `window` when there is none; nullptr
  // with `error` set when no context can be made or the programs fail.
  static std::shared_ptr<GlShareGroup> acquire(SDL_Window* window, std::string* error);
  ~GlShareGroup();
  GlShareGroup(const GlShareGroup&) = delete;
  GlShareGroup& operator=(const GlShareGroup&) = delete;

  // A context in the group, current on `window`: one a closed device gave
  // back, as a new context would be, else a new one; nullptr with `error` set.
  void* take_context(SDL_Window* window, std::string* error);
  // Keeps a closing device's context for the next device; its objects are gone.
  void give_back(void* context);
  GlPipelinePrograms& programs() { return *programs_; }

 private:
  GlShareGroup() = default;
  bool init(SDL_Window* window, std::string* error);
  bool holds_driver_ = false;
  void* root_ = nullptr;
  std::vector<void*> idle_;
  std::unique_ptr<GlPipelinePrograms> programs_;
};

// Keeps the share group (the next device starts it when none is open) until
// the process ends, also while no device is open: for processes that make and
// drop one device after another. Its OpenGL objects then go with the process.
void keep_gl_share_group();

}  // namespace platform::gfx
