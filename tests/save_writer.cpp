// Saves one file over and over through the game's store until it is killed: the test of
// atomic writes kills it at random moments and looks at what is left.
//   save_writer PATH BYTES LETTERS
// writes BYTES copies of each letter of LETTERS in turn ("AB": all A, all B, all A, ...), and
// prints one line once the first save is complete.
#include "platform/Store.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const qsizetype bytes = QByteArray(argv[2]).toLongLong();
    const QByteArray letters(argv[3]);
    if (bytes <= 0 || letters.isEmpty()) return 2;
    for (qsizetype i = 0;; ++i) {
        if (!Store::WriteWhole(path, QByteArray(bytes, letters[i % letters.size()]))) return 1;
        if (i == 0) {
            std::puts("saved");
            std::fflush(stdout);
        }
    }
}
