#pragma once
// How the central unit's information block (the 28 bytes of the link-check reply) reads in
// the system settings window.
#include <QString>
#include <cstdint>

namespace devcfg {

// "a.b--c.d--h.g.f.e--j.i--k.l.X": versions, the four-part number highest byte first, the two
// pairs and the edition letter (B, A, D, C, E for index 0..4; "?" beyond).
QString VersionText(const uint8_t info[28]);
// "year/month/day hh:mm:ss" of the firmware build.
QString BuildDateText(const uint8_t info[28]);
// The build count.
QString BuildCountText(const uint8_t info[28]);

}  // namespace devcfg
