#include "zt_widgets/widgets/web_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QVBoxLayout>

#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {
namespace {

const QString kWebPageTag = QStringLiteral("WebPage");

// Shown where the browser is not to be had: never ready.
class UnavailableWebPage : public WebPage {
public:
    explicit UnavailableWebPage(QWidget* parent) : WebPage(parent) {
        setObjectName(QStringLiteral("unavailableWebPage"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(CommonStates::error(QStringLiteral("The web page cannot be shown on this till."), this));
    }
    bool isReady() const override { return false; }
    bool reload() override { return false; }
};

// The module's maker; null, with the reason logged, where it did not load.
WebPageMaker loadModuleMaker() {
    const QString configured = webPageModulePath();
    const QString path = configured.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kWebPageModuleName))
                             : configured;
    // Kept loaded for the rest of the run: its pages and the engine's threads
    // outlive any one caller.
    auto* library = new QLibrary(path);
    using Entry = WebPageMaker (*)();
    auto entry = reinterpret_cast<Entry>(library->resolve(kWebPageMakerSymbol));
    WebPageMaker maker = entry ? entry() : nullptr;
    if (!maker) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("the browser module did not load: ") + library->errorString(), kWebPageTag);
        delete library;
    }
    return maker;
}

}  // namespace

WebPageMaker& webPageMaker() {
    static WebPageMaker maker = nullptr;
    return maker;
}

QString& webPageModulePath() {
    static QString path;
    return path;
}

WebPage* makeWebPage(const QString& address, QWidget* parent) {
    // A failed load is tried again at the next page (and logged again).
    if (!webPageMaker()) webPageMaker() = loadModuleMaker();
    if (WebPageMaker maker = webPageMaker()) return maker(address, parent);
    return new UnavailableWebPage(parent);
}

}  // namespace zt_widgets

#include "moc_web_page.cpp"
