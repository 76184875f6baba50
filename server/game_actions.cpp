/*
 * Answers the game's form requests, from the page check to the finished reply. Handle parses the
 * body, and Dispatch checks the hash, the command fields and the game before it chooses an action.
 * Uploads are answered on the spot; the account actions pass through the hashing pool and return
 * to this worker by way of OnWorker; downloads are gathered and answered together by
 * AnswerDownloads. A handler that may answer later takes over both reply and callback. The
 * download list and cache have no lock, so they must be touched only on the worker's executor.
 */
#include "server/game_actions.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdio>
#include <openssl/crypto.h>
#include <utility>

#include "server/answer.h"
#include "server/creature_queries.h"
#include "server/session_tokens.h"
#include "server/uploaded_creature.h"

namespace server {
namespace {

constexpr std::string_view creaturePage = "/Develop/ZR3.php";
constexpr std::string_view accountPage = "/Develop/PlumeAccount.php";
constexpr std::string_view gameName = "ZR3";

// Field names as they read after decoding: a body that spells the colons as "%3A%3A" matches too.
constexpr std::string_view emailField = "Plume_Account::email";
constexpr std::string_view nickField = "Plume_Account::nick";
constexpr std::string_view passwordField = "Plume_Account::passwd";
constexpr std::string_view birthDateField = "Plume_Account::birth_date";

constexpr std::size_t maxEmailBytes = 254;
constexpr std::size_t maxNickBytes = 32;
// Longer passwords add nothing to an argon2id hash but the time to read them.
constexpr std::size_t maxPasswordBytes = 1024;
// Far beyond any list of shared creatures: keeps the row offset well inside 64 bits.
constexpr int maxBatchNumber = 1'000'000;
// Answers kept per worker between two changes of the database.
constexpr std::size_t maxCachedDownloads = 512;

// Wall-clock time in milliseconds since the Unix epoch; it can jump when the system clock is set.
Millis Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string EmailKey(std::string_view email) {
    std::string key(email);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// A plain address: one "@" with text on both sides, a dot in the domain, no spaces.
bool IsEmail(std::string_view email) {
    if (email.size() < 3 || email.size() > maxEmailBytes || !IsCleanLine(email)) return false;
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = email.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return email.find(' ') == std::string_view::npos && dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

// "yyyy-MM-dd", a real calendar day.
bool IsBirthDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i)
        for (std::size_t k = starts[i]; k < starts[i] + lengths[i]; ++k) {
            if (text[k] < '0' || text[k] > '9') return false;
            parts[i] = parts[i] * 10 + (text[k] - '0');
        }
    // The digits alone would let "2023-02-29" or month 13 through; ok() refuses them by the
    // calendar, leap years included.
    const std::chrono::year_month_day day{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                                          std::chrono::day(static_cast<unsigned>(parts[2]))};
    return parts[0] >= 1900 && day.ok();
}

// The limit counts bytes, not characters, so a nick in a multi-byte script may hold fewer than 32
// letters. "<!--" is refused because nicks are written into answers, where it could be taken for a
// framing marker.
bool IsNick(std::string_view nick) {
    return !nick.empty() && nick.size() <= maxNickBytes && IsCleanLine(nick) && nick.find("<!--") == std::string_view::npos;
}

// Leaves the status alone, so a refusal goes out as 200 unless the caller sets another one. The
// outcome is for the log and the message for the player.
void Refuse(GameActions::Reply& reply, std::string_view outcome, std::string_view message) {
    reply.outcome = outcome;
    reply.content = Answer::Message(message);
}

// A database fault: logged here (the message names the statement, never a password or token);
// the player is asked to try again.
void StoreFailed(GameActions::Reply& reply, const StoreError& error) {
    std::fprintf(stderr, "plankton-server: %s\n", error.what());
    reply.status = 500;
    Refuse(reply, "store-error", "The server cannot answer right now. Try again later.");
}

void HashFailed(GameActions::Reply& reply) {
    reply.status = 503;
    Refuse(reply, "hash-failed", "The server cannot answer right now. Try again later.");
}

// The command form's fields: "commands", "log", "operationId" and the numbered queries.
bool IsCommandForm(const Form& form) {
    for (const auto& [name, value] : form.Fields()) {
        (void)value;
        // Any name that begins with "query" counts, with or without a number, and one such field
        // is enough to refuse the whole form.
        if (name == "commands" || name == "log" || name == "operationId" || name.starts_with("query")) return true;
    }
    return false;
}

}  // namespace

// The shared data and the store are kept by reference and must outlive this object. Posted work
// and hashing callbacks hold a plain pointer to this object, so it must in turn outlive them.
GameActions::GameActions(ActionsShared& shared, Store& store, boost::asio::any_io_executor executor)
    : shared_(shared), store_(store), executor_(std::move(executor)) {}

void GameActions::Handle(std::string_view target, std::string_view body, std::string_view address, Done done) {
    Reply reply;
    // A query string is cut off before the comparison; without a "?" find gives npos and substr
    // keeps the whole target.
    std::string_view page = target.substr(0, target.find('?'));
    if (page != creaturePage && page != accountPage) {
        reply.status = 404;
        reply.action = "-";
        Refuse(reply, "unknown-page", "Unknown page.");
        return done(std::move(reply));
    }
    try {
        // The form lives only until Handle returns, and the views handlers take from it point into
        // it. Whatever a later callback needs must therefore be copied into that callback.
        const Form form = Form::Parse(body);
        const std::string_view action = form.Get("serverAction");
        // This copy is for the log only: an empty, unclean or over-long action is logged as "?",
        // while Dispatch compares the text as it was sent.
        reply.action = IsCleanLine(action) && !action.empty() && action.size() <= 32 ? std::string(action) : "?";
        Dispatch(page, form, address, reply, done);
    } catch (const FormError&) {
        reply.status = 400;
        Refuse(reply, "bad-form", "The request could not be read.");
    } catch (const StoreError& error) {
        StoreFailed(reply, error);
    }
    // An empty callback means that a handler has taken it, and the local reply with it, so nothing
    // may be sent from here.
    if (done) done(std::move(reply));
}

// Answers synchronously through `reply`, or takes `done` (leaving it empty) when the answer
// comes later from the hashing pool.
void GameActions::Dispatch(std::string_view page, const Form& form, std::string_view address, Reply& reply, Done& done) {
    const std::string& expected = shared_.settings.hashDigest;
    const std::string_view hash = form.Get("hash");
    // The sizes are compared first because CRYPTO_memcmp reads expected.size() bytes from both
    // sides and would run past the end of a shorter field. Its running time does not depend on
    // where the bytes differ.
    if (hash.size() != expected.size() || CRYPTO_memcmp(hash.data(), expected.data(), expected.size()) != 0)
        return Refuse(reply, "bad-hash", "This version of the game cannot use the server.");
    if (IsCommandForm(form)) return Refuse(reply, "command-form", "Commands are not accepted.");
    if (form.Get("game") != gameName) return Refuse(reply, "unknown-game", "Unknown game.");

    const std::string_view action = form.Get("serverAction");
    if (page == creaturePage) {
        if (action == "uploadCreature") return UploadCreature(form, reply);
        // std::exchange, not a plain move, because a moved-from std::function is in an unspecified
        // state, and Handle relies on finding it empty.
        if (action == "downloadCreatures") return DownloadCreatures(form, std::move(reply), std::exchange(done, nullptr));
    } else {
        if (action == "signIn") return SignIn(form, address, std::move(reply), std::exchange(done, nullptr));
        if (action == "signUp") return SignUp(form, std::move(reply), std::exchange(done, nullptr));
        if (action == "resetPassword") return ResetPassword(form, address, std::move(reply), std::exchange(done, nullptr));
    }
    Refuse(reply, "unknown-action", "Unknown action.");
}

// Wraps the work in two steps: the returned callback may run on a pool thread and only posts, and
// the posted handler runs the work on this worker, where the store may be used. Both steps move
// their captures onward, so the callback is good for one result only.
template <class Result>
std::function<void(Result)> GameActions::OnWorker(Reply reply, Done done, std::function<void(Result, Reply&)> work) {
    // The guard keeps the worker's loop running until the answer has been handed back.
    return [this, guard = boost::asio::make_work_guard(executor_), reply = std::move(reply), done = std::move(done),
            work = std::move(work)](Result result) mutable {
        boost::asio::post(executor_, [guard = std::move(guard), reply = std::move(reply), done = std::move(done),
                                      work = std::move(work), result = std::move(result)]() mutable {
            try {
                work(std::move(result), reply);
            } catch (const StoreError& error) {
                StoreFailed(reply, error);
            }
            // A return inside the work leaves only the work, so a refusal made there is sent from
            // here just like a success or a store error.
            done(std::move(reply));
        });
    };
}

// Checks the limits, then the fields, then the password on the pool; the session is made only
// after a match, back on this worker.
void GameActions::SignIn(const Form& form, std::string_view address, Reply reply, Done done) {
    const std::string key = EmailKey(form.Get(emailField));
    const std::string_view password = form.Get(passwordField);
    // Both counters take the attempt, so neither a spread of addresses nor of e-mails gets past.
    const bool byEmail = shared_.signInLimiter.TryAcquire("e:" + key);
    // The prefixes keep the two kinds of key apart in the one limiter, so an e-mail field holding
    // the text of an address cannot use up that address's attempts.
    const bool byAddress = shared_.signInLimiter.TryAcquire("a:" + std::string(address));
    if (!byEmail || !byAddress) {
        Refuse(reply, "limited", "Too many sign-in attempts. Try again in a minute.");
        return done(std::move(reply));
    }
    // Tested after the limiter, so incomplete attempts count as well.
    if (key.empty() || password.empty() || password.size() > maxPasswordBytes) {
        Refuse(reply, "wrong-credentials", "Wrong e-mail or password.");
        return done(std::move(reply));
    }
    std::optional<Account> account = store_.FindAccount(key);
    // An unknown e-mail goes on with an empty hash and takes the same path as a wrong password.
    // The callback reads the account only after a match, so it relies on Verify never reporting a
    // match for an empty hash.
    std::string hash = account ? account->passwordHash : std::string();
    shared_.hasher.Verify(std::string(password), std::move(hash),
                          OnWorker<bool>(std::move(reply), std::move(done), [this, account = std::move(account)](bool matches, Reply& r) {
                              if (!matches) return Refuse(r, "wrong-credentials", "Wrong e-mail or password.");
                              const std::string token = SessionTokens::Make();
                              const Millis now = Now();
                              // The store receives only the token's digest; the token itself
                              // leaves in the answer. A later upload is matched by digesting the
                              // token it sends.
                              store_.AddSession(account->id, SessionTokens::Digest(token), now);
                              store_.SetLastLogin(account->id, now);
                              // Nick, account id and token in this order, separated by tabs.
                              r.content = account->nick + "\t" + std::to_string(account->id) + "\t" + token;
                          }));
}

void GameActions::SignUp(const Form& form, Reply reply, Done done) {
    const std::string_view email = form.Get(emailField), nick = form.Get(nickField), password = form.Get(passwordField),
                           birthDate = form.Get(birthDateField);
    // Stays null when all checks pass. The chain stops at the first failure, so the player sees
    // one problem at a time, in this order.
    const char* problem = nullptr;
    if (!IsEmail(email)) problem = "Incorrect email format";
    else if (nick.empty()) problem = "Nick cannot be empty";
    else if (!IsNick(nick)) problem = "Nick can't contain special symbols";
    else if (password.empty()) problem = "Password cannot be empty";
    else if (password.size() > maxPasswordBytes) problem = "The password is too long";
    else if (!IsBirthDate(birthDate)) problem = "Incorrect birth date format";
    if (problem) {
        Refuse(reply, "invalid", problem);
        return done(std::move(reply));
    }
    // The e-mail is kept both as typed and as its lookup key. The password hash stays empty until
    // the pool delivers it.
    NewAccount account{std::string(email), EmailKey(email), std::string(nick), {}, std::string(birthDate), Now()};
    // Known addresses are refused before a hash is spent on them; the insert catches a race.
    if (store_.FindAccount(account.emailKey)) {
        Refuse(reply, "email-taken", "An account with this e-mail already exists.");
        return done(std::move(reply));
    }
    shared_.hasher.Hash(std::string(password),
                        OnWorker<std::string>(std::move(reply), std::move(done), [this, account = std::move(account)](std::string hash, Reply& r) mutable {
                            // An empty string is how a failed hash shows itself; it must be caught
                            // before it could be stored as the account's password hash.
                            if (hash.empty()) return HashFailed(r);
                            account.passwordHash = std::move(hash);
                            // No id means that the address was taken while the hash was being
                            // made, so the answer is the same as for the earlier lookup.
                            const std::optional<int> id = store_.CreateAccount(account);
                            if (!id) return Refuse(r, "email-taken", "An account with this e-mail already exists.");
                            const std::string token = SessionTokens::Make();
                            store_.AddSession(*id, SessionTokens::Digest(token), Now());
                            // Id and token only: unlike the sign-in answer, this one carries no
                            // nick.
                            r.content = std::to_string(*id) + "\t" + token;
                        }));
}

// Sets a new password for an account whose e-mail and birth date both match. Success leaves the
// content empty and the outcome "ok", and the player is not signed in by it.
void GameActions::ResetPassword(const Form& form, std::string_view address, Reply reply, Done done) {
    const std::string key = EmailKey(form.Get(emailField));
    const std::string_view password = form.Get(passwordField), birthDate = form.Get(birthDateField);
    // Resets have their own limiter, so they do not use up sign-in attempts, although both are
    // built from the same setting.
    const bool byEmail = shared_.resetLimiter.TryAcquire("e:" + key);
    const bool byAddress = shared_.resetLimiter.TryAcquire("a:" + std::string(address));
    if (!byEmail || !byAddress) {
        Refuse(reply, "limited", "Too many password resets. Try again in a minute.");
        return done(std::move(reply));
    }
    if (password.empty() || password.size() > maxPasswordBytes) {
        Refuse(reply, "invalid", password.empty() ? "Password cannot be empty" : "The password is too long");
        return done(std::move(reply));
    }
    const std::optional<Account> account = store_.FindAccount(key);
    // An unknown e-mail, a malformed date and a wrong date get the same message, so the text does
    // not tell which one failed. The dates can be compared as text because a valid one has a
    // single spelling.
    if (!account || !IsBirthDate(birthDate) || account->birthDate != birthDate) {
        Refuse(reply, "no-match", "No account matches this e-mail and birth date.");
        return done(std::move(reply));
    }
    shared_.hasher.Hash(std::string(password),
                        OnWorker<std::string>(std::move(reply), std::move(done), [this, id = account->id](std::string hash, Reply& r) {
                            if (hash.empty()) return HashFailed(r);
                            // The password is stored first: if that throws, the sessions are left
                            // as they were.
                            store_.SetPassword(id, hash);
                            // Sessions made with the old password end with it.
                            store_.RemoveSessions(id);
                        }));
}

// Stores a creature for the signed-in author. The checks run in the order session, id, data, so
// the data is examined only for a valid session. Success sends empty content, and "created" or
// "updated" goes to the outcome alone.
void GameActions::UploadCreature(const Form& form, Reply& reply) {
    const std::optional<int> author = form.GetInt("author");
    const std::string_view token = form.Get("session");
    std::optional<int> owner;
    // A token of the wrong form is never looked up; the owner then stays empty and the request is
    // refused below.
    if (SessionTokens::IsWellFormed(token)) owner = store_.SessionAccount(SessionTokens::Digest(token));
    if (!author || !owner || *owner != *author) return Refuse(reply, "bad-session", "Sign in again to upload creatures.");
    const std::string_view id = form.Get("id");
    if (!IsCreatureId(id)) return Refuse(reply, "bad-id", "The creature's id is not valid.");
    const std::string_view data = form.Get("data");
    // A value here is the reason for refusal, which goes to the player as it stands; none means
    // that the data is accepted.
    if (const std::optional<std::string> refusal = RefuseCreatureData(data, shared_.catalogue))
        return Refuse(reply, "bad-creature", *refusal);
    switch (store_.UploadCreature(id, *author, data, Now())) {
        case UploadResult::Created: reply.outcome = "created"; break;
        case UploadResult::Updated: reply.outcome = "updated"; break;
        case UploadResult::OwnedByAnother: return Refuse(reply, "taken-id", "This creature was uploaded by another player.");
    }
}

void GameActions::DownloadCreatures(const Form& form, Reply reply, Done done) {
    // Despite the field's name this counts batches, not rows: with a batch size of 50, offset 2
    // starts at row 100.
    const std::optional<int> batch = form.GetInt("offset");
    const std::string_view sortBy = form.Get("sortBy"), orderBy = form.Get("orderBy");
    if (!batch || *batch < 0 || *batch > maxBatchNumber) {
        Refuse(reply, "bad-offset", "The page asked for is not valid.");
        return done(std::move(reply));
    }
    if ((sortBy != "created" && sortBy != "updated") || (orderBy != "ASC" && orderBy != "DESC")) {
        Refuse(reply, "bad-sort", "Unknown sort order.");
        return done(std::move(reply));
    }
    const SortKey key = sortBy == "created" ? SortKey::Created : SortKey::Updated;
    const SortOrder order = orderBy == "ASC" ? SortOrder::Ascending : SortOrder::Descending;
    // The answers wait until the requests already read on this worker are handled too.
    if (pendingDownloads_.empty()) boost::asio::post(executor_, [this] { AnswerDownloads(); });
    // post never runs its handler inside the call, so this entry is in the list before
    // AnswerDownloads takes it. Only the first entry of a group posts; the later ones join it.
    pendingDownloads_.push_back({key, order, *batch, std::move(reply), std::move(done)});
}

void GameActions::AnswerDownloads() {
    // The list is emptied before any callback runs, so a download that arrives meanwhile starts a
    // new group and cannot disturb the loops below.
    std::vector<PendingDownload> pending = std::exchange(pendingDownloads_, {});
    try {
        // The counter is read before the rows. A change between the two can make a cached answer
        // newer than its counter, but not older, and the next look then clears it.
        const std::optional<std::uint64_t> version = store_.ChangeCounter();
        if (!version || version != cachedAt_) {
            downloads_.clear();
            cachedAt_ = version;
        }
    } catch (const StoreError& error) {
        // With the counter unreadable the cache can no longer be judged, so it is dropped, and
        // every waiting request still gets its answer.
        downloads_.clear();
        cachedAt_.reset();
        for (PendingDownload& download : pending) {
            StoreFailed(download.reply, error);
            download.done(std::move(download.reply));
        }
        return;
    }
    for (PendingDownload& download : pending) {
        // Each request has its own try, so one failed query does not cost the others their
        // answers.
        try {
            download.reply.framed = DownloadBatch(download.key, download.order, download.batch);
        } catch (const StoreError& error) {
            StoreFailed(download.reply, error);
        }
        download.done(std::move(download.reply));
    }
    // Without a change counter nothing tells whether the next requests may share these.
    if (!cachedAt_) downloads_.clear();
}

std::shared_ptr<const std::string> GameActions::DownloadBatch(SortKey key, SortOrder order, int batch) {
    // The query index is 0 to 3, so each batch owns four neighbouring keys: batch 3 sorted by
    // updated, descending, gives 3 * 4 + 3 = 15.
    const std::int64_t cacheKey = static_cast<std::int64_t>(batch) * creaturesQueryCount + CreaturesQueryIndex(key, order);
    if (const auto cached = downloads_.find(cacheKey); cached != downloads_.end()) return cached->second;
    const int size = shared_.settings.batchSize;
    // One more than a batch tells whether this batch is the last.
    const std::vector<SharedCreature> rows = store_.Creatures(key, order, static_cast<std::int64_t>(batch) * size, size + 1);
    const bool last = rows.size() <= static_cast<std::size_t>(size);
    const std::size_t shown = std::min(rows.size(), static_cast<std::size_t>(size));
    // The exact final length: both markers, one flag character, and for each row its two texts
    // plus a tab and a line feed. It must follow the appends below, or the string grows again.
    std::size_t length = Answer::start.size() + 1 + Answer::end.size();
    for (std::size_t i = 0; i < shown; ++i) length += rows[i].author.size() + rows[i].data.size() + 2;
    std::string framed;
    framed.reserve(length);
    // The content opens with "1" for the last batch or "0" when more follow; the rows come
    // directly after it.
    framed.append(Answer::start).append(1, last ? '1' : '0');
    for (std::size_t i = 0; i < shown; ++i) framed.append(rows[i].author).append("\t").append(rows[i].data).append("\n");
    framed.append(Answer::end);
    auto answer = std::make_shared<const std::string>(std::move(framed));
    // A full cache takes no new entries and drops none until it is next cleared; the answer is
    // still returned. Callers share the string, so it is const.
    if (downloads_.size() < maxCachedDownloads) downloads_.emplace(cacheKey, answer);
    return answer;
}

std::shared_ptr<const std::string> GameActions::Framed(const Reply& reply) {
    if (reply.framed) return reply.framed;
    return std::make_shared<const std::string>(Answer::Frame(reply.content));
}

}  // namespace server
