/*
 * Encodes a whole buffer of 16-bit samples into an Ogg Vorbis file in one call. write_ogg_vorbis
 * checks the format, then an Encoder opens the codec, the file and the header, cuts the samples
 * into frames and flushes at the end. The steps report failure as false, which becomes a short
 * message for the caller, and the Encoder's destructor frees everything on success and failure
 * alike.
 */
#include "platform/media/ogg_vorbis_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>

namespace platform {
namespace {

struct Encoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool header_written = false;

  // Members may still be null after a failed open, which these FFmpeg calls accept. The file
  // handle is closed before the context that holds it is freed.
  ~Encoder() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  bool open(const std::string& path, int channels, int rate) {
    if (avformat_alloc_output_context2(&format, nullptr, "ogg", path.c_str()) < 0) return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_VORBIS);
    if (!encoder) return false;
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    if (!stream || !codec) return false;
    av_channel_layout_default(&codec->ch_layout, channels);
    codec->sample_rate = rate;
    // Planar float means one plane of floats per channel, which is the layout encode fills.
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->bit_rate = 64000;
    codec->time_base = AVRational{1, rate};
    codec->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;  // for the built-in encoder
    // Such containers keep the codec's headers in the file header, so the encoder must deliver
    // them up front. The flag counts only if set before avcodec_open2.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The same samples give the same file: no random stream serial, no
    // library version in the headers (the data kit's tree is reproducible).
    format->flags |= AVFMT_FLAG_BITEXACT;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
    stream->time_base = codec->time_base;
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(format, nullptr) < 0) return false;
    header_written = true;
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    return frame && packet;
  }

  // Needing more input and having ended both count as success here, so encode can call this after
  // each frame and after the flush. Timestamps are rescaled because the muxer may pick another
  // time base for the stream when the header is written.
  bool drain_packets() {
    for (;;) {
      int rc = avcodec_receive_packet(codec, packet);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      rc = av_interleaved_write_frame(format, packet);
      if (rc < 0) return false;
    }
  }

  bool encode(const std::vector<std::int16_t>& samples, int channels) {
    // An encoder that names no frame size gets 1024 samples per channel at a time: 2500 of them go
    // out as 1024, 1024 and 452.
    const int frame_size = codec->frame_size > 0 ? codec->frame_size : 1024;
    const std::int64_t total = static_cast<std::int64_t>(samples.size()) / channels;
    for (std::int64_t at = 0; at < total; at += frame_size) {
      const int n = static_cast<int>(std::min<std::int64_t>(frame_size, total - at));
      // The encoder may still hold the last buffer, so each round allocates a new one. Unref also
      // clears the fields, and av_frame_get_buffer needs the count, format and layout set again
      // before it can size the planes.
      av_frame_unref(frame);
      frame->nb_samples = n;
      frame->format = codec->sample_fmt;
      frame->sample_rate = codec->sample_rate;
      if (av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) < 0) return false;
      if (av_frame_get_buffer(frame, 0) < 0) return false;
      for (int c = 0; c < channels; ++c) {
        auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
        // Splits the channels and scales to -1.0 up to just under 1.0. In stereo, frame 3 of
        // channel 1 is samples[7], and -32768 becomes -1.0.
        for (int i = 0; i < n; ++i) plane[i] = samples[(at + i) * channels + c] / 32768.0f;
      }
      // The time base is 1/rate, so the sample position is the timestamp.
      frame->pts = at;
      if (avcodec_send_frame(codec, frame) < 0 || !drain_packets()) return false;
    }
    // The null frame makes the encoder release its last packets, which must be written before the
    // trailer.
    return avcodec_send_frame(codec, nullptr) >= 0 && drain_packets() && av_write_trailer(format) >= 0;
  }
};

bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool write_ogg_vorbis(const std::string& real_path, const std::vector<std::int16_t>& samples, int channels,
                      int sample_rate, std::string* error) {
  if (channels != 1 && channels != 2) return fail(error, "Ogg Vorbis output needs 1 or 2 channels");
  if (sample_rate <= 0) return fail(error, "Ogg Vorbis output needs a sample rate");
  Encoder encoder;
  if (!encoder.open(real_path, channels, sample_rate)) return fail(error, "cannot open the Vorbis encoder");
  if (!encoder.encode(samples, channels)) return fail(error, "Vorbis encoding failed");
  return true;
}

}  // namespace platform
