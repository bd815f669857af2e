#pragma once
// The data kit stops at the first bad source with a message naming it.
#include <stdexcept>
#include <string>

namespace datakit {

class KitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace datakit
