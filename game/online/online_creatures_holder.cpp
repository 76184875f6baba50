/*
 * Loads shared creatures batch by batch: Begin with a filter and LoadNewItems both lead to
 * DownloadCreatures, whose answer passes through LoadCreatures and ReadBatch into the list.
 */
#include "game/online/online_creatures_holder.h"

#include "game/creature/catalogue.h"
#include "game/online/server_helper.h"

namespace MainMenu {

OnlineCreaturesHolder::Batch OnlineCreaturesHolder::ReadBatch(const Common::Server::Web::Response& response,
                                                             const UpgradeCatalogue& catalogue) {
    Parser parser = response.Parser();
    Batch batch;
    batch.last = parser.Char() == '1';
    while (!parser.IsEnd()) batch.records.emplace_back(parser, catalogue);
    return batch;
}

const UpgradeCatalogue& OnlineCreaturesHolder::Catalogue() {
    // Loaded on first use and then kept; a catalogue set beforehand is used instead.
    if (!catalogue) catalogue = std::make_shared<const UpgradeCatalogue>(::Catalogue::Load().ById());
    return *catalogue;
}

void OnlineCreaturesHolder::Begin(const OnlineCreaturesFilter& newFilter) {
    filter = newFilter;
    DownloadCreatures();
}

void OnlineCreaturesHolder::DownloadCreatures() {
    auto request = std::make_shared<Common::Server::Web::Request>(openStatus);
    // The generation is captured when asking and raised by OnClear, so an answer asked for before
    // a clear no longer matches. The Ref covers a list that is gone by then.
    request->onComplete = [self = engine::Ref<OnlineCreaturesHolder>(this), generation = generation_](
                              const Common::Server::Web::Response& response) {
        if (self && self->generation_ == generation) self->LoadCreatures(response);
    };
    ServerHelper::DownloadCreatures(std::move(request), filter, offset);
    // The first request passes 0, the next one 1.
    ++offset;
}

void OnlineCreaturesHolder::LoadCreatures(const Common::Server::Web::Response& response) {
    Batch batch = ReadBatch(response, Catalogue());
    AddItems(batch.records, batch.last);
}

void OnlineCreaturesHolder::LoadNewItems() { DownloadCreatures(); }

}  // namespace MainMenu
