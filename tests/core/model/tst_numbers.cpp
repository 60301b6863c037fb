/*
 * Checks the number rules behind the figures a user types and sees: rounding, parsing to double
 * and single precision, and formatting, along with the wording of the error messages and the byte
 * order of colour values. Most tests are tables of edge values, where a plain cast, a fuzzy
 * comparison or the current locale would give a different answer. Parsing and formatting report
 * failure by throwing, so those tests compare the message of the error caught. Two tests change
 * the default locale for the whole process and put it back before they check anything.
 */
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/render/Colors.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace wallcalc;

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void roundHalfUp_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("half rounds up") << 2.5f << qint64(3);
        QTest::newRow("below half rounds down") << 2.4f << qint64(2);
        QTest::newRow("above half rounds up") << 2.6f << qint64(3);
        // A half goes up towards the greater number, not away from zero: -2.5 gives -2, while 2.5
        // gives 3.
        QTest::newRow("negative half goes to the greater") << -2.5f << qint64(-2);
        QTest::newRow("negative below half") << -2.6f << qint64(-3);
        QTest::newRow("negative above half") << -2.4f << qint64(-2);
        QTest::newRow("zero") << 0.0f << qint64(0);
        QTest::newRow("small half") << 0.5f << qint64(1);
        QTest::newRow("minus small half") << -0.5f << qint64(0);
        // The float just below one half. Adding 0.5 in single precision would round the sum to 1.0
        // and give 1, so the rounding cannot be done that way.
        QTest::newRow("just below half") << 0.49999997f << qint64(0);
        QTest::newRow("single-precision 1.5 hundredths") << 149.5f << qint64(150);
        // Too large for a 32-bit integer, yet exact as a float, so the result must match to the
        // last digit.
        QTest::newRow("beyond 32 bits") << 3.0e9f << qint64(3000000000);
        // Converting a float beyond the range of the integer type is undefined in C++, so the
        // limit has to be applied before the conversion. NaN, in the next row, needs the same
        // care.
        QTest::newRow("beyond 64 bits clamps") << 1.0e30f << std::numeric_limits<qint64>::max();
        QTest::newRow("NaN gives zero") << std::numeric_limits<float>::quiet_NaN() << qint64(0);
    }
    void roundHalfUp()
    {
        QFETCH(float, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfUp(value), expected);
    }

    // The exact whole number behind every shown figure: no 64-bit limit.
    void roundHalfUpWhole_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("half up") << 2.5f << 3.0;
        QTest::newRow("negative half to the greater") << -2.5f << -2.0;
        // From 8388608 (2^23) on, floats have no fractional part, so this is the largest one with
        // a half. It goes up to 8388608, and its negative goes up to -8388607.
        QTest::newRow("last float with a fraction") << 8388607.5f << 8388608.0;
        QTest::newRow("negative last float with a fraction") << -8388607.5f << -8388607.0;
        // The nearest float to 1e21 is not 1e21 itself; the expected number is the exact value
        // that float holds. RoundHalfUp would stop at the 64-bit limit here.
        QTest::newRow("beyond 64 bits stays exact") << 1.0e21f << 1000000020040877342720.0;
        QTest::newRow("largest float") << std::numeric_limits<float>::max()
                                       << double(std::numeric_limits<float>::max());
    }
    void roundHalfUpWhole()
    {
        QFETCH(float, value);
        QFETCH(double, expected);
        const double actual = RoundHalfUpWhole(value);
        // QCOMPARE on doubles lets a relative difference of about 1e-12 pass, which near 1e21
        // would hide an error of about 1e9.
        QVERIFY2(actual == expected, qPrintable(FormatFixed(actual, 1))); // exact, not fuzzy
    }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole") << QStringLiteral("800") << 800.0;
        QTest::newRow("decimal point") << QStringLiteral("0.56") << 0.56;
        QTest::newRow("trimmed both ends") << QStringLiteral(" \t12.5\r ") << 12.5;
        // The literal is split so that the 7 is not taken as another digit of the hex escape \x01.
        QTest::newRow("control characters trimmed") << QStringLiteral("\x01"
                                                                      "7\x1F")
                                                    << 7.0;
        // Empty or blank text counts as zero and raises no error, unlike a sign or a point alone,
        // which parseNumber_rejects refuses.
        QTest::newRow("empty is zero") << QString() << 0.0;
        QTest::newRow("blank is zero") << QStringLiteral("   ") << 0.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("5.") << 5.0;
        QTest::newRow("signs") << QStringLiteral("-3.25") << -3.25;
        QTest::newRow("plus sign") << QStringLiteral("+4") << 4.0;
        QTest::newRow("exponent") << QStringLiteral("1.5e3") << 1500.0;
        QTest::newRow("negative exponent") << QStringLiteral("25E-1") << 2.5;
        // Below the smallest normal double, about 2.2e-308, but still representable with less
        // precision, so it must not be turned into 0 or an error.
        QTest::newRow("subnormal kept") << QStringLiteral("1e-310") << 1e-310;
        QTest::newRow("below the double range is 0") << QStringLiteral("1e-400") << 0.0;
        // The value is 1e-3000, written without an exponent: too small for a double is zero,
        // however the text spells it.
        QTest::newRow("3,000 decimal places to the first digit is 0")
            << QStringLiteral("0.") + QString(2999, QLatin1Char('0')) + QStringLiteral("1") << 0.0;
        // The exponent has 23 digits and fits no 64-bit integer, so it must not wrap round into
        // some other size.
        QTest::newRow("many digits before a tiny exponent is 0")
            << QStringLiteral("123456789e-99999999999999999999999") << 0.0;
        // The digits decide before the exponent does: zero stays zero and is not reported as an
        // overflow.
        QTest::newRow("zero with a huge exponent") << QStringLiteral("0e99999") << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ParseNumber(text), expected);
    }

    // The message quotes the text exactly as it was given. The row " abc " keeps its spaces,
    // although parsing trims them.
    void parseNumber_rejects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("point alone") << QStringLiteral(".")
                                     << QStringLiteral("'.' is not a valid floating point value");
        // Refused only because the comma is not the decimal separator of the default locale;
        // parseNumber_acceptsLocaleSeparator shows the same text accepted under another one.
        QTest::newRow("comma in C locale")
            << QStringLiteral("12,5") << QStringLiteral("'12,5' is not a valid floating point value");
        QTest::newRow("two points") << QStringLiteral("1.2.3")
                                    << QStringLiteral("'1.2.3' is not a valid floating point value");
        QTest::newRow("letters, text as given")
            << QStringLiteral(" abc ") << QStringLiteral("' abc ' is not a valid floating point value");
        QTest::newRow("inner space") << QStringLiteral("1 000")
                                     << QStringLiteral("'1 000' is not a valid floating point value");
        QTest::newRow("exponent without digits")
            << QStringLiteral("1e") << QStringLiteral("'1e' is not a valid floating point value");
        QTest::newRow("sign alone") << QStringLiteral("-") << QStringLiteral("'-' is not a valid floating point value");
        QTest::newRow("unit left on") << QStringLiteral("250 мм")
                                      << QStringLiteral("'250 мм' is not a valid floating point value");
        // Trimming takes ordinary spaces and control characters, but not U+00A0, which stays and
        // makes the text invalid.
        QTest::newRow("no-break space is not trimmed")
            << QStringLiteral("5\u00A0") << QStringLiteral("'5\u00A0' is not a valid floating point value");
    }
    void parseNumber_rejects()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            ParseNumber(text);
            // Reached only if parsing returned a value, which is a failure for these rows.
            QFAIL("no error raised");
        } catch (const ConversionError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    void parseNumber_tinyKeepsItsSign()
    {
        // The result is zero in both cases, and -0.0 == 0.0, so a comparison could not tell them
        // apart; only the sign bit can.
        QVERIFY(std::signbit(ParseNumber(QStringLiteral("-1e-400"))));
        QVERIFY(!std::signbit(ParseNumber(QStringLiteral("1e-400"))));
    }

    // Single precision: a number it holds is kept, however near the edge; one beyond its
    // range is refused naming the text (from 2^128 - 2^103 on, a value rounds to infinity).
    void parseSingle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("expected");
        QTest::addColumn<QString>("error");
        // The largest float is 2^128 - 2^104. The halfway point between it and 2^128 is 2^128 -
        // 2^103, the first value that is refused.
        const float largest = std::numeric_limits<float>::max();
        QTest::newRow("largest float") << QStringLiteral("340282346638528859811704183484516925440") << largest
                                       << QString();
        // One double below the halfway point, so it rounds down to the largest float, although it
        // is greater than that float.
        QTest::newRow("just inside: the double below the halfway")
            << QStringLiteral("3.4028235677973362e38") << largest << QString();
        // Exactly halfway, where rounding to even goes to 2^128, that is, to infinity. The 0.0f in
        // this row and the other error rows is only a filler that is not compared.
        QTest::newRow("just outside: the halfway to 2^128")
            << QStringLiteral("340282356779733661637539395458142568448") << 0.0f
            << QStringLiteral("Floating point overflow (340282356779733661637539395458142568448)");
        QTest::newRow("negative beyond") << QStringLiteral("-3.5e38") << 0.0f
                                         << QStringLiteral("Floating point overflow (-3.5e38)");
        QTest::newRow("beyond the double range, text as given")
            << QStringLiteral(" 1e999") << 0.0f << QStringLiteral("Floating point overflow ( 1e999)");
        // The message carries the text in full, with all 400 digits, not shortened.
        QTest::newRow("400 digits beyond the double range")
            << QString(400, QLatin1Char('9')) << 0.0f
            << QStringLiteral("Floating point overflow (%1)").arg(QString(400, QLatin1Char('9')));
        // The smallest float above zero is about 1.4e-45, and 1e-45 is nearer to it than to 0.
        // 1e-50 in the next row is nearer to 0.
        QTest::newRow("smallest subnormal kept") << QStringLiteral("1e-45") << 1e-45f << QString();
        QTest::newRow("below single rounds to 0") << QStringLiteral("1e-50") << 0.0f << QString();
    }
    void parseSingle()
    {
        QFETCH(QString, text);
        QFETCH(float, expected);
        QFETCH(QString, error);
        try {
            const float value = ParseSingle(text);
            // Catches rows that expect an error but got a value. The opposite case ends in the
            // catch block, where the message is compared with an empty text and fails.
            QVERIFY2(error.isEmpty(), "no error raised");
            QCOMPARE(value, expected);
        } catch (const FloatOverflowError &overflow) {
            QCOMPARE(overflow.message(), error);
        }
    }

    void numberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The rows call NumberText themselves and store its text, because it has to be called with
        // a float in some rows and a double in others, and one column can hold only one type.
        QTest::newRow("float exponent without plus") << NumberText(3e38f) << QStringLiteral("3e38");
        // The float holds about 1.4e-45, but "1e-45" is already enough to read the same float
        // back.
        QTest::newRow("float subnormal, its shortest form") << NumberText(1e-45f) << QStringLiteral("1e-45");
        QTest::newRow("float decimal") << NumberText(0.1585f) << QStringLiteral("0.1585");
        QTest::newRow("float whole") << NumberText(300.0f) << QStringLiteral("300");
        QTest::newRow("double exponent") << NumberText(1e19) << QStringLiteral("1e19");
        QTest::newRow("double negative") << NumberText(-2.5) << QStringLiteral("-2.5");
    }
    void numberText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void parseNumber_acceptsLocaleSeparator()
    {
        // The default locale holds for the whole process. It is set back before the checks because
        // a failed QCOMPARE leaves the function at once, and the later tests would then run with a
        // decimal comma.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Ukraine));
        const double comma = ParseNumber(QStringLiteral("12,5"));
        // The point must go on working under a locale that writes a comma.
        const double point = ParseNumber(QStringLiteral("0.75"));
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
        // 0.125 is exact in binary, so this is a true half. It goes away from zero, and so does
        // its negative: RoundHalfUp's rule for negative halves does not hold here.
        QTest::newRow("exact half away from zero") << 0.125 << 2 << QStringLiteral("0.13");
        QTest::newRow("negative exact half away from zero") << -0.125 << 2 << QStringLiteral("-0.13");
        // The nearest double to 1.005 lies slightly below it, so it is not a half and goes down.
        // The stored value is rounded, not the decimal text.
        QTest::newRow("binary value below the half") << 1.005 << 2 << QStringLiteral("1.00");
        QTest::newRow("float price just above half") << double(12.345f) << 2 << QStringLiteral("12.35");
        QTest::newRow("carry into the whole part") << 9.999 << 2 << QStringLiteral("10.00");
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("0.00");
        QTest::newRow("four decimals") << 0.3 << 4 << QStringLiteral("0.3000");
        QTest::newRow("four decimals exact half") << 0.00005 << 4 << QStringLiteral("0.0001");
        QTest::newRow("whole number over 100 of n") << 1200.0 / 10000 << 4 << QStringLiteral("0.1200");
        QTest::newRow("negative") << -3.5 << 2 << QStringLiteral("-3.50");
        // The minus has to go after rounding, once the digits are known to be zero; testing the
        // sign of the value beforehand would give "-0.00".
        QTest::newRow("tiny negative shows no minus") << -0.001 << 2 << QStringLiteral("0.00");
        QTest::newRow("large, no grouping") << 12345678.9 << 2 << QStringLiteral("12345678.90");
        // The usual C formatting rounds a half to the even digit and would give "2". Without
        // decimals there is no point in the text either.
        QTest::newRow("no decimals") << 2.5 << 0 << QStringLiteral("3");
    }
    void formatFixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(FormatFixed(value, decimals), expected);
    }

    void formatFixed_refusesInfinity()
    {
        try {
            FormatFixed(std::numeric_limits<double>::infinity(), 2);
            QFAIL("no error raised");
        } catch (const FloatOverflowError &error) {
            // The message names the value as "inf", since no digits can be shown for it.
            QCOMPARE(error.message(), QStringLiteral("Floating point overflow (inf)"));
        }
    }

    // The value is a whole number of the smallest unit shown, and the point is set that many
    // digits from the right. 30 with two decimals is "0.30".
    void formatShifted_data()
    {
        QTest::addColumn<double>("whole");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hundredths") << 30.0 << 2 << QStringLiteral("0.30");
        QTest::newRow("ten-thousandths") << 1200.0 << 4 << QStringLiteral("0.1200");
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("0.00");
        QTest::newRow("negative zero has no minus") << -0.0 << 2 << QStringLiteral("0.00");
        QTest::newRow("negative") << -36000.0 << 2 << QStringLiteral("-360.00");
        // Zeros are filled in after the sign: the single digit 5 becomes "005" and then "-0.05".
        QTest::newRow("negative below one") << -5.0 << 2 << QStringLiteral("-0.05");
        // The float nearest 1e20 is exactly 100000002004087734272. Its last two digits go behind
        // the point, which a 64-bit integer could not hold.
        QTest::newRow("beyond 64 bits, every digit") << double(1e20f) << 2 << QStringLiteral("1000000020040877342.72");
        QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << 4
                                       << QStringLiteral("34028234663852885981170418348451692.5440");
    }
    void formatShifted()
    {
        QFETCH(double, whole);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(FormatShifted(whole, decimals), expected);
    }

    // The figure rule: n through single precision, then its digits; an overflow names the
    // figure and the scale.
    void formatRounded_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("worked example mass") << 150.0f << 2 << QStringLiteral("150.00");
        // In single precision 1.495 * 100 gives 149.5, which rounds up to 150 and is shown as
        // "1.50".
        QTest::newRow("single-precision half up") << 1.495f << 2 << QStringLiteral("1.50");
        // 2.68149 * 10000 is about 26814.9, which rounds to 26815.
        QTest::newRow("R to four decimals") << 2.68149f << 4 << QStringLiteral("2.6815");
        // 3.4e36 * 100 is just under the largest float, about 3.4028e38, and 3.5e36 * 100 is just
        // over it. The digits shown are those of the single-precision product, hence not a plain
        // 34 followed by zeros.
        QTest::newRow("just inside: 3.4e36 hundredths")
            << 3.4e36f << 2 << QStringLiteral("3399999952144364249077324137993642967.04");
        QTest::newRow("just outside: 3.5e36 hundredths")
            << 3.5e36f << 2 << QStringLiteral("Floating point overflow (3.5e36 * 100)");
        QTest::newRow("four decimals of 1e35")
            << 1e35f << 4 << QStringLiteral("Floating point overflow (1e35 * 10000)");
    }
    void formatRounded()
    {
        QFETCH(float, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        try {
            // The callable supplies the text that names the figure in an overflow message, as in
            // "3.5e36 * 100". Rows that expect an overflow hold that message in the expected
            // column and are compared in the catch block.
            QCOMPARE(FormatRounded(value, decimals, [&] { return NumberText(value); }), expected);
        } catch (const FloatOverflowError &error) {
            QCOMPARE(error.message(), expected);
        }
    }

    void formatFixed_ignoresLocale()
    {
        // This locale writes a decimal comma and groups digits, neither of which may get into the
        // text. It is reset before the check for the same reason as in
        // parseNumber_acceptsLocaleSeparator.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Ukraine));
        const QString text = FormatFixed(1234.5, 2);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(text, QStringLiteral("1234.50"));
    }

    // The last character alone decides. By code, the quote (39) and the slash (47) get a full
    // stop; the bracket (41), the comma (44), the full stop (46) and the space (32) do not.
    void messageText_fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a stop")
            << QStringLiteral("Range check error") << QStringLiteral("Range check error.");
        QTest::newRow("closing bracket (41) gets none")
            << QStringLiteral("List index out of bounds (-1)") << QStringLiteral("List index out of bounds (-1)");
        QTest::newRow("quote gets one") << QStringLiteral("'x' is not a valid floating point value")
                                        << QStringLiteral("'x' is not a valid floating point value.");
        QTest::newRow("full stop gets none") << QStringLiteral("Done.") << QStringLiteral("Done.");
        QTest::newRow("comma gets none") << QStringLiteral("a,") << QStringLiteral("a,");
        QTest::newRow("space gets none") << QStringLiteral("a ") << QStringLiteral("a ");
        QTest::newRow("slash (47) gets one") << QStringLiteral("a/") << QStringLiteral("a/.");
        QTest::newRow("Cyrillic gets one") << QStringLiteral("Ошибка") << QStringLiteral("Ошибка.");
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
        QCOMPARE(ListIndexError(-1).message(), QStringLiteral("List index out of bounds (-1)"));
        QCOMPARE(RangeCheckError().message(), QStringLiteral("Range check error"));
        // The text ends in a closing bracket, so MessageText leaves it as it is.
        QCOMPARE(MessageText(FloatOverflowError(QStringLiteral("3e38 + 3e38")).message()),
                 QStringLiteral("Floating point overflow (3e38 + 3e38)"));
        QCOMPARE(FileCreateError(QStringLiteral("/d/м.txt"), QStringLiteral("Is a directory")).message(),
                 QStringLiteral("Cannot create file \"/d/м.txt\". Is a directory"));
        QCOMPARE(FileOpenError(QStringLiteral("/x"), QStringLiteral("No such file or directory")).message(),
                 QStringLiteral("Cannot open file \"/x\". No such file or directory"));
    }

    void colorValues_areBlueGreenRed()
    {
        QCOMPARE(ColorFromValue(kStartYellow), QColor(254, 221, 0));
        // The lowest byte is red and the highest blue: 0x96DBFF gives red 0xFF, green 0xDB and
        // blue 0x96. Grey, in the next check, has equal bytes and could not reveal a swapped
        // order.
        QCOMPARE(ColorFromValue(0x96DBFF), QColor(0xFF, 0xDB, 0x96));
        QCOMPARE(ColorFromValue(kCompareGrey), QColor(0xDD, 0xDD, 0xDD));
        // qRgb sets the alpha to 0xFF, so black must come out opaque and not as a plain 0.
        QCOMPARE(RgbFromValue(kBlack), qRgb(0, 0, 0));
    }
};

// No GUI application object is created; QColor works as a plain value without one.
QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
