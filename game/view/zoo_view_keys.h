#pragma once
// The codes of the game screen's keys as the input gives them: characters,
// and a function key's scan code times 256.
#include <cstdint>

constexpr std::int32_t function_key(int n) { return (n <= 10 ? 0x3A + n : 0x56 + n - 10) * 256; }

// The report page a key of F5 to F12 opens (1 list, 2 finance, 3 goals,
// 4 research), 0 for any other key; `sub_page` the finance sub-page, -1 for none.
std::int16_t report_page_of_key(std::int32_t key, std::int16_t* sub_page = nullptr);
// F5 to F12 over the report screen: open it on the key's page, turn it
// there, or close it when it shows that page already.
void report_key(std::int32_t key);
