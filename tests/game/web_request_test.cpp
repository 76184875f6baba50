/*
 * Follows requests from creation through sending, polling or waiting to their result, error text
 * and the count of running requests. File URLs and a loopback port keep the tests independent of
 * any outside network.
 */
#include <gtest/gtest.h>

#include "engine/net/web_request.h"
#include "engine/storage/files.h"
#include "tests/game/temp_folders.h"

TEST(WebRequest, FileUrlsAreFetchedWithoutBlockingAndFinishWithTheirBody) {
    TempFolders folders;
    const std::string content(200000, 'z');
    engine::Files::ReplaceAtomically(folders.assets() / "asset.bin", content);
    auto request = engine::WebRequest::Get("file://" + (folders.assets() / "asset.bin").string());
    EXPECT_FALSE(request->isDone());
    request->Send();
    for (int polls = 0; polls < 1000 && !request->isDone(); ++polls) {
    }
    // Either the bounded polling has seen the end or Wait gives up after ten seconds, so a stuck
    // request fails the test instead of hanging it.
    ASSERT_TRUE(request->isDone() || request->Wait(std::chrono::seconds(10)));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), content);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    // A finished request leaves the running count even while its object is still held.
    EXPECT_EQ(engine::WebRequest::runningCount(), 0);
}

TEST(WebRequest, FailuresAndAbortsAreReported) {
    TempFolders folders;
    auto missing = engine::WebRequest::Get("file://" + (folders.assets() / "missing").string());
    // True from Wait means finished, not successful, so callers must still check succeeded().
    EXPECT_TRUE(missing->Wait(std::chrono::seconds(10)));
    EXPECT_FALSE(missing->succeeded());
    EXPECT_FALSE(missing->error().empty());

    // Nothing listens on this loopback port: the connection is refused or still pending.
    auto post = engine::WebRequest::PostForm("http://127.0.0.1:9/x", {{"a b", "c&d=é"}});
    post->Send();
    post->Abort();
    // Abort finishes the request on the spot; no Wait is needed before reading the state.
    EXPECT_TRUE(post->isDone());
    EXPECT_EQ(post->error(), "aborted");
    EXPECT_EQ(engine::WebRequest::runningCount(), 0);

    auto second = engine::WebRequest::Get("http://127.0.0.1:9/y");
    second->Send();
    // The caller's pointer stays usable after AbortAll and shows a finished, failed request.
    engine::WebRequest::AbortAll();
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(second->succeeded());
}

TEST(WebRequest, FormFieldsAreEscaped) {
    // A space becomes %20 rather than a plus, and é is escaped as its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(engine::WebRequest::Escape("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
}
