/*
 * Formats fields of the information block as display text; the three functions share no state and
 * expect all 28 bytes to be present.
 */
#include "devcfg/CenterInfoText.h"

namespace devcfg {

QString VersionText(const uint8_t* b) {
  static const char kEditions[] = "BADCE";
  const QChar edition = b[27] < 5 ? QLatin1Char(kEditions[b[27]]) : QLatin1Char('?');
  return QString::asprintf("%d.%d--%d.%d--%d.%d.%d.%d--%d.%d--%d.%d.", b[0], b[1], b[2], b[3], b[7],
                           b[6], b[5], b[4], b[9], b[8], b[10], b[11]) +
         edition;
}

QString BuildDateText(const uint8_t* b) {
  // Low byte first: 0xE8 in b[20] and 0x07 in b[21] give 2024.
  const int year = b[20] | (b[21] << 8);
  return QString::asprintf("%d/%d/%d %02d:%02d:%02d", year, b[22], b[23], b[24], b[25], b[26]);
}

QString BuildCountText(const uint8_t* b) {
  const uint32_t count =
      uint32_t(b[16]) | (uint32_t(b[17]) << 8) | (uint32_t(b[18]) << 16) | (uint32_t(b[19]) << 24);
  return QString::number(count);
}

}  // namespace devcfg
