#pragma once
// The application with its engine: start-up and shut-down of the engine,
// input suspended while the window is inactive, device loss on activation.
#include <cstdint>
#include <memory>

#include "engine/app/app_window.h"

class EngineApp : public AppWindow {
 public:
  static constexpr std::size_t WORK_BLOCK_SIZE = 64 * 1024;

  EngineApp();

  void shutdown() override;
  void window_proc(const platform::WindowEvent& event) override;
  void deactivate() override;
  void activate() override;
  virtual void restore_device();

  bool start();

  // A shared scratch block, e.g. for the archive readers.
  std::unique_ptr<std::uint8_t[]> work_block;
};
