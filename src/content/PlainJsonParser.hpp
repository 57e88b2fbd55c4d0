// A quick parser for the plain JSON the content files hold, in front of the library's own:
// start-up reads every level file, and the library's lexer copies each character twice. It
// gives the document the library would give, or nothing whenever it cannot be sure of that
// (a syntax error, an escape, a repeated key, a number it does not read itself...), and the
// caller then asks the library, whose answer and messages stay the only ones.
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

std::optional<nlohmann::json> parsePlainJson(std::string_view text);

} // namespace content
