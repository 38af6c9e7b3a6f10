/*
 * Builds a complete 16-bit BMP in memory and writes it out in one go. EncodeBmp16 lays down both
 * headers, then the pixel rows, and returns an empty array for a null image. WriteBmp16 takes that
 * empty result as a failure before it touches the disk.
 */
#include "display/Bmp16Writer.h"

#include <QSaveFile>
#include <cstdint>

namespace {
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr uint16_t kBitsPerPixel = 16;
constexpr uint32_t kBiRgb = 0;
constexpr int32_t kPixelsPerMetre = 2835;  // 72 dpi

// Shifts put the low byte first whatever the host's byte order.
void PutU16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void PutU32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
}  // namespace

QByteArray EncodeBmp16(const QImage& source) {
  if (source.isNull()) return {};
  // One known format lets each scan line be read as QRgb values.
  const QImage img = source.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  // Rounds a row up to a multiple of 4: 3 pixels take 6 bytes, so the stride is 8 and two zero
  // bytes follow.
  const uint32_t stride = (uint32_t(w) * 2 + 3) & ~3u;
  const uint32_t pixelBytes = stride * uint32_t(h);
  QByteArray out;
  out.reserve(int(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes));
  out.append('B');
  out.append('M');
  PutU32(out, kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
  PutU32(out, 0);
  PutU32(out, kFileHeaderBytes + kInfoHeaderBytes);
  PutU32(out, kInfoHeaderBytes);
  PutU32(out, uint32_t(w));
  PutU32(out, uint32_t(h));  // positive: rows bottom-up
  PutU16(out, 1);
  PutU16(out, kBitsPerPixel);
  PutU32(out, kBiRgb);
  PutU32(out, pixelBytes);
  PutU32(out, uint32_t(kPixelsPerMetre));
  PutU32(out, uint32_t(kPixelsPerMetre));
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = line[x];
      // Keeps the top five bits of each channel: pure red 255 becomes 31 << 10, or 0x7C00.
      const uint16_t v =
          uint16_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
      PutU16(out, v);
    }
    for (uint32_t pad = uint32_t(w) * 2; pad < stride; ++pad) out.append('\0');
  }
  return out;
}

bool WriteBmp16(const QImage& image, const QString& path) {
  const QByteArray bytes = EncodeBmp16(image);
  if (bytes.isEmpty() || path.isEmpty()) return false;
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}
