#pragma once
// Tests against a running plankton-server, once per storage backend.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/server/running_server.h"
#include "tests/support/server/server_client.h"

namespace test {

class ServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        if (db->skipped()) GTEST_SKIP() << db->unavailable();
        ASSERT_TRUE(db->unavailable().empty()) << db->unavailable();
    }

    // Starts a server on the test's database (several may share it).
    RunningServer& Start(std::vector<std::string> options = {}) {
        servers.push_back(std::make_unique<RunningServer>(*db, std::move(options)));
        return *servers.back();
    }

    std::unique_ptr<TestDatabase> db;
    std::vector<std::unique_ptr<RunningServer>> servers;
};

#define PLANKTON_SERVER_BACKENDS(suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName)

}  // namespace test
