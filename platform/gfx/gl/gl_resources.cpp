/*
 * Implements buffers, surfaces and textures as pairs of an OpenGL object and a copy in memory. A
 * lock returns a pointer into the copy, and an unlock that may have written sends data on to
 * OpenGL. Surfaces act by role: texture levels upload and download through their GlTexture, while
 * frame buffers read pixels at lock time and write them back through a colour texture. Each buffer
 * or surface allows one lock at a time. The calls bind objects and set pixel-store state without
 * restoring them, so callers must not rely on earlier bindings.
 */
#include "platform/gfx/gl/gl_resources.h"

#include <cstring>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "platform/gfx/gl/gl_formats.h"

namespace platform::gfx {
namespace {

// Rows of a frame buffer are kept bottom-up by OpenGL and top-down here.
void flip_rows(std::vector<std::uint8_t>& bytes, std::uint32_t pitch, std::uint32_t rows) {
  std::vector<std::uint8_t> row(pitch);
  // Swaps rows from the outside in: with 5 rows, 0 and 4 then 1 and 3 change places, and the
  // middle one stays.
  for (std::uint32_t y = 0; y < rows / 2; ++y) {
    std::uint8_t* a = bytes.data() + static_cast<std::size_t>(y) * pitch;
    std::uint8_t* b = bytes.data() + static_cast<std::size_t>(rows - 1 - y) * pitch;
    std::memcpy(row.data(), a, pitch);
    std::memcpy(a, b, pitch);
    std::memcpy(b, row.data(), pitch);
  }
}

}  // namespace

GlBuffer::GlBuffer(unsigned target, std::uint32_t bytes, Pool pool)
    : target_(target), pool_(pool), shadow_(bytes) {
  glGenBuffers(1, &name_);
  glBindBuffer(target_, name_);
  glBufferData(target_, bytes, nullptr, GL_DYNAMIC_DRAW);
}

GlBuffer::~GlBuffer() { glDeleteBuffers(1, &name_); }

// Returns null for a second lock or a range outside the buffer. Size 0 means the rest: offset 40
// in a 100-byte buffer locks 60 bytes.
void* GlBuffer::lock(std::uint32_t offset, std::uint32_t size, std::uint32_t lock_flags) {
  if (locked_ || offset > shadow_.size()) return nullptr;
  if (size == 0) size = static_cast<std::uint32_t>(shadow_.size()) - offset;
  // The offset was checked first, so this subtraction cannot wrap; testing offset + size instead
  // could overflow 32 bits.
  if (size > shadow_.size() - offset) return nullptr;
  locked_ = true;
  lock_offset_ = offset;
  lock_size_ = size;
  lock_flags_ = lock_flags;
  return shadow_.data() + offset;
}

Result GlBuffer::unlock() {
  if (!locked_) return Result::InvalidCall;
  locked_ = false;
  // Nothing was meant to change, so the upload is skipped.
  if (lock_flags_ & LOCK_READ_ONLY) return Result::Ok;
  glBindBuffer(target_, name_);
  // A discard hands the driver a fresh store so it need not wait for draws
  // still reading the old one.
  if (lock_flags_ & LOCK_DISCARD)
    glBufferData(target_, static_cast<GLsizeiptr>(shadow_.size()), nullptr, GL_DYNAMIC_DRAW);
  // Sends just the locked range, taken from the same offset in the copy.
  glBufferSubData(target_, lock_offset_, lock_size_, shadow_.data() + lock_offset_);
  return Result::Ok;
}

GlVertexBuffer::GlVertexBuffer(std::uint32_t bytes, Pool pool) : buffer_(GL_ARRAY_BUFFER, bytes, pool) {}

// Index data is uploaded through GL_ARRAY_BUFFER because binding GL_ELEMENT_ARRAY_BUFFER would
// change the index binding of the current vertex array object. A buffer name is not tied to one
// target, so it can still be bound for indices when drawing.
GlIndexBuffer::GlIndexBuffer(std::uint32_t bytes, Format format, Pool pool)
    : buffer_(GL_ARRAY_BUFFER, bytes, pool), format_(format) {}

GlSurface::GlSurface(SurfaceDesc desc, Role role)
    : desc_(desc), role_(role), pitch_(surface_pitch(desc.format, desc.width)) {
  // The bytes start as zeros, so a new texture level uploads defined contents.
  bytes_.resize(static_cast<std::size_t>(pitch_) * surface_rows(desc.format, desc.height));
}

// The depth render buffer is the one OpenGL object a surface owns; frame_buffer and colour_texture
// are left for others to delete.
GlSurface::~GlSurface() {
  if (depth_buffer) glDeleteRenderbuffers(1, &depth_buffer);
}

// A read-only lock of part of a frame buffer reads only that part (tests
// read single pixels); the rest of the copy keeps what an earlier lock read.
// A lock that may write reads everything: its unlock uploads the whole copy.
void GlSurface::read_frame(const Rect* area, bool read_only) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const auto width = static_cast<std::int32_t>(desc_.width), height = static_cast<std::int32_t>(desc_.height);
  // An empty, reversed or out-of-bounds area does not count as a part and falls back to reading
  // the whole frame.
  const bool part = read_only && area && area->left >= 0 && area->top >= 0 && area->left < area->right &&
                    area->top < area->bottom && area->right <= width && area->bottom <= height;
  if (!part) {
    // Writes four bytes a pixel straight into the copy, so a frame-buffer surface needs a 32-bit
    // format and a pitch of width times 4.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bytes_.data());
    flip_rows(bytes_, pitch_, desc_.height);
    return;
  }
  // OpenGL counts rows from the bottom: the area's last row comes first.
  const std::int32_t w = area->right - area->left, h = area->bottom - area->top;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * 4 * h);
  // For height 480 and an area from top 10 to bottom 12, reading starts at OpenGL row 468, which
  // is row 11 from the top; the loop therefore stores the first row read at bottom - 1.
  glReadPixels(area->left, height - area->bottom, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  for (std::int32_t i = 0; i < h; ++i)
    std::memcpy(bytes_.data() + static_cast<std::size_t>(area->bottom - 1 - i) * pitch_ +
                    static_cast<std::size_t>(area->left) * 4,
                rows.data() + static_cast<std::size_t>(i) * w * 4, static_cast<std::size_t>(w) * 4);
}

// Refreshes the copy where OpenGL may hold newer pixels, then returns a pointer to the area's
// first pixel. The refresh comes before locked_ is set and before the pointer is handed out, so
// the caller sees current contents.
Result GlSurface::lock(LockedRect* out, const Rect* area, std::uint32_t lock_flags) {
  if (locked_) return Result::InvalidCall;
  if (role_ == Role::DepthBuffer) return Result::NotAvailable;
  if (role_ == Role::FrameBuffer) read_frame(area, (lock_flags & LOCK_READ_ONLY) != 0);
  // A render-target level holds what was drawn into it, not what was uploaded.
  if (role_ == Role::TextureLevel && texture && (texture->usage() & USAGE_RENDER_TARGET) &&
      !(lock_flags & LOCK_DISCARD))
    texture->download(level, face);
  locked_ = true;
  read_only_ = (lock_flags & LOCK_READ_ONLY) != 0;
  std::size_t offset = 0;
  // With a pitch of 1024 and 4 bytes a pixel, left 8 and top 2 give 2 * 1024 + 8 * 4 = 2080.
  if (area) {
    int bpp = format_bytes_per_pixel(desc_.format);
    offset =
        static_cast<std::size_t>(area->top) * pitch_ + static_cast<std::size_t>(area->left) * (bpp ? bpp : 4);
  }
  out->pitch = static_cast<std::int32_t>(pitch_);
  out->bits = bytes_.data() + offset;
  return Result::Ok;
}

Result GlSurface::unlock() {
  if (!locked_) return Result::InvalidCall;
  locked_ = false;
  if (read_only_) return Result::Ok;
  // Uploads the whole level, even when just an area was locked. The pointer is null once the
  // texture is gone, and the surface then lives on as plain memory.
  if (role_ == Role::TextureLevel && texture) texture->upload(level, face);
  if (role_ == Role::FrameBuffer && colour_texture) {
    // A copy is flipped rather than bytes_ itself, which must stay top-down for the pointers that
    // later locks hand out.
    std::vector<std::uint8_t> upright = bytes_;
    flip_rows(upright, pitch_, desc_.height);
    glBindTexture(GL_TEXTURE_2D, colour_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(desc_.width),
                    static_cast<GLsizei>(desc_.height), GL_BGRA, GL_UNSIGNED_BYTE, upright.data());
  }
  return Result::Ok;
}

GlTexture::GlTexture(TextureKind kind, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                     std::uint32_t usage, Format format, Pool pool)
    : kind_(kind), format_(format), usage_(usage) {
  GlFormat f = gl_format(format);
  // Leaves name_ and levels_ at 0, so valid() is false and level lookups find nothing.
  if (!f.supported || width == 0 || height == 0) return;
  // Zero levels asks for the full chain down to 1 x 1: 256 x 64 takes 8 halvings of the longer
  // side, hence 9 levels.
  if (levels == 0) {
    levels = 1;
    for (std::uint32_t w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
      ++levels;
  }
  // Must be set, like name_ below, before the loop: upload() finds its surface through at(), which
  // checks and indexes with levels_.
  levels_ = levels;
  glGenTextures(1, &name_);
  glBindTexture(target(), name_);
  std::uint32_t faces = kind == TextureKind::Cube ? 6 : 1;
  for (std::uint32_t face = 0; face < faces; ++face)
    for (std::uint32_t l = 0; l < levels; ++l) {
      // Each side halves per level but never drops below 1: level 7 of 256 x 64 is 2 x 1.
      SurfaceDesc d{format, width >> l ? width >> l : 1, height >> l ? height >> l : 1, usage, pool};
      auto s = std::make_shared<GlSurface>(d, GlSurface::Role::TextureLevel);
      // A plain pointer back to the owner: a shared one would form a cycle that kept both alive.
      // The destructor clears it.
      s->texture = this;
      s->level = l;
      s->face = face;
      surfaces_.push_back(s);
      upload(l, face);
    }
  // OpenGL's default maximum level is far above a short chain, and a mipmapping filter would then
  // find the texture incomplete.
  glTexParameteri(target(), GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  const GLenum swizzles[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                              GL_TEXTURE_SWIZZLE_A};
  for (int i = 0; i < 4; ++i)
    if (f.swizzle[i]) glTexParameteri(target(), swizzles[i], f.swizzle[i]);
}

GlTexture::~GlTexture() {
  for (auto& s : surfaces_) s->texture = nullptr;  // levels someone still holds stop uploading
  if (frame_buffer_) glDeleteFramebuffers(1, &frame_buffer_);
  if (name_) glDeleteTextures(1, &name_);
}

unsigned GlTexture::target() const {
  return kind_ == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

// Surfaces are stored face by face, with all levels of one face together: with 9 levels, face 2
// level 3 is entry 21. Returns null outside the range.
GlSurface* GlTexture::at(std::uint32_t level, std::uint32_t face) const {
  std::uint32_t faces = kind_ == TextureKind::Cube ? 6 : 1;
  if (level >= levels_ || face >= faces) return nullptr;
  return surfaces_[face * levels_ + level].get();
}

Result GlTexture::level_desc(std::uint32_t level, SurfaceDesc* out) const {
  GlSurface* s = at(level, 0);
  if (!s) return Result::InvalidCall;
  *out = s->desc();
  return Result::Ok;
}

Result GlTexture::lock(std::uint32_t level, LockedRect* out, const Rect* area, std::uint32_t lock_flags,
                       std::uint32_t face) {
  GlSurface* s = at(level, face);
  return s ? s->lock(out, area, lock_flags) : Result::InvalidCall;
}

Result GlTexture::unlock(std::uint32_t level, std::uint32_t face) {
  GlSurface* s = at(level, face);
  return s ? s->unlock() : Result::InvalidCall;
}

// Shares ownership, so the caller may keep the level after the texture is destroyed.
std::shared_ptr<DeviceSurface> GlTexture::surface_level(std::uint32_t level, std::uint32_t face) {
  std::uint32_t faces = kind_ == TextureKind::Cube ? 6 : 1;
  if (level >= levels_ || face >= faces) return nullptr;
  return surfaces_[face * levels_ + level];
}

// Respecifies the level's storage from its whole copy, which also serves as the first allocation
// when the constructor calls it.
void GlTexture::upload(std::uint32_t level, std::uint32_t face) {
  GlSurface* s = at(level, face);
  if (!s || !name_) return;
  GlFormat f = gl_format(format_);
  // The six cube face targets are consecutive values in +X, -X, +Y, -Y, +Z, -Z order, so the face
  // number is added to the first.
  GLenum t = kind_ == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
  auto w = static_cast<GLsizei>(s->desc().width), h = static_cast<GLsizei>(s->desc().height);
  glBindTexture(target(), name_);
  // Rows are taken without padding. Under the default alignment of 4, a row of three one-byte
  // pixels would be read as four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (f.block_bytes)
    glCompressedTexImage2D(t, static_cast<GLint>(level), f.internal_format, w, h, 0,
                           static_cast<GLsizei>(s->bytes().size()), s->bytes().data());
  else
    glTexImage2D(t, static_cast<GLint>(level), static_cast<GLint>(f.internal_format), w, h, 0,
                 f.upload_format, f.upload_type, s->bytes().data());
}

// Overwrites the level's copy with OpenGL's pixels, in the same format and row order that upload()
// sends. Compressed formats are skipped and keep the copy they have.
void GlTexture::download(std::uint32_t level, std::uint32_t face) {
  GlSurface* s = at(level, face);
  GlFormat f = gl_format(format_);
  if (!s || !name_ || f.block_bytes || !f.upload_format) return;
  GLenum t = kind_ == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
  glBindTexture(target(), name_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(t, static_cast<GLint>(level), f.upload_format, f.upload_type, s->bytes().data());
}

// Returns a name to bind, not a binding: a call that changes nothing leaves the current frame
// buffer as it was, so the caller binds the result itself.
unsigned GlTexture::frame_buffer(unsigned depth_name) {
  if (!frame_buffer_) {
    glGenFramebuffers(1, &frame_buffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_buffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
  }
  // Attaches again just when the depth buffer differs from the last one. Passing 0 detaches it,
  // and a new frame buffer already matches 0.
  if (frame_buffer_depth_ != depth_name) {
    glBindFramebuffer(GL_FRAMEBUFFER, frame_buffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_name);
    frame_buffer_depth_ = depth_name;
  }
  return frame_buffer_;
}

}  // namespace platform::gfx
