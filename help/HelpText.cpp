#include "help/HelpText.h"

#include "core/Platform.h"

#include <QStringDecoder>
#include <algorithm>

namespace {
// 0x80..0x9F of Windows-1252; the five bytes it leaves undefined map to the C1 control of the
// same number, as Windows itself maps them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char16_t(b));
    }
    return text;
}

QString DecodeHelpText(const QByteArray& bytes) {
    // Pure ASCII reads the same either way.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) return DecodeWindows1252(bytes);
    // Stateless: a sequence cut off at the end of the file is an error, not left pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? DecodeWindows1252(bytes) : text;
}

QString BreakLongLines(const QString& text, qsizetype width) {
    const QStringView all(text);
    QString out;
    out.reserve(text.size() + text.size() / width);
    qsizetype start = 0;
    for (;;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        while (end - start > width) {
            // A space just past the width still ends a piece of exactly the width.
            const qsizetype space = all.sliced(start, width + 1).lastIndexOf(QLatin1Char(' '));
            const qsizetype piece = space > 0 ? space : width;
            out += all.sliced(start, piece);
            out += QLatin1Char('\n');
            start += space > 0 ? piece + 1 : piece;
        }
        out += all.sliced(start, end - start);
        if (end == text.size()) return out;
        out += QLatin1Char('\n');
        start = end + 1;
    }
}

QString ReadHelpText(const QString& path) {
    QByteArray bytes;
    Sys().ReadFile(path, bytes, kMaxHelpFileBytes);
    return BreakLongLines(DecodeHelpText(bytes), kMaxHelpLineLength);
}
