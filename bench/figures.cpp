/*
 * Flushes after each figure, since stdout sent to a pipe or file is otherwise buffered.
 */
#include "figures.h"

#include <cstdio>

void print_figure(const QString &name, double value)
{
    std::printf("%s %.2f\n", qPrintable(name), value);
    std::fflush(stdout);
}
