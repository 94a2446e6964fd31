// ReadTextFile on a file of any bytes, as the board reads its deal sound.
#include "FuzzPlatform.h"
#include "core/GameFiles.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPlatform platform;
    static const bool installed = (InstallPlatform(&platform), true);
    (void)installed;
    platform.file = FuzzBytes(data, size);
    QByteArray text;
    FUZZ_CHECK(ReadTextFile(QStringLiteral("\\SOUND\\DEALSOFT.WAV"), text));
    // The file with its blanks at both ends trimmed, nothing else changed.
    FUZZ_CHECK(!text.startsWith(' ') && !text.endsWith(' '));
    const qsizetype at = platform.file.indexOf(text);
    FUZZ_CHECK(at >= 0);
    FUZZ_CHECK(platform.file.left(at).count(' ') == at);
    const QByteArray tail = platform.file.mid(at + text.size());
    FUZZ_CHECK(tail.count(' ') == tail.size());
    return 0;
}
