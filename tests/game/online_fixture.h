#pragma once
// A headless game with its UI, a toast and a blocker, a web server object, and a real
// plankton-server on loopback with its own SQLite database (batches of two creatures). Pump
// steps frames until a condition holds, waiting on the transfers between frames.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "engine/storage/folders.h"
#include "engine/ui/text.h"
#include "game/online/account/account_key.h"
#include "game/online/account/plume_account.h"
#include "game/online/web_server.h"
#include "game/ui/blocker_controller.h"
#include "game/ui/blocker_window.h"
#include "game/ui/templates/blocker_layer_template.h"
#include "game/ui/templates/toast_template.h"
#include "game/ui/toast.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/game/temp_folders.h"
#include "tests/support/server/running_server.h"

namespace gametest {

class OnlineServerTest : public GameUiTest {
protected:
    void SetUp() override {
        engine::Folders::SetAssets(std::filesystem::path(PLANKTON_SOURCE_DIR) / "assets");
        Common::Account::AccountKey::SetBackend(Common::Account::AccountKey::Backend::File);
        Common::Account::PlumeAccount::LogOut();
        ASSERT_TRUE(server->ok());
        UiTemplates::BuildToast();
        blockerController = std::make_unique<BlockerController>(UiTemplates::BuildBlockerLayer());
        Common::Server::Web::WebServer::main = nullptr;  // the last test's engine took its server along
        web = &Common::Server::Web::WebServer::Ensure();
        web->baseUrl = "http://127.0.0.1:" + std::to_string(server->port());
    }
    void TearDown() override {
        Common::Account::PlumeAccount::isSignedIn = false;
        Common::Account::AccountKey::SetBackend(Common::Account::AccountKey::Backend::Automatic);
        engine::Network::SetOffline(false);
    }

    // Steps frames until `done` holds (true), or gives up after `seconds` of waiting.
    bool Pump(const std::function<bool()>& done, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            engine.Step();
            if (done()) return true;
            engine::WebRequest::WaitForActivity(std::chrono::milliseconds(20));
        }
        return done();
    }
    std::string ToastText() const { return Toast::main && Toast::main->text ? Toast::main->text->text : std::string(); }

    TempFolders folders;
    test::TestDatabase db{test::Backend::Sqlite};
    std::unique_ptr<test::RunningServer> server =
        std::make_unique<test::RunningServer>(db, std::vector<std::string>{"--batch-size", "2"}, PLANKTON_HASH_PHRASE);
    std::unique_ptr<BlockerController> blockerController;
    Common::Server::Web::WebServer* web = nullptr;
};

}  // namespace gametest
