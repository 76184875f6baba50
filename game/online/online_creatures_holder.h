#pragma once
// OnlineCreaturesHolder: the paged list of shared creatures. It asks the server for batch
// after batch of the filter's order as the list's pages run out, until the server says the
// batch was the last. A record whose creature cannot be built (a broken text, an unknown
// upgrade, sizes the editor cannot make) is listed as damaged with the reason; the rest of its
// batch is listed as usual. Its previews are built as the local list's are (see
// CreaturesHolder), once the menu has begun it with its stage stock.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/creature/upgrade_schema.h"
#include "game/online/online_creature_data.h"
#include "game/online/online_creature_holder.h"
#include "game/online/online_creatures_filter.h"
#include "game/online/request.h"
#include "game/online/response.h"
#include "game/menu/creatures_holder.h"

namespace MainMenu {

class OnlineCreaturesHolder : public CreaturesHolder<OnlineCreatureHolder, OnlineCreatureData> {
    ENGINE_COMPONENT(OnlineCreaturesHolder)
public:
    using Data = OnlineCreatureData;
    using CreaturesHolder::Begin;
    // A batch as the server sent it.
    struct Batch {
        bool last = false;
        std::vector<Data> records;
    };
    // The first character "1" marks the last batch; records follow up to the end.
    static Batch ReadBatch(const Common::Server::Web::Response& response, const UpgradeCatalogue& catalogue);

    // Takes the filter and asks for the first batch.
    void Begin(const OnlineCreaturesFilter& newFilter);
    void DownloadCreatures();
    void LoadCreatures(const Common::Server::Web::Response& response);
    void LoadNewItems() override;
    // Clearing starts the list again from the first batch; answers still on their way for the
    // list as it was are dropped.
    void OnClear() override {
        offset = 0;
        ++generation_;
    }

    // The catalogue that downloaded creatures are checked against (the shipped one by default).
    const UpgradeCatalogue& Catalogue();

public:
    OnlineCreaturesFilter filter;
    // Batches asked for so far.
    int offset = 0;
    // The loading window of the requests (none: no status shown).
    Common::Server::Web::Request::StatusFactory openStatus;
    std::shared_ptr<const UpgradeCatalogue> catalogue;

private:
    int generation_ = 0;
};

}  // namespace MainMenu
