// A web-link shortcut file from arbitrary bytes: the address found is empty
// or an http(s) address without blanks or control characters, and opening
// the file hands nothing else to the (recording) opener.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "platform/app/link_opener.h"

namespace {

bool plain_address(const std::string& url) {
  if (url.empty()) return true;
  std::string head = url.substr(0, 8);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

bool check_opened(const std::string& url) {
  if (url.empty() || !plain_address(url)) __builtin_trap();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!plain_address(platform::link_file_url(text))) __builtin_trap();
  fuzz::put_file("WEBLINKS/FUZZ.URL", data, size);
  platform::set_url_opener(check_opened);
  platform::open_link_file("weblinks\\fuzz.url");
  platform::set_url_opener(nullptr);
  return 0;
}
