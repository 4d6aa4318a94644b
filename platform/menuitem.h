// A popup-menu item whose check mark belongs to the program: Qt flips a
// checkable action before its handler runs, but the handlers must read the
// marks as they were and set them themselves. The item puts the mark back
// before it reports the click.
#pragma once

#include <QAction>
#include <QObject>

class MenuItem : public QObject
{
    Q_OBJECT
public:
    MenuItem(const QString& caption, QObject* parent);

    QAction* action() const { return m_action; }
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    bool enabled() const { return m_action->isEnabled(); }
    void setEnabled(bool enabled) { m_action->setEnabled(enabled); }
    QString caption() const { return m_action->text(); }
    void setCaption(const QString& caption) { m_action->setText(caption); }

    // Simulates a click, as the menu does.
    void click() { m_action->trigger(); }

signals:
    void clicked();

private:
    QAction* m_action;
    bool m_checked = false;
};
