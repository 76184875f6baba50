#pragma once
// What an ads platform's requests and events carry.

#include <string>

namespace engine {

// The targeting of an ad request; the default request asks for any ad.
struct AdRequest {};

// Why an ad could not be loaded.
struct AdError {
    std::string message;
};

// What a rewarded video pays once it has been watched to the end.
struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace engine
