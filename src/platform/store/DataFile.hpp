// Reading the game's data files whole, so each reader only checks what the text says.
#pragma once
#include <functional>
#include <string>

namespace pl {

// The whole text of the file at path; false when it cannot be opened.
bool readTextFile(const std::string& path, std::string& text);

// Reads the file and hands its text to parse. Either failure comes back in error prefixed
// with the path, so the message names the file a designer has to fix.
bool readDataFile(const std::string& path, std::string& error,
                  const std::function<bool(const std::string& text, std::string& error)>& parse);

} // namespace pl
