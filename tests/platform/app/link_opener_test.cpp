// Web-link shortcut files: the address is the first "URL=" line's, and only
// an http or https address without blanks or control characters goes to the
// opener, as one argument; missing files and files without a web address
// open nothing.
#include "platform/app/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_root.h"

namespace {

std::vector<std::string> opened_urls;

bool record_url(const std::string& url) {
  opened_urls.push_back(url);
  return true;
}

struct UrlCase {
  const char* text;
  const char* url;
};

TEST(LinkFileUrl, TakesTheFirstUrlLineOfAWebAddressOnly) {
  const UrlCase cases[] = {
      {"[InternetShortcut]\r\nURL=https://vantarra.example/\r\n", "https://vantarra.example/"},
      {"[InternetShortcut]\nurl = http://a.example/x?y=1 \n", ""},  // a blank before '=' is no key
      {"[InternetShortcut]\n  URL=  http://a.example/page  \n", "http://a.example/page"},
      {"URL=HTTPS://A.EXAMPLE/\nURL=http://second.example/", "HTTPS://A.EXAMPLE/"},
      {"URL=file:///etc/passwd", ""},
      {"URL=-oProxyCommand=evil", ""},
      {"URL=javascript:alert(1)", ""},
      {"URL=http://a.example/two words", ""},
      {"URL=http://a.example/\x01", ""},
      {"[InternetShortcut]\nIconIndex=0\n", ""},
      {"", ""},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(platform::link_file_url(c.text), c.url) << c.text;
}

TEST(OpenLinkFile, HandsTheAddressToTheOpenerOnlyForAWebLink) {
  TempRoot root;
  root.write("weblinks/zoo.url", "[InternetShortcut]\r\nURL=https://vantarra.example/\r\n");
  root.write("weblinks/local.url", "[InternetShortcut]\r\nURL=file:///home\r\n");
  opened_urls.clear();
  platform::set_url_opener(record_url);
  EXPECT_TRUE(platform::open_link_file("weblinks\\zoo.url"));
  EXPECT_FALSE(platform::open_link_file("weblinks\\local.url"));
  EXPECT_FALSE(platform::open_link_file("weblinks\\missing.url"));
  EXPECT_FALSE(platform::open_link_file("..\\outside.url")) << "nothing leaves the game folder";
  platform::set_url_opener(nullptr);
  EXPECT_EQ(opened_urls, std::vector<std::string>{"https://vantarra.example/"});
}

}  // namespace
