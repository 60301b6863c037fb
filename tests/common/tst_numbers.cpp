/*
 * Pins the exact results of the number, message and colour helpers with table-driven Qt tests.
 * Where a slot has a partner ending in _data, Qt Test runs the partner first to fill a table, then
 * calls the test once per row, and QFETCH reads that row's columns by name. The default QLocale is
 * process-wide state shared by the tests, so the two that change it put the C locale back before
 * they compare anything.
 */
#include "common/Colors.h"
#include "common/Errors.h"
#include "common/Numbers.h"

#include <QLocale>
#include <QTest>

#include <limits>

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void roundHalfUp_data()
    {
        // Column types must match both the streamed values and the QFETCH types exactly, hence the
        // f suffixes and the qint64(...) casts in the rows.
        QTest::addColumn<float>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("half rounds up") << 2.5f << qint64(3);
        QTest::newRow("below half rounds down") << 2.4f << qint64(2);
        QTest::newRow("above half rounds up") << 2.6f << qint64(3);
        // Halves go toward plus infinity, as floor(value + 0.5) does: -2.5 + 0.5 = -2. std::round
        // would give -3 here, as it rounds halves away from zero.
        QTest::newRow("negative half goes to the greater") << -2.5f << qint64(-2);
        QTest::newRow("negative below half") << -2.6f << qint64(-3);
        QTest::newRow("negative above half") << -2.4f << qint64(-2);
        QTest::newRow("zero") << 0.0f << qint64(0);
        QTest::newRow("small half") << 0.5f << qint64(1);
        QTest::newRow("minus small half") << -0.5f << qint64(0);
        // Adding 0.5 in single precision would round this sum up to 1.0 and give 1, so the sum has
        // to be formed in a wider type or avoided.
        QTest::newRow("just below half") << 0.49999997f << qint64(0);
        QTest::newRow("single-precision 1.5 hundredths") << 149.5f << qint64(150);
        QTest::newRow("beyond 32 bits") << 3.0e9f << qint64(3000000000);
        // Converting an out-of-range float to an integer is undefined in C++, so the limit has to
        // be applied before the cast; the same holds for the NaN row below.
        QTest::newRow("beyond 64 bits clamps") << 1.0e30f << std::numeric_limits<qint64>::max();
        QTest::newRow("NaN gives zero") << std::numeric_limits<float>::quiet_NaN() << qint64(0);
    }
    void roundHalfUp()
    {
        QFETCH(float, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfUp(value), expected);
    }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << QStringLiteral("800") << 800.0;
        QTest::newRow("decimal point") << QStringLiteral("0.56") << 0.56;
        QTest::newRow("trimmed both ends") << QStringLiteral(" \t12.5\r ") << 12.5;
        // The literal is split because a hex escape takes every hex digit that follows: "\x017"
        // would be the single character 0x17, not 0x01 and then a 7.
        QTest::newRow("control characters trimmed") << QStringLiteral("\x01" "7\x1F") << 7.0;
        // Empty and blank texts count as 0 and raise nothing, unlike a lone point or sign, which
        // parseNumber_rejects expects to fail.
        QTest::newRow("empty is zero") << QString() << 0.0;
        QTest::newRow("blank is zero") << QStringLiteral("   ") << 0.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
        QTest::newRow("signs") << QStringLiteral("-3.25") << -3.25;
        QTest::newRow("plus sign") << QStringLiteral("+4") << 4.0;
        QTest::newRow("exponent") << QStringLiteral("1.5e3") << 1500.0;
        QTest::newRow("negative exponent") << QStringLiteral("25E-1") << 2.5;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a tiny relative difference, so these rows do not demand
        // bit-for-bit equality.
        QCOMPARE(ParseNumber(text), expected);
    }

    void parseNumber_rejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("point alone") << QStringLiteral(".") << QStringLiteral("'.' is not a valid floating point value");
        // Relies on a default locale whose decimal separator is not a comma;
        // parseNumber_acceptsLocaleSeparator gets 12.5 from the same text under a Russian locale.
        QTest::newRow("comma in C locale") << QStringLiteral("12,5")
                                           << QStringLiteral("'12,5' is not a valid floating point value");
        QTest::newRow("two points") << QStringLiteral("1.2.3")
                                    << QStringLiteral("'1.2.3' is not a valid floating point value");
        // The message quotes the text with its outer spaces, so the untrimmed original must be
        // kept for the error even though parsing trims.
        QTest::newRow("letters, text as given") << QStringLiteral(" abc ")
                                                << QStringLiteral("' abc ' is not a valid floating point value");
        QTest::newRow("inner space") << QStringLiteral("1 000")
                                     << QStringLiteral("'1 000' is not a valid floating point value");
        QTest::newRow("exponent without digits") << QStringLiteral("1e")
                                                 << QStringLiteral("'1e' is not a valid floating point value");
        QTest::newRow("sign alone") << QStringLiteral("-") << QStringLiteral("'-' is not a valid floating point value");
        QTest::newRow("unit left on") << QStringLiteral("250 мм")
                                      << QStringLiteral("'250 мм' is not a valid floating point value");
        // Too large for a double (about 1.8e308 at most), which must raise an error and not yield
        // infinity.
        QTest::newRow("beyond double") << QStringLiteral("1e999")
                                       << QStringLiteral("'1e999' is not a valid floating point value");
        // QString::trimmed would strip U+00A0 as white space and let this through as 5, so it
        // cannot stand in for the trimming expected here.
        QTest::newRow("no-break space is not trimmed") << QStringLiteral("5\u00A0")
                                                       << QStringLiteral("'5\u00A0' is not a valid floating point value");
    }
    void parseNumber_rejects()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            ParseNumber(text);
            // Reached only if ParseNumber returns normally; QFAIL then records the failure and
            // leaves the function.
            QFAIL("no error raised");
        } catch (const ConversionError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    void parseNumber_acceptsLocaleSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Ukraine));
        const double comma = ParseNumber(QStringLiteral("12,5"));
        const double point = ParseNumber(QStringLiteral("0.75"));
        // Restored before the comparisons because a failing QCOMPARE returns at once and would
        // leave the Russian locale set for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(comma, 12.5);
        QCOMPARE(point, 0.75);
    }

    void formatFixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hundredths") << 640.5 << 2 << QStringLiteral("640.50");
        // 0.125 is exact in binary, so this is a true tie; rounding ties to even would give 0.12.
        QTest::newRow("exact half away from zero") << 0.125 << 2 << QStringLiteral("0.13");
        QTest::newRow("negative exact half away from zero") << -0.125 << 2 << QStringLiteral("-0.13");
        // The nearest double to 1.005 lies slightly below it, so no tie exists and the result goes
        // down. In the next row 12.345f widens to about 12.3450003, which goes up.
        QTest::newRow("binary value below the half") << 1.005 << 2 << QStringLiteral("1.00");
        QTest::newRow("float price just above half") << double(12.345f) << 2 << QStringLiteral("12.35");
        QTest::newRow("carry into the whole part") << 9.999 << 2 << QStringLiteral("10.00");
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("0.00");
        QTest::newRow("four decimals") << 0.3 << 4 << QStringLiteral("0.3000");
        QTest::newRow("four decimals exact half") << 0.00005 << 4 << QStringLiteral("0.0001");
        QTest::newRow("whole number over 100 of n") << 1200.0 / 10000 << 4 << QStringLiteral("0.1200");
        QTest::newRow("negative") << -3.5 << 2 << QStringLiteral("-3.50");
        // The value rounds to zero and its sign must go too; printf-style formatting would show
        // "-0.00".
        QTest::newRow("tiny negative shows no minus") << -0.001 << 2 << QStringLiteral("0.00");
        QTest::newRow("large, no grouping") << 12345678.9 << 2 << QStringLiteral("12345678.90");
        QTest::newRow("no decimals") << 2.5 << 0 << QStringLiteral("3");
    }
    void formatFixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(FormatFixed(value, decimals), expected);
    }

    void formatFixed_ignoresLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Ukraine));
        // The Russian locale writes a decimal comma, so a formatter that followed the default
        // locale would fail here.
        const QString text = FormatFixed(1234.5, 2);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(text, QStringLiteral("1234.50"));
    }

    void messageText_fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a stop") << QStringLiteral("Range check error") << QStringLiteral("Range check error.");
        // The last character decides, and the rows pin neighbouring codes: the quote (39) gets a
        // stop but the bracket (41) does not, and the full stop (46) gets none but the slash (47)
        // does.
        QTest::newRow("closing bracket (41) gets none") << QStringLiteral("List index out of bounds (-1)")
                                                        << QStringLiteral("List index out of bounds (-1)");
        QTest::newRow("quote gets one") << QStringLiteral("'x' is not a valid floating point value")
                                        << QStringLiteral("'x' is not a valid floating point value.");
        QTest::newRow("full stop gets none") << QStringLiteral("Done.") << QStringLiteral("Done.");
        QTest::newRow("comma gets none") << QStringLiteral("a,") << QStringLiteral("a,");
        QTest::newRow("space gets none") << QStringLiteral("a ") << QStringLiteral("a ");
        QTest::newRow("slash (47) gets one") << QStringLiteral("a/") << QStringLiteral("a/.");
        QTest::newRow("Cyrillic gets one") << QStringLiteral("Ошибка") << QStringLiteral("Ошибка.");
        // There is no last character to look at, so an empty message must be handled before the
        // rule is applied.
        QTest::newRow("empty stays empty") << QString() << QString();
    }
    void messageText_fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(MessageText(message), shown);
    }

    void errorTexts()
    {
        // Messages are held without a closing full stop; adding one is left to MessageText, tested
        // above.
        QCOMPARE(ListIndexError(-1).message(), QStringLiteral("List index out of bounds (-1)"));
        QCOMPARE(RangeCheckError().message(), QStringLiteral("Range check error"));
        QCOMPARE(FileCreateError(QStringLiteral("/d/м.txt"), QStringLiteral("Is a directory")).message(),
                 QStringLiteral("Cannot create file \"/d/м.txt\". Is a directory"));
        QCOMPARE(FileOpenError(QStringLiteral("/x"), QStringLiteral("No such file or directory")).message(),
                 QStringLiteral("Cannot open file \"/x\". No such file or directory"));
    }

    void colorValues_areBlueGreenRed()
    {
        QCOMPARE(ColorFromValue(kStartYellow), QColor(254, 221, 0));
        // The lowest byte is red: 0x96DBFF splits into blue 0x96, green 0xDB and red 0xFF. Grey
        // and black read the same in either order, so they could not reveal swapped channels.
        QCOMPARE(ColorFromValue(0x96DBFF), QColor(0xFF, 0xDB, 0x96));
        QCOMPARE(ColorFromValue(kCompareGrey), QColor(0xDD, 0xDD, 0xDD));
        // qRgb sets the alpha byte to 255, so black must come back as 0xFF000000 and not as plain
        // 0.
        QCOMPARE(RgbFromValue(kBlack), qRgb(0, 0, 0));
    }
};

// A guiless main is enough because QColor works without a GUI application. The moc output is
// included after it since the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
