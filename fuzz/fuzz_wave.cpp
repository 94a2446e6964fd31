// Sound files as the game plays them: whatever bytes a WAV file holds go to the decoder.
#include "FuzzPlatform.h"
#include "platform/WavDecoder.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedWave wave = DecodeWave(FuzzBytes(data, size));
    if (wave.IsValid()) {
        // Whole frames only, and a length that the player can time.
        FUZZ_CHECK(wave.format.bytesPerFrame() > 0);
        FUZZ_CHECK(wave.pcm.size() % wave.format.bytesPerFrame() == 0);
        FUZZ_CHECK(wave.DurationUs() >= 0);
    }
    return 0;
}
