#include "game/online/response.h"

#include <cstdint>
#include <limits>

#include "game/data/errors.h"

namespace Common::Server::Web {

int Response::Int() const {
    // Read strictly: an answer without digits, or one past the 32-bit range, is a broken answer,
    // never the number 0 or a wrapped one.
    std::size_t at = 0;
    const bool minus = !text_.empty() && text_[0] == '-';
    if (minus) ++at;
    const std::int64_t limit = minus ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    std::int64_t value = 0;
    const std::size_t digits = at;
    for (; at < text_.size() && text_[at] >= '0' && text_[at] <= '9'; ++at) {
        value = value * 10 + (text_[at] - '0');
        if (value > limit) throw TextFormatError("the number in the server's answer is out of range");
    }
    if (at == digits) throw TextFormatError("expected a number at the start of the server's answer");
    return static_cast<int>(minus ? -value : value);
}

}  // namespace Common::Server::Web
