#pragma once
// CommandBuilder: collects SQL statements and writes the command script that tells the server
// in which order and under which conditions to run them: statement numbers and one-letter
// operators without separators ("i01e2": if statement 0, then 1, else 2).

#include <string>
#include <vector>

#include "game/online/web_server.h"

class CommandBuilder {
public:
    CommandBuilder() { queries.reserve(2); }

    // Appends the statement and its number to the script; returns the number.
    int Add(std::string query);
    int If(std::string query);
    void Else() { command += 'e'; }
    void Quit() { command += 'q'; }
    void ReturnFalse() { command += 'f'; }

    // The "commands" field with the script, and the fields query0, query1, ...
    Common::Server::Web::WebServer::ArgumentPtr Command() const;
    Common::Server::Web::WebServer::ArgumentPtr Queries() const;
    // The statements, one a line.
    std::string ToString() const;

    std::vector<std::string> queries;
    std::string command;
    int queriesAmount = 0;
};
