#pragma once
// Where the program keeps its files. Run from a build tree (a "Skin" folder beside the
// executable) the database and its settings sit beside the executable, as they always have; an
// installed program (skins under <prefix>/share/zel) keeps them in the user's folders instead:
// the database in $XDG_DATA_HOME/zel, the settings in $XDG_CONFIG_HOME/zel, both private.
#include <QString>

namespace ProgramPaths {
// True when the executable has its own "Skin" folder beside it.
bool RunsFromBuildTree();
// The database file when none is named; creates its folder (0700) when needed.
QString DefaultDatabase();
// The settings file for the default database; empty means "Zel.ini" beside the database.
QString DefaultSettings();
// Makes a file the program created readable by its owner only (0600).
void MakePrivate(const QString& file);
}  // namespace ProgramPaths
