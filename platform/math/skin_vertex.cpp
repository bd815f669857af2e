/*
 * Maintains the influence list of one skin vertex: add_bone fills up to four slots and then keeps
 * the heaviest, and normalize rescales the weights once all are added.
 */
#include "platform/math/skin_vertex.h"

namespace platform {

void SkinVertex::init() { *this = SkinVertex{}; }

void SkinVertex::deinit() { count = 0; }

std::int32_t SkinVertex::add_bone(std::int32_t bone, const Vector& offset, const Vector& normal, float weight,
                                  std::int32_t bone_count) {
  if (bone < 0 || bone >= bone_count) return 0;
  const SkinInfluence added{bone, offset, normal, weight};
  if (count >= 0 && count < MAX_INFLUENCES) {
    influences[count++] = added;
    return 1;
  }
  count = MAX_INFLUENCES;
  int lightest = 0;
  for (int i = 1; i < MAX_INFLUENCES; ++i) {
    if (influences[i].weight < influences[lightest].weight) lightest = i;
  }
  // On a tie the older influence stays, and a NaN weight is dropped because the comparison fails.
  if (!(weight > influences[lightest].weight)) return 0;
  influences[lightest] = added;
  return 1;
}

void SkinVertex::normalize() {
  if (count <= 0) return;
  const int n = count < MAX_INFLUENCES ? count : MAX_INFLUENCES;
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) sum += influences[i].weight;
  // Weights 2 and 6 become 0.25 and 0.75.
  for (int i = 0; i < n; ++i) influences[i].weight = sum > 0.0f ? influences[i].weight / sum : 1.0f / n;
}

}  // namespace platform
