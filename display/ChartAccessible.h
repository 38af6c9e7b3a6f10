#pragma once
// Screen readers see a chart as a list of its items, each read as "name: value text" with the
// rectangle of the chart.
class QAccessibleInterface;
class QObject;
class QString;

// Installed once; answers for every CCountCommUI.
void InstallChartAccessibility();
