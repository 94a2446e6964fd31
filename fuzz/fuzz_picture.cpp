// Pictures as the game loads them: header pictures of any format, and the window icon read
// as an icon, each from whatever bytes the file holds.
#include "FuzzPlatform.h"
#include "kit/GamePicture.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {
void Silent(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Image readers are plugins found through the application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Damaged pictures make the readers complain on every input.
    qInstallMessageHandler(Silent);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    for (const char* format : {static_cast<const char*>(nullptr), "ICO"}) {
        const QImage image = LoadGamePicture(bytes, format);
        if (!image.isNull()) FUZZ_CHECK(image.width() <= 2048 && image.height() <= 2048);
    }
    return 0;
}
