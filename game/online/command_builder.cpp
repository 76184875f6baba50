#include "game/online/command_builder.h"

using Common::Server::Web::WebServer;

int CommandBuilder::Add(std::string query) {
    queries.push_back(std::move(query));
    const int number = queriesAmount++;
    command += std::to_string(number);
    return number;
}

int CommandBuilder::If(std::string query) {
    command += 'i';
    return Add(std::move(query));
}


WebServer::ArgumentPtr CommandBuilder::Command() const {
    // An empty script is sent as the empty text (a plain argument would send it as 0).
    return WebServer::TextArgument::Of("commands", command);
}

WebServer::ArgumentPtr CommandBuilder::Queries() const { return WebServer::SetQueries(queries); }

std::string CommandBuilder::ToString() const {
    std::string out;
    for (const std::string& query : queries) out += query + "\n";
    return out;
}
