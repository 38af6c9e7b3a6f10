#pragma once
// Texts the command-line client prints for what the central unit reports.
#include <cstdint>
#include <string>

#include "comm/CmdDecoder.h"

namespace zelclient {

// What an Open result code means, for the operator.
const char* OpenResultText(int code);
// The information block, one item a line.
std::string InformationText(const zelcmd::CenterInfo& info);
// "[3 12 501]"
std::string ListText(const zelcmd::UnitList& list);

}  // namespace zelclient
