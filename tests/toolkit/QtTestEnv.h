#pragma once
// Widgets tests share one QApplication (offscreen) and wait on events with a generous bound.
#include <QString>
#include <functional>

// Processes events until pred() holds or timeoutMs passed; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000);
// Processes the events already queued (a few rounds).
void Drain();
// The repository's Skin folder.
QString SourceSkinFolder();
