#include "lang/uilocale.h"

#include "lang/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace uilocale {

QLocale languageLocale()
{
    // A code Qt does not know names no language: the system's is used.
    const QLocale named(texts::text(texts::LanguageLocale).trimmed());
    return named.language() == QLocale::C ? QLocale::system() : named;
}

QLocale dateLocale(const QLocale &system, const QLocale &language)
{
    return system.language() == QLocale::C ? language : system;
}

bool apply()
{
    static std::unique_ptr<QTranslator> installed;
    const QLocale language = languageLocale();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    QLocale::setDefault(dateLocale(QLocale::system(), language));

    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return language.language() == QLocale::English;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace uilocale
