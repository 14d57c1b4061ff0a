#pragma once

#include <QCoreApplication>

// Delivers the posted events (layout requests, updates), then runs what they
// queued, so that geometry and painting are those the user would see.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
