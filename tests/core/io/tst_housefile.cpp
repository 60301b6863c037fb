/*
 * Checks the house file format in both directions: a House must be written as exact bytes, and
 * bytes or text must be read back as the expected House or refused with a message naming the line.
 * A file is a list of tab-separated records in which an opening belongs to the nearest wall above
 * it. The round trip and the encodings go through real files, the error rows hand their text
 * straight to SplitLines and HouseFromLines, and the last two tests call the figure parsers alone.
 * Figures stay text inside a House; parsing turns a length into whole thousandths of a metre.
 */
#include "core/io/HouseFile.h"
#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wallcalc;

namespace
{

// A file that cannot be opened reads as empty, which still fails a comparison with the bytes
// expected of a save.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without text translation, so the line ends of a row reach the reader as given on any
// platform. A short write counts as a failure.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The common end of the messages for a wall's length and height and an opening's width.
const QString kLengthRule =
    QStringLiteral("нужно число больше 0 и не больше 1000 (м), не больше 3 знаков после запятой");

} // namespace

class HouseFileTest : public QObject
{
    Q_OBJECT

private slots:
    void saveThenLoad_roundTrip_exactBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Дом.house"));
        const House house{{HouseSection{QStringLiteral("Фасад"),
                                        QStringLiteral("Газобетон и минвата"),
                                        QStringLiteral("12,5"),
                                        QStringLiteral("2.7"),
                                        QStringLiteral("2"),
                                        {HouseOpening{QStringLiteral("Окно"), QStringLiteral("1.5"),
                                                      QStringLiteral("1,4"), QStringLiteral("3")}}},
                           HouseSection{QStringLiteral("Фронтон\tсевер"),
                                        QStringLiteral("Кирпич"),
                                        QStringLiteral("8"),
                                        QStringLiteral("1.2"),
                                        QStringLiteral("1"),
                                        {}}}};
        WriteHouseFile(path, house);
        // A comma typed is written as a point; a tab in a name becomes a space.
        QCOMPARE(ReadAll(path),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("Стена\tФасад\tГазобетон и минвата\t12.5\t2.7\t2\r\n"
                                                             "Проём\tОкно\t1.5\t1.4\t3\r\n"
                                                             "Стена\tФронтон север\tКирпич\t8\t1.2\t1\r\n")
                                                  .toUtf8());
        House expected = house;
        expected.sections[0].length = QStringLiteral("12.5");
        expected.sections[0].openings[0].height = QStringLiteral("1.4");
        expected.sections[1].name = QStringLiteral("Фронтон север");
        QCOMPARE(ReadHouseFile(path), expected);
    }

    void read_encodingsAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The rows hold the same wall and door and differ in encoding, line ends and blank space,
        // so one expected House serves them all.
        const QString text = QStringLiteral("Стена\tЮг\tСтена 1\t10\t3\t1\nПроём\tДверь\t0.9\t2.1\t1\n");
        QTest::newRow("UTF-8 with a mark, CR LF")
            << QByteArray("\xEF\xBB\xBF") +
                   QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8();
        QTest::newRow("UTF-8 without a mark, LF") << text.toUtf8();
        // "Стена" and "Проём" in Windows-1251: not valid UTF-8.
        QTest::newRow("Windows-1251") << QByteArray(
            "\xD1\xF2\xE5\xED\xE0\t\xDE\xE3\t\xD1\xF2\xE5\xED\xE0 1\t10\t3\t1\r\n"
            "\xCF\xF0\xEE\xB8\xEC\t\xC4\xE2\xE5\xF0\xFC\t0.9\t2.1\t1\r\n");
        // The tab at the end of the wall line would make an empty seventh field; it has to be
        // dropped and not reported as an extra one. The line of two spaces counts as blank.
        QTest::newRow("blank lines and a trailing tab")
            << QStringLiteral("\n  \nСтена\tЮг\tСтена 1\t10\t3\t1\t\n\nПроём\tДверь\t0.9\t2.1\t1\n").toUtf8();
    }
    void read_encodingsAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Дом.house"));
        QVERIFY(WriteAll(path, bytes));
        const House expected{{HouseSection{QStringLiteral("Юг"),
                                           QStringLiteral("Стена 1"),
                                           QStringLiteral("10"),
                                           QStringLiteral("3"),
                                           QStringLiteral("1"),
                                           {HouseOpening{QStringLiteral("Дверь"), QStringLiteral("0.9"),
                                                         QStringLiteral("2.1"), QStringLiteral("1")}}}}};
        QCOMPARE(ReadHouseFile(path), expected);
    }

    void read_errorsNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A valid line, put before or after the faulty one to show that the number in the message
        // follows the position in the text.
        const QString wall = QStringLiteral("Стена\tЮг\tСтена 1\t10\t3\t1\n");
        QTest::newRow("unknown record, counted past a blank line")
            << QStringLiteral("\n") + wall + QStringLiteral("Окно\tА\t1\t1\t1\n")
            << QStringLiteral("Строка 3: неизвестная запись «Окно» (нужно «Стена» или «Проём»)");
        QTest::newRow("opening before the first wall")
            << QStringLiteral("Проём\tА\t1\t1\t1\n") + wall << QStringLiteral("Строка 1: проём до первой стены");
        // The record word counts as a field: a wall has 6 with it and an opening 5.
        QTest::newRow("missing field") << QStringLiteral("Стена\tЮг\tСтена 1\t10\t3\n")
                                       << QStringLiteral("Строка 1: не хватает полей: 5 из 6");
        QTest::newRow("extra field") << wall + QStringLiteral("Проём\tА\t1\t1\t1\tx\n")
                                     << QStringLiteral("Строка 2: лишние поля: 6 вместо 5");
        QTest::newRow("length zero") << QStringLiteral("Стена\tЮг\tСтена 1\t0\t3\t1\n")
                                     << QStringLiteral("Строка 1: длина «0» — ") + kLengthRule;
        // One thousandth above the limit, the smallest excess that three decimals can express.
        QTest::newRow("length above 1000 m") << QStringLiteral("Стена\tЮг\tСтена 1\t1000.001\t3\t1\n")
                                             << QStringLiteral("Строка 1: длина «1000.001» — ") + kLengthRule;
        QTest::newRow("four decimals") << QStringLiteral("Стена\tЮг\tСтена 1\t10\t2.7001\t1\n")
                                       << QStringLiteral("Строка 1: высота «2.7001» — ") + kLengthRule;
        QTest::newRow("two points") << wall + QStringLiteral("Проём\tА\t1.2.3\t1\t1\n")
                                    << QStringLiteral("Строка 2: ширина «1.2.3» — ") + kLengthRule;
        QTest::newRow("negative") << QStringLiteral("Стена\tЮг\tСтена 1\t-10\t3\t1\n")
                                  << QStringLiteral("Строка 1: длина «-10» — ") + kLengthRule;
        QTest::newRow("count not whole") << QStringLiteral("Стена\tЮг\tСтена 1\t10\t3\t1.5\n")
                                         << QStringLiteral(
                                                "Строка 1: количество «1.5» — нужно целое число от 1 до 1000");
        QTest::newRow("count zero") << wall + QStringLiteral("Проём\tА\t1\t1\t0\n")
                                    << QStringLiteral("Строка 2: количество «0» — нужно целое число от 1 до 1000");
        QTest::newRow("count above 1000")
            << QStringLiteral("Стена\tЮг\tСтена 1\t10\t3\t1001\n")
            << QStringLiteral("Строка 1: количество «1001» — нужно целое число от 1 до 1000");
        // The blank last field is cut off together with its tab, so the line is reported as one
        // field short and not as having a bad count.
        QTest::newRow("count empty") << QStringLiteral("Стена\tЮг\tСтена 1\t10\t3\t \n")
                                     << QStringLiteral("Строка 1: не хватает полей: 5 из 6");
    }
    void read_errorsNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            // HouseFromLines has to throw. QFAIL returns from the test when it does not, and an
            // exception of another type is not caught here, so it fails the row too.
            HouseFromLines(SplitLines(text));
            QFAIL("no error raised");
        } catch (const HouseFileError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    void figures_boundariesTaken_data()
    {
        // The unit is a thousandth of a metre, so the limits 0.001 and 1000 become 1 and 1000000,
        // and 2,75 becomes 2750 without rounding.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("thousandths");
        QTest::newRow("smallest") << QStringLiteral("0.001") << qint64(1);
        QTest::newRow("largest") << QStringLiteral("1000") << qint64(1000000);
        QTest::newRow("comma, spaces around") << QStringLiteral(" 2,75 ") << qint64(2750);
        // Digits may be missing on one side of the point; a point alone is refused in the test
        // below.
        QTest::newRow("trailing point") << QStringLiteral("3.") << qint64(3000);
        QTest::newRow("leading point") << QStringLiteral(".5") << qint64(500);
    }
    void figures_boundariesTaken()
    {
        QFETCH(QString, text);
        QFETCH(qint64, thousandths);
        // A refusal is an empty optional, so it cannot pass for a length of 0.
        QCOMPARE(ParseHouseLength(text), std::optional<qint64>(thousandths));
    }

    void countsAndLengths_refused()
    {
        for (const char *text : {"", ".", "1e2", "0.0001", "+1", "1 000"})
            QVERIFY2(!ParseHouseLength(QString::fromUtf8(text)), text);
        QCOMPARE(ParseHouseCount(QStringLiteral(" 1000 ")), std::optional<int>(1000));
        // "01001" is 1001 behind a leading zero, so the limit applies to the value. "2,0" is
        // refused although it equals a whole number: counts take no decimal separator.
        for (const char *text : {"", "0", "01001", "2,0", "-1", "10000"})
            QVERIFY2(!ParseHouseCount(QString::fromUtf8(text)), text);
    }
};

QTEST_GUILESS_MAIN(HouseFileTest)

#include "tst_housefile.moc"
