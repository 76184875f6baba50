#pragma once
// The mean colour of a square patch of a screenshot, for checks that read what was drawn where.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/texture.h"

// The mean of the (2r + 1)² pixels round (cx, cy) (lower-left origin) that lie on the picture;
// a patch wholly off the picture is a failed expectation.
inline engine::Color32 MeanPixel(const engine::Texture& shot, int cx, int cy, int r) {
    int sum[3] = {0, 0, 0}, n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            const engine::Color32 c = shot.GetPixel32(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++n;
        }
    EXPECT_GT(n, 0) << "a point off the picture";
    n = std::max(n, 1);
    return engine::Color32(static_cast<unsigned char>(sum[0] / n), static_cast<unsigned char>(sum[1] / n),
                           static_cast<unsigned char>(sum[2] / n), 255);
}
