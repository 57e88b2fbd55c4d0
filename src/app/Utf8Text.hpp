// UTF-8 checks for text that reaches the driver's JSON answers, which must be valid UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace app {

bool validUtf8(std::string_view s);
// The text with every byte that is not part of a well-formed UTF-8 sequence written as \xNN.
std::string escapeInvalidUtf8(std::string_view s);

} // namespace app
