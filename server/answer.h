#pragma once
// The answer framing the game reads: the content between "<!--START-->" and "<!--END-->"; a
// content that begins with a line feed is a message for the player.

#include <string>
#include <string_view>

namespace server::Answer {

inline constexpr std::string_view start = "<!--START-->";
inline constexpr std::string_view end = "<!--END-->";

inline std::string Frame(std::string_view content) {
    std::string body;
    body.reserve(start.size() + content.size() + end.size());
    body.append(start).append(content).append(end);
    return body;
}

inline std::string Message(std::string_view text) { return "\n" + std::string(text); }

}  // namespace server::Answer
