/*
 * Checks how menu items are copied into a pop-up and how choosing a copy reaches the item it came
 * from. A small source menu supplies items of several kinds; two tests copy them directly, and the
 * last one opens a real pop-up. That call returns only once the pop-up has closed, so a timer set
 * beforehand has to inspect and drive the menu from inside the event loop.
 */
#include "label_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// An item without data gives 0, so 0 also stands for "no tag set".
int Tag(const QAction* item) { return item->data().toInt(); }

// Runs act on the pop-up menu as soon as it is open; whatever is still open then is closed.
void OnNextPopup(QObject* scope, std::function<void(QMenu*)> act) {
    // The timer belongs to scope, so if no pop-up ever opens it is deleted along with that object.
    auto* poll = new QTimer(scope);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        // Stopped before act runs, because act may process events and another tick would then call
        // it a second time. Deletion is deferred since this lambda belongs to the timer's own
        // connection.
        poll->stop();
        poll->deleteLater();
        act(menu);
        // A menu left open would keep PopupFromMenu from returning to the test.
        if (menu->isVisible()) menu->close();
    });
    poll->start(5);
}

// position counts all actions, separators and hidden ones included. Return triggers the active
// action, so that has to be set first.
void Choose(QMenu* popup, int position) {
    popup->setActiveAction(popup->actions().at(position));
    QTest::keyClick(popup, Qt::Key_Return);
}

// A main menu in small: a plain item with a shortcut, a disabled check item, a separator, a
// radio pair, a hidden item and a sub-menu.
struct SourceMenu {
    // The order of these members matters: they are destroyed in reverse, the group before the menu
    // that is its parent, and the menu before owner. Otherwise a parent would delete a child that
    // is itself a member.
    QWidget owner;
    QMenu menu{QStringLiteral("&Fuente"), &owner};
    QActionGroup radio{&menu};
    QAction *open, *off, *first, *second, *hidden, *deep;
    QMenu* sub;

    SourceMenu() {
        open = menu.addAction(QStringLiteral("&Abrir..."));
        open->setObjectName(QStringLiteral("mnuAbrir"));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        open->setData(2);
        off = menu.addAction(QStringLiteral("Apagado"));
        off->setCheckable(true);
        off->setEnabled(false);
        off->setData(1);
        menu.addSeparator();
        first = menu.addAction(QStringLiteral("Primero"));
        second = menu.addAction(QStringLiteral("Segundo"));
        // A QActionGroup is exclusive by default, so checking one of the pair unchecks the other.
        // Only second gets data later; first keeps tag 0.
        for (QAction* item : {first, second}) {
            item->setCheckable(true);
            radio.addAction(item);
        }
        second->setChecked(true);
        second->setData(1);
        hidden = menu.addAction(QStringLiteral("Oculto"));
        hidden->setVisible(false);
        sub = menu.addMenu(QStringLiteral("Más"));
        deep = sub->addAction(QStringLiteral("Hondo"));
        deep->setData(7);
    }
};

}  // namespace

class LabelMenusTest : public QObject {
    Q_OBJECT
  private slots:
    void copiesShowWhatTheSourceItemsShow() {
        SourceMenu source;
        QMenu popup;
        const QList<QAction*> items = source.menu.actions();
        for (const QAction* item : items) {
            const QAction* copy = CloneMenuItem(item, &popup);
            QCOMPARE(copy->text(), item->text());
            QCOMPARE(copy->isSeparator(), item->isSeparator());
            QCOMPARE(copy->shortcut(), item->shortcut());
            QCOMPARE(copy->isCheckable(), item->isCheckable());
            QCOMPARE(copy->isChecked(), item->isChecked());
            QCOMPARE(copy->isEnabled(), item->isEnabled());
            QCOMPARE(copy->data(), item->data());
            // "mnuAbrir" becomes "mnuAbrirCopy", and an item without a name yields just "Copy".
            QCOMPARE(copy->objectName(), item->objectName() + QStringLiteral("Copy"));
            // Hidden items show and radio items are plain check marks.
            QVERIFY(copy->isVisible());
            QCOMPARE(copy->actionGroup(), nullptr);
            QCOMPARE(copy->parent(), &popup);
        }
        // Copying a sub-menu's action must bring its items along, data included.
        const QAction* subCopy = CloneMenuItem(source.sub->menuAction(), &popup);
        QVERIFY(subCopy->menu());
        QCOMPARE(subCopy->menu()->actions().size(), 1);
        QCOMPARE(subCopy->menu()->actions().first()->text(), QStringLiteral("Hondo"));
        QCOMPARE(Tag(subCopy->menu()->actions().first()), 7);
    }

    void choosingACopyRunsTheSourceHandlerThatTellsItemsByTag() {
        SourceMenu source;
        QList<int> tags;
        QList<QAction*> senders;
        // The menu hears its sub-menus' items too.
        connect(&source.menu, &QMenu::triggered, this, [&](QAction* item) {
            tags << Tag(item);
            senders << item;
        });
        QMenu popup;
        QAction* open = CloneMenuItem(source.open, &popup);
        QAction* off = CloneMenuItem(source.off, &popup);
        QAction* first = CloneMenuItem(source.first, &popup);
        QAction* deep = CloneMenuItem(source.sub->menuAction(), &popup)->menu()->actions().first();

        open->trigger();
        off->trigger();  // disabled: nothing runs
        first->trigger();
        deep->trigger();
        // The 0 is first, which has no data; the disabled item's tag 1 must be absent. The senders
        // are the source items and not the copies, so a handler can compare pointers as well as
        // tags.
        QCOMPARE(tags, (QList<int>{2, 0, 7}));
        QCOMPARE(senders, (QList<QAction*>{source.open, source.first, source.deep}));
        // The source's check marks moved; a new copy shows them.
        QVERIFY(source.first->isChecked());
        QVERIFY(!source.second->isChecked());
        QVERIFY(!CloneMenuItem(source.second, &popup)->isChecked());
    }

    void popupIsRefilledAndOpensUnderTheControl() {
        SourceMenu source;
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        QWidget control(&window);
        control.setGeometry(40, 20, 80, 16);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<int> tags;
        connect(&source.menu, &QMenu::triggered, this, [&](QAction* item) { tags << Tag(item); });

        QMenu popup;
        QStringList shown;
        QPoint openedAt;
        QPointer<QAction> oldCopy;
        OnNextPopup(&window, [&](QMenu* menu) {
            for (const QAction* item : menu->actions()) shown << item->text();
            openedAt = menu->pos();
            oldCopy = menu->actions().first();
            Choose(menu, 1);  // the disabled item: the pop-up stays open
            Choose(menu, 0);
        });
        PopupFromMenu(popup, source.menu, control);
        // The separator appears as an empty text, and the hidden item is listed too.
        QCOMPARE(shown,
                 (QStringList{"&Abrir...", "Apagado", "", "Primero", "Segundo", "Oculto", "Más"}));
        // The control is 16 high, so the expected point is (0, 16) in its own coordinates, just
        // below its left edge.
        QCOMPARE(openedAt, control.mapToGlobal(QPoint(0, control.height())));
        QCOMPARE(tags, QList<int>{2});

        QMenu empty;
        int opened = 0;
        // The added 1 tells an empty pop-up (1) from one that never opened (0).
        OnNextPopup(&window, [&](QMenu* menu) { opened = 1 + menu->actions().size(); });
        PopupFromMenu(popup, empty, control);
        QCOMPARE(opened, 1);
        // A QPointer turns null when its object is destroyed, so refilling the pop-up must have
        // deleted the earlier copy.
        QVERIFY(!oldCopy);
    }
};

QTEST_MAIN(LabelMenusTest)
#include "label_menus_test.moc"
