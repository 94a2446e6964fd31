// Draws the splash picture with the game's own artwork code and writes it as PNG, once at each
// device pixel ratio the game ships it for, so that starting the game decodes a small file
// instead of painting gradients and text. The game draws the picture itself at any other ratio,
// or when the files are missing or damaged.
// Usage: make_splash OUTPUT_FOLDER  (writes splash.png and splash@2x.png)
#include "assets/art/Art.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>
#include <utility>

namespace {
bool Opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255) return false;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    // Built on machines without a display; the picture does not depend on one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_splash OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_splash: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto& [dpr, name] : {std::pair{1, "splash.png"}, std::pair{2, "splash@2x.png"}}) {
        QImage image = Art::Splash(dpr).toImage();
        // Opaque throughout: without the alpha channel the file is smaller and quicker to read.
        if (Opaque(image)) image = image.convertToFormat(QImage::Format_RGB32);
        const QString path = out.filePath(QString::fromLatin1(name));
        QImageWriter writer(path, "png");
        if (!writer.write(image)) {
            std::fprintf(stderr, "make_splash: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
