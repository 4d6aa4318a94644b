#include "xdriver.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QtTest>

bool XDriver::start(QSize screen, bool windowManager)
{
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-screen", "0",
                  QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten",
                  "tcp", "-noreset"});
    if (!m_xvfb.waitForStarted(5000))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!m_xvfb.canReadLine() && waited.elapsed() < 10000)
        m_xvfb.waitForReadyRead(100);
    if (!m_xvfb.canReadLine())
        return false;
    m_display = u':' + QString::fromUtf8(m_xvfb.readLine()).trimmed();
    if (!windowManager)
        return true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_wm.setProcessEnvironment(env);
    m_wm.start(QStringLiteral("openbox"), {"--sm-disable"});
    if (!m_wm.waitForStarted(5000))
        return false;
    // The window manager is ready when it has announced itself on the root window.
    while (waited.elapsed() < 15000) {
        if (run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void XDriver::stop()
{
    for (QProcess* p : {&m_wm, &m_xvfb})
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
        }
}

QString XDriver::run(const QString& program, const QStringList& args, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        p.kill();
    const QByteArray err = p.readAllStandardError();
    if (!err.isEmpty())
        qWarning() << program << args << err;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void XDriver::click(QPoint p, int button) const
{
    // No --sync: it would wait for ever when the pointer is already there.
    xdo({"mousemove", QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(80);
    xdo({"click", QString::number(button)});
    QTest::qWait(150);
}

QImage XDriver::screenshot(const QRect& r) const
{
    QStringList args{m_display};
    if (!r.isNull())
        args << QString::number(r.x()) << QString::number(r.y()) << QString::number(r.width())
             << QString::number(r.height());
    QProcess p;
    p.start(QStringLiteral(XGRAB_EXE), args);
    p.waitForFinished(15000);
    return QImage::fromData(p.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
}

QString XDriver::windowId(const QString& name) const
{
    return run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--name", name})
        .section(u'\n', 0, 0);
}

QRect XDriver::windowRect(const QString& id) const
{
    // xwininfo, not xdotool: under a window manager xdotool counts the frame twice.
    const QString info = run("xwininfo", {"-id", id});
    auto field = [&info](const char* name) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return re.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}
