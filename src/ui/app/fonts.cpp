#include "ui/app/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kibiki::ui {

const QString& JapaneseFamily() {
    // Chosen once rather than handed to Qt as a list: a font naming several families makes Qt
    // ask fontconfig for a sorted fallback list for every script it meets (about 2 M
    // instructions each, four of them before the window could be shown). With one family the
    // fallbacks are asked only when a glyph is missing.
    static const QString strFamily = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* psz : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"}) {
            const QString str = QString::fromLatin1(psz);
            if (installed.contains(str, Qt::CaseInsensitive)) return str;
        }
        return QStringLiteral("sans-serif");
    }();
    return strFamily;
}

QFont JapaneseFont(int nPointSize, int nWeight) {
    QFont font(JapaneseFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(nPointSize);
    font.setWeight(static_cast<QFont::Weight>(nWeight));
    return font;
}

QFont FormFont() { return JapaneseFont(9); }

double AppliedDpi(const QWidget* pWidget) {
    const QScreen* pScreen = pWidget ? pWidget->screen() : QGuiApplication::primaryScreen();
    if (!pScreen) return 96.0;
    const double dpi = pScreen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

int ScaledPointSize(int nBase, double dDpi) {
    if (dDpi <= 0) dDpi = 96.0;
    return static_cast<int>(96.0 / dDpi * nBase);
}

}  // namespace kibiki::ui
