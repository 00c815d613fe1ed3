#include "zt_widgets/widgets/web_page.h"

#include <QVBoxLayout>

#include "zt_widgets/widgets/page_elements.h"
#include "zt_widgets/widgets/program_module.h"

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
    const QString path = configured.isEmpty() ? besideProgram(kWebPageModuleName) : configured;
    using Entry = WebPageMaker (*)();
    auto entry = reinterpret_cast<Entry>(loadModuleSymbol(path, kWebPageMakerSymbol, kWebPageTag));
    return entry ? entry() : nullptr;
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
