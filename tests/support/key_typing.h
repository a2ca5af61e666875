#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Presses and releases the key of every character of text on target, as a keyboard does.
inline void TypeKeys(QWidget* target, const QString& text) {
    for (QChar c : text) {
        const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key(key), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}
