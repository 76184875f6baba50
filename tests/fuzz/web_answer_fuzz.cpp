// A body from the game's web server, read the ways the game reads answers: the framing, then
// the content as a number, a sign-in answer and a download batch (every record either a
// creature that passes the check or a damaged one with its reason); and the same bytes as a
// typed e-mail address and birth date. None of them may crash or fail other than by their
// typed errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/storage/files.h"
#include "game/creature/catalogue.h"
#include "game/data/errors.h"
#include "game/online/account/birth_date.h"
#include "game/online/account/email_address.h"
#include "game/online/account/sign_in_response_data.h"
#include "game/online/online_creatures_holder.h"
#include "game/online/web_server.h"

namespace {

const UpgradeCatalogue& TheCatalogue() {
    static const UpgradeCatalogue catalogue =
        Catalogue::Parse(engine::Files::ReadAll(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets" / Catalogue::fileName)).ById();
    return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string content = Common::Server::Web::WebServer::GetText(body);
    // The content is the failure sentinel or a piece of the body.
    if (content != Common::Server::Web::WebServer::failure && body.find(content) == std::string_view::npos) std::abort();
    const Common::Server::Web::Response response(content);
    try {
        (void)response.Int();
    } catch (const TextFormatError&) {
    }
    try {
        const Common::Account::SignInResponseData signIn(response);
        if (signIn.localAccount.id < 0) std::abort();
    } catch (const TextFormatError&) {
    }
    const auto batch = MainMenu::OnlineCreaturesHolder::ReadBatch(response, TheCatalogue());
    for (const auto& record : batch.records)
        if (record.Damaged() == record.problem.empty()) std::abort();
    (void)EmailAddress::IsValid(body);
    if (const auto date = BirthDate::Read(body, "%d.%m.%Y"); date && date->size() != 10) std::abort();
    return 0;
}
