#pragma once
// Runs the built-in check of each message type whose period has come round.
// Byte 0 is the running flag (and the due flag of period code 0); bytes 1 to
// 9 are due flags by period code.
#include <cstdint>

class File;

class MessageTimer {
 public:
  static constexpr int SIZE = 10;

  MessageTimer() = default;
  ~MessageTimer() { stop(); }

  void start() { flags_[0] = 1; }
  void stop() { flags_[0] = 0; }
  bool running() const { return flags_[0] != 0; }
  // Codes outside the timer change nothing.
  void mark_due(int period);
  bool due(int period) const { return period >= 0 && period < SIZE && flags_[period] != 0; }
  // Checks the due types, then clears due flags 1 to 6.
  void process();
  // The saved game's section: block(10), the flags as they are.
  bool write(File& file) const;
  bool read(File& file);

 private:
  std::uint8_t flags_[SIZE] = {};
};

extern MessageTimer message_timer;

// The check of one type, for one firm (0 for a check without a firm).
void run_message_check(int type, int firm);
