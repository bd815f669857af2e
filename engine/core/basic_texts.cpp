/*
 * Writes dates, weekday names and half-day words in English, and holds the one pointer through
 * which callers reach whichever set of texts is active. The built-in object serves while that
 * pointer is null.
 */
#include "engine/core/basic_texts.h"

#include <cstdio>

namespace {

class EnglishTexts : public BasicTexts {
 public:
  std::string date_1(std::int32_t day, std::int32_t month, std::int32_t year) override {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", day, month, year);
    return buf;
  }
  std::string date_2(std::int32_t day, std::int32_t month, std::int32_t year) override {
    static const char* const months[12] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    char buf[64];
    // Months count from 1, so 3 picks index 2, March; a month outside 1 to 12 prints as "?" and
    // the day and year still appear.
    const char* name = month >= 1 && month <= 12 ? months[month - 1] : "?";
    std::snprintf(buf, sizeof buf, "%d %s %d", day, name, year);
    return buf;
  }
  std::string date_5_or_6(std::int32_t weekday, bool flag) override {
    static const char* const days[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    if (weekday < 1 || weekday > 7) return "";
    std::string name = days[weekday - 1];
    // The short form is the first three letters, so weekday 3 gives "Wed".
    return flag ? name : name.substr(0, 3);
  }
  std::string ampm_1() override { return "AM"; }
  std::string ampm_2() override { return "PM"; }
};

EnglishTexts english;
BasicTexts* current = nullptr;

}  // namespace

// Only the pointer is kept, so the object must outlive its registration.
void set_basic_texts(BasicTexts* texts) { current = texts; }

BasicTexts& basic_texts() { return current ? *current : english; }
