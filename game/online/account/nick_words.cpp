/*
 * Reads the word list from the asset folder on the first call to List and splits it into lines;
 * later calls return the same vector without touching the file.
 */
#include "game/online/account/nick_words.h"

#include "engine/storage/files.h"
#include "game/app/storage.h"

const std::vector<std::string>& NickWords::List() {
    static const std::vector<std::string> list = Parse(engine::Files::ReadAll(Storage::StreamingPath() + std::string(fileName)));
    return list;
}

std::vector<std::string> NickWords::Parse(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Drops the carriage return of a CRLF line end, so a blank line in such a file becomes
        // empty and is skipped below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) words.emplace_back(line);
        start = end + 1;
    }
    return words;
}
