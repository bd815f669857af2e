#pragma once
// Opens a web-link shortcut file (the "[InternetShortcut]" text form with a
// "URL=" line) in the desktop's browser: the address goes to xdg-open as one
// argument of its own, never through a shell. Only http and https addresses
// are opened, so a link file cannot start a program or open a local file.
#include <string>
#include <string_view>

namespace platform {

// The web address of a shortcut file's text: the value of its first "URL="
// line (key without case, blanks around the value dropped); empty when there
// is none or it is not an http or https address without blanks or controls.
std::string link_file_url(std::string_view text);

// Reads the game path's shortcut file (through the path resolver) and opens
// its address; false when the file is missing, holds no web address or the
// opener could not start.
bool open_link_file(std::string_view game_path);

// Hands an address to the desktop; tests put a recording fake in its place
// (nullptr puts xdg-open back). True when the opener started.
using UrlOpener = bool (*)(const std::string& url);
void set_url_opener(UrlOpener opener);

}  // namespace platform
