#pragma once
// The screen recorder's frame path: after each present while a recording
// runs, the picture shown is read into `video_capture_surface` and handed to
// `video_writer` rows bottom-up. The recording's start (the surface made, the
// writer opened) belongs to the video list; the engine services answer the
// application's capture and stop with these.
#include <cstdint>

class Surface;

// Pictures are read from the screen as 32-bit ARGB (engine pixel format 11).
inline constexpr std::int32_t VIDEO_CAPTURE_PIXEL_FORMAT = 11;
inline constexpr std::int32_t VIDEO_FRAME_RATE = 30;

// System-memory surface of the screen's size the frames pass through.
extern Surface video_capture_surface;

// Makes the capture surface for a screen of w x h, resets the frame count and
// opens the writer on `path`; false (surface released, writer closed) when
// anything failed.
bool start_video_capture(const char* path, std::int32_t w, std::int32_t h);
// The picture last presented, written at `sample_ms`; false when the frame
// was dropped (no recording, no device, a size that does not match).
bool capture_video_frame(std::uint32_t sample_ms);
// Closes the writer and releases the capture surface.
void stop_video_capture();
