/*
 * Owns the ads platform, publishes it as the current one, and on destruction withdraws it unless
 * another has replaced it.
 */
#include "engine/ads/ads_module.h"

#include <cassert>

namespace engine {

AdsModule::AdsModule(std::unique_ptr<AdsPlatform> platform) : platform_(std::move(platform)) {
    assert(platform_ && "an ads module needs a platform");
    AdsPlatform::current_ = platform_.get();
}

AdsModule::~AdsModule() {
    if (AdsPlatform::current_ == platform_.get()) AdsPlatform::current_ = nullptr;
}

}  // namespace engine
