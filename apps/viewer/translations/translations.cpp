// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "translations.h"

#include "messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace Zentiq {

namespace {

// Qt turns the layout around when the installed catalogues translate this
// entry as "RTL". Qt's own catalogues do so for their right-to-left
// languages; the viewer's say it too, so a language Qt has no catalogue for
// is laid out the right way round all the same.
[[maybe_unused]] const char* const LayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

bool installOne(QCoreApplication& application, const QLocale& locale, const QString& name,
                const QString& folder)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

namespace Translations {

QString directory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/zentiq-fileinfo/translations"));
}

QString qtDirectory()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

void install(QCoreApplication& application, const QLocale& locale)
{
    // Qt's catalogue first: a catalogue installed later is asked first, and
    // the viewer's own word on the layout direction should win.
    const QString qtFolder = qtDirectory();
    if (!installOne(application, locale, QStringLiteral("qtbase"), qtFolder))
        installOne(application, locale, QStringLiteral("qt"), qtFolder);
    installOne(application, locale, QString::fromLatin1(ProgramName), directory());
}

} // namespace Translations

} // namespace Zentiq
