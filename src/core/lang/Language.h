#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace wallcalc
{

// The languages of the interface. Russian is the source language: its texts are the literals in
// the code, so of ours it needs only the plural forms of the texts with a count
// (translations/wallcalc_ru.ts), and Qt's own texts (qtbase_ru). Ukrainian comes from
// translations/wallcalc_uk.ts. Both are compiled and embedded in wallcore (":/translations").
//
// Only texts a person reads are translated. Data never is: catalogue and wall files (the
// "Работа:" marker, the units), the CSV's column names and the English error texts of the
// runtime ("Range check error", "Cannot create file ...").
enum class Language { Russian, Ukrainian };

// "ru" or "uk".
QString LanguageCode(Language language);

// The language of a code as the report tool's --lang takes it: exactly "ru" or "uk"; anything
// else has none.
std::optional<Language> LanguageFromCode(QStringView code);

// Ukrainian for a locale whose language is Ukrainian ("uk", "uk_UA"), Russian for every other.
Language LanguageOfLocale(const QLocale &locale);

// The language of the system's messages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as Qt reads them
// for QLocale::uiLanguages: the first one counts).
Language SystemLanguage();

// The user's own choice, kept in the user's settings (core/io/UserSettings, key "language":
// ~/.config/wallcalc/wallcalc.conf on Linux, %APPDATA%\wallcalc\wallcalc.ini on Windows); none
// when never chosen or when the value stored is no language's code.
std::optional<Language> SavedLanguage();
void SaveLanguage(Language language);

// The language the program starts in: the saved choice, else the system's.
Language PreferredLanguage();

// Replaces the translators of the language installed before with those of `language`: ours
// (wallcalc_uk, or wallcalc_ru's plural forms) and Qt's own (qtbase_ru, qtbase_uk from Debian's qt6-translations-l10n;
// where it is missing Qt's texts stay English). Installing or removing a translator sends every widget
// QEvent::LanguageChange, upon which each window builds its texts again. Needs the application
// object; without one only the record of the language changes.
void InstallLanguage(Language language);

// The language installed last; Russian before any.
Language InstalledLanguage();

// A text with a count in the source language's own plural form, whatever language is installed:
// for data that stays Russian (a CSV's column name). `source` holds "%n" ("За %n лет" with 21
// gives "За 21 год"); the forms come from translations/wallcalc_ru.ts, the source language's
// plural forms, embedded like the Ukrainian texts. Russian being installed, the same forms serve
// QCoreApplication::translate(context, source, nullptr, n).
QString SourcePlural(const char *context, const char *source, int count);

} // namespace wallcalc
