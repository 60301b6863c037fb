// What a one-line box keeps of a text put in with line breaks: the part before the first break
// of what went in, the text around it untouched.
#include "core/model/LineBreaks.h"

#include <QTest>

using namespace wallcalc;

// A row gives the text before and after an insertion and the caret after it, then the text and
// caret that must remain.
class LineBreaksTest : public QObject
{
    Q_OBJECT

private slots:
    void cutInsertion_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCaret");
        const auto u = [](const char *text) { return QString::fromUtf8(text); };
        QTest::newRow("pasted at the end, LF")
            << u("Кирпич") << u("Кирпич силикатный\nМ150") << 21 << u("Кирпич силикатный") << 17;
        QTest::newRow("pasted in the middle") << u("abc") << u("ax\nybc") << 4 << u("axbc") << 2;
        QTest::newRow("CR LF") << u("") << u("250\r\n380") << 8 << u("250") << 3;
        QTest::newRow("lone CR") << u("") << u("250\r380") << 7 << u("250") << 3;
        QTest::newRow("line separator") << u("") << u("Дом\u2028сад") << 7 << u("Дом") << 3;
        QTest::newRow("paragraph separator") << u("x") << u("x1\u20292") << 4 << u("x1") << 2;
        QTest::newRow("break first: nothing goes in") << u("ab") << u("a\nzb") << 3 << u("ab") << 1;
        // The caret settles what was inserted: one "a" follows it, so "a\nb" went in and "a" is
        // kept. Comparing from the front alone would match "aa" and keep nothing.
        QTest::newRow("repeated letters around the caret") << u("aa") << u("aa\nba") << 4 << u("aaa") << 2;
        QTest::newRow("replacing a selection") << u("abcd") << u("aX\nYd") << 4 << u("aXd") << 2;
        QTest::newRow("whole text set") << u("old") << u("new\nlines") << 9 << u("new") << 3;
        // Only the insertion, "c", is searched for breaks.
        QTest::newRow("a break already there stays") << u("a\u2028b") << u("a\u2028bc") << 4 << u("a\u2028bc") << 4;
        // With the caret at 0, the common ends "ab" and "c" show the insertion; the caret moves
        // behind the kept "X".
        QTest::newRow("caret not at the insertion's end") << u("abc") << u("abX\nYc") << 0 << u("abXc") << 3;
        QTest::newRow("no break") << u("ab") << u("abc") << 3 << u("abc") << 3;
    }
    void cutInsertion()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QFETCH(QString, kept);
        QFETCH(int, keptCaret);
        // Worked out before the call, which changes after and caret in place.
        const bool changed = after != kept;
        QCOMPARE(CutInsertionAtLineBreak(before, after, caret), changed);
        QCOMPARE(after, kept);
        QCOMPARE(caret, keptCaret);
    }
};

QTEST_GUILESS_MAIN(LineBreaksTest)
#include "tst_linebreaks.moc"
