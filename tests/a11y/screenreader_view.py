#!/usr/bin/python3
"""The program as a screen reader sees it: started under Xvfb with the
accessibility bus, read through AT-SPI (pyatspi): every control's name and
role, the drawing's description equal to the core's for the state shown,
and following a key step.

    dbus-run-session -- screenreader_view.py PENDELBILD DESCRIBE_PICTURE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# A runtime folder of its own: the accessibility bus puts its socket there
# (else in ~/.cache/at-spi, which a second run at the same time would take).
runtime = tempfile.mkdtemp(prefix='pendelbild-a11y-')
os.environ['XDG_RUNTIME_DIR'] = runtime

import pyatspi  # noqa: E402 (after the runtime folder is set)

program, describe = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print('FAIL ', what)


def until(get, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        value = get()
        if value:
            return value
        time.sleep(0.2)
    return None


def display_taken(n):
    """A display another X server holds: its lock, its socket, or its abstract
    socket (shared by every container on the same network)."""
    if os.path.exists('/tmp/.X%d-lock' % n) or os.path.exists('/tmp/.X11-unix/X%d' % n):
        return True
    try:
        with open('/proc/net/unix') as sockets:
            return ('@/tmp/.X11-unix/X%d\n' % n) in sockets.read()
    except OSError:
        return False


def start_xvfb():
    """Xvfb on a free display away from the usual ones, reported once it is
    ready; another run may take the display between the look and the start,
    so the next one is tried then."""
    n = 200 + os.getpid() % 300
    for _ in range(10):
        while display_taken(n):
            n += 1
        read_end, write_end = os.pipe()
        server = subprocess.Popen(['Xvfb', ':%d' % n, '-displayfd', str(write_end), '-screen', '0',
                                   '1366x768x24', '-nolisten', 'tcp', '-noreset'],
                                  pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as reported:
            line = reported.readline().strip()
        if line and server.poll() is None:
            return server, ':' + line
        server.kill()
        server.wait()
        n += 1
    sys.exit('Xvfb does not start')


xvfb, display = start_xvfb()
os.environ['DISPLAY'] = display
bus = subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'])
env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb', QT_ACCESSIBILITY='1',
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', LANG='C.UTF-8')
app = None
try:
    time.sleep(1)
    app = subprocess.Popen([program], env=env)

    def find_app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name and 'pendelbild' in a.name.lower():
                return a
        return None

    # A program that could not reach the display ends at once; it is started
    # once more before the test gives up on it.
    application = until(lambda: find_app() if app.poll() is None else 'ended')
    if application == 'ended':
        print('the program ended with %d at its start; started again' % app.returncode)
        time.sleep(1)
        app = subprocess.Popen([program], env=env)
        application = until(lambda: find_app() if app.poll() is None else None)
    check(application is not None, 'the program on the accessibility bus')
    if application is None:
        raise SystemExit(1)

    def walk(node, out):
        try:
            out.append(node)
            for child in node:
                if child is not None:
                    walk(child, out)
        except Exception:
            pass
        return out

    def named(name):
        return [n for n in walk(application, []) if n.name == name]

    drawing_name = 'Zeigerdiagramm mit Kreis und Liniendiagramm der Schwingung'
    until(lambda: named(drawing_name))
    # The switches are Qt's checkable tool buttons: check boxes to AT-SPI,
    # with their state.
    wanted = {
        'neu zeichnen': 'push button', 'Geschwindigkeit ein/aus': 'check box',
        'Beschleunigung ein/aus': 'check box', 'Linie durchgehend': 'check box',
        'Linie ab Zeiger': 'check box', 'Animation': 'check box', 'Ende': 'push button',
        'Einstellungen': 'push button', 'Zweite Schwingung einstellen': 'push button',
        'Phasenlage in Grad': 'text', drawing_name: None,
    }
    for name, role in wanted.items():
        nodes = named(name)
        check(len(nodes) == 1, 'one control named "%s" (%d)' % (name, len(nodes)))
        if nodes and role:
            check(nodes[0].getRoleName() == role,
                  '"%s" is a %s, not a %s' % (name, role, nodes[0].getRoleName()))
    linie = named('Linie durchgehend')
    if linie:
        check(linie[0].getState().contains(pyatspi.STATE_CHECKED), '"Linie durchgehend" is pressed')
    speed = named('Geschwindigkeit ein/aus')
    if speed:
        check(not speed[0].getState().contains(pyatspi.STATE_CHECKED), 'the velocity switch is off')

    def core(phase):
        return subprocess.run([describe, str(phase)], capture_output=True, text=True).stdout

    def description():
        nodes = named(drawing_name)
        return nodes[0].description if nodes else ''

    shown = until(lambda: description() == core(0) and description(), 20)
    check(shown == core(0), 'the drawing described as the core describes phase 0: %r' % description())
    # A key step (the splash goes first): the description follows.
    time.sleep(3.5)
    subprocess.run(['xdotool', 'search', '--sync', '--name', 'Pendelbild', 'windowfocus', '--sync'],
                   env=env, capture_output=True)
    subprocess.run(['xdotool', 'key', 'Next'], env=env)
    stepped = until(lambda: description() == core(5) and description(), 10)
    check(stepped == core(5), 'after Page Down described as phase 5: %r' % description())
finally:
    for p in (app, bus, xvfb):
        if p is not None:
            p.terminate()
    shutil.rmtree(runtime, ignore_errors=True)
print('screen reader view: %s' % ('FAILED' if failures else 'ok'))
sys.exit(1 if failures else 0)
