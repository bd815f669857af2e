#pragma once
// Message texts are printf-style; their arguments come typed so a text from
// the data never decides how the arguments are read.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

struct MessageArg {
  enum Kind : std::uint8_t { INTEGER, REAL, TEXT } kind;
  long long integer = 0;
  double real = 0.0;
  const char* text = "";

  MessageArg(int v) : kind(INTEGER), integer(v) {}
  MessageArg(long v) : kind(INTEGER), integer(v) {}
  MessageArg(long long v) : kind(INTEGER), integer(v) {}
  MessageArg(unsigned v) : kind(INTEGER), integer(v) {}
  MessageArg(unsigned long v) : kind(INTEGER), integer(static_cast<long long>(v)) {}
  MessageArg(double v) : kind(REAL), real(v) {}
  MessageArg(const char* v) : kind(TEXT), text(v ? v : "") {}
};

// The length messages are cut to (the table's text field).
constexpr std::size_t MESSAGE_TEXT_LENGTH = 254;

// Fills the text's placeholders in order: "%%" prints "%", a placeholder past
// the last argument prints nothing, "%n" and "*" widths print nothing, and an
// argument of another kind is converted to the placeholder's.
std::string format_message_text(const char* format, std::span<const MessageArg> args);
