#pragma once
// The records of a table as the sound tables read them: a count and the
// field data of record n (1-based), each `length` bytes long.
#include <cstdint>
#include <functional>

struct TableRows {
  int count = 0;
  int length = 0;
  std::function<const std::uint8_t*(int n)> record;
};
