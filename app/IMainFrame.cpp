/*
 * Holds the process-wide frame pointer, unowned and atomic for cross-thread reads.
 */
#include "app/IMainFrame.h"

#include <atomic>

namespace {
std::atomic<IMainFrame*> g_mainFrame{nullptr};
}

IMainFrame* GetMainFrame() { return g_mainFrame.load(); }
void SetMainFrame(IMainFrame* frame) { g_mainFrame.store(frame); }
