#pragma once
// Widgets tests share one QApplication (offscreen) and wait on events with a generous bound.
#include <QString>
#include <functional>

// Processes events until pred() holds or timeoutMs passed; returns pred().
// The bound is no behaviour of the code under test: generous enough for a busy two-core machine
// running the sanitizers, and it costs nothing when the condition comes sooner.
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 30000);
// Processes the events already queued (a few rounds).
void Drain();
// The repository's Skin folder.
QString SourceSkinFolder();
