/*
 * The cases feed a hand-built interface list to the any-route check and compare its yes or no
 * answer, so the result does not depend on the machine running them. A helper class owns the nodes
 * and socket addresses and hands out a raw pointer, so it must outlive the call that reads the
 * list. A separate case flips the static offline switch and turns it back afterwards.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/net/network.h"

namespace {

// An interface list in getifaddrs' form, built from (flags, address) pairs.
class Interfaces {
public:
    struct Entry {
        unsigned flags;
        const char* address;  // "" for an interface without one
    };
    // All three vectors get their full size here and never grow, because the nodes hold raw
    // pointers into them. Their elements start zeroed, so a node whose address is not set keeps a
    // null ifa_addr.
    explicit Interfaces(std::vector<Entry> entries) : nodes_(entries.size()), v4_(entries.size()), v6_(entries.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ifaddrs& node = nodes_[i];
            node.ifa_flags = entries[i].flags;
            node.ifa_next = i + 1 < entries.size() ? &nodes_[i + 1] : nullptr;
            const std::string address = entries[i].address;
            // The empty string parses as neither family, so both branches are skipped for it.
            if (inet_pton(AF_INET, address.c_str(), &v4_[i].sin_addr) == 1) {
                v4_[i].sin_family = AF_INET;
                node.ifa_addr = reinterpret_cast<sockaddr*>(&v4_[i]);
            } else if (inet_pton(AF_INET6, address.c_str(), &v6_[i].sin6_addr) == 1) {
                v6_[i].sin6_family = AF_INET6;
                node.ifa_addr = reinterpret_cast<sockaddr*>(&v6_[i]);
            }
        }
    }
    // With no entries there is no first node, so the list is a null pointer.
    const ifaddrs* list() const { return nodes_.empty() ? nullptr : nodes_.data(); }

private:
    std::vector<ifaddrs> nodes_{};
    std::vector<sockaddr_in> v4_{};
    std::vector<sockaddr_in6> v6_{};
};

constexpr unsigned upRunning = IFF_UP | IFF_RUNNING;

}  // namespace

TEST(NetworkAnyRoute, CountsOnlyInterfacesThatReachPastTheMachine) {
    struct Case {
        const char* what;
        std::vector<Interfaces::Entry> entries;
        bool expected;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"loopback only", {{upRunning | IFF_LOOPBACK, "127.0.0.1"}, {upRunning | IFF_LOOPBACK, "::1"}}, false},
        {"a wired IPv4 address", {{upRunning | IFF_LOOPBACK, "127.0.0.1"}, {upRunning, "192.168.1.20"}}, true},
        {"a global IPv6 address", {{upRunning, "2001:db8::5"}}, true},
        {"IPv6 link-local only", {{upRunning, "fe80::1"}}, false},
        {"an interface that is down", {{IFF_RUNNING, "10.0.0.2"}}, false},
        {"an interface without a carrier", {{IFF_UP, "10.0.0.2"}}, false},
        {"an interface without an address", {{upRunning, ""}}, false},
    };
    for (const Case& c : cases) {
        const Interfaces interfaces(c.entries);
        EXPECT_EQ(engine::Network::AnyRoute(interfaces.list()), c.expected) << c.what;
    }
}

TEST(NetworkReachable, TheOfflineSwitchReportsNoNetwork) {
    engine::Network::SetOffline(true);
    EXPECT_FALSE(engine::Network::Reachable());
    engine::Network::SetOffline(false);
    EXPECT_FALSE(engine::Network::offline());
}
