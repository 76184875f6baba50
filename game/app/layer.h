#pragma once
// Physics layers: masks, and in Layer::Number the layer numbers objects are put on.

struct Layer {
    static constexpr int ignoreRaycast = 1 << 2;
    static constexpr int default_ = 1 << 0;
    static constexpr int body = 1 << 10;   // creature bodies
    static constexpr int upgrade = 1 << 11;  // body parts
    static constexpr int obstacle = default_ | body;

    struct Number {
        static constexpr int ignoreRaycast = 2;
        static constexpr int body = 10;
        static constexpr int upgrade = 11;
    };
};
