/*
 * Drives ticks from a single-shot timer checked against a monotonic clock. Enabling sets the first
 * due time one period ahead; fire() emits the tick, moves the due time on and schedules the next
 * shot. A changed interval or refresh rate counts from the next due time computed, not for a wait
 * already running.
 */
#include "platform/frametimer.h"

#include <algorithm>
#include <cmath>

FrameTimer::FrameTimer(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameTimer::fire);
    m_clock.start();
}

void FrameTimer::setInterval(int milliseconds)
{
    m_intervalMs = std::max(0, milliseconds);
}

namespace {
double knownRate(double hertz)
{
    return (hertz >= 1.0 && hertz <= 1000.0) ? hertz : 60.0;
}
} // namespace

qint64 tickPeriodNs(int intervalMs, double refreshHz)
{
    // At most one tick per display frame and at most maxTicksPerSecond: a
    // fast display must not turn the pointer faster than a 60 Hz one.
    const double rate = std::min(knownRate(refreshHz), FrameTimer::maxTicksPerSecond);
    const qint64 frame = qint64(std::llround(1e9 / rate));
    // At 60 Hz, 10 ms becomes 16666667 ns, while 20 ms stays.
    return std::max(qint64(std::max(0, intervalMs)) * 1000000, frame);
}

qint64 nextDueNs(qint64 dueNs, qint64 nowNs, qint64 periodNs)
{
    const qint64 next = dueNs + periodNs;
    if (next > nowNs)
        return next;
    // Due 0, period 10, now 35: 10 has passed, so the result is 40, still on the original grid.
    return next + ((nowNs - next) / periodNs + 1) * periodNs; // late: no catching up
}

void FrameTimer::setRefreshRate(double hertz)
{
    m_refreshHz = knownRate(hertz);
}

void FrameTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        m_dueNs = m_clock.nsecsElapsed() + tickPeriodNs(m_intervalMs, m_refreshHz);
        schedule();
    } else {
        m_timer.stop();
    }
}

void FrameTimer::schedule()
{
    const qint64 wait = m_dueNs - m_clock.nsecsElapsed();
    // Rounded up to whole milliseconds, since rounding down would wake before the due time.
    m_timer.start(int(std::max<qint64>(0, (wait + 999999) / 1000000)));
}

void FrameTimer::fire()
{
    if (!m_enabled)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    if (now < m_dueNs) { // woke early
        schedule();
        return;
    }
    emit timeout();
    // A slot may have disabled the timer during the tick; scheduling now would restart it.
    if (!m_enabled)
        return;
    m_dueNs = nextDueNs(m_dueNs, m_clock.nsecsElapsed(), tickPeriodNs(m_intervalMs, m_refreshHz));
    schedule();
}
