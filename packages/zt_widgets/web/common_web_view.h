#pragma once

#include <functional>

#include <QUrl>

#include "zt_widgets/widgets/web_page.h"

class QStackedLayout;
class QWebEngineView;

namespace zt_widgets {

// Only an https address is shown; plain http only from the machine itself
// (127.0.0.0/8, ::1, "localhost"), where nothing travels over a network.
bool isAllowedWebAddress(const QUrl& address);

// Where a link the page opens goes instead of this view (the system browser by
// default); tests point it elsewhere. Only http(s) and mailto links are passed on.
using ExternalLinkOpener = std::function<void(const QUrl&)>;
ExternalLinkOpener& externalLinkOpener();

// A page showing one web address in an embedded browser: a progress indicator
// until the address has loaded, then the page. The page gets no channel into
// the program, and a link it opens goes to the system browser, never into this
// view. A refused address or a failed load keeps the indicator and is logged.
class CommonWebView : public WebPage {
    Q_OBJECT
public:
    explicit CommonWebView(const QString& address, QWidget* parent = nullptr);
    ~CommonWebView() override;

    bool isReady() const override { return ready_; }
    bool reload() override;
    // The embedded view, or null until the address has loaded.
    QWebEngineView* webView() const { return ready_ ? view_ : nullptr; }

private:
    void initWindows(const QUrl& address);

    QStackedLayout* stack_;
    QWebEngineView* view_ = nullptr;
    bool ready_ = false;
};

// makeWebPage()'s maker in a program that links this library; the program
// that does not loads it from the module (web_page_module.cpp).
WebPage* makeCommonWebView(const QString& address, QWidget* parent);
void useCommonWebView();

}  // namespace zt_widgets
