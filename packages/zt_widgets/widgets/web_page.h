#pragma once

#include <QString>
#include <QWidget>

namespace zt_widgets {

// A page showing one web address in the embedded browser (`CommonWebView`,
// zt_widgets_web). Pages make it through makeWebPage(), so that the program
// does not link the browser engine: its libraries, about a third of the
// program's shared libraries, cost the start some 20 ms of the loader's time
// before the splash, for a page most starts never open. They load with the
// first web page instead.
class WebPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool isReady() const = 0;
    // Loads the shown address again; false (nothing done) until it has loaded.
    virtual bool reload() = 0;

signals:
    void readyChanged(bool ready);
};

using WebPageMaker = WebPage* (*)(const QString& address, QWidget* parent);

// Who makes the pages. A program that links zt_widgets_web sets it
// (useCommonWebView()); left unset, the first page loads it from
// webPageModulePath().
WebPageMaker& webPageMaker();

// The module holding the browser page and its engine's links, which names its
// maker through the C symbol kWebPageMakerSymbol. Empty: the program's own
// folder's kWebPageModuleName.
QString& webPageModulePath();
inline constexpr const char* kWebPageModuleName = "libzt_web_page_module.so";
inline constexpr const char* kWebPageMakerSymbol = "zt_web_page_maker";

// The page of the address. Where no maker is set and the module cannot be
// loaded, a page that stays in its loading state, with the reason logged: the
// rest of the program works on without the browser.
WebPage* makeWebPage(const QString& address, QWidget* parent = nullptr);

}  // namespace zt_widgets
