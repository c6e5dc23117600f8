/*
 * Builds the main window's menu bar. Each menu and each entry gets an objectName and is filed in a
 * hash under that name, so the window can later look entries up by name and connect the ones it
 * serves. The "Datenauswahl" entries come from the view table in views.h instead of from literals.
 * Menus appear on the bar in the order their AddMenu calls run.
 */
#include "menubar.h"

#include "views.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QMenuBar* bar)
{
    QMenu* settings = AddMenu(bar, "mnuEinstellungen", QStringLiteral("Ein&stellungen"));
    Add(settings, "eeing", QStringLiteral("Eigene E-Mailadresse eingeben"));
    settings->addSeparator();
    Add(settings, "teev", QStringLiteral("Emailtexte editieren"));
    // This submenu is made with addMenu directly instead of AddMenu, so it is filed into menus_ by
    // hand here.
    QMenu* ast = settings->addMenu(QStringLiteral("Nach \"E-Mail senden\" automatisch angeschrieben auf ja stellen?"));
    ast->setObjectName(QStringLiteral("ast"));
    menus_.insert(QStringLiteral("ast"), ast);
    // The entry that opens the submenu carries the name as well, like every other entry.
    ast->menuAction()->setObjectName(QStringLiteral("ast"));
    actions_.insert(QStringLiteral("ast"), ast->menuAction());
    QAction* jast = Add(ast, "jast", QStringLiteral("Ja"));
    QAction* neinst = Add(ast, "neinst", QStringLiteral("Nein"));
    jast->setCheckable(true);
    neinst->setCheckable(true);
    // The group is parented to the submenu and is exclusive by default, so checking "Ja" unchecks
    // "Nein" and the reverse; "Ja" starts checked.
    auto* group = new QActionGroup(ast);
    group->addAction(jast);
    group->addAction(neinst);
    jast->setChecked(true);

    QMenu* view = AddMenu(bar, "mnuAnsicht", QStringLiteral("Ansicht"));
    Add(view, "mnuTabelle", QStringLiteral("Nur Tabelle"), "Ctrl+T");
    Add(view, "mnuEinzelheiten", QStringLiteral("Mit Einzelheiten"), "Ctrl+L");

    QMenu* select = AddMenu(bar, "mnuDatenauswahl", QStringLiteral("&Datenauswahl"));
    // Walks the view numbers from kFirstView to kLastFixedView inclusive, and each definition
    // supplies the entry's name, caption and shortcut. It relies on views::Find returning a
    // definition for every number in that range. A separator follows views 3, 6 and 9.
    for (int v = views::kFirstView; v <= views::kLastFixedView; ++v) {
        const views::ViewDefinition* def = views::Find(v);
        Add(select, def->menuName, QString::fromUtf8(def->menuCaption), def->shortcut);
        if (v == 3 || v == 6 || v == 9)
            select->addSeparator();
    }
    Add(select, "susti", QStringLiteral("Suche nach einem Stichwort"), "F3");

    QMenu* capture = AddMenu(bar, "mnuDatenaufnahme", QStringLiteral("&Zur Datenaufnahme"));
    Add(capture, "daaufstart", QStringLiteral("Datenaufnahme automatisch"), "Ctrl+D");
    Add(capture, "mnuManu", QStringLiteral("Datenaufnahme manuell"), "Ctrl+M");

    QMenu* extras = AddMenu(bar, "mnuExtras", QStringLiteral("E&xtras"));
    Add(extras, "mnuDatensicher", QStringLiteral("Sichern/Wiederherstellen"), "Ctrl+S");
    extras->addSeparator();
    // The entry is built, so it stays in actions_ and can be found by name, but while it is hidden
    // and disabled neither the menu nor Ctrl+B triggers it.
    QAction* feedback = Add(extras, "mnuBewertungAb", QStringLiteral("Bewertung abgeben"), "Ctrl+B");
    feedback->setVisible(false);
    feedback->setEnabled(false);
    Add(extras, "mnuXLSexpo", QStringLiteral("nach Excel exportieren..."), "Ctrl+E");
    Add(extras, "ausgab", QStringLiteral("Ein&nahmen und Ausgaben"));

    QMenu* update = AddMenu(bar, "mnuUpdate", QStringLiteral("&Update"));
    Add(update, "mnuUPDStart", QStringLiteral("Update für zAzaZidud downloaden"), "Ctrl+U");

    QMenu* web = AddMenu(bar, "mnuWEB", QStringLiteral("Websites"));
    Add(web, "mnuWebOver", QStringLiteral("Gavelbook Web"));
    Add(web, "mnuWEBEB", QStringLiteral("EBay(TM)"));
    Add(web, "mnuPost", QStringLiteral("Deutsche Post"));

    QMenu* info = AddMenu(bar, "mnuInfo", QStringLiteral("Info"));
    Add(info, "infor", QStringLiteral("Produktinfo"), "Ctrl+I");
}

// A repeated name would replace the earlier menu in menus_, because QHash::insert overwrites.
QMenu* MainMenu::AddMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    menus_.insert(menu->objectName(), menu);
    return menu;
}

// The shortcut text, such as "Ctrl+T", is parsed by QKeySequence, and nullptr leaves the entry
// without one. The action is returned so the caller can make it checkable or hide it.
QAction* MainMenu::Add(QMenu* menu, const char* name, const QString& caption, const char* shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    actions_.insert(action->objectName(), action);
    return action;
}
