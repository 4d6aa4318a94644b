/*
 * Keeps the check mark in m_checked and treats the action's own mark as a display of it, so a
 * click changes nothing until a handler calls setChecked().
 */
#include "platform/menuitem.h"

#include <QActionGroup>
#include <QSignalBlocker>

MenuItem::MenuItem(const QString& caption, QObject* parent)
    : QObject(parent), m_action(new QAction(caption, this))
{
    connect(m_action, &QAction::triggered, this, [this] {
        // Put back the marks that Qt (and an exclusive group) changed.
        setChecked(m_checked);
        if (QActionGroup* group = m_action->actionGroup())
            for (QAction* other : group->actions())
                if (auto* item = qobject_cast<MenuItem*>(other->parent()))
                    item->setChecked(item->m_checked);
        emit clicked();
    });
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    if (m_action->isCheckable() && m_action->isChecked() != checked) {
        // Without the blocker, putting a mark back would emit toggled as if it had changed.
        const QSignalBlocker block(m_action);
        m_action->setChecked(checked);
    }
}
