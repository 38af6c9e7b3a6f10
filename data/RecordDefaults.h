#pragma once
// Defaults of new records and the checks run on a loaded parameter block.
#include <cstdint>
#include <string_view>

#include "data/MeetRecords.h"

// The built-in central-unit block: magic 0xA55AAA55, sound values for every checked field,
// camera settings from the built-in camera types, every camera preset empty (0xFF).
const _tagCenterPar& DefaultCenterPar();

// Fills par with the defaults of a new parameter block: the built-in central-unit block, IP
// 192.168.1.254, TCP port 6000, hall 800 x 600, no passwords, everything else 0.
void InitNewPar(_tagPar& par);

// Replaces out-of-range central-unit fields, in the fixed order of the check table. A block
// without the magic value becomes the built-in block with unit flags 8..519 set to 15.
void CheckCenterPar(_tagCenterPar& center);
// The check run right after the block is read: central-unit block, then the hall size.
void CheckPar(_tagPar& par);

// "ixr_aku_iqs_cvdj_049_~/234bnim", set at every start.
void SetDefaultAgendaName(_tagPar& par);

// Built-in seat picture: "Pic_" + Mem|Chief|Dragoman + "_" + Normal|Disabled|... + ".bmp".
std::u16string BuiltInSeatPicture(int kind, int state);
// A new seat of the kind (above 2 becomes 0): white texts, the kind's five pictures, caption
// flags 13, centred, state 0. Title and value texts are language texts the caller sets.
void InitNewSeat(_tagSeatProp& seat, int kind);
