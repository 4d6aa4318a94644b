// A timer that ticks at its interval but at most once per display frame and
// at most 60 times a second, so that the animation runs at the same speed on
// every display. Ticks never pile up: a late tick is followed by the next one
// a frame later, not by a burst that catches up.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The time between ticks in nanoseconds: the interval, but at least one frame
// of the display and at least 1/60 s; an unknown refresh rate (0, or out of
// range) counts as 60 Hz.
qint64 tickPeriodNs(int intervalMs, double refreshHz);
// When the next tick is due after the one due at dueNs, which ended at nowNs:
// a period later, or, when that has passed too, at the first period boundary
// after nowNs, so that a late tick is never followed by a burst.
qint64 nextDueNs(qint64 dueNs, qint64 nowNs, qint64 periodNs);

class FrameTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr double maxTicksPerSecond = 60.0;

    explicit FrameTimer(QObject* parent = nullptr);

    void setInterval(int milliseconds);
    int interval() const { return m_intervalMs; }
    // The display's refresh rate in Hz; 60 where it is unknown.
    void setRefreshRate(double hertz);
    double refreshRate() const { return m_refreshHz; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void timeout();

private:
    void schedule();
    void fire();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_dueNs = 0;
    int m_intervalMs = 1000;
    double m_refreshHz = 60.0;
    bool m_enabled = false;
};
