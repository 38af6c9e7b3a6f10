#pragma once
// Private window messages. The numbers are fixed: windows, the engine and tests agree on them.
#include <cstdint>

enum ZelWindowMessage : uint32_t {
  UM_EVENTS_PENDING = 0x468,  // engine: events waiting; wParam = 0x17 or 0x3B
  UM_CMD_NO_REPLY = 0x469,    // engine: no reply after three attempts; wParam = command
  UM_LINK_STATE = 0x46A,      // engine: the link's health changed; wParam = LinkState
                              // (comm/CLinkHealth.h), lParam = 0 (1: the main window's
                              // reconnect finished reading, to itself)
  UM_HALL_SAVED = 0x4C9,
  UM_HALL_SIZE = 0x4CA,        // wParam = hall height, lParam = hall width
  UM_HALL_BACKGROUND = 0x4CB,  // lParam = pointer to the picture's file name
  UM_RELOAD_MEETING = 0x4CC,
  UM_MEMBERS_CHANGED = 0x4D2,
  UM_MEETING_AGENDAS_CHANGED = 0x4FA,
  UM_SIGN_ITEMS_CHANGED = 0x4FB,
  UM_VOTE_ITEMS_CHANGED = 0x4FC,
  UM_MEETING_INFO_CHANGED = 0x4FD,
  UM_PROJECTION_ITEMS_CHANGED = 0x4FE,
  UM_UNITS_CHANGED = 0x50E,
  UM_UNIT_LISTS = 0x52D,
  UM_SIGN_ITEM_STATE = 0x52E,  // wParam = sender window, lParam = sign-in record
  UM_VOTE_ITEM_STATE = 0x52F,  // wParam = sender window, lParam = vote record
  UM_WORK_MODE = 0x530,        // wParam = sender, lParam = old mode | new mode << 8
  UM_SIGN_DATA = 0x531,
  UM_VOTE_DATA = 0x532,
  UM_MEETING_AGENDA_STATE = 0x533,  // wParam = sender window, lParam = agenda record
  UM_UNIT_FLAG = 0x534,             // wParam = unit address, lParam = flag byte

  // Notices of the transports (informational).
  UM_DEVICE_CHANGE = 0x219,       // USB: wParam = kDeviceArrival or kDeviceRemoval
  UM_SERIAL_DEVICE_LOST = 0x674,  // serial: wParam = port number, lParam = error word
  UM_SOCKET_EVENT = 0x9234,       // network: wParam = code (2: read failed), lParam = socket object
};

constexpr intptr_t kLinkReconnectFinished = 1;  // lParam of UM_LINK_STATE
constexpr uintptr_t kDeviceArrival = 0x8000;
constexpr uintptr_t kDeviceRemoval = 0x8004;
