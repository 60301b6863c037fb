/*
 * Checks how a wall line, a plain string, is recognised as material or work, taken to pieces and
 * built. A material line is split first and its thickness converted from the parts, so a missing
 * comma and an unreadable number fail in different calls with different errors. Further tests look
 * names up in a list or catalogue and cut a comma-separated thickness field into options. The
 * _data methods fill tables that Qt Test feeds row by row to the method of the same name, and no
 * state passes from one test to another.
 */
#include "core/model/Errors.h"
#include "core/model/WallLine.h"
#include "support/NameReferences.h"

#include <QTest>

using namespace wallcalc;

class WallLineTest : public QObject
{
    Q_OBJECT

private slots:
    void materialLine_data()
    {
        // The rows follow one rule: cut at the last comma, drop the last 3 characters of what
        // follows, then trim. In the first row the tail " 250 мм" becomes " 250" and then "250".
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("thicknessText");
        QTest::addColumn<double>("thickness");
        QTest::newRow("as the add command writes it") << QStringLiteral("Кирпич, 250 мм") << QStringLiteral("Кирпич")
                                                      << QStringLiteral("Кирпич") << QStringLiteral("250") << 250.0;
        QTest::newRow("commas in the name, split at the last")
            << QStringLiteral("Кирпич, М100, 250 мм") << QStringLiteral("Кирпич, М100")
            << QStringLiteral("Кирпич, М100") << QStringLiteral("250") << 250.0;
        QTest::newRow("name trimmed, label untrimmed")
            << QStringLiteral("  Газобетон , 300 мм") << QStringLiteral("Газобетон") << QStringLiteral("  Газобетон ")
            << QStringLiteral("300") << 300.0;
        QTest::newRow("decimal thickness") << QStringLiteral("Пленка, 0.5 мм") << QStringLiteral("Пленка")
                                           << QStringLiteral("Пленка") << QStringLiteral("0.5") << 0.5;
        // The unit is removed by count, not by looking for it. The tail "250" is exactly 3
        // characters long, so nothing is left, and an empty text converts to 0 without an error.
        QTest::newRow("without мм the last 3 characters still go: 250 is 0")
            << QStringLiteral("Кирпич,250") << QStringLiteral("Кирпич") << QStringLiteral("Кирпич") << QString() << 0.0;
        QTest::newRow("without мм: 1200 is 1") << QStringLiteral("Кирпич,1200") << QStringLiteral("Кирпич")
                                               << QStringLiteral("Кирпич") << QStringLiteral("1") << 1.0;
        QTest::newRow("last part only мм is thickness 0")
            << QStringLiteral("Кирпич, мм") << QStringLiteral("Кирпич") << QStringLiteral("Кирпич") << QString() << 0.0;
        QTest::newRow("line that is only мм after a comma")
            << QStringLiteral(", мм") << QString() << QString() << QString() << 0.0;
        // The tail is only "5 мм", so the 12 ends up in the name and the thickness reads as 5,
        // with no error raised.
        QTest::newRow("typed 12,5 moves the comma") << QStringLiteral("Кирпич, 12,5 мм") << QStringLiteral("Кирпич, 12")
                                                    << QStringLiteral("Кирпич, 12") << QStringLiteral("5") << 5.0;
        QTest::newRow("empty name from an empty chooser")
            << QStringLiteral(", 0 мм") << QString() << QString() << QStringLiteral("0") << 0.0;
    }
    void materialLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, thicknessText);
        QFETCH(double, thickness);
        // The marker decides first: a line that contains it is a work even when it has a comma and
        // a unit, as a row of workLine_data shows.
        QVERIFY(!IsWorkLine(line));
        const MaterialLineParts parts = SplitMaterialLine(line);
        QCOMPARE(parts.name, name);
        QCOMPARE(parts.label, label);
        QCOMPARE(parts.thicknessText, thicknessText);
        QCOMPARE(ThicknessOf(parts), thickness);
    }

    void workLine_data()
    {
        // The name is what remains after 8 characters, the length of "Работа: " with its space,
        // trimmed at both ends.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("as the add command writes it")
            << QStringLiteral("Работа: Монтаж кладки") << QStringLiteral("Монтаж кладки");
        QTest::newRow("name trimmed") << QStringLiteral("Работа:   Штукатурка  ") << QStringLiteral("Штукатурка");
        QTest::newRow("empty chooser") << QStringLiteral("Работа: ") << QString();
        // The marker counts anywhere in the line, but the cut is made from the start, so "Сетка "
        // and "Ра" are the 8 characters lost.
        QTest::newRow("marker inside a material name; first 8 characters dropped anyway")
            << QStringLiteral("Сетка Работа: X, 5 мм") << QStringLiteral("бота: X, 5 мм");
        // Y is the eighth character and is dropped in place of the space.
        QTest::newRow("marker without the space") << QStringLiteral("Работа:Y") << QString();
    }
    void workLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QVERIFY(IsWorkLine(line));
        QCOMPARE(WorkNameOf(line), name);
    }

    void workMarker_isCaseSensitive()
    {
        // The first line differs from a work line in its small first letter, the second in the
        // lacking colon.
        QVERIFY(!IsWorkLine(QStringLiteral("работа: X, 5 мм")));
        QVERIFY(!IsWorkLine(QStringLiteral("Работа X, 5 мм")));
    }

    // Without a comma there is no place to split, and an error is raised instead of empty parts
    // being returned. Callers must expect this for an empty line too.
    void lineWithoutComma_isARangeCheckError_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no comma") << QStringLiteral("Кирпич 250 мм");
        QTest::newRow("empty line") << QString();
    }
    void lineWithoutComma_isARangeCheckError()
    {
        QFETCH(QString, line);
        QVERIFY_THROWS_EXCEPTION(RangeCheckError, SplitMaterialLine(line));
    }

    void unreadableThickness_isAConversionError()
    {
        // Caught by hand because the message is compared as well. It quotes the text with the unit
        // already cut off.
        try {
            ThicknessOf(SplitMaterialLine(QStringLiteral("Кирпич, двести мм")));
            QFAIL("no error raised");
        } catch (const ConversionError &error) {
            QCOMPARE(error.message(), QStringLiteral("'двести' is not a valid floating point value"));
        }
    }

    void nameLookup()
    {
        // Two names differ only in case, so "кирпич" has two candidates; index 0 and price 1 show
        // that the earlier one wins.
        const QStringList names{QStringLiteral("Кирпич"), QStringLiteral("КИРПИЧ"), QStringLiteral("Газобетон")};
        const QList<Work> catalogue =
            WorksFromLines({QStringLiteral("Кирпич\t1"), QStringLiteral("КИРПИЧ\t2"), QStringLiteral("Газобетон\t3")});
        QCOMPARE(FindName(names, QStringLiteral("кирпич")), 0);
        QCOMPARE(FindName(names, QStringLiteral("газоБЕТОН")), 2);
        QCOMPARE(WorkNamed(catalogue, QStringLiteral("Газобетон")).toLine(), QStringLiteral("Газобетон\t3"));
        QCOMPARE(WorkNamed(catalogue, QStringLiteral("кирпич")).price, QStringLiteral("1")); // the first match
        // A prefix, an empty name and a trailing space all miss: the whole name has to match, and
        // the name asked for is not trimmed.
        for (const QString &missing : {QStringLiteral("Кирп"), QString(), QStringLiteral("Газобетон ")}) {
            try {
                WorkNamed(catalogue, missing);
                QFAIL("no error raised");
            } catch (const ListIndexError &error) {
                QCOMPARE(error.message(), QStringLiteral("List index out of bounds (-1)"));
            }
        }
        QVERIFY_THROWS_EXCEPTION(ListIndexError, MaterialNamed({}, QStringLiteral("Кирпич")));
    }

    void thicknessOptions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("three in order") << QStringLiteral("120,250,380")
                                        << QStringList{QStringLiteral("120"), QStringLiteral("250"),
                                                       QStringLiteral("380")};
        // Reading stops at the first empty item, so the 380 after the double comma is lost.
        QTest::newRow("an empty item ends the list")
            << QStringLiteral("120,,380") << QStringList{QStringLiteral("120")};
        QTest::newRow("leading comma offers none") << QStringLiteral(",120") << QStringList();
        QTest::newRow("space after a comma is kept")
            << QStringLiteral("120, 250") << QStringList{QStringLiteral("120"), QStringLiteral(" 250")};
        QTest::newRow("empty field") << QString() << QStringList();
        // Only the ends of the whole field are trimmed. It becomes "75,100,", and the empty item
        // after the last comma ends the list.
        QTest::newRow("field trimmed, trailing comma")
            << QStringLiteral("  75,100,  ") << QStringList{QStringLiteral("75"), QStringLiteral("100")};
        QTest::newRow("decimals and words as typed")
            << QStringLiteral("12.5,толстый") << QStringList{QStringLiteral("12.5"), QStringLiteral("толстый")};
    }
    void thicknessOptions()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, options);
        const QString line = QStringLiteral("Кирпич\t") + field + QStringLiteral("\t0.56\t1800\t0\t\t4200\tм³");
        QCOMPARE(ThicknessOptions(Material::fromLine(line)), options);
    }

    void takeCommaItem_leavesTheRest()
    {
        // Each call returns the text before the first comma, untrimmed, and removes it and the
        // comma from the caller's string. Without a comma the whole text is taken and the string
        // is left empty.
        QString list = QStringLiteral(" a , b,");
        QCOMPARE(TakeCommaItem(list), QStringLiteral(" a "));
        QCOMPARE(list, QStringLiteral(" b,"));
        QCOMPARE(TakeCommaItem(list), QStringLiteral(" b"));
        QCOMPARE(list, QString());
        QCOMPARE(TakeCommaItem(list), QString());
        QString single = QStringLiteral("250");
        QCOMPARE(TakeCommaItem(single), QStringLiteral("250"));
        QCOMPARE(single, QString());
    }

    void addCommands_writeTheLineForm()
    {
        QCOMPARE(MakeMaterialLine(QStringLiteral("Кирпич"), QStringLiteral("250")), QStringLiteral("Кирпич, 250 мм"));
        QCOMPARE(MakeWorkLine(QStringLiteral("Кладка")), QStringLiteral("Работа: Кладка"));
        // The line is "Работа:  Кладка" with two spaces; the cut at 8 leaves one, which the trim
        // removes, so outer spaces in a name do not survive the round trip.
        QCOMPARE(WorkNameOf(MakeWorkLine(QStringLiteral(" Кладка"))), QStringLiteral("Кладка"));
    }
};

QTEST_GUILESS_MAIN(WallLineTest)
#include "tst_wallline.moc"
