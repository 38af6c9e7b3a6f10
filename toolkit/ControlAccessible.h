#pragma once
// How skin controls that Qt would misreport appear to screen readers: an option styled as a tab
// ("role" tab) is a page tab, other options of a group are radio buttons; a combo box is named
// by its label (Qt on Linux names it by its current entry); a skin menu is a popup menu whose
// entries are in the tree while it is closed and whose open menu is its child while it shows.

// Installed once; the controls install it when the first one is made.
void InstallControlAccessibility();
