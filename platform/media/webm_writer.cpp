/*
 * Scales raw frames to the recording size, encodes them as VP8 and writes a WebM file that gets
 * its real name only when complete. open prepares the scaler and the encoder on a temporary path,
 * write_frame feeds one picture at a time through AvOutput, and close flushes, writes the trailer
 * and renames. state_ exists only while a recording is open. Failures in the library calls go
 * through fail, which drops the state and deletes the temporary file.
 */
#include "platform/media/webm_writer.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

#include "platform/files/safe_write.h"
#include "platform/media/av_output.h"

namespace platform {

namespace {

constexpr AVRational MILLISECONDS{1, 1000};
// Enough for a clear 320 x 240 picture of the zoo at 30 frames a second.
constexpr std::int64_t BIT_RATE = 1'200'000;

AVPixelFormat av_layout(FrameLayout layout) {
  switch (layout) {
    case FrameLayout::x1r5g5b5:
      return AV_PIX_FMT_RGB555LE;
    case FrameLayout::r5g6b5:
      return AV_PIX_FMT_RGB565LE;
    case FrameLayout::b8g8r8:
      return AV_PIX_FMT_BGR24;
    case FrameLayout::b8g8r8x8:
      return AV_PIX_FMT_BGR0;
  }
  return AV_PIX_FMT_NONE;
}

}  // namespace

struct WebmWriter::State : AvOutput {
  SwsContext* scaler = nullptr;
  std::string target, temporary;
  int width = 0, height = 0;
  // Starting at -1 lets a first frame at 0 ms pass the test for a later time.
  std::int64_t last_ms = -1;

  ~State() { sws_freeContext(scaler); }

  const char* open_file() {
    if (const char* failure = create(temporary, "webm", avcodec_find_encoder_by_name("libvpx"))) return failure;
    codec->width = OUTPUT_WIDTH;
    codec->height = OUTPUT_HEIGHT;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // With a time base of one millisecond, write_frame can use the caller's time as the pts
    // unchanged.
    codec->time_base = MILLISECONDS;
    codec->framerate = AVRational{30, 1};
    codec->bit_rate = BIT_RATE;
    // Key frames are at most 30 frames apart, about a second at the nominal rate.
    codec->gop_size = 30;
    // Recording runs inside the frame loop: the encoder's real-time mode.
    if (av_opt_set(codec->priv_data, "deadline", "realtime", 0) < 0 ||
        av_opt_set_int(codec->priv_data, "cpu-used", 8, 0) < 0)
      return "the encoder refused its real-time settings";
    return open(temporary);
  }
};

WebmWriter::WebmWriter() = default;
// A recording that was never closed is thrown away, not finished. The path is copied first because
// the reset destroys the State that holds it.
WebmWriter::~WebmWriter() {
  if (state_) {
    const std::string temporary = state_->temporary;
    state_.reset();
    std::remove(temporary.c_str());
  }
}

// References to the State are dead after this call, so callers return at once; the constant false
// lets them do it in one statement.
bool WebmWriter::fail(const char* why) {
  error_ = why;
  if (state_) {
    const std::string temporary = state_->temporary;
    state_.reset();
    std::remove(temporary.c_str());
  }
  return false;
}

bool WebmWriter::open(const std::string& real_path, FrameLayout layout, int width, int height, std::string* error) {
  // A recording still open is finished under its own name before the new one starts.
  if (state_) close();
  error_.clear();
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.target = real_path;
  s.temporary = real_path + ".tmp";
  s.width = width;
  s.height = height;
  const char* failure = nullptr;
  if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) failure = "no frame size";
  if (!failure) {
    s.scaler = sws_getContext(width, height, av_layout(layout), OUTPUT_WIDTH, OUTPUT_HEIGHT, AV_PIX_FMT_YUV420P,
                              SWS_AREA, nullptr, nullptr, nullptr);
    if (!s.scaler) failure = "no scaler for the frame format";
  }
  // This comes last so that a bad size or frame format is refused before the encoder and the file
  // are set up.
  if (!failure) failure = s.open_file();
  if (failure) {
    fail(failure);
    if (error) *error = error_;
    return false;
  }
  return true;
}

bool WebmWriter::write_frame(const std::uint8_t* pixels, int width, int height, int stride, std::uint32_t ms) {
  if (!state_ || !pixels) return false;
  State& s = *state_;
  if (width != s.width || height != s.height || static_cast<std::int64_t>(ms) <= s.last_ms) return false;
  // The encoder may still refer to the last picture's buffer, so the frame needs one of its own
  // before it is overwritten.
  if (av_frame_make_writable(s.frame) < 0) return fail("out of memory");
  const std::uint8_t* planes[1] = {pixels};
  const int strides[1] = {stride};
  // sws_scale returns the number of rows it produced; fewer than the full 240 would leave part of
  // the older picture in the frame.
  if (sws_scale(s.scaler, planes, strides, 0, height, s.frame->data, s.frame->linesize) != OUTPUT_HEIGHT)
    return fail("the frame could not be scaled");
  s.frame->pts = ms;
  if (!s.send(s.frame)) return fail("encoding failed");
  s.last_ms = ms;
  return true;
}

bool WebmWriter::close() {
  if (!state_) return false;
  State& s = *state_;
  if (!s.send(nullptr)) return fail("encoding failed");
  if (av_write_trailer(s.format) < 0) return fail("cannot finish the file");
  if (!s.close_file()) return fail("cannot close the file");
  // Both paths are copied out because the State is gone before the rename. From here on fail could
  // no longer find the temporary file, so a failed rename removes it directly.
  const std::string temporary = s.temporary, target = s.target;
  state_.reset();
  if (!rename_checked(temporary, target)) {
    std::remove(temporary.c_str());
    error_ = "cannot rename the finished file";
    return false;
  }
  return true;
}

}  // namespace platform
