/*
 * Turns a shortcut file into a browser launch. The opener resolves the game path, reads a bounded
 * amount of text and passes it to the parser, which yields either an accepted address or an empty
 * string. Only an accepted address reaches the launch step, which is the installed opener or, when
 * that is null, a spawned xdg-open.
 */
#include "platform/app/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <fstream>

#include "platform/files/path_resolver.h"

extern char** environ;

namespace platform {

namespace {

// A shortcut file is a few lines; anything longer is not one.
constexpr std::size_t MAX_LINK_FILE = 64 * 1024;
constexpr std::size_t MAX_URL = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case: "URL=" matches "url=", but a
// prefix "URL=" would match nothing.
bool starts_without_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Blanks and control bytes are refused anywhere in the address; bytes above 0x7F pass.
bool is_web_address(std::string_view url) {
  if (url.empty() || url.size() > MAX_URL) return false;
  if (!starts_without_case(url, "http://") && !starts_without_case(url, "https://")) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

// xdg-open in a child of its own; the game does not wait for the browser.
bool spawn_xdg_open(const std::string& url) {
  // The argv entries are non-const char pointers, hence the local array and string copy.
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, WNOHANG);  // reaped now when it ended at once
  return true;
}

UrlOpener url_opener = nullptr;

}  // namespace

std::string link_file_url(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = trimmed(text.substr(0, end));
    // Stepping past one character makes "\r\n" yield an extra empty line, which fails the key test
    // and is skipped.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!starts_without_case(line, "url=")) continue;
    const std::string_view url = trimmed(line.substr(4));
    // The first "url=" line decides: if its address is refused, later ones are not tried.
    return is_web_address(url) ? std::string(url) : std::string();
  }
  return {};
}

bool open_link_file(std::string_view game_path) {
  const ResolvedPath resolved = resolve_path(game_path);
  if (!resolved.ok) return false;
  std::ifstream in(resolved.path, std::ios::binary);
  if (!in) return false;
  std::string text;
  // One byte over the limit makes an oversized file show: 65536 bytes are accepted, 65537 are read
  // and refused.
  text.resize(MAX_LINK_FILE + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > MAX_LINK_FILE) return false;
  const std::string url = link_file_url(text);
  if (url.empty()) return false;
  return url_opener ? url_opener(url) : spawn_xdg_open(url);
}

void set_url_opener(UrlOpener opener) { url_opener = opener; }

}  // namespace platform
