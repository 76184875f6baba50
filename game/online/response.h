#pragma once
// Response: the content of a server answer (the text between its markers), read as the caller
// needs it.

#include <functional>
#include <string>
#include <vector>

#include "game/data/parser.h"

namespace Common::Server::Web {

class Response {
public:
    explicit Response(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    // A new parser over the text on every call.
    ::Parser Parser() const { return ::Parser(text_); }
    // An optional "-" and decimal digits at the start; TextFormatError when there are none.
    int Int() const;
    bool IsEmpty() const { return text_.empty(); }
    // The text holds "false" anywhere.
    bool IsFalse() const { return text_.find("false") != std::string::npos; }

    // Calls `read` until the parser is at its end; the results in order.
    template <class T>
    std::vector<T> GetList(const std::function<T(::Parser&)>& read) const {
        ::Parser parser = Parser();
        return GetList(read, parser);
    }
    template <class T>
    static std::vector<T> GetList(const std::function<T(::Parser&)>& read, ::Parser& parser) {
        std::vector<T> list;
        while (!parser.IsEnd()) list.push_back(read(parser));
        return list;
    }

private:
    std::string text_;
};

}  // namespace Common::Server::Web
