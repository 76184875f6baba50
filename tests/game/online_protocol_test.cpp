// The web client's form, answer framing, responses and requests, without a server.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/other_utils.h"
#include "game/app/preference.h"
#include "game/data/errors.h"
#include "game/online/command_builder.h"
#include "game/online/control_panel.h"
#include "game/online/loading_window.h"
#include "game/online/server_address.h"
#include "game/online/web_server.h"
#include "tests/game/temp_folders.h"

using namespace Common::Server::Web;
using Form = WebServer::Form;

// The fields are compared as an ordered list, so a changed order fails as well as a changed value.
TEST(WebServerForm, HashFirstThenArgumentsInOrderThenTheHeader) {
    // An empty value given to Argument is sent as 0, while TextArgument keeps it empty. What a
    // user typed therefore needs TextArgument. The array becomes one field per element, numbered
    // from 0.
    WebServer::Arguments arguments = {WebServer::Argument::Of("empty", std::string()), WebServer::Argument::Of("minus", -1),
                                      std::make_shared<WebServer::ArgumentArray>("query", std::vector<std::string>{"a", "b", "c"}),
                                      WebServer::TextArgument::Of("typed", "")};
    for (const auto& a : ControlPanel::GetHeader("signIn")) arguments.push_back(a);
    const Form form = WebServer::BuildForm(arguments);
    const Form expected = {{"hash", OtherUtils::Md5Sum(PLANKTON_HASH_PHRASE)},
                           {"empty", "0"},
                           {"minus", "-1"},
                           {"query0", "a"},
                           {"query1", "b"},
                           {"query2", "c"},
                           {"typed", ""},
                           {"min_version", "1"},
                           {"game", "ZR3"},
                           {"platform", "MOB"},
                           {"serverAction", "signIn"}};
    EXPECT_EQ(form, expected);
    // An MD5 sum as hexadecimal text: 16 bytes, two digits each.
    EXPECT_EQ(WebServer::Hash().size(), 32u);
}

TEST(WebServerForm, ArgumentFactoriesNameTheirFields) {
    // SetQuery and SetQueries both number from 0, so using them together gives two fields called
    // query0. The form keeps both, since it is a list of pairs and not a map.
    const Form form = WebServer::BuildForm({WebServer::SetCommands("i0"), WebServer::GetLog(), WebServer::SetOperationId(7),
                                            WebServer::SetQuery("select 1"), WebServer::SetQueries({"q"})});
    const Form expected = {{"hash", WebServer::Hash()}, {"commands", "i0"}, {"log", "-1"}, {"operationId", "7"},
                           {"query0", "select 1"},    {"query0", "q"}};
    EXPECT_EQ(form, expected);
}

TEST(WebServerAnswer, ContentLiesStrictlyBetweenTheFirstMarkers) {
    const std::string failure(WebServer::failure);
    struct Case {
        const char* body;
        std::string content;
    };
    // Content runs from the first start marker to the first end marker behind it; a second start
    // marker in between is part of the content. A missing, cut or reversed marker gives the
    // failure text, while two markers with nothing between them give an empty string, which is not
    // a failure.
    for (const auto& [body, content] : {Case{"<html><!--START-->42<!--END--></html>", "42"},
                                        Case{"<!--START--><!--END-->", ""},
                                        Case{"<!--START-->a<!--END-->b<!--END-->", "a"},
                                        Case{"<!--START-->a<!--START-->b<!--END-->", "a<!--START-->b"},
                                        Case{"<!--START-->no end", failure},
                                        Case{"no start<!--END-->", failure},
                                        Case{"<!--END--><!--START-->x", failure},
                                        Case{"<!--START<!--END-->", failure},
                                        Case{"", failure}})
        EXPECT_EQ(WebServer::GetText(body), content) << body;
}

TEST(WebServerAnswer, AbortReasonsReadAsWords) {
    EXPECT_EQ(WebServer::MessageOf(WebServer::AbortReason::InternetConnectionError), "Internet Connection Error");
    EXPECT_EQ(WebServer::MessageOf(WebServer::AbortReason::ConnectionTimeout), "Connection Timeout");
}

TEST(ResponseReading, IntegersFlagsAndLists) {
    EXPECT_EQ(Response("-42").Int(), -42);
    // Reading stops at the first character that is not a digit, so a number can lead a longer
    // answer.
    EXPECT_EQ(Response("42\tsession").Int(), 42);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is not
    // part of the literal.
    EXPECT_EQ(Response("-2147483648").Int(), -2147483647 - 1);
    // No digits at all, or a value beyond an int: 2147483648 is one more than the largest. Both
    // throw and return no number.
    for (const char* broken : {"", "-", "abc", "2147483648", "99999999999"}) EXPECT_THROW(Response(broken).Int(), TextFormatError) << broken;
    EXPECT_TRUE(Response("false").IsFalse());
    // The word is looked for anywhere in the text, inside a longer word too, but with its case:
    // "False" does not count.
    EXPECT_TRUE(Response("it is falsely so").IsFalse());
    EXPECT_FALSE(Response("False").IsFalse());
    EXPECT_TRUE(Response("").IsEmpty());
    // The newline after the last row ends it and does not start a fourth, empty one.
    const std::vector<std::string> rows = Response("a\nb\nc\n").GetList<std::string>([](Parser& p) { return p.Row(); });
    EXPECT_EQ(rows, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RequestOutcome, ExactlyOneOutcomeReachesTheCaller) {
    std::vector<std::string> heard;
    // Builds a request that notes each callback in heard, with or without an error action.
    auto make = [&](bool withError) {
        auto request = withError ? std::make_shared<Request>([&](const std::string& m) { heard.push_back("error:" + m); })
                                 : std::make_shared<Request>();
        request->onComplete = [&](const Response& r) { heard.push_back("complete:" + r.Text()); };
        request->onFail = [&] { heard.push_back("fail"); };
        request->onAbort = [&] { heard.push_back("abort"); };
        return request;
    };
    // The leading newline marks the rest as a message. It is removed before the text is handed on,
    // and fail comes before the error.
    make(true)->Complete("\nNo such account");
    EXPECT_EQ(heard, (std::vector<std::string>{"fail", "error:No such account"}));
    heard.clear();
    make(true)->Complete("");
    EXPECT_EQ(heard, (std::vector<std::string>{"complete:"}));
    heard.clear();
    // Kept in a variable, since its aborted flag is read after the call.
    auto aborted = make(false);
    aborted->Abort();
    EXPECT_TRUE(aborted->aborted);
    EXPECT_EQ(heard, (std::vector<std::string>{"fail", "abort"}));
    // Without an error action the message goes to the toast (the log, without a scene).
    heard.clear();
    make(false)->Complete("\nShown");
    EXPECT_EQ(heard, (std::vector<std::string>{"fail"}));
}

TEST(LoadingWindowText, PercentRoundsHalvesToEven) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so their percentages are true halves: 12.5 goes down to
    // 12 and 37.5 up to 38. Rounding halves up would give 13 for the first.
    for (auto [progress, text] : {Case{0, "Loading 0%"}, Case{0.125f, "Loading 12%"}, Case{0.375f, "Loading 38%"},
                                  Case{0.5f, "Loading 50%"}, Case{1, "Loading 100%"}})
        EXPECT_EQ(LoadingWindow::StatusText(progress), text) << progress;
}

TEST(ServerAddressSetting, TheRunsUrlThenTheStoredOneThenTheBuilds) {
    TempFolders folders;
    EXPECT_EQ(ServerAddress::BaseUrl(), std::string(ServerAddress::DefaultUrl()));
    // Stored with a slash at the end, which BaseUrl leaves out.
    Preference::Server::SetUrl("https://stored.example/");
    Preference::Server::SetCaFile("/etc/ca.pem");
    EXPECT_EQ(ServerAddress::BaseUrl(), "https://stored.example");
    EXPECT_EQ(ServerAddress::CaFile(), "/etc/ca.pem");
    // An empty CA file given for the run counts as set and hides the stored one. Only nullopt
    // means not given.
    ServerAddress::SetForRun("https://run.example", "");
    EXPECT_EQ(ServerAddress::BaseUrl(), "https://run.example");
    EXPECT_EQ(ServerAddress::CaFile(), "");
    // Takes the run's values back, so the stored address shows again.
    ServerAddress::SetForRun(std::nullopt, std::nullopt);
    EXPECT_EQ(ServerAddress::BaseUrl(), "https://stored.example");
}
