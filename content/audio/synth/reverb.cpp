/*
 * Adds a stereo reverb tail to a mix from a mono send. Both sides get the same delayed input but
 * run delay lines of different lengths, which is what sets them apart before the width weights
 * blend them. Line contents and positions persist between calls, so one object carries its tail
 * into the next call.
 */
#include "reverb.h"

namespace content::synth {

namespace {

// Delay lengths in samples at 44.1 kHz: mutually prime-ish so the echoes never line up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kReferenceRate = 44100.0;
// Offsets the build-up in eight summed combs: at feedback 0.924 a steady input grows about 105
// times, and this brings it to about 1.6.
constexpr float kInputGain = 0.015f;
constexpr float kAllPassFeedback = 0.5f;

std::size_t Scaled(int samples, double sampleRate) {
    auto n = static_cast<std::size_t>(samples * sampleRate / kReferenceRate);
    // A line needs at least one sample, because `Run` reads it before wrapping the index.
    return n < 1 ? 1 : n;
}

}  // namespace

// Room 0..1 maps to feedback 0.7..0.98, staying below 1 so the tail decays. Width 1 keeps the
// sides apart (weights 1 and 0); width 0 gives both the same even blend.
Reverb::Reverb(const ReverbSettings& settings, double sampleRate)
    : feedback_(static_cast<float>(settings.room * 0.28 + 0.7)),
      damp_(static_cast<float>(settings.damping * 0.4)),
      wet1_(static_cast<float>(0.5 + settings.width * 0.5)),
      wet2_(static_cast<float>((1.0 - settings.width) * 0.5)),
      predelay_(static_cast<std::size_t>(settings.predelay * sampleRate)) {
    for (int side = 0; side < 2; ++side) {
        Side& s = side == 0 ? left_ : right_;
        int spread = side == 0 ? 0 : kStereoSpread;
        for (int length : kCombLengths) s.combs.push_back({std::vector<float>(Scaled(length + spread, sampleRate)), 0, 0});
        for (int length : kAllPassLengths) s.allPasses.push_back({std::vector<float>(Scaled(length + spread, sampleRate)), 0});
    }
}

float Reverb::Run(Side& side, float input, float feedback, float damp) {
    float sum = 0;
    for (Comb& c : side.combs) {
        float y = c.line[c.at];
        // This one-pole low-pass sits inside the feedback loop, so highs lose more on every pass.
        c.store = y * (1.0f - damp) + c.store * damp;
        c.line[c.at] = input + c.store * feedback;
        if (++c.at == c.line.size()) c.at = 0;
        sum += y;
    }
    for (AllPass& a : side.allPasses) {
        float delayed = a.line[a.at];
        a.line[a.at] = sum + delayed * kAllPassFeedback;
        if (++a.at == a.line.size()) a.at = 0;
        // Uses the incoming `sum` once more, so it must follow the line write above.
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(const std::vector<float>& send, StereoBuffer& out, float gain) {
    std::size_t frames = out.Frames();
    float* outLeft = out.left.data();
    float* outRight = out.right.data();
    for (std::size_t i = 0; i < frames; ++i) {
        // Testing `predelay_` first keeps the unsigned subtraction from wrapping. Past the end of
        // the send, zeros let the tail ring on until `out` ends.
        float input = i >= predelay_ && i - predelay_ < send.size() ? send[i - predelay_] * kInputGain : 0.0f;
        float l = Run(left_, input, feedback_, damp_);
        float r = Run(right_, input, feedback_, damp_);
        outLeft[i] += gain * (l * wet1_ + r * wet2_);
        outRight[i] += gain * (r * wet1_ + l * wet2_);
    }
}

}  // namespace content::synth
