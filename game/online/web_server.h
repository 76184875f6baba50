#pragma once
// WebServer: the one client of the game's web server. A caller makes a Request with its
// callbacks and hands it in with the page and the form's arguments; the server makes a
// Connection that posts the form (the "hash" field first, then the arguments in order) to
// baseUrl + "/Develop/" + page + ".php", polls it at the end of every frame and answers the
// request once. Open connections are tracked: a connection leaves `connections` when it ends,
// so AbortAllConnections (the app quits) aborts exactly the ones still open.
//
//     auto request = std::make_shared<Request>(openLoadingWindow);
//     request->onComplete = [](const Response& r) { Use(r.Text()); };
//     WebServer::main->CreateConnection("ZR3", request, {Argument::Of("id", id), ControlPanel::Header("x")});
//
// The answer's content lies between "<!--START-->" and "<!--END-->"; a body without both, or
// with the content "Błąd", fails the request without a message. A connection gives up after
// 12 s of real time, so a paused game still times out.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/net/web_request.h"
#include "game/online/request.h"

class CommandBuilder;

namespace Common::Server::Web {

class WebServer : public engine::Behaviour {
    ENGINE_COMPONENT(WebServer)
public:
    using Form = engine::WebRequest::Form;
    enum class AbortReason : std::int32_t { InternetConnectionError = 0, ConnectionTimeout = 1, Cancelation = 2 };

    // --- form arguments ---
    class IArgument {
    public:
        virtual ~IArgument() = default;
        virtual void Write(Form& form) const = 0;
    };
    using ArgumentPtr = std::shared_ptr<const IArgument>;
    using Arguments = std::vector<ArgumentPtr>;
    // One field: the text, or the integer's decimal text when the text is empty.
    class Argument : public IArgument {
    public:
        Argument(std::string name, std::string s) : name(std::move(name)), s(std::move(s)) {}
        Argument(std::string name, int i) : name(std::move(name)), i(i) {}
        template <class V>
        static ArgumentPtr Of(std::string name, V value) {
            return std::make_shared<Argument>(std::move(name), std::move(value));
        }
        void Write(Form& form) const override;
        std::string name, s;
        int i = 0;
    };
    // One field with its text exactly as given, empty too: for typed texts, where sending an
    // empty password as "0" would be a different password.
    class TextArgument : public IArgument {
    public:
        TextArgument(std::string name, std::string s) : name(std::move(name)), s(std::move(s)) {}
        static ArgumentPtr Of(std::string name, std::string value) {
            return std::make_shared<TextArgument>(std::move(name), std::move(value));
        }
        void Write(Form& form) const override { form.emplace_back(name, s); }
        std::string name, s;
    };
    // The fields name0, name1, ... with one text each.
    class ArgumentArray : public IArgument {
    public:
        ArgumentArray(std::string name, std::vector<std::string> s) : name(std::move(name)), s(std::move(s)) {}
        void Write(Form& form) const override;
        std::string name;
        std::vector<std::string> s;
    };
    // Several arguments written in order.
    class ArgumentContainer : public IArgument {
    public:
        explicit ArgumentContainer(Arguments arguments) : arguments(std::move(arguments)) {}
        void Write(Form& form) const override;
        Arguments arguments;
    };

    class Connection;

    // --- constants ---
    static constexpr float connectionTimeout = 12;
    static constexpr std::string_view startMarker = "<!--START-->";
    static constexpr std::string_view endMarker = "<!--END-->";
    // The content of a failed answer ("error" in the makers' language).
    static constexpr std::string_view failure = "B\xC5\x82\xC4\x85" "d";

    // The one instance, registered when it wakes.
    static inline WebServer* main = nullptr;
    // The instance, made now on its own object that survives scene loads when there is none;
    // the app's quit then aborts every open connection.
    static WebServer& Ensure();

    // --- connections ---
    void CreateConnection(std::string_view page, std::shared_ptr<Request> request, Arguments arguments);
    // The command form: the arguments, then the builder's "commands" and query fields.
    void CreateConnection(std::string_view page, std::shared_ptr<Request> request, const CommandBuilder& commandBuilder,
                          Arguments arguments);
    // Cancels every open connection: each request hears onFail, then onAbort.
    void AbortAllConnections();
    int OpenConnections() const { return static_cast<int>(connections.size()); }

    // --- argument factories ---
    static ArgumentPtr SetCommands(std::string commands);
    static ArgumentPtr GetLog(int log = -1);
    static ArgumentPtr SetOperationId(int operationId);
    static ArgumentPtr SetQuery(std::string query);
    static ArgumentPtr SetQueries(std::vector<std::string> queries);

    // --- the form and the answer ---
    // The "hash" field's value: the MD5 digest of the build's phrase, in lowercase hex.
    static const std::string& Hash();
    // "hash", then every argument in order.
    static Form BuildForm(const Arguments& arguments);
    // The text from the end of the first start marker to the first end marker, or the failure
    // sentinel when either marker is missing or that end marker begins before the start ends.
    static std::string GetText(std::string_view body);
    // "Internet Connection Error", "Connection Timeout", "Cancelation".
    static std::string MessageOf(AbortReason reason);

    WebServer();
    // A copy is a server of the same address with no connections: connections stay with the
    // requests that started them.
    WebServer(const WebServer& other);
    ~WebServer() override;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override { AbortAllConnections(); }
    void OnDestroy() override;

public:
    // Base URL (scheme and host, no trailing "/") and the CA file for its certificate (empty:
    // the system's authorities); read from the settings when the object wakes.
    std::string baseUrl, caFile;
    std::vector<std::unique_ptr<Connection>> connections;

private:
    friend class Connection;
    // Takes an ended connection off the list; it is freed at the next update.
    void Retire(Connection& connection);
    std::vector<std::unique_ptr<Connection>> retired_;
};

// One request in flight.
class WebServer::Connection {
public:
    Connection(WebServer& server, std::shared_ptr<Request> request, Form form);
    ~Connection();
    void Start(std::string page);
    void Abort(AbortReason reason);
    bool Ended() const { return ended_; }

    std::shared_ptr<Request> request;
    std::shared_ptr<IConnectionController> controller;
    Form form;
    std::unique_ptr<engine::WebRequest> www;

private:
    engine::Routine Begin(std::string page);
    void Finish();
    WebServer& server_;
    bool ended_ = false;
    engine::RoutineOwner routines_;
};

}  // namespace Common::Server::Web
