#pragma once
// One table of text functions, chosen once at start-up from the code page,
// so that all character-aware code steps through single-byte, double-byte
// and wide texts alike.
#include <cstddef>

struct TextFunctions {
  int unit;  // bytes of one text unit and of the terminator
  int (*char_at)(const char* p);
  char* (*next)(const char* p);
  char* (*put_char)(char* p, int code);
  std::size_t (*char_count)(const char* s);
  std::size_t (*byte_length)(const char* s);
  char* (*copy)(char* dst, const char* src);
  char* (*copy_chars)(char* dst, const char* src, std::size_t n);
  char* (*copy_bytes)(char* dst, const char* src, std::size_t n);
  char* (*append)(char* dst, const char* src);
  char* (*append_chars)(char* dst, const char* src, std::size_t n);
  char* (*append_bytes)(char* dst, const char* src, std::size_t n);
  char* (*find_char)(const char* s, int code);
  char* (*find_last_char)(const char* s, int code);
  char* (*find_text)(const char* s, const char* sought);
  int (*compare)(const char* a, const char* b);
  int (*compare_chars)(const char* a, const char* b, std::size_t n);
  int (*compare_bytes)(const char* a, const char* b, std::size_t n);
  int (*collate)(const char* a, const char* b);
  int (*collate_chars)(const char* a, const char* b, std::size_t n);
  int (*collate_ignore_case)(const char* a, const char* b);
  int (*collate_ignore_case_chars)(const char* a, const char* b, std::size_t n);
  int (*lower_char)(int code);
  int (*upper_char)(int code);
  char* (*lower_text)(char* s);
  char* (*upper_text)(char* s);
};

enum TextMode { TEXT_SINGLE_BYTE = 0, TEXT_MULTIBYTE = 1, TEXT_WIDE = 2, TEXT_LEAD_TABLE = 3 };

extern TextFunctions text_functions;
// Mode 3 only: non-zero for a byte that starts a two-byte character.
extern unsigned char lead_flags[256];

// Fills text_functions for the mode the code page establishes. The locale
// applies to character classes and collation only; number formatting stays
// in the C locale because every table reader parses numbers.
void set_text_encoding(const char* locale, unsigned code_page, int mode, const char* ranges);

// Back to the single-byte functions and the C locale (start-up state).
void reset_text_encoding();

// The mode whose functions text_functions holds.
int text_encoding_mode();

// Flags the lead bytes named by "81-9f,e0-fc" style ranges into `flags`.
void parse_lead_byte_ranges(const char* ranges, unsigned char flags[256]);
