/*
 * Finds the runs of wide characters in one pass over a line, asking ICU for the East Asian Width
 * of each character that could be wide.
 */
#include "highlight/fullwidth_runs.h"

#include <unicode/uchar.h>

bool FullwidthRuns::is_wide(char32_t c)
{
    const int width = u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

void FullwidthRuns::find(QStringView line, QVector<FullwidthRun> &runs)
{
    runs.clear();
    const int size = line.size();
    int run_start = -1;
    int i = 0;
    while (i < size) {
        const QChar unit = line[i];
        bool wide = false;
        int length = 1;
        if (unit.unicode() >= 0x1100) {  // nothing below U+1100 is W or F
            char32_t c = unit.unicode();
            // A valid pair is judged as one code point and steps two units; an unpaired surrogate
            // is looked up as it stands.
            if (unit.isHighSurrogate() && i + 1 < size && line[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(unit, line[i + 1]);
                length = 2;
            }
            wide = is_wide(c);
        }
        if (wide && run_start < 0) {
            run_start = i;
        } else if (!wide && run_start >= 0) {
            // In "あい a" the blank at 2 closes the run begun at 0, giving start 0 and length 2.
            runs.append({run_start, i - run_start});
            run_start = -1;
        }
        i += length;
    }
    // A run that reaches the line's end meets no narrow character to close it.
    if (run_start >= 0)
        runs.append({run_start, size - run_start});
}

QVector<FullwidthRun> FullwidthRuns::find(QStringView line)
{
    QVector<FullwidthRun> runs;
    find(line, runs);
    return runs;
}
