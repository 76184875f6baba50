/*
 * Picks the storage backend from the prefix of a database URL and masks the password in a URL that
 * is to be shown. A URL that matches no prefix is masked before it goes into the error's message.
 */
#include "server/store.h"

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& url) {
    if (url.starts_with("sqlite:")) return std::make_unique<SqliteStore>(url.substr(7));
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) return std::make_unique<PostgresStore>(url);
    throw StoreError("unknown database URL '" + RedactUrl(url) + "' (expected sqlite:PATH or postgresql://...)");
}

std::string RedactUrl(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const std::size_t at = url.find('@', scheme + 3);
    if (at == std::string_view::npos) return std::string(url);
    const std::size_t colon = url.find(':', scheme + 3);
    // A colon beyond the '@' introduces a port, as in user@host:5432, so there is no password to
    // mask.
    if (colon == std::string_view::npos || colon > at) return std::string(url);
    return std::string(url.substr(0, colon + 1)) + "***" + std::string(url.substr(at));
}

}  // namespace server
