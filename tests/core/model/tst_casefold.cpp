/*
 * Checks that the keys CaseFoldKey builds can stand in for QString's own comparisons with letter
 * case ignored. One test pins the exact values of a few keys. The other takes its rows from the
 * matching _data slot and asks the toolkit and the keys the same two questions, equality and
 * prefix, against answers written out by hand.
 */
#include "core/model/CaseFold.h"

#include <QTest>

using namespace wallcalc;

namespace
{

QString FromUcs4(std::u32string_view text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class CaseFoldTest : public QObject
{
    Q_OBJECT

private slots:
    void key_oneValuePerUnit()
    {
        QCOMPARE(CaseFoldKey(u"Кирпич М100"), std::u32string(U"кирпич м100"));
        // A character beyond the BMP: its high half as it is, the low half holds the fold.
        QCOMPARE(CaseFoldKey(FromUcs4(U"A\U00010400")), (std::u32string{U'a', 0xD801, 0x10428}));
        QCOMPARE(CaseFoldKey(u""), std::u32string());
    }

    // Each row: what the toolkit answers for a.compare(b) and a.startsWith(b), letter case
    // ignored, written out; the keys must give the same answers.
    void key_agreesWithTheToolkitsComparisons_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("startsWith");
        QTest::newRow("cyrillic, case differs") << QStringLiteral("Кирпич") << QStringLiteral("кИРПИЧ") << true << true;
        QTest::newRow("beginning") << QStringLiteral("Кирпич, М100") << QStringLiteral("кирп") << false << true;
        QTest::newRow("longer than the text") << QStringLiteral("Ки") << QStringLiteral("кир") << false << false;
        QTest::newRow("yo is not ye") << QStringLiteral("Ёлка") << QStringLiteral("е") << false << false;
        QTest::newRow("yo capital and small") << QStringLiteral("Ёлка") << QStringLiteral("ё") << false << true;
        // Folding goes one character to one character: U+1E9E folds to ß, while ß never becomes
        // "ss", as the next row shows.
        QTest::newRow("sharp s and its capital") << QStringLiteral("ß") << QString(QChar(0x1E9E)) << true << true;
        QTest::newRow("sharp s is not ss") << QStringLiteral("Straße") << QStringLiteral("STRASSE") << false << false;
        QTest::newRow("final sigma") << QStringLiteral("ς") << QStringLiteral("Σ") << true << true;
        QTest::newRow("kelvin sign") << QString(QChar(0x212A)) << QStringLiteral("k") << true << true;
        QTest::newRow("dotted capital I is not i") << QString(QChar(0x130)) << QStringLiteral("i") << false << false;
        QTest::newRow("dotless i is not I") << QStringLiteral("ı") << QStringLiteral("I") << false << false;
        QTest::newRow("title-case digraph") << QString(QChar(0x1C4)) << QString(QChar(0x1C5)) << true << true;
        QTest::newRow("beyond the BMP") << FromUcs4(U"x\U00010400y") << FromUcs4(U"X\U00010428") << false << true;
        // The second text stops between the two halves of a pair. Its key must still be a
        // beginning of the first one's, {a, 0xD801} of {a, 0xD801, 0x10428}; a key with one value
        // for the whole pair would fail here.
        QTest::newRow("beginning ends in a high half")
            << FromUcs4(U"a\U00010400") << QStringLiteral("A") + QChar(0xD801) << false << true;
        // A low half before a high half forms no pair, so the key has to cope with halves that
        // stand alone.
        QTest::newRow("lone halves") << QString(QChar(0xDC00)) + QChar(0xD801) << QString(QChar(0xDC00)) + QChar(0xD801)
                                     << true << true;
    }

    void key_agreesWithTheToolkitsComparisons()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QFETCH(bool, startsWith);
        // The toolkit is asked first, so a wrong answer in a row shows up here and not as a fault
        // of the keys.
        QCOMPARE(a.compare(b, Qt::CaseInsensitive) == 0, equal);
        QCOMPARE(a.startsWith(b, Qt::CaseInsensitive), startsWith);
        QCOMPARE(CaseFoldKey(a) == CaseFoldKey(b), equal);
        QCOMPARE(CaseFoldKey(a).starts_with(CaseFoldKey(b)), startsWith);
    }
};

QTEST_GUILESS_MAIN(CaseFoldTest)
#include "tst_casefold.moc"
