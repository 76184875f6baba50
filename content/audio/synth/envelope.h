#pragma once
// Amplitude envelopes of a note: attack, decay to a sustain level, release after the note ends.
// The attack is a raised-cosine rise (no corner to click on); decay and release are exponential.

#include "dsp_math.h"

namespace content::synth {

struct AdsrShape {
    double attack = 0.01;   // seconds to full level
    double decay = 0.2;     // seconds for the fall towards sustain to cover 1/e of the way
    double sustain = 1.0;   // level held while the note is on
    double release = 0.3;   // seconds for the level to fall by 1/e after the note ends
};

class Adsr {
public:
    // `gateSamples`: how long the note is held, in samples.
    Adsr(const AdsrShape& shape, double sampleRate, long gateSamples)
        : attackSamples_(static_cast<long>(shape.attack * sampleRate)),
          gate_(gateSamples),
          sustain_(shape.sustain),
          decayFactor_(DecayFactor(shape.decay, sampleRate)),
          releaseFactor_(DecayFactor(shape.release, sampleRate)) {
        if (attackSamples_ > 0) attackStep_ = 1.0 / static_cast<double>(attackSamples_);
    }

    float Next() {
        if (n_ < gate_) {
            if (n_ < attackSamples_) {
                double x = static_cast<double>(n_) * attackStep_;
                // Smoothstep rise: 3x^2 - 2x^3, flat at both ends.
                level_ = x * x * (3.0 - 2.0 * x);
            } else {
                level_ = sustain_ + (level_ - sustain_) * decayFactor_;
            }
        } else {
            level_ *= releaseFactor_;
        }
        ++n_;
        return static_cast<float>(level_);
    }

private:
    long attackSamples_;
    long gate_;
    double sustain_;
    double decayFactor_;
    double releaseFactor_;
    double attackStep_ = 0;
    double level_ = 0;
    long n_ = 0;
};

}  // namespace content::synth
