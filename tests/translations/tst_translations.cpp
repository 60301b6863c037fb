#include "core/lang/Language.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace wallcalc;

namespace
{

struct TsMessage final {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete"; empty when finished
    int form = -1; // a text with a count ("%n"): which of its plural forms this is; -1 for others
};

QList<TsMessage> ReadTs(const QString &path)
{
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = TsMessage{context, {}, {}, {}, {}, -1};
            if (xml.attributes().value(QLatin1String("numerus")) == u"yes")
                message.form = 0;
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            message.comment = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (message.form < 0) {
                message.translation = xml.readElementText();
                messages.append(message);
                continue;
            }
            // One entry per plural form, each checked as a translation of its own.
            int form = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() != u"numerusform") {
                    xml.skipCurrentElement();
                    continue;
                }
                message.form = form++;
                message.translation = xml.readElementText();
                messages.append(message);
            }
        }
    }
    return xml.hasError() ? QList<TsMessage>() : messages;
}

QString Key(const TsMessage &message)
{
    return message.context + QLatin1Char('|') + message.source + QLatin1Char('|') + message.comment +
           (message.form < 0 ? QString() : QStringLiteral("|%1").arg(message.form));
}

// A count that picks each plural form in Russian and Ukrainian alike: one, a few, many.
int CountOfForm(int form)
{
    static constexpr int counts[] = {1, 2, 5};
    return counts[form];
}

// Texts written the same in both languages: symbols, units and words Ukrainian shares.
const QSet<QString> kSameInUkrainian = {
    QStringLiteral("Тип"),
    QStringLiteral("Ширина"),
    QStringLiteral("в"),
    QStringLiteral("R, м²·К/Вт"),
    QStringLiteral("Зона I (4,0)"),
    QStringLiteral("Зона II (3,5)"),
    QStringLiteral("λ, Вт/м * K"),
    QStringLiteral("ρ, кг/м³"),
    QStringLiteral("R"),
    QStringLiteral("U"),
    QStringLiteral("мм"),
    QStringLiteral("кг/м²"),
    QStringLiteral("грн/м²"),
    QStringLiteral("м²·К/Вт"),
    QStringLiteral("Вт/(м²·К)"),
    QStringLiteral("грн/(м²·К/Вт)"),
    QStringLiteral("%1 м²·К/Вт"),
    QStringLiteral("%1 м²·К/Вт (зона %2)"),
    QStringLiteral("Норма"),
    QStringLiteral("Норма: R ≥ %1 — %2\n"),
    QStringLiteral("R = %1 (норма)"),
    // The house estimate's units and words Ukrainian shares.
    QStringLiteral("м"),
    QStringLiteral("м²"),
    QStringLiteral("кг"),
    QStringLiteral("грн"),
    QStringLiteral("Вт/К"),
    QStringLiteral("Тепло"),
    QStringLiteral("Запас"),
    QStringLiteral("Упаковок"),
    QStringLiteral("Упаковка"),
    QStringLiteral("ширина"),
    // The condensation check's symbols and units, and words Ukrainian shares.
    QStringLiteral("μ"),
    QStringLiteral("φ, %"),
    QStringLiteral("θ, °C"),
    QStringLiteral("pнас"),
    QStringLiteral("pнас, Па"),
    QStringLiteral("p, Па"),
    QStringLiteral("Па"),
    QStringLiteral("г/м²"),
    QStringLiteral("Конденсат"),
    QStringLiteral("Конденсат: %1 кг/м²\n"),
    QStringLiteral("  %1, %2 мм, λ %3, μ %4\n"),
    QStringLiteral("Зима:"),
    // The materials editor's buying columns.
    QStringLiteral("Запас, %"),
    QStringLiteral("Упаковка"),
    // The town list's columns: a word and a symbol Ukrainian shares.
    QStringLiteral("Область"),
    QStringLiteral("t_оп"),
};

// Letters Russian has and Ukrainian has not.
const QRegularExpression kRussianOnly(QStringLiteral("[ыэъёЫЭЪЁ]"));

QStringList Arguments(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    found.sort();
    return found;
}

// Whitespace at both ends and the closing punctuation mark, which the translation keeps.
QString Frame(const QString &text)
{
    static const QRegularExpression frame(QStringLiteral("^(\\s*).*?(\\s*[.:,;…!?)]?\\s*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = frame.match(text);
    return match.captured(1) + QLatin1Char('|') + match.captured(2);
}

// A literal of the code that holds Cyrillic letters, where it stands and what comes before it.
struct Literal final {
    QString file;
    int line = 0;
    QString text;
    bool translated = false;
};

// The string literals of a C++ file, comments left out. A literal counts as translated when it
// is the source text of tr(), QT_TR_NOOP(), or the second argument of translate(),
// QT_TRANSLATE_NOOP() or QT_TRANSLATE_N_NOOP(), or continues such a literal ("..." "...").
QList<Literal> CyrillicLiterals(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression trCall(QStringLiteral("\\b(tr|QT_TR_NOOP)\\s*\\(\\s*$"));
    static const QRegularExpression translateCall(
        QStringLiteral("\\b(translate|QT_TRANSLATE_NOOP|QT_TRANSLATE_N_NOOP)\\s*\\(\\s*\"[^\"]*\"\\s*,\\s*$"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    QList<Literal> found;
    QString code; // the file so far without comments
    bool previousTranslated = false;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < text.size() && text.at(i) != QLatin1Char('\n'))
                ++i;
            --i;
            code += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            line += static_cast<int>(text.mid(i, end - i).count(QLatin1Char('\n')));
            i = end < 0 ? text.size() : end + 1;
            code += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'')) {
            // A character literal, '"' among them.
            qsizetype end = i + 1;
            while (end < text.size() && text.at(end) != QLatin1Char('\''))
                end += text.at(end) == QLatin1Char('\\') ? 2 : 1;
            code += text.mid(i, end - i + 1);
            i = end;
        } else if (c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            while (end < text.size() && text.at(end) != QLatin1Char('"'))
                end += text.at(end) == QLatin1Char('\\') ? 2 : 1;
            const QString literal = text.mid(i + 1, end - i - 1);
            const QString before = code.trimmed();
            const bool continues = before.endsWith(QLatin1Char('"'));
            const bool translated = continues
                                        ? previousTranslated
                                        : trCall.match(before).hasMatch() || translateCall.match(before).hasMatch();
            if (literal.contains(cyrillic))
                found.append(Literal{name, line, literal, translated});
            previousTranslated = translated;
            code += text.mid(i, end - i + 1);
            i = end;
        } else {
            if (c == QLatin1Char('\n'))
                ++line;
            code += c;
        }
    }
    return found;
}

// Cyrillic literals that are data, not texts a person reads in the interface: every one of
// them is the same in either language.
const QSet<QString> kDataLiterals = {
    // The wall file's lines: the work marker and the unit after a thickness.
    QStringLiteral("src/core/model/WallLine.cpp|Работа: "),
    QStringLiteral("src/core/model/WallLine.cpp|Работа:"),
    QStringLiteral("src/core/model/WallLine.cpp| мм"),
    // The catalogue's price units.
    QStringLiteral("src/core/io/CatalogueFile.h|м²"),
    QStringLiteral("src/core/io/CatalogueFile.h|м³"),
    // The house file's records, and the pack's name when the catalogue gives none (the bill's CSV
    // keeps it in either language, as it keeps a catalogue's own pack names).
    QStringLiteral("src/core/io/HouseFile.h|Стена"),
    QStringLiteral("src/core/io/HouseFile.h|Проём"),
    QStringLiteral("src/core/calc/HouseEstimate.cpp|уп."),
    // The town list file's own column names, in Ukrainian.
    QStringLiteral("src/core/calc/Climate.cpp|Область"),
    QStringLiteral("src/core/calc/Climate.cpp|Місто"),
    QStringLiteral("src/core/calc/Climate.cpp|t_оп_8"),
    QStringLiteral("src/core/calc/Climate.cpp|початок_8"),
    QStringLiteral("src/core/calc/Climate.cpp|кінець_8"),
    // The program's name as the desktop knows it (window class); the error box translates it.
    QStringLiteral("src/ui/widgets/ErrorBox.cpp|Стеновой калькулятор"),
    // Each language named in its own words in the language menu.
    QStringLiteral("src/ui/app/StartWindow.cpp|Русский"),
    QStringLiteral("src/ui/app/StartWindow.cpp|Українська"),
};

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private:
    QList<TsMessage> m_messages;

private slots:
    void initTestCase()
    {
        m_messages = ReadTs(QStringLiteral(WALL_TRANSLATIONS));
        QVERIFY(m_messages.size() > 50);
    }

    void everyText_hasAFinishedTranslation()
    {
        for (const TsMessage &message : std::as_const(m_messages)) {
            QVERIFY2(message.type.isEmpty(), qPrintable(message.type + QLatin1Char(' ') + Key(message)));
            QVERIFY2(!message.translation.trimmed().isEmpty(), qPrintable(Key(message)));
        }
    }

    void translation_differsFromItsSource_unlessUkrainianWritesItSo()
    {
        for (const TsMessage &message : std::as_const(m_messages)) {
            if (message.translation == message.source)
                QVERIFY2(kSameInUkrainian.contains(message.source), qPrintable(Key(message)));
        }
    }

    void translation_keepsArgumentsSpacesAndClosingPunctuation()
    {
        for (const TsMessage &message : std::as_const(m_messages)) {
            QCOMPARE(Arguments(message.translation), Arguments(message.source));
            QVERIFY2(Frame(message.translation) == Frame(message.source),
                     qPrintable(Key(message) + QStringLiteral(" -> ") + message.translation));
        }
    }

    void translation_hasNoLetterOnlyRussianHas()
    {
        for (const TsMessage &message : std::as_const(m_messages))
            QVERIFY2(!message.translation.contains(kRussianOnly), qPrintable(message.translation));
    }

    // lupdate over the code finds exactly the texts the .ts holds: a text added to the code
    // and not yet translated, or one the code no longer has, fails here. The fix is
    // `cmake --build build --target wallcalc_lupdate`, then translating what came in unfinished.
    void translations_matchTheTextsOfTheCode()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("wallcalc_uk.ts"));
        QVERIFY(QFile::copy(QStringLiteral(WALL_TRANSLATIONS), copy));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(SOURCE_DIR));
        lupdate.start(QStringLiteral(WALL_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-no-obsolete"), QStringLiteral("src"), QStringLiteral("tools"),
                       QStringLiteral("-ts"), copy});
        QVERIFY(lupdate.waitForFinished(-1));
        QCOMPARE(lupdate.exitCode(), 0);
        QStringList kept;
        for (const TsMessage &message : std::as_const(m_messages))
            kept.append(Key(message));
        QStringList current;
        QStringList unfinished;
        for (const TsMessage &message : ReadTs(copy)) {
            current.append(Key(message));
            if (!message.type.isEmpty())
                unfinished.append(Key(message));
        }
        QCOMPARE(unfinished, QStringList());
        kept.sort();
        current.sort();
        QCOMPARE(current, kept);
    }

    // The program carries the .ts as it is kept: every text comes out as translated there.
    void embeddedTranslation_isTheKeptOne()
    {
        InstallLanguage(Language::Ukrainian);
        for (const TsMessage &message : std::as_const(m_messages)) {
            const QByteArray context = message.context.toUtf8();
            const QByteArray source = message.source.toUtf8();
            const QByteArray comment = message.comment.toUtf8();
            const int count = message.form < 0 ? -1 : CountOfForm(message.form);
            QCOMPARE(QCoreApplication::translate(context.constData(), source.constData(),
                                                 comment.isEmpty() ? nullptr : comment.constData(), count),
                     QString(message.translation).replace(QStringLiteral("%n"), QString::number(count)));
        }
        InstallLanguage(Language::Russian);
    }

    // Russian, the source language, gives each text with a count its three plural forms in a
    // file of its own, which the program carries too.
    void sourcePlurals_everyCountedTextHasRussianForms()
    {
        QStringList counted;
        for (const TsMessage &message : std::as_const(m_messages)) {
            if (message.form >= 0)
                counted.append(Key(message));
        }
        QVERIFY(!counted.isEmpty());
        QStringList russian;
        InstallLanguage(Language::Russian);
        for (const TsMessage &message : ReadTs(QStringLiteral(WALL_SOURCE_PLURALS))) {
            QVERIFY2(message.type.isEmpty() && message.form >= 0, qPrintable(Key(message)));
            russian.append(Key(message));
            const QByteArray context = message.context.toUtf8();
            const QByteArray source = message.source.toUtf8();
            const int count = CountOfForm(message.form);
            QCOMPARE(QCoreApplication::translate(context.constData(), source.constData(), nullptr, count),
                     QString(message.translation).replace(QStringLiteral("%n"), QString::number(count)));
        }
        counted.sort();
        russian.sort();
        QCOMPARE(russian, counted);
    }

    // The scan itself: a table of code and what it finds.
    void cyrillicLiterals_scan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("found"); // each literal with 1 for translated, 0 for not
        QTest::newRow("tr") << QStringLiteral("x = tr(\"Да\");") << QStringLiteral("Да1");
        QTest::newRow("bare") << QStringLiteral("x = QStringLiteral(\"Да\");") << QStringLiteral("Да0");
        QTest::newRow("translate") << QStringLiteral("QCoreApplication::translate(\"C\", \"Да\")")
                                   << QStringLiteral("Да1");
        QTest::newRow("noop over lines") << QStringLiteral("QT_TRANSLATE_NOOP(\n  \"C\",\n  \"Да\")")
                                         << QStringLiteral("Да1");
        QTest::newRow("continued") << QStringLiteral("tr(\"Да \"\n   \"нет\")") << QStringLiteral("Да 1нет1");
        QTest::newRow("second argument of tr") << QStringLiteral("tr(\"x\", \"Да\")") << QStringLiteral("Да0");
        QTest::newRow("comment") << QStringLiteral("// \"Да\"\n/* \"Нет\" */ f(\"Ок\");") << QStringLiteral("Ок0");
        QTest::newRow("quote character") << QStringLiteral("c = '\"'; tr(\"Да\");") << QStringLiteral("Да1");
        QTest::newRow("escaped quote") << QStringLiteral("tr(\"\\\"Да\\\"\") + f(\"Нет\")")
                                       << QStringLiteral("\\\"Да\\\"1Нет0");
    }

    void cyrillicLiterals_scan()
    {
        QFETCH(QString, code);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("code.cpp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(code.toUtf8());
        file.close();
        QString seen;
        for (const Literal &literal : CyrillicLiterals(file.fileName(), QString()))
            seen += literal.text + (literal.translated ? QLatin1Char('1') : QLatin1Char('0'));
        QCOMPARE(seen, found);
    }

    // Every Cyrillic literal of the program and the tool goes through translation, or is data
    // named in kDataLiterals; and every literal named there still exists.
    void cyrillicLiterals_ofTheCode_goThroughTranslation()
    {
        QSet<QString> dataSeen;
        int translated = 0;
        for (const QString &folder : {QStringLiteral("src"), QStringLiteral("tools")}) {
            QDirIterator files(QStringLiteral(SOURCE_DIR "/") + folder,
                               {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                const QString name = path.mid(qsizetype(sizeof(SOURCE_DIR)));
                for (const Literal &literal : CyrillicLiterals(path, name)) {
                    const QString key = literal.file + QLatin1Char('|') + literal.text;
                    if (literal.translated) {
                        ++translated;
                        continue;
                    }
                    QVERIFY2(kDataLiterals.contains(key),
                             qPrintable(QStringLiteral("%1:%2: \"%3\" bypasses translation")
                                            .arg(literal.file, QString::number(literal.line), literal.text)));
                    dataSeen.insert(key);
                }
            }
        }
        QCOMPARE(dataSeen, kDataLiterals);
        QVERIFY(translated > 50);
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
