// Help pages as the help window reads them: a file of any bytes, read and decoded.
#include "FuzzPlatform.h"
#include "help/HelpText.h"

#include <QStringEncoder>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPlatform platform;
    static const bool installed = (InstallPlatform(&platform), true);
    (void)installed;
    platform.file = FuzzBytes(data, size);
    const QString text = ReadHelpText(QStringLiteral("\\rules.txt"));

    // Either one character per byte (Windows-1252) or the UTF-8 that encodes back to the same
    // bytes, less a byte order mark.
    if (text != DecodeWindows1252(platform.file)) {
        QByteArray expected = platform.file;
        if (expected.startsWith("\xEF\xBB\xBF")) expected.remove(0, 3);
        FUZZ_CHECK(text.toUtf8() == expected);
    } else {
        FUZZ_CHECK(text.size() == platform.file.size());
    }
    return 0;
}
