#include "kit/GamePicture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace {
// Far above the largest picture the game shows, and small enough that a file claiming a huge
// size is refused before anything is allocated for it.
constexpr int kMaxSide = 2048;

// The bytes as a stream that has not ended yet, as if more were still on their way. The GIF
// reader hands out a frame cut short by the end of its data as a whole one, with the missing
// lines black; with more data still possible, it reports the frame as not yet read instead.
class OpenEndedStream : public QIODevice {
public:
    explicit OpenEndedStream(const QByteArray& bytes) : bytes_(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return bytes_.size() - pos_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min<qint64>(maxSize, bytes_.size() - pos_);
        if (n > 0) std::memcpy(data, bytes_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& bytes_;
    qint64 pos_ = 0;
};

bool Plausible(const QSize& size) {
    return !size.isValid() || (size.width() <= kMaxSide && size.height() <= kMaxSide);
}
} // namespace

QImage LoadGamePicture(const QByteArray& bytes, const char* format) {
    if (bytes.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The size comes from the header, so an absurd one costs nothing.
    if (!reader.canRead() || !Plausible(reader.size())) return {};
    const QByteArray found = reader.format().toLower();
    QImage image;
    if (found == "gif") {
        OpenEndedStream stream(bytes);
        QImageReader whole(&stream, "gif");
        if (!whole.read(&image)) return {};
    } else if (!reader.read(&image)) {
        return {};
    }
    // A reader that could not tell the size beforehand is held to the same bound afterwards.
    return Plausible(image.size()) ? image : QImage();
}
