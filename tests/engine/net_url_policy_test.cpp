// Which URLs the engine's web requests take: https everywhere, plain http only on loopback.
#include <gtest/gtest.h>

#include "engine/net/web_request.h"

// Asks two separate questions of each URL: whether a request may go out, which an empty refusal
// text answers, and whether its host is loopback. The ftp row is loopback yet refused, and the
// file row is allowed without being loopback.
TEST(WebRequestUrlPolicy, PlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed, loopback;
    };
    for (auto [url, allowed, loopback] : {Case{"https://plankton.example/Develop/ZR3.php", true, false},
                                          Case{"http://127.0.0.1:8080/x", true, true},
                                          Case{"http://127.9.8.7/x", true, true},
                                          Case{"http://localhost:1/x", true, true},
                                          Case{"http://LOCALHOST/x", true, true},
                                          Case{"http://[::1]:80/x", true, true},
                                          Case{"http://plankton.example/x", false, false},
                                          Case{"http://128.0.0.1/x", false, false},
                                          Case{"http://127.0.0.1.evil.example/x", false, false},
                                          Case{"http://localhost.evil.example/x", false, false},
                                          Case{"ftp://127.0.0.1/x", false, true},
                                          Case{"file:///tmp/a", true, false},
                                          Case{"not a url", false, false}}) {
        EXPECT_EQ(engine::WebRequest::RefusalOf(url).empty(), allowed) << url;
        EXPECT_EQ(engine::WebRequest::IsLoopbackUrl(url), loopback) << url;
    }
}

TEST(WebRequestUrlPolicy, ARefusedUrlFailsAtSendWithoutATransfer) {
    auto request = engine::WebRequest::PostForm("http://plankton.example/Develop/ZR3.php", {{"password", "secret"}});
    request->Send();
    // The refusal is complete when Send returns, with no waiting or pumping, and the running count
    // of 0 below shows that no transfer was left behind.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("https"), std::string::npos) << request->error();
    EXPECT_EQ(engine::WebRequest::runningCount(), 0);
}
