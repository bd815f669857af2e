/*
 * Expands a printf-style text by walking it one character at a time and handing each placeholder,
 * with its typed argument, to printed. That helper builds a fresh format whose length modifier
 * fits the value really passed, so snprintf and its argument agree whatever the text says. The
 * result is cut to MESSAGE_TEXT_LENGTH at the end.
 */
#include "game/messages/message_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// strchr also finds the terminating zero, so the end of the text has to be ruled out first.
bool is_conversion(char c) { return c != '\0' && std::strchr("diouxXcsfFeEgGaAn", c) != nullptr; }
bool is_length(char c) { return c != '\0' && std::strchr("hlLqjzt", c) != nullptr; }

std::string printed(const std::string& spec, char conv, const MessageArg& arg) {
  char out[512] = {};
  std::string f = "%" + spec;
  switch (conv) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c': {
      // A real is rounded, so 2.6 under %d prints 3; infinities and NaN become 0, as llround has
      // no usable result for them.
      long long v = arg.kind == MessageArg::INTEGER ? arg.integer
                    : arg.kind == MessageArg::REAL  ? std::llround(std::isfinite(arg.real) ? arg.real : 0.0)
                                                    : 0;
      // Text under a number placeholder comes back whole, without width or precision.
      if (arg.kind == MessageArg::TEXT) return arg.text;
      if (conv == 'c') {
        f += 'c';
        std::snprintf(out, sizeof out, f.c_str(), static_cast<int>(static_cast<unsigned char>(v)));
      } else {
        f += "ll";
        f += conv;
        std::snprintf(out, sizeof out, f.c_str(), v);
      }
      break;
    }
    case 's':
      // Numbers under %s ignore the kept flags and width.
      if (arg.kind == MessageArg::INTEGER)
        std::snprintf(out, sizeof out, "%lld", arg.integer);
      else if (arg.kind == MessageArg::REAL)
        std::snprintf(out, sizeof out, "%g", arg.real);
      else
        std::snprintf(out, sizeof out, (f + 's').c_str(), arg.text);
      break;
    default: {
      if (arg.kind == MessageArg::TEXT) return arg.text;
      double v = arg.kind == MessageArg::REAL ? arg.real : static_cast<double>(arg.integer);
      f += conv;
      std::snprintf(out, sizeof out, f.c_str(), v);
    }
  }
  return out;
}

}  // namespace

std::string format_message_text(const char* format, std::span<const MessageArg> args) {
  std::string result;
  std::size_t next = 0;
  for (const char* p = format ? format : ""; *p != '\0';) {
    if (*p != '%') {
      result += *p++;
      continue;
    }
    ++p;
    if (*p == '%') {
      result += '%';
      ++p;
      continue;
    }
    // Flags, width and precision, kept; length modifiers are dropped since
    // the argument's own kind decides the width read.
    std::string spec;
    bool star = false;
    while (*p != '\0' && std::strchr("-+ #0123456789.*hlLqjzt", *p) != nullptr && spec.size() < 16) {
      if (*p == '*') star = true;
      if (!is_length(*p)) spec += *p;
      ++p;
    }
    // "50%)" therefore comes out as "50)".
    if (!is_conversion(*p)) continue;  // not a placeholder: the sign is dropped
    const char conv = *p++;
    // "%n" and "*" placeholders use up no argument, so the next placeholder gets it.
    if (conv == 'n' || star || next >= args.size()) {
      if (conv != 'n' && !star) ++next;
      continue;
    }
    result += printed(spec, conv, args[next++]);
  }
  if (result.size() > MESSAGE_TEXT_LENGTH) result.resize(MESSAGE_TEXT_LENGTH);
  return result;
}
