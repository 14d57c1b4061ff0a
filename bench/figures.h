#pragma once

#include <QString>

// Prints one figure as "name value" (two decimals) on stdout, at once, so a
// long run shows its results as they come.
void print_figure(const QString &name, double value);
