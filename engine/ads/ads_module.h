#pragma once
// AdsModule: owns the engine's ads platform and publishes it as AdsPlatform::current() for as
// long as the module lives.

#include <memory>

#include "engine/ads/ads_platform.h"
#include "engine/core/engine.h"

namespace engine {

class AdsModule : public Module {
public:
    explicit AdsModule(std::unique_ptr<AdsPlatform> platform);
    AdsModule(const AdsModule&) = delete;
    ~AdsModule() override;

    AdsPlatform& platform() const { return *platform_; }

private:
    std::unique_ptr<AdsPlatform> platform_;
};

}  // namespace engine
