#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

/**
 * The main window's menu bar. Every entry is a QAction whose objectName is the
 * entry's name ("allauk", "mnuXLSexpo", ...); the window connects the ones it serves.
 */
class MainMenu {
public:
    explicit MainMenu(QMenuBar* bar);

    QAction* Action(const QString& name) const { return actions_.value(name); }
    QMenu* Menu(const QString& name) const { return menus_.value(name); }
    const QHash<QString, QAction*>& Actions() const { return actions_; }

private:
    QAction* Add(QMenu* menu, const char* name, const QString& caption, const char* shortcut = nullptr);
    QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title);

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};
