/*
 * A single switch turns a device format into the values OpenGL needs to store, upload and sample
 * it. Uncompressed formats go through one helper and block-compressed ones through another, which
 * differ in the fields they fill. A format without a case yields a default GlFormat whose
 * supported flag is false, and GlTexture's constructor stops on that flag before it makes any
 * OpenGL object.
 */
#include "platform/gfx/gl/gl_formats.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace platform::gfx {
namespace {

constexpr unsigned COMPRESSED_DXT1 = 0x83F1;
constexpr unsigned COMPRESSED_DXT3 = 0x83F2;
constexpr unsigned COMPRESSED_DXT5 = 0x83F3;

GlFormat plain(unsigned internal, unsigned format, unsigned type, int r = 0, int g = 0, int b = 0,
               int a = 0) {
  GlFormat f;
  f.supported = true;
  f.internal_format = internal;
  f.upload_format = format;
  f.upload_type = type;
  f.swizzle[0] = r;
  f.swizzle[1] = g;
  f.swizzle[2] = b;
  f.swizzle[3] = a;
  return f;
}

// The upload format and type stay 0, since compressed data is sent as whole blocks; a non-zero
// block_bytes is what GlTexture branches on.
GlFormat compressed(unsigned internal, int block_bytes) {
  GlFormat f;
  f.supported = true;
  f.internal_format = internal;
  f.block_bytes = block_bytes;
  return f;
}

}  // namespace

GlFormat gl_format(Format format) {
  switch (format) {
    case Format::A8R8G8B8:
      return plain(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
    case Format::X8R8G8B8:
      // The X byte holds no meaningful alpha, so the swizzle makes samplers read 1 whatever was
      // uploaded.
      return plain(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 0, 0, 0, GL_ONE);
    case Format::R5G6B5:
      return plain(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    case Format::A1R5G5B5:
      // The reversed type puts the first component, blue, in the low bits and alpha in bit 15:
      // 0x7C00 is full red with alpha 0.
      return plain(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV);
    case Format::X1R5G5B5:
      return plain(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0, 0, 0, GL_ONE);
    case Format::A4R4G4B4:
      return plain(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV);
    case Format::X4R4G4B4:
      return plain(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0, 0, 0, GL_ONE);
    case Format::A8:
      return plain(GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
    case Format::L8:
      return plain(GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_RED, GL_RED, GL_RED, GL_ONE);
    case Format::A8L8:
      return plain(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, GL_RED, GL_RED, GL_RED, GL_GREEN);
    case Format::V8U8:
      return plain(GL_RG8_SNORM, GL_RG, GL_BYTE);
    case Format::Dxt1:
      return compressed(COMPRESSED_DXT1, 8);
    // Dxt2 and Dxt3 share one block layout and differ just in whether colour is premultiplied by
    // alpha, which OpenGL does not record.
    case Format::Dxt2:
    case Format::Dxt3:
      return compressed(COMPRESSED_DXT3, 16);
    case Format::Dxt4:
    case Format::Dxt5:
      return compressed(COMPRESSED_DXT5, 16);
    default:
      return {};
  }
}

}  // namespace platform::gfx
