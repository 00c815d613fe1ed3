#include "zt_widgets/web/common_web_view.h"

#include <QDesktopServices>
#include <QStackedLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "zt_core/services/platform_files.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/shared_graphics_context.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {
namespace {

const QString kWebViewTag = QStringLiteral("CommonWebView");

bool isPassedOnLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto");
}

void openOutside(const QUrl& url) {
    if (!isPassedOnLink(url)) {
        zt_logging::LogEngine::instance().info(QStringLiteral("link not opened: ") + url.scheme(), kWebViewTag);
        return;
    }
    externalLinkOpener()(url);
}

// A page opened by a link with a target ("_blank", window.open) lives only
// long enough to learn its address, which then goes to the system browser.
class OutsideLinkPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        openOutside(url);
        deleteLater();
        return false;
    }
};

// The shown page: the first address and its own redirects load here; what
// the user follows leaves for the system browser.
class ContainedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && type == NavigationTypeLinkClicked) {
            openOutside(url);
            return false;
        }
        if (isMainFrame && !isAllowedWebAddress(url)) {
            zt_logging::LogEngine::instance().error(QStringLiteral("navigation refused: ") + url.scheme() +
                                                        QStringLiteral("://") + url.host(),
                                                    kWebViewTag);
            return false;
        }
        return true;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return new OutsideLinkPage(profile(), this); }
};

}  // namespace

// The rule is zt_core's, which the headless downloads of server links share.
bool isAllowedWebAddress(const QUrl& address) { return zt_core::isAllowedWebAddress(address); }

ExternalLinkOpener& externalLinkOpener() {
    static ExternalLinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

WebPage* makeCommonWebView(const QString& address, QWidget* parent) { return new CommonWebView(address, parent); }

void useCommonWebView() { webPageMaker() = &makeCommonWebView; }

CommonWebView::CommonWebView(const QString& address, QWidget* parent) : WebPage(parent) {
    setObjectName(QStringLiteral("commonWebView"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(CommonStates::loading(this));
    initWindows(QUrl(address));
}

CommonWebView::~CommonWebView() = default;

bool CommonWebView::reload() {
    if (!ready_) return false;
    view_->reload();
    return true;
}

void CommonWebView::initWindows(const QUrl& address) {
    if (!isAllowedWebAddress(address)) {
        // Logged without its path and query, which may carry a token.
        zt_logging::LogEngine::instance().error(
            QStringLiteral("address refused: ") + address.scheme() + QStringLiteral("://") + address.host(),
            kWebViewTag);
        return;
    }
    // The view is a child of this page, so it goes (and the browser page with
    // it) when the page does, also before the address has loaded. The engine
    // starts on the shared context, made now if the start left it for later.
    ensureSharedGraphicsContext();
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("commonWebViewBrowser"));
    auto* page = new ContainedPage(view_);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);  // the PDF viewer
    page->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    view_->setPage(page);
    stack_->addWidget(view_);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ready_) return;
        if (!ok) {
            zt_logging::LogEngine::instance().error(QStringLiteral("the address did not load"), kWebViewTag);
            return;
        }
        ready_ = true;
        stack_->setCurrentWidget(view_);
        emit readyChanged(true);
    });
    view_->load(address);
}

}  // namespace zt_widgets

#include "moc_common_web_view.cpp"
