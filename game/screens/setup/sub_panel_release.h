#pragma once
// Releases a member array of widgets or panels last to first, the reverse of
// their construction (each release is safe on one already released).
#include <cstddef>

template <class Member, std::size_t N>
void release_in_reverse(Member (&members)[N]) {
  for (std::size_t i = N; i-- > 0;) {
    if constexpr (requires { members[i].deinit(); })
      members[i].deinit();
    else
      members[i].release();
  }
}
