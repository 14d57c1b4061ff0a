#pragma once

#include <QColor>
#include <optional>

// The options one tag sets; an absent option leaves it to lower-ranked tags
// (or the selection, or the text area's own colour).
struct TagStyle
{
    std::optional<QColor> foreground;
    std::optional<QColor> background;

    bool operator==(const TagStyle &other) const
    {
        return foreground == other.foreground && background == other.background;
    }
    bool operator!=(const TagStyle &other) const { return !(*this == other); }
};
