#pragma once
// The basic interface texts that date and clock texts are written with. The
// interface-text subsystem registers its own at start-up; until then plain
// English forms serve.
#include <cstdint>
#include <string>

class BasicTexts {
 public:
  virtual ~BasicTexts() = default;
  // Short and long date forms of day, month and year.
  virtual std::string date_1(std::int32_t day, std::int32_t month, std::int32_t year) = 0;
  virtual std::string date_2(std::int32_t day, std::int32_t month, std::int32_t year) = 0;
  // The weekday 1 (Monday) to 7; the long form when the flag is set.
  virtual std::string date_5_or_6(std::int32_t weekday, bool flag) = 0;
  // The morning and afternoon words of the 12-hour clock.
  virtual std::string ampm_1() = 0;
  virtual std::string ampm_2() = 0;
};

// Null restores the plain English forms.
void set_basic_texts(BasicTexts* texts);
BasicTexts& basic_texts();
