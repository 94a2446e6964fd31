// Sound files as the game plays them: whatever bytes a WAV file holds go to the decoder.
#include "FuzzPlatform.h"
#include "platform/WavDecoder.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedWave wave = DecodeWave(FuzzBytes(data, size));
    if (wave.IsValid()) {
        // Whole frames only, within the limits on rate, channels and length, and a length that
        // the player can time.
        FUZZ_CHECK(wave.sampleRate >= kMinSampleRate && wave.sampleRate <= kMaxSampleRate);
        FUZZ_CHECK(wave.channels >= 1 && wave.channels <= kMaxChannels);
        FUZZ_CHECK(wave.pcm.size() % (2 * wave.channels) == 0);
        FUZZ_CHECK(wave.pcm.size() / 2 <= kMaxSamples);
        FUZZ_CHECK(wave.DurationUs() >= 0);
    }
    return 0;
}
