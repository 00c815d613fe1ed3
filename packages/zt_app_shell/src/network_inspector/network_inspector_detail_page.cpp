#include "zt_app_shell/src/network_inspector/network_inspector_detail_page.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_app_shell/src/network_inspector/json_view.h"
#include "zt_app_shell/src/network_inspector/network_inspector_replay.h"
#include "zt_app_shell/src/network_inspector/network_inspector_style.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/services/platform_share.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_app_shell {

namespace ip = inspector_painting;

namespace {

// Recorded texts are shown as they are, never as markup.
QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent, bool selectable = false) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(style);
    label->setWordWrap(true);
    if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QLabel* chip(const QString& text, const QColor& color, const QColor& fill, QWidget* parent) {
    auto* label = plainLabel(text, QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 2px 8px;"
                                                  " font-weight: bold; font-size: 12px; }")
                                       .arg(color.name(), zt_widgets::cssColor(fill)),
                             parent);
    label->setWordWrap(false);
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

QFrame* card(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("inspectorCard"));
    frame->setStyleSheet(QStringLiteral("QFrame#inspectorCard { background: white; border: 1px solid #E5E7EB;"
                                        " border-radius: 10px; }"));
    return frame;
}

QString sectionLabelStyle() { return QStringLiteral("color: #6B7280; font-size: 11px; font-weight: bold;"); }

QString monoStyle() {
    return QStringLiteral("font-family: '%1'; font-size: 12px; color: #1F2937;")
        .arg(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}


}  // namespace

QString NetworkInspectorDetailPage::titleOf(const zt_core::NetworkCall& call) {
    return (call.method + QLatin1Char(' ') + (call.statusCode ? QString::number(*call.statusCode) : QString())).trimmed();
}

QString NetworkInspectorDetailPage::dateTimeText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

NetworkInspectorDetailPage::NetworkInspectorDetailPage(zt_core::NetworkCall call, QWidget* parent)
    : QWidget(parent), call_(std::move(call)) {
    setObjectName(QStringLiteral("networkInspectorDetailPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#networkInspectorDetailPage { background: #F3F4F6; }"));
    const CallState state = NetworkInspectorStyle::status(call_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The bar: back, title, Copy, Share.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("inspectorDetailBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#inspectorDetailBar { background: white; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 12, 8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("inspectorDetailBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setIcon(ip::widgetSetIcon(QStringLiteral("back_arrow")));
    connect(back, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    barRow->addWidget(back);
    auto* title = plainLabel(titleOf(call_), QStringLiteral("font-size: 18px; font-weight: bold; color: #1F2937;"), bar);
    title->setObjectName(QStringLiteral("inspectorDetailTitle"));
    title->setWordWrap(false);
    barRow->addWidget(title, 1);
    auto* copyCurl = new QPushButton(QStringLiteral("Copy as cURL"), bar);
    copyCurl->setObjectName(QStringLiteral("inspectorCopyCurl"));
    connect(copyCurl, &QPushButton::clicked, this,
            [this] { copyText(buildCurlCommand(call_), QStringLiteral("cURL copied")); });
    barRow->addWidget(copyCurl);
    auto* copy = new QPushButton(QStringLiteral("Copy"), bar);
    copy->setObjectName(QStringLiteral("inspectorCopy"));
    connect(copy, &QPushButton::clicked, this, [this] { copyText(callFullText(call_)); });
    barRow->addWidget(copy);
    auto* shareButton = new QPushButton(QStringLiteral("Share"), bar);
    shareButton->setObjectName(QStringLiteral("inspectorShare"));
    connect(shareButton, &QPushButton::clicked, this, [this] { share(); });
    barRow->addWidget(shareButton);
    column->addWidget(bar);

    auto* content = new QWidget(this);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(12, 12, 12, 12);
    contentColumn->setSpacing(10);

    // The header card.
    auto* header = card(content);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(14, 12, 14, 12);
    auto* chips = new QHBoxLayout;
    const QColor methodColor = NetworkInspectorStyle::methodColor(call_.method);
    QColor methodFill = methodColor;
    methodFill.setAlphaF(0.12);
    auto* methodChip = chip(call_.method.toUpper(), methodColor, methodFill, header);
    methodChip->setObjectName(QStringLiteral("inspectorMethodChip"));
    chips->addWidget(methodChip);
    auto* stateChip = chip(state.label, state.text, state.background, header);
    stateChip->setObjectName(QStringLiteral("inspectorStateChip"));
    chips->addWidget(stateChip);
    chips->addStretch(1);
    headerColumn->addLayout(chips);
    auto* url = plainLabel(call_.uri(), monoStyle(), header, true);
    url->setObjectName(QStringLiteral("inspectorUrl"));
    headerColumn->addWidget(url);
    auto* metrics = new QHBoxLayout;
    const auto metric = [&](const QString& label, const QString& value, const QString& name) {
        auto* box = new QVBoxLayout;
        box->addWidget(plainLabel(label, sectionLabelStyle(), header));
        auto* v = plainLabel(value, QStringLiteral("font-size: 13px; font-weight: bold; color: #1F2937;"), header);
        v->setObjectName(name);
        v->setWordWrap(false);
        box->addWidget(v);
        metrics->addLayout(box, 1);
    };
    const auto divider = [&] {
        auto* line = new QFrame(header);
        line->setFrameShape(QFrame::VLine);
        line->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
        metrics->addWidget(line);
    };
    metric(QStringLiteral("Time"), NetworkInspectorStyle::duration(call_), QStringLiteral("inspectorMetricTime"));
    divider();
    metric(QStringLiteral("Size"), NetworkInspectorStyle::size(call_.responseBody), QStringLiteral("inspectorMetricSize"));
    divider();
    metric(QStringLiteral("At"), NetworkInspectorStyle::timeOfDay(call_.requestTime), QStringLiteral("inspectorMetricAt"));
    headerColumn->addLayout(metrics);
    if (call_.error) {
        auto* error = plainLabel(QStringLiteral("\u26A0 ") + *call_.error,
                                 QStringLiteral("QLabel { color: #DC2626; background: #FEF2F2; border: 1px solid #FECACA;"
                                                " border-radius: 8px; padding: 8px; }"),
                                 header, true);
        error->setObjectName(QStringLiteral("inspectorErrorBox"));
        headerColumn->addWidget(error);
    }
    contentColumn->addWidget(header);

    tabs_ = new QTabWidget(content);
    tabs_->setObjectName(QStringLiteral("inspectorTabs"));
    tabs_->setUsesScrollButtons(true);
    tabs_->setDocumentMode(true);

    // Overview.
    auto* overview = new QWidget(tabs_);
    auto* overviewColumn = new QVBoxLayout(overview);
    auto* overviewCard = card(overview);
    auto* grid = new QGridLayout(overviewCard);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setColumnStretch(1, 1);
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("Method"), call_.method},
        {QStringLiteral("Status"), call_.statusCode ? QString::number(*call_.statusCode) : QStringLiteral("\u2014")},
        {QStringLiteral("Duration"), NetworkInspectorStyle::duration(call_)},
        {QStringLiteral("Request time"), dateTimeText(call_.requestTime)},
        {QStringLiteral("Response time"), call_.responseTime ? dateTimeText(*call_.responseTime) : QStringLiteral("\u2014")},
        {QStringLiteral("Response size"), NetworkInspectorStyle::size(call_.responseBody)},
    };
    int r = 0;
    for (const auto& [label, value] : rows) {
        grid->addWidget(plainLabel(label, QStringLiteral("color: #6B7280; font-size: 13px;"), overviewCard), r, 0);
        auto* v = plainLabel(value, QStringLiteral("color: #1F2937; font-size: 13px;"), overviewCard, true);
        v->setObjectName(QStringLiteral("overview_") + QString(label).replace(QLatin1Char(' '), QLatin1Char('_')));
        grid->addWidget(v, r++, 1);
    }
    overviewColumn->addWidget(overviewCard);
    overviewColumn->addStretch(1);
    tabs_->addTab(overview, QStringLiteral("Overview"));

    // Request and Response.
    const auto bodyTab = [this](const QString& name, const QStringList& headers, const std::optional<QString>& body,
                                const std::optional<QString>& error) {
        auto* tab = new QWidget(tabs_);
        tab->setObjectName(name);
        auto* tabColumn = new QVBoxLayout(tab);
        tabColumn->setSpacing(6);
        if (error) {
            tabColumn->addWidget(plainLabel(QStringLiteral("ERROR"), sectionLabelStyle(), tab));
            auto* errorView = new JsonView(*error, tab);
            errorView->setObjectName(name + QStringLiteral("_error"));
            errorView->setMaximumHeight(90);
            tabColumn->addWidget(errorView);
        }
        auto* headersLabel = plainLabel(QStringLiteral("HEADERS \u00B7 %1").arg(headers.size()), sectionLabelStyle(), tab);
        headersLabel->setObjectName(name + QStringLiteral("_headersLabel"));
        tabColumn->addWidget(headersLabel);
        auto* headersCard = card(tab);
        auto* headersColumn = new QVBoxLayout(headersCard);
        headersColumn->setContentsMargins(10, 8, 10, 8);
        if (headers.empty()) {
            headersColumn->addWidget(plainLabel(QStringLiteral("(none)"), monoStyle(), headersCard));
        }
        for (const QString& header : headers) {
            auto* line = plainLabel(header, monoStyle(), headersCard, true);
            line->setObjectName(name + QStringLiteral("_header"));
            headersColumn->addWidget(line);
        }
        tabColumn->addWidget(headersCard);
        auto* bodyRow = new QHBoxLayout;
        auto* bodyLabel = plainLabel(QStringLiteral("BODY"), sectionLabelStyle(), tab);
        bodyLabel->setObjectName(name + QStringLiteral("_bodyLabel"));
        bodyRow->addWidget(bodyLabel, 1);
        const bool hasBody = body && !body->isEmpty();
        if (hasBody) {
            auto* copyBody = new QPushButton(QStringLiteral("Copy"), tab);
            copyBody->setObjectName(name + QStringLiteral("_copyBody"));
            copyBody->setFlat(true);
            copyBody->setCursor(Qt::PointingHandCursor);
            copyBody->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: bold; }"
                                                   " QPushButton:focus { text-decoration: underline; }")
                                        .arg(zt_widgets::themePrimary().name()));
            const QString text = *body;
            connect(copyBody, &QPushButton::clicked, this, [this, text] { copyText(text); });
            bodyRow->addWidget(copyBody);
        }
        tabColumn->addLayout(bodyRow);
        if (hasBody) {
            auto* view = new JsonView(*body, tab);
            view->setObjectName(name + QStringLiteral("_body"));
            view->setMinimumHeight(160);
            tabColumn->addWidget(view, 1);
        } else {
            auto* none = plainLabel(QStringLiteral("(none)"), monoStyle(), tab);
            none->setObjectName(name + QStringLiteral("_noBody"));
            tabColumn->addWidget(none);
            tabColumn->addStretch(1);
        }
        return tab;
    };
    // An answer's header holds the list of its values.
    tabs_->addTab(bodyTab(QStringLiteral("requestTab"), headerEntries(call_.requestHeaders, false), call_.requestBody,
                          std::nullopt),
                  QStringLiteral("Request"));
    tabs_->addTab(bodyTab(QStringLiteral("responseTab"), headerEntries(call_.responseHeaders, true), call_.responseBody,
                          call_.error),
                  QStringLiteral("Response"));
    tabs_->addTab(new NetworkInspectorReplayTab(call_, tabs_), QStringLiteral("Replay"));
    contentColumn->addWidget(tabs_, 1);
    column->addWidget(content, 1);
}

void NetworkInspectorDetailPage::navigate(QWidget* context, const zt_core::NetworkCall& call) {
    auto* page = new NetworkInspectorDetailPage(call);
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    zt_core::AppNavigator::openAdaptivePush(context, page, options);
    page->tabs_->setFocus();
}

void NetworkInspectorDetailPage::copyText(const QString& text, const QString& said) {
    QApplication::clipboard()->setText(text);
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(this, said, options);
}

namespace {
QCoro::Task<void> shareCall(QPointer<QWidget> page, QString text, QString subject) {
    try {
        auto sharing = zt_core::PlatformShare::instance().shareText(page.data(), std::move(text), std::move(subject));
        co_await std::move(sharing);
    } catch (const std::exception& e) {
        if (page) zt_core::showSnackBar(page, QStringLiteral("Could not share the call: ") + QString::fromUtf8(e.what()));
    }
}
}  // namespace

void NetworkInspectorDetailPage::share() {
    zt_logging::runGuarded(shareCall(this, callFullText(call_), QStringLiteral("Network call ") + call_.uri()),
                           QStringLiteral("NetworkInspector"));
}

void NetworkInspectorDetailPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zt_app_shell

#include "moc_network_inspector_detail_page.cpp"
