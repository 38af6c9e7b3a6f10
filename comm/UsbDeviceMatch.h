#pragma once
// The device match record handed to the engine's Open for "USB" (1048 bytes, packed):
// vendor id and product id (-1 = any), manufacturer and product texts (UTF-16, zero-terminated,
// empty = any).
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct UsbDeviceMatch {
  int32_t vendorId;
  int32_t productId;
  char16_t manufacturer[260];
  char16_t product[260];
};
#pragma pack(pop)
static_assert(sizeof(UsbDeviceMatch) == 1048, "device match record is 1048 bytes");

// Builds a record from UTF-8 texts (null = empty = any); over-long texts are cut at 259 units.
UsbDeviceMatch MakeUsbDeviceMatch(int32_t vendorId, int32_t productId, const char* manufacturer,
                                  const char* product);
// The central unit's identity: 0x0483 / 0x5751, "Korvanta Electronics", "QX4R USB".
UsbDeviceMatch CentralUnitUsbMatch();

// Small text helpers shared by the HID code (UTF-8 conversion: text/Utf.h).
// Appends one code point as UTF-16 (a surrogate pair above U+FFFF; U+FFFD when out of range).
void AppendUtf16(std::u16string& out, uint32_t cp);
std::u16string TrimTrailingBlanks(std::u16string text);
