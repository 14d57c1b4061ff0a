#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Measures how long the event loop goes without running: a zero-interval
// timer fires on every pass of the loop (nested ones included), and the
// longest time between two firings is the longest stall.
class EventLoopGaps : public QObject
{
public:
    EventLoopGaps();
    double longest_ms() const;

private:
    void tick();

    QTimer _timer;
    QElapsedTimer _since_last;
    qint64 _longest_ns = 0;
};
