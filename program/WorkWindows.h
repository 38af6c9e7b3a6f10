#pragma once
// The composition root's one list of work windows: every layer that brings a window registers
// its factory here, so the shell itself knows none of them.

// Registers the factories of every work window and the program's own skin tags.
void RegisterWorkWindows();
