#pragma once
// IRewardVideoController: who asked for a rewarded video hears how it ended: it could not be
// loaded, or it was watched to the reward. A video closed before the reward reports nothing.

#include <any>

class IRewardVideoController {
public:
    virtual ~IRewardVideoController() = default;
    virtual void OnFailedToLoad(std::any sender, std::any args) = 0;
    virtual void OnReward(std::any sender, std::any args) = 0;
};
