/*
 * Chooses the interface's language and swaps the Qt translators that carry it. At start the stored
 * code goes through LanguageFromCode, with the system's locale as the fallback; InstallLanguage
 * then loads the files named after the code. The installed language and its translators live in
 * one function-local record, which InstallLanguage writes and InstalledLanguage reads without a
 * lock. SourcePlural keeps a translator of its own that is not installed, so its result does not
 * depend on that record.
 */
#include "core/lang/Language.h"

#include "core/io/UserSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace wallcalc
{

namespace
{

const QString kLanguageKey = QStringLiteral("language");

struct InstalledTranslators final {
    Language language = Language::Russian;
    std::unique_ptr<QTranslator> own; // wallcalc_uk, or wallcalc_ru: the source language's plural forms
    std::unique_ptr<QTranslator> qt;  // qtbase_ru or qtbase_uk
};

// Owns the translators while they are installed: the application keeps only pointers to them.
InstalledTranslators &Installed()
{
    static InstalledTranslators installed;
    return installed;
}

// A translator loaded and installed, or none when its file cannot be read.
std::unique_ptr<QTranslator> LoadTranslator(const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

QString LanguageCode(Language language)
{
    return language == Language::Ukrainian ? QStringLiteral("uk") : QStringLiteral("ru");
}

std::optional<Language> LanguageFromCode(QStringView code)
{
    if (code == u"ru")
        return Language::Russian;
    if (code == u"uk")
        return Language::Ukrainian;
    return std::nullopt;
}

Language LanguageOfLocale(const QLocale &locale)
{
    return locale.language() == QLocale::Ukrainian ? Language::Ukrainian : Language::Russian;
}

Language SystemLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // An empty list leaves the decision to the system locale itself.
    return LanguageOfLocale(languages.isEmpty() ? QLocale::system() : QLocale(languages.first()));
}

std::optional<Language> SavedLanguage()
{
    const UserSettings settings;
    // A missing key reads as an empty text, which is no code, so it gives nullopt just as an
    // unknown value does.
    return LanguageFromCode(settings.value(kLanguageKey).toString());
}

void SaveLanguage(Language language)
{
    UserSettings settings;
    settings.setValue(kLanguageKey, LanguageCode(language));
    settings.sync();
}

Language PreferredLanguage()
{
    return SavedLanguage().value_or(SystemLanguage());
}

void InstallLanguage(Language language)
{
    InstalledTranslators &installed = Installed();
    installed.language = language;
    if (QCoreApplication::instance() == nullptr)
        return;
    // Destroying a translator removes it from the application.
    installed.own.reset();
    installed.qt.reset();
    const QString code = LanguageCode(language);
    // Qt's own texts: the copy the program carries where the system has none (Windows), else
    // the toolkit's installed ones.
    const QString qtTexts = QStringLiteral("qtbase_") + code;
    installed.qt = LoadTranslator(qtTexts, QStringLiteral(":/translations/qt"));
    if (installed.qt == nullptr)
        installed.qt = LoadTranslator(qtTexts, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last because Qt asks the newest translator first: where both have a text, the
    // program's own wins over Qt's.
    installed.own = LoadTranslator(QStringLiteral("wallcalc_") + code, QStringLiteral(":/translations"));
}

QString SourcePlural(const char *context, const char *source, int count)
{
    // Loaded once, at the first call; a failed load stays null and is not tried again.
    static const std::unique_ptr<QTranslator> forms = [] {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral("wallcalc_ru"), QStringLiteral(":/translations")))
            translator.reset();
        return translator;
    }();
    // Asking the translator object directly passes by the installed ones. The count only picks the
    // plural form here; "%n" stays in the text until the replace below.
    QString text = forms != nullptr ? forms->translate(context, source, nullptr, count) : QString();
    // Without a form the source itself serves: "За %n лет" with 21 then gives "За 21 лет".
    if (text.isEmpty())
        text = QString::fromUtf8(source);
    return text.replace(QStringLiteral("%n"), QString::number(count));
}

Language InstalledLanguage()
{
    return Installed().language;
}

} // namespace wallcalc
