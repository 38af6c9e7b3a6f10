#pragma once
// Choosing the file an export writes: the operator is asked before an existing file is
// replaced, for the name that is really written (after an ending was appended). The save
// dialog itself does not ask, so the question comes once, about the right name.
#include <QString>
#include <functional>

class CSkinWindow;

// True when no file of that name exists, or the operator agreed to replace it
// ("strReplaceFileAsk" with the file's name).
bool ConfirmReplaceFile(CSkinWindow* owner, const QString& path);

// The save dialog (title key, filter, default ending, initial path), then finalName (when
// given) makes the chosen name the written one, then ConfirmReplaceFile. Empty when the
// operator cancelled either.
QString ChooseExportFile(CSkinWindow* owner, const QString& titleKey, const QString& filter,
                         const QString& defaultSuffix = {}, const QString& initialPath = {},
                         const std::function<QString(const QString&)>& finalName = {});
