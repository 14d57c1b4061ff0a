#pragma once

#include <QEvent>
#include <QObject>

// Counts the events of one type that reach the objects it filters.
class EventCount : public QObject
{
public:
    explicit EventCount(QEvent::Type type)
        : _type(type)
    {
    }

    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == _type;
        return false;
    }

private:
    QEvent::Type _type;
};
