#pragma once
// Decoding the pictures the game reads from files beside the program.
#include <QByteArray>
#include <QImage>

// The picture held in `bytes`, in the given image format ("GIF", "ICO") or, with none, the
// format its contents show. Null when the bytes are not a whole picture: unreadable, larger
// than any picture of the game could be, or damaged so that it decodes only in part (a
// picture with a band of missing lines shows as no picture, as a missing file does).
QImage LoadGamePicture(const QByteArray& bytes, const char* format = nullptr);
