// What a running animation costs the machine: the real program in Xvfb at
// 1920 x 1080 with the default settings and at 3840 x 2160 with the heaviest
// (pen width 5, step width 1, both curves, angle step 5), the settings set
// through the dialog as a user does. For each: CPU of the program and of the
// X server while idle and while animating (from /proc/PID/stat), ticks a
// second (from the ball on the screen), resident memory; then the canvas tick
// and the floor of the same drawings from bench_tick; and the window system's
// share of a tick (window_floor).
#include "e2e/xdriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {
int scaled(int v)
{
    return int(std::lround(v * 0.8)); // 96 dpi under Xvfb
}

// utime + stime of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Figures
{
    double idleProgram, idleX, program, x, ticksPerSecond;
    long rssKiB;
};

// Starts one of our programs in a fresh Xvfb and waits for its main window.
void startInXvfb(XDriver& x, QSize screen, QProcess& process, const QString& exe)
{
    if (!x.start(screen))
        qFatal("Xvfb does not start");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(exe, {});
    process.waitForStarted(5000);
    x.windowId(QStringLiteral("Pendelbild einer"));
}

// CPU of a process and of the X server over `seconds`, in % of a core.
void cpuWindow(qint64 pid, qint64 xpid, int seconds, double* program, double* server)
{
    const double p0 = cpuSeconds(pid), x0 = cpuSeconds(xpid);
    QTest::qWait(seconds * 1000);
    *program = 100 * (cpuSeconds(pid) - p0) / seconds;
    *server = 100 * (cpuSeconds(xpid) - x0) / seconds;
}

Figures measure(QSize screen, bool heavy, bool additions, bool beat, int seconds)
{
    XDriver x;
    QProcess app;
    startInXvfb(x, screen, app, QStringLiteral(PENDELBILD_EXE));
    QTest::qWait(3500); // the splash has gone
    auto button = [](int designLeft) { return QPoint(scaled(designLeft + 16), scaled(18)); };
    if (heavy) {
        x.click(button(594));
        const QRect dialog = x.windowRect(x.windowId(QStringLiteral("^Einstellungen$")));
        auto at = [&](int dx, int dy) { return dialog.topLeft() + QPoint(scaled(dx), scaled(dy)); };
        for (const auto& [field, text] : {std::pair{at(160, 36), "5"}, {at(160, 78), "1"}}) {
            x.click(field);
            x.xdo({"key", "ctrl+a"});
            x.xdo({"type", text});
        }
        x.click(at(95, 228)); // "Übernehmen"
        x.click(button(368));
        x.click(button(401));
    }
    if (additions) {
        // The second oscillation by its button and "Übernehmen" (Enter), the
        // labels by their key, "Messwerte" from the popup menu by keys.
        x.click(button(634));
        x.windowId(QStringLiteral("^Zweite Schwingung$"));
        if (beat) // the ratio list, third field: 1 : 1 down to 5 : 4
            for (const char* key : {"Tab", "Tab", "Down", "Down", "Down", "Down"})
                x.xdo({"key", key});
        x.xdo({"key", "Return"});
        QTest::qWait(300);
        x.click(QPoint(screen.width() - 40, screen.height() - 40));
        x.xdo({"key", "b"});
        x.xdo({"mousemove", QString::number(screen.width() - 60),
               QString::number(screen.height() - 60)});
        x.xdo({"click", "3"});
        QTest::qWait(300);
        for (int i = 0; i < 7; ++i)
            x.xdo({"key", "Down"});
        x.xdo({"key", "Return"});
    }
    x.xdo(
        {"mousemove", QString::number(screen.width() - 20), QString::number(screen.height() - 20)});
    QTest::qWait(1000);
    const qint64 pid = app.processId(), xpid = x.serverPid();
    Figures f{};
    cpuWindow(pid, xpid, 5, &f.idleProgram, &f.idleX);
    x.click(button(514)); // the animation
    x.xdo(
        {"mousemove", QString::number(screen.width() - 20), QString::number(screen.height() - 20)});
    QTest::qWait(2000);
    cpuWindow(pid, xpid, seconds, &f.program, &f.x);
    f.rssKiB = residentKiB(pid);
    // A profile of the running animation when asked for, after the CPU window.
    if (const QString dir = qEnvironmentVariable("PENDELBILD_BENCH_PERF"); !dir.isEmpty()) {
        const QString file =
            QStringLiteral("%1/%2x%3.data").arg(dir).arg(screen.width()).arg(screen.height());
        QProcess::execute(QStringLiteral("perf"),
                          {"record", "--call-graph", "dwarf,16384", "-p", QString::number(pid),
                           "-o", file, "--", "sleep", "4"});
    }
    // The tick rate afterwards, so that looking at the screen costs nothing above.
    // The circle as the drawing lays it out: with room for the sum's two
    // radii while the second oscillation is on.
    const int kopf = scaled(36), h = screen.height() - kopf;
    const int r = additions ? (h / 2 - 12) / 2 : h / 4;
    const QPoint centre(additions ? 2 * r + 20 : r + 20, kopf + h / 2);
    const QRect region(centre.x() - r - 20, centre.y() - r - 20, 2 * r + 60, 2 * r + 40);
    f.ticksPerSecond = x.degreesPerSecond(region, centre, r, 3000, 250) / 5.0;
    // A look at the running picture when asked for.
    if (const QString dir = qEnvironmentVariable("PENDELBILD_BENCH_SHOTS"); !dir.isEmpty())
        x.screenshot().save(
            QStringLiteral("%1/%2x%3.png").arg(dir).arg(screen.width()).arg(screen.height()));
    app.kill();
    app.waitForFinished(5000);
    return f;
}

// The window system's share: the real main window with only its phase field
// and ball changing every tick (bench/window_floor), in the same Xvfb setup.
void measureWindowFloor(QSize screen, int seconds, double* program, double* server)
{
    XDriver x;
    QProcess floor;
    startInXvfb(x, screen, floor, QStringLiteral(WINDOW_FLOOR_EXE));
    QTest::qWait(6000); // ticking since 3.5 s after the start
    cpuWindow(floor.processId(), x.serverPid(), seconds, program, server);
    floor.kill();
    floor.waitForFinished(5000);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = qEnvironmentVariableIsSet("PENDELBILD_BENCH_SECONDS")
                            ? qEnvironmentVariableIntValue("PENDELBILD_BENCH_SECONDS")
                            : 10;
    std::printf(
        "The real program under Xvfb, animation running, CPU over %d s (idle: 5 s before)\n\n",
        seconds);
    std::printf(
        "| drawing | settings | program | X server | idle program / X | ticks/s | resident |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    struct Case
    {
        QSize screen;
        bool heavy, additions, beat;
    };
    // PENDELBILD_BENCH_CASE: a case's number (0 to 4), to measure that one alone.
    const QString only = qEnvironmentVariable("PENDELBILD_BENCH_CASE");
    const Case cases[] = {
        Case{QSize(1920, 1080), false, false, false}, Case{QSize(1920, 1080), false, true, true},
        Case{QSize(3840, 2160), true, false, false}, Case{QSize(3840, 2160), true, true, false},
        Case{QSize(3840, 2160), true, true, true}};
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (!only.isEmpty() && only != QString::number(i))
            continue;
        const Case c = cases[i];
        const Figures f = measure(c.screen, c.heavy, c.additions, c.beat, seconds);
        const QString settings = QString(c.heavy ? "heaviest" : "default") +
                                 (c.additions ? ", second oscillation, labels, live values" : "") +
                                 (c.beat ? ", beat 5 : 4" : "");
        std::printf("| %d x %d | %s | %.1f %% | %.1f %% | %.1f %% / %.1f %% | %.1f | %.0f MiB |\n",
                    c.screen.width(), c.screen.height(), qPrintable(settings), f.program, f.x,
                    f.idleProgram, f.idleX, f.ticksPerSecond, f.rssKiB / 1024.0);
        std::fflush(stdout);
    }
    if (!only.isEmpty())
        return 0;
    std::printf("\nThe window system's share: the same window with its phase field and ball\n"
                "changing every tick, nothing drawn (window_floor), CPU over %d s\n\n"
                "| drawing | program | X server |\n|---|---|---|\n",
                seconds);
    for (const QSize screen : {QSize(1920, 1080), QSize(3840, 2160)}) {
        double program = 0, server = 0;
        measureWindowFloor(screen, seconds, &program, &server);
        std::printf("| %d x %d | %.1f %% | %.1f %% |\n", screen.width(), screen.height(), program,
                    server);
        std::fflush(stdout);
    }
    std::printf("\nThe canvas tick and the floor of the same drawings (bench_tick):\n");
    std::fflush(stdout);
    QProcess tick;
    tick.setProcessChannelMode(QProcess::ForwardedChannels);
    tick.start(QStringLiteral(BENCH_TICK_EXE),
               {"--benchmark_filter=^(canvas|floor)/(1920x1080/default|3840x2160/heaviest)/",
                "--benchmark_min_time=0.3", "--benchmark_color=false"});
    tick.waitForFinished(600000);
    return 0;
}
