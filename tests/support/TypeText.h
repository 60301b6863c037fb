#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text key by key, as a keyboard does (QTest::keyClicks knows ASCII only).
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
