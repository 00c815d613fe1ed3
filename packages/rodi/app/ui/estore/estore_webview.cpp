/*
 * Shows a web page under a bar with a title and two actions: hand the address to the system's
 * browser, or load the page again. The address is fixed when the page is built, and both actions
 * work from it. A refresh first asks the current view to reload and replaces the view if that is
 * refused, so the view pointer can change during the page's life.
 */
#include "rodi/app/ui/estore/estore_webview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/services/platform_files.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/web_page.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

QPushButton* barAction(const QString& text, const QString& icon, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // The icon argument is a bare file name: "refresh" becomes
    // :/packages/zt_widgets/assets/svg/refresh.svg in the compiled-in resources.
    button->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/") + icon + QStringLiteral(".svg")));
    button->setToolTip(text);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFlat(true);
    return button;
}

}  // namespace

// The strings are taken by value because a coroutine copies such parameters into its frame;
// references could outlive the caller's strings across the co_await.
QCoro::Task<QVariant> EStoreWebview::navigate(QWidget* context, QString title, QString link) {
    co_return co_await zt_core::AppNavigator::push(context, new EStoreWebview(title, link));
}

EStoreWebview::EStoreWebview(const QString& title, const QString& link, QWidget* parent)
    : QWidget(parent), currentAddress_(link) {
    setObjectName(QStringLiteral("eStoreWebview"));
    zt_widgets::ensureWidgetAssets();
    // The bar is added first and the view second with all the stretch. refresh relies on this
    // order, as it appends the new view at the end.
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("eStoreWebviewBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#eStoreWebviewBar { background: white; border-bottom: 1px solid #E5E7EB; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 12, 0);
    auto* back = new zt_widgets::ActionAppBar(title, {}, true, bar);
    back->setObjectName(QStringLiteral("eStoreWebviewTitle"));
    row->addWidget(back, 1);
    QPointer<EStoreWebview> self(this);
    QPushButton* outside = barAction(QStringLiteral("Open in browser"), QStringLiteral("share_windows"),
                                     "eStoreOpenInBrowser", bar);
    connect(outside, &QPushButton::clicked, this, [self] { if (self) self->openInBrowser(); });
    row->addWidget(outside);
    QPushButton* again = barAction(QStringLiteral("Refresh"), QStringLiteral("refresh"), "eStoreRefresh", bar);
    connect(again, &QPushButton::clicked, this, [self] { if (self) self->refresh(); });
    row->addWidget(again);
    column_->addWidget(bar);
    view_ = zt_widgets::makeWebPage(currentAddress_, this);
    column_->addWidget(view_, 1);
}

void EStoreWebview::openInBrowser() {
    // Only a web address leaves for the system's browser, whatever the link says.
    const QUrl url(currentAddress_, QUrl::StrictMode);
    if (!zt_core::isWebAddress(url)) return;
    // The second press of a double tap finds the page still in front (the
    // system's browser opens beside the till): it opens no second tab.
    if (lastOpened_.isValid() && lastOpened_.elapsed() < QApplication::doubleClickInterval()) return;
    // The timer starts before the hand-over and whatever its outcome. With an interval of 400 ms,
    // a press 250 ms after the first is dropped and one after 600 ms opens the address again.
    lastOpened_.start();
    zt_core::PlatformFiles::instance().openUrl(url);
}

// A pointer taken earlier from webView may be stale after this call, so callers should ask for it
// again.
void EStoreWebview::refresh() {
    if (view_->reload()) return;
    // Not loaded yet (or it failed): the view starts over on the address.
    column_->removeWidget(view_);
    // Taking the view out of the layout does not delete it. The deletion waits for the event loop,
    // so events being handled for the old view can finish first.
    view_->deleteLater();
    // The new view starts at the link the page was opened with, not at an address the user browsed
    // to since.
    view_ = zt_widgets::makeWebPage(currentAddress_, this);
    column_->addWidget(view_, 1);
}

}  // namespace rodi

#include "moc_estore_webview.cpp"
