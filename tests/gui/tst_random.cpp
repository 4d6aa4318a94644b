// Long seeded sequences of random user actions; after every action the
// drawing must equal the canvas oracle. On failure the seed and the failing
// prefix of actions are printed, so the case can be replayed and kept.
#include "support/fixture.h"

#include "platform/frametimer.h"
#include "platform/menuitem.h"
#include "platform/spinedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QtTest>

namespace {

// Draws a list of random user actions from one seed, replays it on a fresh window and compares the
// drawing with the oracle after each action. randomAction makes plain data from the circle's
// geometry alone, apply turns one action into clicks, events or handler calls, and firstFailure
// runs a list and gives the index of the first mismatch. Since an action never refers to a live
// window, any part of a list can be replayed by itself. The test uses this to shorten a failing
// list, leaving out one action at a time.
struct Action
{
    // Count must stay last, as randomAction draws kinds below it. Adding or moving a kind changes
    // which actions a given seed produces.
    enum Kind {
        Tick,
        Animation,
        Restart,
        TypePhase,
        PressBall,
        MoveMouse,
        HeaderMove,
        LineMode,
        Curve,
        OpenSettings,
        EditSettings,
        ApplySettings,
        CancelSettings,
        CloseSettings,
        Key,
        SecondOnOff,
        SecondApply,
        SecondCancel,
        Count
    };
    Kind kind = Tick;
    // The meaning depends on the kind: for a tick a is the step, for a key it is the index into
    // keys, and for a line mode a picks button or menu and b the mode.
    int a = 0, b = 0, c = 0;
    QString text, text2;
    QString describe() const
    {
        static const char* names[] = {
            "tick",          "animation",   "restart",   "type phase", "press ball",
            "move mouse",    "header move", "line mode", "curve",      "open settings",
            "edit settings", "apply",       "cancel",    "close",      "key"};
        return QStringLiteral("%1(%2, %3, %4, '%5', '%6')")
            .arg(names[kind])
            .arg(a)
            .arg(b)
            .arg(c)
            .arg(text, text2);
    }
};

// Mixes three sources with equal chance: chosen edge cases, whole numbers over the full 32-bit
// range, and short strings of characters that are likely to almost form a number.
QString randomText(QRandomGenerator& r)
{
    static const QStringList samples = {
        "",           " ",   "45",  "  -30", "$2D", "$ffffffff", "2147483647", "-2147483648",
        "2147483648", "abc", "4,5", "0x10",  "1 ",  "+7",        "-",          "$",
        "0",          "5",   "20",  "21",    "100", "101",       "-1"};
    switch (r.bounded(3)) {
    case 0:
        return samples[r.bounded(samples.size())];
    case 1:
        // The cast turns the upper half of the unsigned range into negative numbers.
        return QString::number(int(r.generate()));
    default: {
        QString s;
        // Zero to five characters, so an empty text can come up here as well.
        const int n = r.bounded(6);
        for (int i = 0; i < n; ++i)
            s += QChar(u" 0123456789+-$aFx,"[r.bounded(18)]);
        return s;
    }
    }
}

// The keys of the main window, with Shift for a one-degree step.
const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
    {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::NoModifier},    {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_PageUp, Qt::ShiftModifier}, {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_V, Qt::NoModifier},         {Qt::Key_A, Qt::NoModifier},
    {Qt::Key_L, Qt::NoModifier},         {Qt::Key_Escape, Qt::NoModifier}};

Action randomAction(QRandomGenerator& r, const DiagramState& s)
{
    Action act;
    // bounded excludes its upper limit, so Count itself is never drawn.
    act.kind = Action::Kind(r.bounded(int(Action::Count)));
    switch (act.kind) {
    case Action::Tick:
        // One tick in four takes a step from -400 to 399, which covers zero, backward steps and
        // more than a full turn; the others take 1 to 90.
        act.a = r.bounded(4) == 0 ? r.bounded(-400, 400) : r.bounded(1, 91);
        break;
    case Action::Animation:
    case Action::LineMode:
    case Action::Curve:
        // The animation uses a alone; b is drawn for it too and left unused.
        act.a = r.bounded(2);
        act.b = r.bounded(2);
        break;
    case Action::TypePhase:
        // With 0 the text is a valid number and with 1 it is arbitrary. With 2 a text is drawn as
        // well, but apply does not enter it.
        act.a = r.bounded(3);
        act.text = act.a == 0 ? QString::number(int(r.generate())) : randomText(r);
        break;
    case Action::MoveMouse: {
        // In and around the circle, often near the ends of the horizontal diameter.
        const int spread = s.Radius + 30;
        if (r.bounded(3) == 0) {
            // Gives x from 10 to 25 or from 2 * Radius + 14 to 2 * Radius + 29. For a circle of
            // radius 100 centred at x = 120 these lie around its ends at 20 and 220, where a drag
            // snaps to the end.
            act.a = r.bounded(2) ? r.bounded(10, 26) : 2 * s.Radius + r.bounded(14, 30);
            act.b = s.MitteY + r.bounded(-7, 8);
        } else {
            // The + 1 makes the range symmetric, so points reach 30 px beyond the circle on each
            // side.
            act.a = s.MitteX + r.bounded(-spread, spread + 1);
            act.b = s.MitteY + r.bounded(-spread, spread + 1);
        }
        break;
    }
    case Action::Key:
        act.a = r.bounded(int(std::size(keys)));
        break;
    case Action::SecondApply:
        // Two times in three a whole number from -200 to 200, so that many applies get past the
        // parsing; the amplitude below likewise runs from 0,0 to 1,9 with a decimal comma.
        act.text = r.bounded(3) ? QString::number(r.bounded(-200, 201)) : randomText(r);
        act.text2 = r.bounded(3) ? QStringLiteral("%1,%2").arg(r.bounded(2)).arg(r.bounded(10))
                                 : randomText(r);
        break;
    case Action::EditSettings:
        act.text = r.bounded(2) ? QString::number(r.bounded(-2, 25)) : randomText(r);
        act.text2 = r.bounded(2) ? QString::number(r.bounded(-5, 110)) : randomText(r);
        // Picks how the angle is entered: 0 as a value, 1 as text, 2 not at all.
        act.a = r.bounded(3);
        act.b = r.bounded(-10, 130);
        act.c = r.bounded(3);
        break;
    default:
        break;
    }
    return act;
}

// Performs one action without asking whether its dialog is open or its button enabled. A click on
// a disabled button does nothing, so any order of actions can be replayed.
void apply(FormFixture& fx, const Action& act)
{
    TMainForm& f = fx.f();
    TOptionen& o = *fx.optionen;
    switch (act.kind) {
    case Action::Tick:
        // The step is set directly and the timer's handler called by hand, so a tick takes no real
        // time.
        fx.state.Winkelschritt = act.a;
        f.act(&MainLogic::Timer1Timer);
        break;
    case Action::Animation:
        act.a ? f.BAnimation->click() : f.Animation1->click();
        break;
    case Action::Restart:
        f.Neustart1->click();
        break; // does nothing while greyed out
    case Action::TypePhase:
        // The header move enables the field and its button; without it the click below could be
        // lost.
        f.act(&MainLogic::PKopfMouseMove);
        if (act.a != 2)
            f.EPhase->setText(act.text); // the third kind applies the field's own text
        f.BPhase->click();
        break;
    case Action::PressBall:
        // There is no release, so each of these presses toggles the drag mode by itself.
        QTest::mousePress(f.Kugel, Qt::LeftButton, {}, QPoint(5, 5));
        break;
    case Action::MoveMouse: {
        // A move over the ball is the ball's.
        const QPoint client(act.a, act.b + f.PKopf->height());
        // The position was drawn in the drawing's coordinates; adding the header's height made it
        // the form's. sendEvent does not look for the widget under the mouse, so the choice
        // between ball and drawing is made here.
        QWidget* target = f.Kugel->geometry().contains(client) ? static_cast<QWidget*>(f.Kugel)
                                                               : static_cast<QWidget*>(f.IGraph);
        const QPointF pos = target->mapFrom(&f, QPointF(client));
        QMouseEvent move(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        break;
    }
    case Action::HeaderMove:
        f.act(&MainLogic::PKopfMouseMove);
        break;
    case Action::LineMode:
        if (act.a)
            (act.b ? f.BLinie : f.BLinieAus)->click();
        else
            (act.b ? f.Liniedurchgehend1 : f.LinieabZeiger1)->click();
        break;
    case Action::Curve:
        if (act.a)
            (act.b ? f.Bv : f.Ba)->click();
        else
            (act.b ? f.v : f.a)->click();
        break;
    case Action::OpenSettings:
        f.S->click();
        break;
    case Action::EditSettings:
        o.CBStrich->setEditText(act.text);
        o.CBSchritt->setEditText(act.text2);
        // With a equal to 2 the angle keeps whatever earlier actions left in it.
        if (act.a == 0)
            o.EWinkel->setValue(act.b);
        else if (act.a == 1)
            o.EWinkel->setText(QString::number(act.b));
        o.RGFrequenzButtons[act.c]->click();
        break;
    case Action::ApplySettings:
        o.BOK->click();
        break;
    case Action::CancelSettings:
        o.BCancel->click();
        break;
    case Action::CloseSettings:
        o.close();
        break;
    case Action::Key:
        QTest::keyClick(&f, keys[act.a].first, keys[act.a].second);
        break;
    case Action::SecondOnOff:
        f.ZweiteSchwingung->click();
        break;
    case Action::SecondApply:
        f.BZweite->click();
        fx.zweite->EDelta->setText(act.text);
        fx.zweite->CBAmplitude->setEditText(act.text2);
        fx.zweite->BOK->click();
        break;
    case Action::SecondCancel:
        fx.zweite->BCancel->click();
        break;
    // Not reachable from randomAction; the case just completes the switch.
    case Action::Count:
        break;
    }
}

// Runs the actions on a fresh window; returns the index of the first action
// after which the drawing differs from the oracle, or -1.
int firstFailure(QSize drawing, const std::vector<Action>& actions, QString* why)
{
    // A new fixture for each run makes the result depend on the size and the actions alone, which
    // the shortening relies on.
    FormFixture fx(drawing);
    // Many of the random texts are rejected; without the capture each would open a modal box and
    // stop the run.
    ErrorCapture errors;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        apply(fx, actions[i]);
        if (!matchesOracle(fx.f(), why))
            return int(i);
        // The switches look pressed exactly while their marks are on.
        TMainForm& f = fx.f();
        if (f.Bv->isChecked() != f.v->checked() || f.Ba->isChecked() != f.a->checked() ||
            f.BLinie->isChecked() != f.Liniedurchgehend1->checked() ||
            f.BLinieAus->isChecked() != f.LinieabZeiger1->checked() ||
            f.BAnimation->isChecked() != f.Timer1->isEnabled()) {
            *why = QStringLiteral("a button's look differs from its mark");
            return int(i);
        }
        // Between two actions the stored phase and the drawn one must match and no mode change may
        // be pending. If just the pending flag is at fault, the message shows the same phase
        // twice.
        if (fx.state.Phase != fx.f().AltePhase || fx.f().ModusWechsel) {
            *why = QStringLiteral("phase %1 but figure for %2")
                       .arg(fx.state.Phase)
                       .arg(fx.f().AltePhase);
            return int(i);
        }
    }
    return -1;
}

} // namespace

class TestRandom : public QObject
{
    Q_OBJECT
private slots:
    void randomActionsKeepTheDrawingExact_data();
    void randomActionsKeepTheDrawingExact();
};

void TestRandom::randomActionsKeepTheDrawingExact_data()
{
    QTest::addColumn<QSize>("drawing");
    QTest::newRow("420 x 300") << QSize(420, 300);
    QTest::newRow("odd height, 357 x 263") << QSize(357, 263);
}

void TestRandom::randomActionsKeepTheDrawingExact()
{
    QFETCH(QSize, drawing);
    // Without the variable each run draws a new seed, so repeated runs cover different sequences.
    const quint32 seed = qEnvironmentVariableIsSet("PENDELBILD_SEED")
                             ? quint32(qEnvironmentVariableIntValue("PENDELBILD_SEED"))
                             : QRandomGenerator::global()->generate();
    const int count = qEnvironmentVariableIsSet("PENDELBILD_ACTIONS")
                          ? qEnvironmentVariableIntValue("PENDELBILD_ACTIONS")
                          : 20000;
    QRandomGenerator r(seed);
    // The geometry is computed without a window, since randomAction needs no more than the radius
    // and the centre.
    const CircleGeometry g = circleGeometry(drawing.width(), drawing.height(), false);
    DiagramState shape;
    shape.Radius = g.Radius;
    shape.MitteX = g.MitteX;
    shape.MitteY = g.MitteY;
    std::vector<Action> actions;
    actions.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        actions.push_back(randomAction(r, shape));

    QString why;
    const int failed = firstFailure(drawing, actions, &why);
    if (failed >= 0) {
        // The failing prefix, then shortened further by leaving out every
        // action that the failure does not need.
        std::vector<Action> reduced(actions.begin(), actions.begin() + failed + 1);
        // When an action is dropped, i stays, because the next one has moved into its place: from
        // A, B, C without A, B is now at 0. The last action is never dropped. Each attempt replays
        // the whole list, so one of more than 300 actions is reported as it is.
        for (std::size_t i = 0; reduced.size() <= 300 && i + 1 < reduced.size();) {
            std::vector<Action> without = reduced;
            without.erase(without.begin() + std::ptrdiff_t(i));
            QString ignored;
            // Any mismatch counts, even for another reason or at another action; the report keeps
            // the reason from the first run.
            if (firstFailure(drawing, without, &ignored) >= 0)
                reduced = std::move(without);
            else
                ++i;
        }
        // One arg call replaces both places of %1 with the seed. The action number refers to the
        // full sequence, not to the reduced list printed below it.
        QString report = QStringLiteral("seed %1 (PENDELBILD_SEED=%1): after action %2: %3\n"
                                        "reduced failing sequence:\n")
                             .arg(seed)
                             .arg(failed)
                             .arg(why);
        for (std::size_t i = 0; i < reduced.size(); ++i)
            report += QStringLiteral("  %1 %2\n").arg(i).arg(reduced[i].describe());
        QFAIL(qPrintable(report));
    }
}

QTEST_MAIN(TestRandom)
#include "tst_random.moc"
