/*
 * Checks which language is chosen from a code, a locale or the saved setting, and that installing
 * it changes the translated texts, the drawn report sheet and the text of the PDF. The installed
 * language and the QSettings path are global to the process, so the tests share them. initTestCase
 * points the settings at a temporary folder before the first test, and cleanup puts Russian back
 * and deletes the settings file afterwards; tests that begin by expecting Russian or no saved
 * choice rely on that.
 */
#include "core/export/SheetPage.h"
#include "core/io/UserSettings.h"
#include "core/lang/Language.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include "support/SystemFacts.h"
#include "support/WorkedExample.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace wallcalc;

// The choice of language, its translators and the report sheet drawn in either language.
class LanguageTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settings;

    // Must match the path QSettings itself builds under the folder given to setPath, as the tests
    // write, read and delete that file directly.
    static QString settingsFile(const QTemporaryDir &dir)
    {
        // ~/.config/wallcalc/wallcalc.conf on Linux, an INI file on Windows.
        return dir.filePath(UserSettingsFormat() == QSettings::IniFormat ? QStringLiteral("wallcalc/wallcalc.ini")
                                                                         : QStringLiteral("wallcalc/wallcalc.conf"));
    }

    // A QVERIFY that fails here leaves this helper, not the calling test, which goes on with the
    // failure recorded. The file is closed when the function returns, so the content is in place
    // before the settings are read.
    static void writeSettings(const QByteArray &content, const QTemporaryDir &dir)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("wallcalc")));
        QFile file(settingsFile(dir));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    static ReportSheetInput workedSheet()
    {
        ReportSheetInput input;
        input.wall =
            CalculateWall({QStringLiteral("A, 300 мм"), QStringLiteral("B, 20 мм"), QStringLiteral("Работа: W")},
                          ExampleCatalogues());
        input.title = QStringLiteral("Дача");
        input.thermal = true;
        input.banner = LetterheadBanner();
        return input;
    }

    // Gives back the page's text as pdftotext sees it, or an empty string if the file could not be
    // written; the caller's search for expected words then fails.
    static QString pdfText(const QByteArray &pdf)
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("page.pdf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return QString();
        // Closing flushes the buffered bytes; the other program opens the file by name and might
        // otherwise find it incomplete.
        file.close();
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
        tool.waitForFinished(-1);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        // setPath affects QSettings objects made afterwards, so this has to come before the first
        // test; without it the tests would change the user's own settings.
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, m_settings.path());
    }

    // Qt Test calls this after every test function and data row, failed ones included, so a test
    // that stops while Ukrainian is installed does not upset the next.
    void cleanup()
    {
        InstallLanguage(Language::Russian);
        QFile::remove(settingsFile(m_settings));
    }

    void languageFromCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language"); // -1 for none
        QTest::newRow("ru") << QStringLiteral("ru") << int(Language::Russian);
        QTest::newRow("uk") << QStringLiteral("uk") << int(Language::Ukrainian);
        QTest::newRow("capitals are no code") << QStringLiteral("UK") << -1;
        QTest::newRow("a locale name is no code") << QStringLiteral("uk_UA") << -1;
        QTest::newRow("ua is the country") << QStringLiteral("ua") << -1;
        QTest::newRow("empty") << QString() << -1;
    }

    void languageFromCode()
    {
        QFETCH(QString, code);
        QFETCH(int, language);
        const std::optional<Language> found = LanguageFromCode(code);
        QCOMPARE(found ? int(*found) : -1, language);
        if (found)
            QCOMPARE(LanguageCode(*found), code);
    }

    void languageOfLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("uk_UA") << QStringLiteral("uk_UA") << int(Language::Ukrainian);
        QTest::newRow("uk") << QStringLiteral("uk") << int(Language::Ukrainian);
        // The language part decides, not the country: ru_UA is Russian although uk_UA is
        // Ukrainian. The locales of neither language below fall back to Russian.
        QTest::newRow("ru_UA") << QStringLiteral("ru_UA") << int(Language::Russian);
        QTest::newRow("ru_RU") << QStringLiteral("ru_RU") << int(Language::Russian);
        QTest::newRow("en_US") << QStringLiteral("en_US") << int(Language::Russian);
        QTest::newRow("C") << QStringLiteral("C") << int(Language::Russian);
    }

    void languageOfLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, language);
        QCOMPARE(int(LanguageOfLocale(QLocale(locale))), language);
    }

    void saveThenRead_roundTrip()
    {
        QCOMPARE(SavedLanguage(), std::nullopt);
        SaveLanguage(Language::Ukrainian);
        QCOMPARE(SavedLanguage(), Language::Ukrainian);
        QFile file(settingsFile(m_settings));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Qt writes an INI file's lines with the system's line ends (CR LF on Windows).
        QCOMPARE(file.readAll().replace("\r\n", "\n"), QByteArray("[General]\nlanguage=uk\n"));
        file.close();
        SaveLanguage(Language::Russian);
        QCOMPARE(SavedLanguage(), Language::Russian);
    }

    void savedValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("saved"); // -1 for none
        QTest::newRow("uk") << QByteArray("[General]\nlanguage=uk\n") << int(Language::Ukrainian);
        QTest::newRow("ru") << QByteArray("[General]\nlanguage=ru\n") << int(Language::Russian);
        QTest::newRow("another language") << QByteArray("[General]\nlanguage=de\n") << -1;
        QTest::newRow("empty value") << QByteArray("[General]\nlanguage=\n") << -1;
        QTest::newRow("no key") << QByteArray("[General]\nother=uk\n") << -1;
        QTest::newRow("not a settings file") << QByteArray("\x01\x02\xff garbage") << -1;
    }

    // Whatever stands in the file, the program starts in a language: an unknown value counts
    // as no choice, and the locale decides (C.UTF-8 here: Russian).
    void savedValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, saved);
        // A folder of its own each time: settings read once are kept for the file's name.
        QTemporaryDir dir;
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, dir.path());
        writeSettings(content, dir);
        const std::optional<Language> found = SavedLanguage();
        const Language preferred = PreferredLanguage();
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave later tests on a folder that is deleted with dir.
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, m_settings.path());
        QCOMPARE(found ? int(*found) : -1, saved);
        QCOMPARE(int(preferred), saved == -1 ? int(Language::Russian) : saved);
    }

    void install_switchesOurTextsAndQts()
    {
        QCOMPARE(InstalledLanguage(), Language::Russian);
        QCOMPARE(QCoreApplication::translate("ReportSheet", "Масса"), QStringLiteral("Масса"));
        InstallLanguage(Language::Ukrainian);
        QCOMPARE(InstalledLanguage(), Language::Ukrainian);
        QCOMPARE(QCoreApplication::translate("ReportSheet", "Масса"), QStringLiteral("Маса"));
        // The third argument is the disambiguation and takes part in the lookup, so it has to
        // match the translation's entry.
        QCOMPARE(QCoreApplication::translate("ReportSheet", "н", "subscript of the outer surface's α"),
                 QStringLiteral("з"));
        // QPlatformTheme is one of Qt's own contexts, so this shows that Qt's texts are switched
        // along with the program's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Скасувати"));
        InstallLanguage(Language::Russian);
        QCOMPARE(QCoreApplication::translate("ReportSheet", "Масса"), QStringLiteral("Масса"));
        // Unlike Масса, which translate returns as it stands if no translation is found, this text
        // is English in the source, so Russian needs a translator too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    // The sheet draws its texts in the language installed; Russian again gives the very same
    // pixels as before the switch.
    void sheet_followsTheLanguage_russianPixelsUnchanged()
    {
        const ReportSheetInput input = workedSheet();
        const ReportSheet russian = RenderReportSheet(input);
        InstallLanguage(Language::Ukrainian);
        const ReportSheet ukrainian = RenderReportSheet(input);
        InstallLanguage(Language::Russian);
        const ReportSheet again = RenderReportSheet(input);
        QVERIFY(again == russian);
        // The banner stays; the heading (sheet y 400) and the table's head (y 650 to 800) differ.
        const QImage &ru = russian;
        const QImage &uk = ukrainian;
        QCOMPARE(uk.size(), ru.size());
        // copy takes x, y, width and height: rows 0 to 364 must be equal, while the bands 390 to
        // 469 and 650 to 799 must differ.
        QVERIFY(uk.copy(0, 0, 2100, 365) == ru.copy(0, 0, 2100, 365));
        QVERIFY(uk.copy(0, 390, 2100, 80) != ru.copy(0, 390, 2100, 80));
        QVERIFY(uk.copy(200, 650, 1700, 150) != ru.copy(200, 650, 1700, 150));
    }

    void pdfPage_inUkrainian_hasTheUkrainianTexts()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        const ReportSheetInput input = workedSheet();
        InstallLanguage(Language::Ukrainian);
        const QString text = pdfText(EncodeReportPdf(input));
        InstallLanguage(Language::Russian);
        QVERIFY2(text.contains(input.wall.result), qPrintable(text));
        for (const char *expected : {"Розрахунок вартості, теплопровідності та маси 1 м² стіни", "Дача", "Тип",
                                     "Од.вим.", "К-сть/м²", "Од.варт.", "Вартість", "Маса"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + text));
        // Words left untranslated would show up here. Each differs from its Ukrainian form: Маса
        // does not contain Масса. An empty text would pass this loop, so the one above is needed
        // as well.
        for (const char *russian : {"Расчет", "Ед.изм.", "Кол-во", "Стоимость", "Масса"})
            QVERIFY2(!text.contains(QString::fromUtf8(russian)), qPrintable(QString::fromUtf8(russian) + text));
    }
};

// Drawing text needs fonts and so a GUI application object, which the guiless variant would not
// create.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
