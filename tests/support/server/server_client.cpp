#include "tests/support/server/server_client.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/http.hpp>
#include <fstream>
#include <random>
#include <sstream>

#include "server/answer.h"
#include "server/form.h"
#include "tests/support/server/running_server.h"

namespace test {

namespace http = boost::beast::http;

Answer ServerClient::PostRaw(const std::string& target, const std::string& body, const std::string& method) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (!stream_) {
                stream_.emplace(context_);
                stream_->connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_));
            }
            http::request<http::string_body> request(http::string_to_verb(method), target, 11);
            request.set(http::field::host, "127.0.0.1");
            request.set(http::field::content_type, "application/x-www-form-urlencoded");
            request.body() = body;
            request.prepare_payload();
            http::write(*stream_, request);
            http::response_parser<http::string_body> parser;
            parser.body_limit(64 * 1024 * 1024);
            http::read(*stream_, buffer_, parser);
            auto response = parser.release();
            Answer answer;
            answer.status = response.result_int();
            answer.body = response.body();
            const std::size_t start = answer.body.find(server::Answer::start);
            const std::size_t end = answer.body.find(server::Answer::end);
            if (start != std::string::npos && end != std::string::npos && end >= start + server::Answer::start.size())
                answer.content = answer.body.substr(start + server::Answer::start.size(), end - start - server::Answer::start.size());
            if (!response.keep_alive()) stream_.reset();
            return answer;
        } catch (const boost::system::system_error&) {
            // The server closed a kept-alive connection: once more on a new one.
            stream_.reset();
            buffer_.clear();
            if (attempt == 1) throw;
        }
    }
    return {};
}

Answer ServerClient::Action(const std::string& page, const std::string& action, const Fields& fields, const Fields& after,
                            const std::string& hash) {
    Fields all = {{"hash", hash.empty() ? TestHash() : hash}};
    all.insert(all.end(), fields.begin(), fields.end());
    all.insert(all.end(), {{"min_version", "1"}, {"game", "ZR3"}, {"platform", "MOB"}, {"serverAction", action}});
    all.insert(all.end(), after.begin(), after.end());
    std::string body;
    for (const auto& [name, value] : all) {
        if (!body.empty()) body += '&';
        body += server::FormEscape(name) + "=" + server::FormEscape(value);
    }
    return PostRaw("/Develop/" + page + ".php", body);
}

Answer ServerClient::SignUp(const std::string& email, const std::string& nick, const std::string& password, const std::string& birthDate) {
    return Action("PlumeAccount", "signUp",
                  {{"Plume_Account::email", email}, {"Plume_Account::nick", nick}, {"Plume_Account::passwd", password},
                   {"Plume_Account::birth_date", birthDate}});
}

Answer ServerClient::SignIn(const std::string& email, const std::string& password) {
    return Action("PlumeAccount", "signIn", {{"Plume_Account::email", email}, {"Plume_Account::passwd", password}});
}

Answer ServerClient::Reset(const std::string& email, const std::string& password, const std::string& birthDate) {
    return Action("PlumeAccount", "resetPassword",
                  {{"Plume_Account::email", email}, {"Plume_Account::passwd", password}, {"Plume_Account::birth_date", birthDate}});
}

Answer ServerClient::Upload(const std::string& id, int author, const std::string& data, const std::string& session) {
    return Action("ZR3", "uploadCreature", {{"id", id}, {"author", std::to_string(author)}, {"data", data}}, {{"session", session}});
}

Answer ServerClient::Download(int offset, const std::string& orderBy, const std::string& sortBy) {
    return Action("ZR3", "downloadCreatures", {{"offset", std::to_string(offset)}, {"orderBy", orderBy}, {"sortBy", sortBy}});
}

TestAccount MakeAccount(ServerClient& client, const std::string& email, const std::string& nick, const std::string& password) {
    TestAccount account{email, nick, password, 0, {}};
    const Answer answer = client.SignUp(email, nick, password);
    const std::string content = answer.content.value_or("");
    const std::size_t tab = content.find('\t');
    EXPECT_NE(tab, std::string::npos) << "sign-up of " << email << " answered '" << content << "'";
    if (tab == std::string::npos) return account;
    account.id = std::stoi(content.substr(0, tab));
    account.session = content.substr(tab + 1);
    return account;
}

std::string CreatureText() {
    std::ifstream in(std::string(PLANKTON_SOURCE_DIR) + "/assets/Stage/Cell/Enemies/0.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string data = text.str();
    while (!data.empty() && (data.back() == '\n' || data.back() == '\r')) data.pop_back();
    return data;
}

std::string NewCreatureId() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[random() % 16];
    return id;
}

}  // namespace test
