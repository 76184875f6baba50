#pragma once
// The five actions of the game's two pages, "/Develop/ZR3.php" (uploadCreature,
// downloadCreatures) and "/Develop/PlumeAccount.php" (signIn, signUp, resetPassword), answered
// from one form each. Independent of HTTP: a worker thread hands in the page, the body and the
// client's address and gets the answer's content back on its own executor.
//
// Every request must carry the "hash" field of the game's phrase and a known "serverAction" of
// its page; the command form ("commands", "query0" ...) is refused. Refusals the player reads
// are messages (content beginning with a line feed); each names no field value from the request.

#include <boost/asio/any_io_executor.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/creature/catalogue.h"
#include "server/form.h"
#include "server/password_hasher.h"
#include "server/rate_limiter.h"
#include "server/server_settings.h"
#include "server/store.h"

namespace server {

// What the worker threads share: read-only settings and catalogue, the hashing pool and the
// rate-limit counters.
struct ActionsShared {
    ActionsShared(ServerSettings settings_, PasswordHasher& hasher_, const Catalogue& catalogue_)
        : settings(std::move(settings_)), hasher(hasher_), catalogue(catalogue_),
          signInLimiter(settings.signInLimit), resetLimiter(settings.signInLimit) {}

    const ServerSettings settings;
    PasswordHasher& hasher;
    const Catalogue& catalogue;
    RateLimiter signInLimiter;
    RateLimiter resetLimiter;
};

class GameActions {
public:
    struct Reply {
        unsigned status = 200;
        // The content between the answer markers.
        std::string content;
        // The whole framed answer when it was made before (a cached download); `content` is
        // then empty.
        std::shared_ptr<const std::string> framed;
        // For the request log: the action (or what was asked for) and how it ended.
        std::string action;
        std::string outcome = "ok";
    };
    using Done = std::function<void(Reply)>;

    // `store` is this worker's own connection; `executor` is the worker's, where `done` runs.
    GameActions(ActionsShared& shared, Store& store, boost::asio::any_io_executor executor);

    // --- answering ---
    // Answers a POST of `body` to `target`. `done` runs exactly once: at once, after a password
    // hash on the pool, or (downloads) once the requests read so far on this worker are in.
    void Handle(std::string_view target, std::string_view body, std::string_view address, Done done);

    // The framed answer of a reply: the one made before, or its content between the markers.
    static std::shared_ptr<const std::string> Framed(const Reply& reply);

private:
    void Dispatch(std::string_view page, const Form& form, std::string_view address, Reply& reply, Done& done);
    void SignIn(const Form& form, std::string_view address, Reply reply, Done done);
    void SignUp(const Form& form, Reply reply, Done done);
    void ResetPassword(const Form& form, std::string_view address, Reply reply, Done done);
    void UploadCreature(const Form& form, Reply& reply);
    void DownloadCreatures(const Form& form, Reply reply, Done done);
    // Answers the downloads asked for since the last time, after one look at the store's change
    // counter: every request among them was read before that look, so an answer from the cache
    // it allows, or from one query for all requests of the same batch, holds every upload
    // answered before the request came in.
    void AnswerDownloads();
    // The framed answer of one batch, from the cache or the store.
    std::shared_ptr<const std::string> DownloadBatch(SortKey key, SortOrder order, int batch);

    // A callback for the hashing pool: it hands the pool's result to `work` on this worker,
    // then answers with `reply`.
    template <class Result>
    std::function<void(Result)> OnWorker(Reply reply, Done done, std::function<void(Result, Reply&)> work);

    ActionsShared& shared_;
    Store& store_;
    boost::asio::any_io_executor executor_;
    struct PendingDownload {
        SortKey key;
        SortOrder order;
        int batch;
        Reply reply;
        Done done;
    };
    std::vector<PendingDownload> pendingDownloads_;
    // Download answers already made (framed), by sort and batch, while the store's change
    // counter stays at `cachedAt_`: a page many players ask for is read from the database
    // once. Without a counter they serve only the requests answered together.
    std::unordered_map<std::int64_t, std::shared_ptr<const std::string>> downloads_;
    std::optional<std::uint64_t> cachedAt_;
};

}  // namespace server
