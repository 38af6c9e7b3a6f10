#include "devcfg/MtdatFile.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

#include "data/MeetRecords.h"
#include "data/RegularFile.h"

namespace devcfg {

MtdatRead ReadMtdat(const QString& path, uint8_t block[kMtdatBytes]) {
  // Only a regular file, read with a limit on the bytes read: a pipe or a device chosen by
  // mistake is refused at once instead of blocking or filling memory.
  std::string data;
  switch (ReadRegularFile(QFile::encodeName(path).toStdString(), kMtdatBytes + 1, data)) {
    case RegularFileRead::Ok:
      break;
    case RegularFileRead::TooLarge:
      return MtdatRead::WrongSize;
    default:
      return MtdatRead::CannotOpen;
  }
  // One byte more than a block tells a longer file from an exact one.
  if (data.size() != std::size_t(kMtdatBytes)) return MtdatRead::WrongSize;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  const uint32_t magic = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) |
                         (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
  if (magic != CenterParOffsets::kMagicValue) return MtdatRead::NotParameters;
  std::memcpy(block, bytes, kMtdatBytes);
  return MtdatRead::Ok;
}

bool WriteMtdat(const QString& path, const uint8_t block[kMtdatBytes]) {
  // Written aside and renamed: an existing file is replaced only by a complete one.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(reinterpret_cast<const char*>(block), kMtdatBytes) != kMtdatBytes) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

QString WithMtdatSuffix(const QString& path) {
  if (path.isEmpty() || path.endsWith(QLatin1String(".mtdat"), Qt::CaseInsensitive)) return path;
  return path + QStringLiteral(".mtdat");
}

}  // namespace devcfg
