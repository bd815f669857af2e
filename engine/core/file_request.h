#pragma once
// A request to read a whole file, with a callback for its consumer.
#include <cstdint>
#include <memory>
#include <string_view>

class FileRequest {
 public:
  using Callback = void (*)(std::int32_t user_value, void* buffer, std::int32_t bytes_read);
  enum Status : std::uint8_t { READ = 0, NOT_FOUND = 1, FAILED = 2 };

  // Stores the path (cut to 260 characters); a missing file is a fatal report.
  bool set_path(std::string_view path);
  // A caller's buffer must hold `capacity` bytes; with size -1 a caller's
  // buffer takes the whole file only when it fits.
  void read(void* buffer, bool empty_is_error, std::int32_t size, Callback callback, std::int32_t user_value,
            std::int32_t capacity = 0);
  void reserve(std::int32_t n);
  void free_buffer();
  void set_priority(std::int32_t p) { priority = p; }

  char path[261] = {};
  std::uint8_t skip = 0;
  std::uint8_t done = 0;
  std::uint8_t status = READ;
  std::uint8_t owns_buffer = 0;
  void* buffer = nullptr;
  std::int32_t empty_is_error = 0;
  std::int32_t size = 0;
  std::int32_t bytes_read = 0;
  std::int32_t priority = 0;
  Callback callback = nullptr;
  std::int32_t user_value = 0;

 private:
  void finish(Status s);
  std::unique_ptr<std::uint8_t[]> own;
  std::int32_t buffer_capacity = 0;
};
