/*
 * Turns arguments into a posted form, follows the transfer in a coroutine and answers the request
 * from the text between the markers. CreateConnection puts a Connection on `connections` and
 * starts its Begin routine, which polls until the transfer is done, aborted or out of time. Finish
 * and Retire then move the connection to `retired_`, and Update frees it, since its own routine
 * may still be running when it ends. The static `main` has to be set before requests are made;
 * Awake and Ensure set it, and OnDestroy clears it.
 */
#include "game/online/web_server.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/app/app_controller.h"
#include "engine/core/time.h"
#include "engine/net/network.h"
#include "game/app/device.h"
#include "game/app/other_utils.h"
#include "game/app/string_utils.h"
#include "game/online/command_builder.h"
#include "game/online/server_address.h"

#ifndef PLANKTON_HASH_PHRASE
#error "the build sets PLANKTON_HASH_PHRASE"
#endif

namespace Common::Server::Web {

// --- arguments ---

void WebServer::Argument::Write(Form& form) const { form.emplace_back(name, s.empty() ? std::to_string(i) : s); }

// With the name "query", the texts {"a", "b"} become query0=a and query1=b. An empty list writes
// no field.
void WebServer::ArgumentArray::Write(Form& form) const {
    for (std::size_t k = 0; k < s.size(); ++k) form.emplace_back(name + std::to_string(k), s[k]);
}

void WebServer::ArgumentContainer::Write(Form& form) const {
    for (const ArgumentPtr& argument : arguments) argument->Write(form);
}

WebServer::ArgumentPtr WebServer::SetCommands(std::string commands) { return Argument::Of("commands", std::move(commands)); }
WebServer::ArgumentPtr WebServer::GetLog(int log) { return Argument::Of("log", log); }
WebServer::ArgumentPtr WebServer::SetOperationId(int operationId) { return Argument::Of("operationId", operationId); }
WebServer::ArgumentPtr WebServer::SetQuery(std::string query) { return Argument::Of("query0", std::move(query)); }
// The first text gets the name "query0", the same field that SetQuery writes.
WebServer::ArgumentPtr WebServer::SetQueries(std::vector<std::string> queries) {
    return std::make_shared<ArgumentArray>("query", std::move(queries));
}

// --- the form and the answer ---

const std::string& WebServer::Hash() {
    // Computed on the first call and kept for the rest of the run.
    static const std::string hash = OtherUtils::Md5Sum(PLANKTON_HASH_PHRASE);
    return hash;
}

WebServer::Form WebServer::BuildForm(const Arguments& arguments) {
    Form form;
    form.emplace_back("hash", Hash());
    for (const ArgumentPtr& argument : arguments) argument->Write(form);
    return form;
}

// In "x<!--START-->42<!--END-->" the start marker is at 1 and 12 characters long, so the content
// runs from 13 up to the end marker at 15: "42". Two markers with nothing between them give an
// empty text, which is not a failure.
std::string WebServer::GetText(std::string_view body) {
    const std::size_t start = body.find(startMarker);
    const std::size_t end = body.find(endMarker);
    if (start == std::string_view::npos || end == std::string_view::npos || end < start + startMarker.size())
        return std::string(failure);
    const std::size_t from = start + startMarker.size();
    return std::string(body.substr(from, end - from));
}

std::string WebServer::MessageOf(AbortReason reason) {
    switch (reason) {
        case AbortReason::InternetConnectionError: return StringUtils::AddSpaceBetweenCapitalLetters("InternetConnectionError");
        case AbortReason::ConnectionTimeout: return StringUtils::AddSpaceBetweenCapitalLetters("ConnectionTimeout");
        case AbortReason::Cancelation: break;
    }
    return "Cancelation";
}

// --- the server object ---

WebServer::WebServer() { connections.reserve(1); }
// Written by hand because the lists hold unique_ptr, which cannot be copied.
WebServer::WebServer(const WebServer& other) : engine::Behaviour(other), baseUrl(other.baseUrl), caFile(other.caFile) {
    connections.reserve(1);
}
WebServer::~WebServer() = default;

void WebServer::Awake() {
    main = this;
    baseUrl = ServerAddress::BaseUrl();
    caFile = ServerAddress::CaFile();
    // The hook captures nothing and looks `main` up when it runs, so it reaches whichever instance
    // is registered then.
    AppController::abortAllConnections = [] {
        if (main) main->AbortAllConnections();
    };
}

WebServer& WebServer::Ensure() {
    if (main) return *main;
    engine::SceneObject& object = engine::SceneObject::Create("Web Server");
    engine::KeepOnSceneLoad(object);
    WebServer& server = object.AddComponent<WebServer>();
    // Inside a scene build the object wakes only when the build ends; it serves at once.
    main = &server;
    server.baseUrl = ServerAddress::BaseUrl();
    server.caFile = ServerAddress::CaFile();
    return server;
}

void WebServer::Update() { retired_.clear(); }

// The requests are aborted while `main` is still set. The test keeps a server that is no longer
// the registered one from clearing its successor and the quit hook.
void WebServer::OnDestroy() {
    AbortAllConnections();
    if (main == this) {
        main = nullptr;
        AppController::abortAllConnections = nullptr;
    }
}

void WebServer::CreateConnection(std::string_view page, std::shared_ptr<Request> request, Arguments arguments) {
    auto connection = std::make_unique<Connection>(*this, std::move(request), BuildForm(arguments));
    Connection& started = *connection;
    // Listed before it starts: a routine that ends at once, as without a network, looks itself up
    // here in Retire. The request must not be null, since Begin reads it untested.
    connections.push_back(std::move(connection));
    started.Start(std::string(page));
}

// The builder's fields are appended to this call's own copy of the arguments, so the caller's list
// does not change.
void WebServer::CreateConnection(std::string_view page, std::shared_ptr<Request> request, const CommandBuilder& commandBuilder,
                                 Arguments arguments) {
    arguments.push_back(commandBuilder.Command());
    arguments.push_back(commandBuilder.Queries());
    CreateConnection(page, std::move(request), std::move(arguments));
}

void WebServer::AbortAllConnections() {
    // A request's callbacks may open new connections; those stay open.
    std::vector<Connection*> open;
    for (const auto& c : connections) open.push_back(c.get());
    for (Connection* c : open) {
        if (!c->Ended()) c->Abort(AbortReason::Cancelation);
    }
    // Retire moves a connection without freeing it, so the pointers collected above stay good
    // through both loops.
    for (Connection* c : open) Retire(*c);
}

// Retiring twice is harmless: after AbortAllConnections the routine may still reach Finish, and
// the second lookup finds nothing.
void WebServer::Retire(Connection& connection) {
    const auto it = std::find_if(connections.begin(), connections.end(), [&](const auto& c) { return c.get() == &connection; });
    if (it == connections.end()) return;
    // Freed later: the connection's own routine may be the caller.
    retired_.push_back(std::move(*it));
    connections.erase(it);
}

// --- one connection ---

WebServer::Connection::Connection(WebServer& server, std::shared_ptr<Request> request, Form form)
    : request(std::move(request)), form(std::move(form)), server_(server) {}

WebServer::Connection::~Connection() = default;

void WebServer::Connection::Start(std::string page) { routines_.Start("Begin", Begin(std::move(page))); }

// The life of one connection. The page is taken by value because the coroutine outlives the call
// that started it. Each way out goes through Finish, which takes the connection off the list.
engine::Routine WebServer::Connection::Begin(std::string page) {
    try {
        // Opened before the network test, so that Abort already has a display on which to show a
        // missing connection.
        if (request->openConnectionStatus) controller = request->openConnectionStatus();
        // A server on this machine needs no network, only not being told to stay offline.
        const bool reachable = Device::InternetConnection() ||
                               (!engine::Network::offline() && engine::WebRequest::IsLoopbackUrl(server_.baseUrl));
        if (!reachable) {
            Abort(AbortReason::InternetConnectionError);
            Finish();
            co_return;
        }
        www = engine::WebRequest::PostForm(server_.baseUrl + "/Develop/" + page + ".php", form);
        // The connection's own 12 s of real time bounds the transfer; the engine adds none.
        if (!server_.caFile.empty()) www->SetCaFile(server_.caFile);
        www->Send();
        float elapsed = 0;
        while (true) {
            // A finished transfer is looked at before the time limit, so an answer that is there
            // on the last pass still counts. An aborted request has had its callbacks already and
            // gets no second outcome.
            if (request->aborted || www->isDone()) {
                if (!request->aborted) {
                    if (controller) controller->CloseConnectionStatus();
                    // The status code is not judged: a failed transfer has no markers.
                    if (!www->error().empty() && www->error() != "aborted")
                        engine::Log::Info("web server: " + www->error());
                    const std::string content = GetText(www->text());
                    // The request is aborted directly here, not through Connection::Abort: the
                    // status display is already closed and the transfer is over, so no error is
                    // shown on it.
                    if (content == failure) request->Abort();
                    else request->Complete(content);
                }
                break;
            }
            // Sending and receiving count half each: an upload at 1 and a download at 0.5 give
            // 0.75.
            if (controller) controller->UpdateConnectionStatus((www->uploadProgress() + www->downloadProgress()) / 2);
            // There is no break here: the next pass sees the aborted request and leaves. With
            // frames of 0.5 s, the sum is 12 on pass 25, which is not yet over the limit, and 12.5
            // on pass 26, which aborts.
            if (elapsed > connectionTimeout) Abort(AbortReason::ConnectionTimeout);
            elapsed += engine::Time::unscaledDeltaTime;
            co_await engine::EndOfFrame{};
        }
    } catch (...) {
        // Callbacks run inside this block, and reading an answer can throw, as Response::Int does.
        // The connection is still taken off the list before the exception goes on.
        Finish();
        throw;
    }
    Finish();
}

// Retire hands this object to `retired_`, where it lives until the next Update, so the routine can
// still return through it.
void WebServer::Connection::Finish() {
    www.reset();
    ended_ = true;
    server_.Retire(*this);
}

// Does nothing on a request that is already aborted, so its callbacks run once. A cancellation
// leaves the status display alone; the other reasons close it and show their message before the
// request hears of the abort. Taking the connection off the list is left to the caller or to
// Begin.
void WebServer::Connection::Abort(AbortReason reason) {
    if (request->aborted) return;
    if (reason != AbortReason::Cancelation && controller) {
        controller->CloseConnectionStatus();
        controller->ThrowConnectionError(MessageOf(reason));
    }
    request->Abort();
    // There is no transfer yet when the network test failed.
    if (www) www->Abort();
}

}  // namespace Common::Server::Web
