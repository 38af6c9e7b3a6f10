#pragma once
// 16-bit BMP files (5-5-5 bits per channel, BI_RGB, rows bottom-up padded to 4 bytes), the
// format the projection snapshots are saved in. Qt writes no 16-bit BMP, so this is our own.
#include <QByteArray>
#include <QImage>
#include <QString>

// The whole file as bytes; empty for a null image.
QByteArray EncodeBmp16(const QImage& image);
// Writes the file (replaced only once written completely); false when it could not be written.
bool WriteBmp16(const QImage& image, const QString& path);
