/*
 * Gives the application its name, style, font, accessibility factory and Japanese locale, and
 * loads Qt's Japanese translations.
 */
#include "ui/app/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/app/accessible.h"
#include "ui/app/app_style.h"
#include "ui/app/fonts.h"

namespace kibiki::ui {

bool LoadJapaneseQtTexts(QTranslator& translator) {
    // Looks in the translations folder of the Qt installation in use.
    return translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void SetWindowIcon(QApplication& app) { app.setWindowIcon(QIcon(QStringLiteral(":/kibiki/kibiki.png"))); }

void SetUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("Kibiki"));
    app.setOrganizationName(QStringLiteral("Tobira software"));
    app.setApplicationDisplayName(QString());
    app.setDesktopFileName(QStringLiteral("kibiki"));
    if (QStyle* pStyle = CreateAppStyle()) app.setStyle(pStyle);
    app.setFont(FormFont());
    InstallAccessibleFactory();

    // Set whatever the system locale is.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Parented to the app so it lives as long as the app; deleted at once when loading fails.
    auto* pTranslator = new QTranslator(&app);
    if (LoadJapaneseQtTexts(*pTranslator))
        app.installTranslator(pTranslator);
    else
        delete pTranslator;
}

}  // namespace kibiki::ui
