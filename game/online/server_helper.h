#pragma once
// The game's own actions of the web server (page "ZR3"): uploading a creature under the
// signed-in account and downloading everybody's creatures in batches.

#include <memory>
#include <string>

#include "game/online/request.h"

namespace MainMenu {

class OnlineCreaturesFilter;

class ServerHelper {
public:
    static constexpr const char* page = "ZR3";

    // The names of the server's creature records; the first three are the upload's fields, the
    // last two the download's sort keys.
    struct Creature {
        static constexpr const char* Name = "ZR3_Creature";
        static constexpr const char* Prefix = "ZR3_Creature::";
        static constexpr const char* id = "id";
        static constexpr const char* author = "author";
        static constexpr const char* data = "data";
        static constexpr const char* updated = "updated";
        static constexpr const char* created = "created";
    };

    // "id", "author" (the signed-in account's id), "data", the header, then "session" (the
    // sign-in's token). The answer is not read.
    static void UploadCreature(std::shared_ptr<Common::Server::Web::Request> request, const std::string& creatureId,
                               const std::string& creatureData);
    // "offset" (the batch number from 0), "orderBy", "sortBy", the header.
    static void DownloadCreatures(std::shared_ptr<Common::Server::Web::Request> request, const OnlineCreaturesFilter& filter,
                                  int offset);
};

}  // namespace MainMenu
