#pragma once
// The result of a device operation the operator started: "main_txt_exec_ok" as information,
// or "main_txt_exec_fail" as an error.
class CSkinWindow;

namespace devcfg {
void ShowResult(CSkinWindow* owner, bool ok);
}  // namespace devcfg
