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

void FrameTimer::setRefreshRate(double hertz)
{
    m_refreshHz = (hertz >= 1.0 && hertz <= 1000.0) ? hertz : 60.0;
}

qint64 FrameTimer::periodNs() const
{
    // At most one tick per display frame and at most maxTicksPerSecond: a
    // fast display must not turn the pointer faster than a 60 Hz one.
    const qint64 frame = qint64(std::llround(1e9 / std::min(m_refreshHz, maxTicksPerSecond)));
    return std::max(qint64(m_intervalMs) * 1000000, frame);
}

void FrameTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        m_dueNs = m_clock.nsecsElapsed() + periodNs();
        schedule();
    } else {
        m_timer.stop();
    }
}

void FrameTimer::schedule()
{
    const qint64 wait = m_dueNs - m_clock.nsecsElapsed();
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
    if (!m_enabled)
        return;
    m_dueNs += periodNs();
    const qint64 after = m_clock.nsecsElapsed();
    if (m_dueNs <= after) // late: skip to the next frame, no catching up
        m_dueNs += ((after - m_dueNs) / periodNs() + 1) * periodNs();
    schedule();
}
