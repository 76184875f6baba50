/*
 * Runs two circular delay lines of equal length that feed each other through low-pass filters, one
 * frame at a time.
 */
#include "echo.h"

namespace content::synth {

// The extra slot keeps the lines from being empty at zero delay; 0.5 s at 22,050 Hz gives 11,026
// slots.
Echo::Echo(double delaySeconds, double feedback, double toneCutoff, double sampleRate)
    : left_(static_cast<std::size_t>(delaySeconds * sampleRate) + 1),
      right_(left_.size()),
      feedback_(static_cast<float>(feedback)),
      toneLeft_(toneCutoff, sampleRate),
      toneRight_(toneCutoff, sampleRate) {}

void Echo::Process(const std::vector<float>& send, StereoBuffer& out, std::vector<float>& reverbSend, float reverbShare) {
    std::size_t frames = out.Frames();
    for (std::size_t i = 0; i < frames; ++i) {
        float input = i < send.size() ? send[i] : 0.0f;
        // Both slots are read before being overwritten, so they hold what was written one full lap
        // earlier.
        float l = left_[at_];
        float r = right_[at_];
        // The input enters on the left; each side feeds the other, so the repeats alternate.
        left_[at_] = input + feedback_ * toneRight_.Process(r);
        right_[at_] = feedback_ * toneLeft_.Process(l);
        if (++at_ == left_.size()) at_ = 0;
        out.left[i] += l;
        out.right[i] += r;
        if (i < reverbSend.size()) reverbSend[i] += reverbShare * (l + r);
    }
}

}  // namespace content::synth
