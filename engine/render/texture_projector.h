#pragma once
// A texture projected over a sector's plane. The sector only keeps and
// deletes its projectors.
struct TextureProjector {};
