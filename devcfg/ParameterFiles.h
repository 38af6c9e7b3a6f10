#pragma once
// The central unit's parameter block to and from "*.mtdat" files, with the dialogs, the
// question and the wait window around it. `owner` shows the boxes.
class CSkinWindow;

namespace devcfg {

enum ImportResult { kImportWritten = 0, kImportFailed = 1, kImportNotSent = 2 };

// Writes the program's copy of the block to a chosen file; false when cancelled or not written.
bool ExportCenterParameters(CSkinWindow* owner);
// Checks the chosen file whole (exactly one block with the magic word) before the question,
// then writes it to the central unit slice by slice behind the wait window. Written: the
// central unit is told to take it and the program restarts. Failed part-way: the box says how
// far it got and the program's copy is read back from the central unit.
ImportResult ImportCenterParameters(CSkinWindow* owner);

}  // namespace devcfg
