/*
 * Wraps the Fusion style in a proxy whose standardIcon, when given no option, returns an icon
 * whose engine asks the base style for the real icon only the first time it is painted, measured
 * or tested. The engine caches that icon, and its QPointer members become null if the style or
 * widget is destroyed first.
 */
#include "ui/app/app_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace kibiki::ui {

namespace {

class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* pStyle, QStyle::StandardPixmap sp, const QWidget* pWidget)
        : m_pStyle(const_cast<QStyle*>(pStyle)), m_sp(sp), m_pWidget(const_cast<QWidget*>(pWidget)) {}

    void paint(QPainter* pPainter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(pPainter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    // The size comes in device pixels; dividing by the scale gives the logical size, so 32x32 at
    // scale 2 asks for a 16x16 pixmap at 2.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal dScale) override {
        return Icon().pixmap(size / dScale, dScale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("kibiki-deferred"); }
    // The copy shares the source but not the cache, so it reads the icon again itself.
    QIconEngine* clone() const override { return new DeferredIconEngine(m_pStyle, m_sp, m_pWidget); }

private:
    // Reads at most once; if the style is gone by then the icon stays null.
    const QIcon& Icon() {
        if (!m_bRead) {
            m_bRead = true;
            if (m_pStyle) m_icon = m_pStyle->standardIcon(m_sp, nullptr, m_pWidget);
        }
        return m_icon;
    }

    // Only looked at, never changed; QPointer holds no const object.
    QPointer<QStyle> m_pStyle;
    QStyle::StandardPixmap m_sp;
    QPointer<QWidget> m_pWidget;
    bool m_bRead = false;
    QIcon m_icon;
};

class AppStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* pOption, const QWidget* pWidget) const override {
        // Only what no one looks at before the first frame: an option would have to be copied.
        if (pOption) return QProxyStyle::standardIcon(sp, pOption, pWidget);
        // baseStyle() is the Fusion style passed to the proxy, not the proxy itself.
        return QIcon(new DeferredIconEngine(baseStyle(), sp, pWidget));
    }
};

}  // namespace

QStyle* CreateAppStyle() {
    QStyle* pFusion = QStyleFactory::create(QStringLiteral("Fusion"));
    // Null when the Fusion style cannot be created; the caller then keeps the default style.
    return pFusion ? new AppStyle(pFusion) : nullptr;
}

}  // namespace kibiki::ui
