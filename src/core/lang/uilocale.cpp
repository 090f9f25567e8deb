/*
 * Works out the program's locales from the language file's LanguageLocale text and the system's
 * regional setting, and installs Qt's own translations to match the language.
 */
#include "lang/uilocale.h"

#include "lang/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace uilocale {

namespace {
// Set only through setRegionalLocale; while it is empty, the system's locale is used.
std::optional<QLocale> pinnedRegional;
} // namespace

QLocale regionalLocale()
{
    return pinnedRegional ? *pinnedRegional : QLocale::system();
}

void setRegionalLocale(const std::optional<QLocale> &locale)
{
    pinnedRegional = locale;
}

QLocale languageLocale()
{
    // A code Qt does not know names no language: the system's is used.
    const QLocale named(texts::text(texts::LanguageLocale).trimmed());
    return named.language() == QLocale::C ? regionalLocale() : named;
}

QLocale dateLocale(const QLocale &system, const QLocale &language)
{
    return system.language() == QLocale::C ? language : system;
}

bool apply()
{
    // Static so the translator outlives each call; the earlier one is removed first, so only one
    // is ever installed.
    static std::unique_ptr<QTranslator> installed;
    const QLocale language = languageLocale();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    QLocale::setDefault(dateLocale(regionalLocale(), language));

    auto translator = std::make_unique<QTranslator>();
    // On a failed load the old translator is already gone and Qt's texts stay English, which
    // counts as success only when the language is English.
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return language.language() == QLocale::English;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace uilocale
