#pragma once
// The desktop's house ads: tips about the creature's abilities, each with its ability's icon.

#include <vector>

#include "engine/ads/house_ad_card.h"

struct HouseAdCards {
    static std::vector<engine::HouseAdCard::Content> Tips();
};
