/*
 * Drives the renderer's dynamic vertex and index buffers on a recording fake device. Each vertex
 * type has its own buffer and cursor; a submission is appended at the cursor, or discards the
 * contents and restarts at 0 when it does not fit. Draw calls then count from where the latest
 * submissions began. The tests read the results from return values, the cursors and the device's
 * call log, which is often cleared first to leave out the calls made during creation.
 */
#include <cstring>

#include "engine/render/renderer.h"
#include "engine/render/vertex_records.h"
#include "platform/gfx/vertex_layout.h"
#include "tests/engine/render/renderer_fixture.h"

namespace gfx = platform::gfx;

namespace {

// The fill value is arbitrary, since the tests look at positions and strides and not at vertex
// contents. Widening before the multiplication keeps the byte count from wrapping at 32 bits.
std::vector<std::uint8_t> vertices(std::uint32_t count, std::uint32_t size) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(count) * size, 0xAB);
}

}  // namespace

TEST_F(RendererTest, BuffersAreMadePerVertexType) {
  ASSERT_TRUE(create());
  auto made = calls("create_vertex_buffer");
  ASSERT_EQ(made.size(), 10u);
  // 458752 bytes are 16384 vertices of 28 bytes each.
  EXPECT_NE(made[0].find(" 458752 usage=0x208 fvf=0x144"), std::string::npos) << made[0];
  EXPECT_NE(made[6].find("fvf=0x0"), std::string::npos) << made[6];      // type 6 goes by declaration
  EXPECT_NE(made[7].find("usage=0x248"), std::string::npos) << made[7];  // points
  EXPECT_NE(calls("create_index_buffer")[0].find(" 65536 "), std::string::npos);
  EXPECT_EQ(r.locked_type, Renderer::NO_LOCKED_TYPE);
}

TEST_F(RendererTest, RingAppendsAtAnExactFitAndDiscardsOneOver) {
  ASSERT_TRUE(create());
  const std::uint32_t size = VERTEX_FORMATS[1].size;
  auto v = vertices(Renderer::DYNAMIC_VERTICES, size);
  EXPECT_EQ(r.submit_dynamic_vertices(1, v.data(), 100), 0u);   // first: discard at 0
  EXPECT_EQ(r.submit_dynamic_vertices(1, v.data(), 50), 100u);  // appended
  // Exactly the remaining room appends.
  EXPECT_EQ(r.submit_dynamic_vertices(1, v.data(), Renderer::DYNAMIC_VERTICES - 150), 150u);
  EXPECT_EQ(r.vertex_cursors[1], Renderer::DYNAMIC_VERTICES);
  EXPECT_EQ(r.submit_dynamic_vertices(1, v.data(), 1), 0u);  // full: discard
  // Moving the cursor by hand leaves 16384 - 16000 = 384 free places, so 385 vertices restart at 0
  // and the cursor ends at 385.
  r.vertex_cursors[1] = 16000;
  EXPECT_EQ(r.submit_dynamic_vertices(1, v.data(), 385), 0u);  // one over the exact fit
  EXPECT_EQ(r.vertex_cursors[1], 385u);
  // Other types keep their own cursors.
  EXPECT_EQ(r.vertex_cursors[0], 0u);
}

TEST_F(RendererTest, UnlockBindsTheBufferAndRequestsTheType) {
  ASSERT_TRUE(create());
  device().clear_log();
  auto v = vertices(4, VERTEX_FORMATS[5].size);
  r.submit_dynamic_vertices(5, v.data(), 4);
  EXPECT_EQ(r.requested_vertex_type, 5);
  auto bound = calls("set_stream_source");
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_NE(bound[0].find("stride=24"), std::string::npos) << bound[0];
  // The index buffer is bound along with the vertex buffer, even though no indices were submitted.
  EXPECT_EQ(calls("set_indices").size(), 1u);
}

TEST_F(RendererTest, RecordShorthandsTakeTheRecordsType) {
  ASSERT_TRUE(create());
  device().clear_log();
  const Vertex7 points[3] = {};
  const Vertex4 volume[2] = {};
  // The overload takes the type number from the record's C++ type, so the caller cannot pair the
  // data with another type's stride.
  EXPECT_EQ(r.submit_dynamic_vertices(points, 3), 0u);
  EXPECT_EQ(r.requested_vertex_type, 7);
  EXPECT_EQ(r.submit_dynamic_vertices(volume, 2), 0u);
  EXPECT_EQ(r.requested_vertex_type, 4);
  EXPECT_EQ(r.vertex_cursors[7], 3u);
  EXPECT_EQ(r.vertex_cursors[4], 2u);
  auto bound = calls("set_stream_source");
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_NE(bound[0].find("stride=20"), std::string::npos) << bound[0];
  EXPECT_NE(bound[1].find("stride=28"), std::string::npos) << bound[1];
  // Comparing addresses shows that the compile-time and the run-time lookup reach the same table
  // entry, not equal copies.
  EXPECT_EQ(&Renderer::vertex_format<9>(), vertex_format_info(9));
  EXPECT_EQ(Renderer::vertex_format<6>().fvf, 0x540452u);
}

TEST_F(RendererTest, IndicesAreOffsetByTheBase) {
  ASSERT_TRUE(create());
  const std::uint16_t src[3] = {0, 1, 65535};
  EXPECT_EQ(r.submit_dynamic_indices(src, 3, 100), 0u);
  EXPECT_EQ(r.submit_dynamic_indices(src, 3, 0), 3u);
  // Twelve bytes cover the six 16-bit indices of both submissions: the first three with base 100,
  // the next three with base 0.
  auto* stored = static_cast<std::uint16_t*>(r.index_buffer->lock(0, 12, gfx::LOCK_READ_ONLY));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored[0], 100);
  EXPECT_EQ(stored[1], 101);
  // 65535 + 100 = 65635, which less 65536 leaves 99.
  EXPECT_EQ(stored[2], 99);  // 16-bit arithmetic
  EXPECT_EQ(stored[5], 65535);
  r.index_buffer->unlock();
  r.index_cursor = Renderer::DYNAMIC_INDICES - 3;
  EXPECT_EQ(r.submit_dynamic_indices(src, 3, 0), Renderer::DYNAMIC_INDICES - 3);  // exact fit
  EXPECT_EQ(r.submit_dynamic_indices(src, 1, 0), 0u);
}

TEST_F(RendererTest, DrawsStartAtTheLastLock) {
  ASSERT_TRUE(create());
  auto v = vertices(10, VERTEX_FORMATS[0].size);
  const std::uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  r.submit_dynamic_vertices(0, v.data(), 10);
  r.submit_dynamic_vertices(0, v.data(), 4);
  r.submit_dynamic_indices(idx, 6, 0);
  r.submit_dynamic_indices(idx, 6, 0);
  device().clear_log();
  // The second vertex batch began at 10 and the second index batch at 6, so a start of 1 becomes
  // 11, while the indexed draw gets base 10, start 6 and the 4 vertices of the last batch.
  r.draw_primitive(5, 1, 2);
  r.draw_primitive(4, 0, 1);
  r.draw_indexed_primitive(0, 0, 2);
  EXPECT_EQ(
      device().log(),
      (std::vector<std::string>{
          "draw_primitive TriangleStrip start=11 count=2", "draw_primitive TriangleList start=10 count=1",
          "draw_indexed_primitive TriangleList base=10 min=0 vertices=4 start=6 count=2"}));
}

TEST(PrimitiveType, NumbersMapToPrimitives) {
  using P = gfx::PrimitiveType;
  // Numbers outside 1 to 6 fall back to a triangle list, as 0 and 99 show.
  const std::pair<int, P> cases[] = {{1, P::PointList},    {2, P::LineList},      {3, P::LineStrip},
                                     {4, P::TriangleList}, {5, P::TriangleStrip}, {6, P::TriangleFan},
                                     {0, P::TriangleList}, {99, P::TriangleList}};
  for (auto [n, p] : cases) EXPECT_EQ(primitive_type(n), p) << n;
}

TEST(VertexFormats, SizesMatchTheirCodes) {
  for (const VertexFormat& f : VERTEX_FORMATS) {
    EXPECT_EQ(vertex_format_info(f.type), &f);
    // A format without an fvf code has nothing to compute a size from, so its size is not
    // compared.
    if (f.fvf) {
      EXPECT_EQ(gfx::fvf_vertex_size(f.fvf), f.size) << int(f.type);
    }
  }
  EXPECT_EQ(vertex_format_info(10), nullptr);
  EXPECT_EQ(vertex_format_info(-1), nullptr);
}

using DynamicBuffersDeathTest = RendererTest;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias for the
// fixture.
TEST_F(DynamicBuffersDeathTest, MoreThanABufferHoldsIsRefused) {
  ASSERT_TRUE(create());
  auto v = vertices(Renderer::DYNAMIC_VERTICES + 1, VERTEX_FORMATS[7].size);
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The
  // source really holds the extra vertex, so the count alone is what gets refused.
  EXPECT_EXIT(r.submit_dynamic_vertices(7, v.data(), Renderer::DYNAMIC_VERTICES + 1),
              ::testing::ExitedWithCode(254), "");
  std::vector<std::uint16_t> idx(Renderer::DYNAMIC_INDICES + 1);
  EXPECT_EXIT(r.submit_dynamic_indices(idx.data(), Renderer::DYNAMIC_INDICES + 1, 0),
              ::testing::ExitedWithCode(254), "");
}
