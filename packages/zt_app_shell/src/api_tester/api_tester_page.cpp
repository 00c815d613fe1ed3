#include "zt_app_shell/src/api_tester/api_tester_page.h"
#include "zt_widgets/common/plain_text_label.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_core/theme/button_styles.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_app_shell {

namespace {

const QString kTesterTag = QStringLiteral("ApiTester");
const QColor kTesterGreen(0x15, 0x80, 0x3D);
const QColor kTesterRed(0xDC, 0x26, 0x26);

const QString kNoSeedNote = QStringLiteral("Open the API tester from the till to fill these values.");

QString testerSectionStyle() { return QStringLiteral("font-size: 15px; font-weight: bold; color: #1F2937;"); }
QString testerCaptionStyle() { return QStringLiteral("font-size: 12px; color: #6B7280;"); }

QString testerMonoFamily() { return QFontDatabase::systemFont(QFontDatabase::FixedFont).family(); }

// A labelled field: the caption above the edit.
QWidget* testerField(const QString& caption, QWidget* edit, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* label = zt_widgets::plainStyledLabel(caption, testerCaptionStyle(), box);
    label->setBuddy(edit);
    column->addWidget(label);
    column->addWidget(edit);
    return box;
}

QLineEdit* testerLineEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(34);
    return edit;
}

// The tools' buttons in the house's outlined look.
QPushButton* testerButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(zt_core::outlinedButtonStyle(zt_widgets::themePrimary(), 8));
    return button;
}

QString testerStatusStyle(bool success) {
    return QStringLiteral("font-size: 14px; font-weight: bold; color: %1;").arg((success ? kTesterGreen : kTesterRed).name());
}

QString testerBadgeStyle(const QString& method) {
    const QColor color = apiTesterMethodColor(method);
    return QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 2px 8px; font-weight: bold;"
                          " font-size: 12px; }")
        .arg(color.name(), zt_widgets::cssColor(zt_widgets::withOpacity(color, 0.12)));
}

}  // namespace

QColor apiTesterMethodColor(const QString& method) {
    if (method == u"GET") return kTesterGreen;
    if (method == u"POST") return QColor(0x25, 0x63, 0xEB);
    if (method == u"PUT") return QColor(0xEA, 0x58, 0x0C);
    if (method == u"DELETE") return kTesterRed;
    return QColor(0x6B, 0x72, 0x80);
}

ApiTesterPage::ApiTesterPage(QWidget* parent) : ApiTesterPage(std::nullopt, false, parent) {}

ApiTesterPage::ApiTesterPage(ApiTesterSeed seed, QWidget* parent) : ApiTesterPage(std::move(seed), true, parent) {}

ApiTesterPage* ApiTesterPage::withoutSeed(QWidget* parent) {
    return new ApiTesterPage(std::optional<ApiTesterSeed>(ApiTesterSeed{}), false, parent);
}

ApiTesterPage::ApiTesterPage(std::optional<ApiTesterSeed> seed, bool seeded, QWidget* parent) : QWidget(parent) {
    ownSeed_ = seeded;
    unseeded_ = !seeded && seed.has_value();
    if (seeded) {
        seed_ = std::move(*seed);
        store_ = std::make_shared<InMemoryApiTesterHistoryStore>(seed_.history);
    } else if (unseeded_) {
        // Nothing to build a seed from in the window: no address, no token.
        seed_ = ApiTesterSeed{};
        seed_.deviceId.clear();
        store_ = std::make_shared<InMemoryApiTesterHistoryStore>();
    } else {
        seed_ = ApiTesterSeed::fromEnvironment();
        std::shared_ptr<zt_core::AppPreference> prefs;
        if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
            prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        }
        store_ = std::make_shared<PrefApiTesterHistoryStore>(std::move(prefs));
    }
    history_ = store_->load();
    build();
}

void ApiTesterPage::build() {
    setObjectName(QStringLiteral("apiTesterPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#apiTesterPage { background: #F9FAFB; }"
                                 " QLineEdit, QPlainTextEdit, QComboBox { background: white; border: 1px solid #D1D5DB;"
                                 " border-radius: 6px; padding: 4px 8px; }"
                                 " QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border: 2px solid %1; }")
                      .arg(zt_widgets::themePrimary().name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("apiTesterBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#apiTesterBar { background: white; border-bottom: 1px solid #E5E7EB; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 12, 10);
    barRow->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("API Tester"), QStringLiteral("font-size: 18px; font-weight: bold; color: #1F2937;"),
                                bar, QStringLiteral("apiTesterTitle")),
                      1);
    auto* historyButton = testerButton(QStringLiteral("History"), QStringLiteral("apiTesterHistoryButton"), bar);
    historyButton->setToolTip(QStringLiteral("History"));
    connect(historyButton, &QPushButton::clicked, this, &ApiTesterPage::showHistorySheet);
    barRow->addWidget(historyButton);
    if (!ownSeed_ && !unseeded_ && zt_core::apiTesterWindowHook()) {
        auto* windowButton = testerButton(QStringLiteral("Open in new window"), QStringLiteral("apiTesterOpenWindow"), bar);
        windowButton->setToolTip(QStringLiteral("Open in new window"));
        connect(windowButton, &QPushButton::clicked, this,
                [this] { zt_logging::runGuarded(openInWindow(), kTesterTag); });
        barRow->addWidget(windowButton);
    }
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("apiTesterScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("apiTesterContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);

    if (unseeded_) {
        auto* note = zt_widgets::plainStyledLabel(kNoSeedNote,
                               QStringLiteral("QLabel { color: #92400E; background: #FFFBEB; border: 1px solid #FDE68A;"
                                              " border-radius: 8px; padding: 8px; }"),
                               content, QStringLiteral("apiTesterNoSeedNote"));
        note->setWordWrap(true);
        column->addWidget(note);
    }

    column->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Configuration"), testerSectionStyle(), content));
    baseUrl_ = testerLineEdit(QStringLiteral("apiTesterBaseUrl"), seed_.baseUrl, content);
    column->addWidget(testerField(QStringLiteral("Base URL"), baseUrl_, content));
    auto* ids = new QHBoxLayout;
    ids->setSpacing(10);
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    storeId_ = testerLineEdit(QStringLiteral("apiTesterStoreId"), seed_.storeId, content);
    storeId_->setValidator(digits);
    storeId_->setInputMethodHints(Qt::ImhDigitsOnly);
    chainId_ = testerLineEdit(QStringLiteral("apiTesterChainId"), seed_.chainId, content);
    chainId_->setValidator(digits);
    chainId_->setInputMethodHints(Qt::ImhDigitsOnly);
    ids->addWidget(testerField(QStringLiteral("Store ID"), storeId_, content), 1);
    ids->addWidget(testerField(QStringLiteral("Chain ID"), chainId_, content), 1);
    column->addLayout(ids);
    token_ = testerLineEdit(QStringLiteral("apiTesterToken"), seed_.token, content);
    // Hidden and never copied or dragged out: a password field refuses both.
    token_->setEchoMode(QLineEdit::Password);
    token_->setContextMenuPolicy(Qt::NoContextMenu);
    token_->setDragEnabled(false);
    token_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    column->addWidget(testerField(QStringLiteral("Authorization Token"), token_, content));

    column->addSpacing(6);
    column->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Request"), testerSectionStyle(), content));
    auto* requestRow = new QHBoxLayout;
    requestRow->setSpacing(10);
    method_ = new QComboBox(content);
    method_->setObjectName(QStringLiteral("apiTesterMethod"));
    method_->setMinimumHeight(34);
    for (const char* name : {"GET", "POST", "PUT", "DELETE"}) {
        method_->addItem(QString::fromLatin1(name));
        method_->setItemData(method_->count() - 1, apiTesterMethodColor(QString::fromLatin1(name)), Qt::ForegroundRole);
    }
    connect(method_, &QComboBox::currentIndexChanged, this, &ApiTesterPage::methodChanged);
    requestRow->addWidget(testerField(QStringLiteral("Method"), method_, content));
    endpoint_ = testerLineEdit(QStringLiteral("apiTesterEndpoint"), kApiTesterFirstEndpoint, content);
    requestRow->addWidget(testerField(QStringLiteral("Endpoint"), endpoint_, content), 1);
    column->addLayout(requestRow);
    column->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Placeholders: {storeId}, {chainId}"), testerCaptionStyle(), content,
                                QStringLiteral("apiTesterPlaceholders")));

    body_ = new QPlainTextEdit(kApiTesterBodyTemplate, content);
    body_->setObjectName(QStringLiteral("apiTesterBody"));
    body_->setTabChangesFocus(true);
    body_->setFont(QFont(testerMonoFamily()));
    body_->setFixedHeight(body_->fontMetrics().lineSpacing() * 8 + 16);
    bodyBox_ = testerField(QStringLiteral("Request Body (JSON)"), body_, content);
    column->addWidget(bodyBox_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    send_ = testerButton(QStringLiteral("SEND REQUEST"), QStringLiteral("apiTesterSend"), content);
    // Filled in the house's look beside its outlined neighbour, so the
    // row's two buttons share one height and one focus edge.
    send_->setStyleSheet(zt_core::filledButtonStyle(zt_widgets::themePrimary(), 8));
    send_->setEnabled(!unseeded_);
    connect(send_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(sendRequest(), kTesterTag); });
    copyCurl_ = testerButton(QStringLiteral("COPY cURL"), QStringLiteral("apiTesterCopyCurl"), content);
    copyCurl_->setMinimumHeight(40);
    connect(copyCurl_, &QPushButton::clicked, this, [this] {
        copyToClipboard(apiTesterCurl(seed_, form()), QStringLiteral("cURL command copied to clipboard"));
    });
    buttons->addWidget(send_, 1);
    buttons->addWidget(copyCurl_, 1);
    column->addLayout(buttons);

    resultBox_ = new QWidget(content);
    resultBox_->setObjectName(QStringLiteral("apiTesterResult"));
    auto* resultColumn = new QVBoxLayout(resultBox_);
    resultColumn->setContentsMargins(0, 6, 0, 0);
    auto* statusRow = new QHBoxLayout;
    status_ = zt_widgets::plainStyledLabel(QString(), testerStatusStyle(true), resultBox_, QStringLiteral("apiTesterStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusRow->addWidget(status_, 1);
    elapsed_ = zt_widgets::plainStyledLabel(QString(), testerCaptionStyle(), resultBox_, QStringLiteral("apiTesterElapsed"));
    statusRow->addWidget(elapsed_, 0, Qt::AlignTop);
    resultColumn->addLayout(statusRow);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    auto* copyResponse = testerButton(QStringLiteral("Copy to Clipboard"), QStringLiteral("apiTesterCopyResponse"), resultBox_);
    connect(copyResponse, &QPushButton::clicked, this,
            [this] { copyToClipboard(responseText_, QStringLiteral("Copied to clipboard.")); });
    copyRow->addWidget(copyResponse);
    resultColumn->addLayout(copyRow);
    response_ = new QPlainTextEdit(resultBox_);
    response_->setObjectName(QStringLiteral("apiTesterResponse"));
    response_->setReadOnly(true);
    response_->setTabChangesFocus(true);
    response_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    response_->setFont(QFont(testerMonoFamily()));
    response_->setMinimumHeight(260);
    resultColumn->addWidget(response_, 1);
    resultBox_->hide();
    column->addWidget(resultBox_, 1);
    column->addStretch(0);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Enter in a field reaches keyPressEvent (a line edit passes it on), which
    // sends once however long the key is held.
    setTabOrder(baseUrl_, storeId_);
    setTabOrder(storeId_, chainId_);
    setTabOrder(chainId_, token_);
    setTabOrder(token_, method_);
    setTabOrder(method_, endpoint_);
    setTabOrder(endpoint_, body_);
    setTabOrder(body_, send_);
    setTabOrder(send_, copyCurl_);
    methodChanged();
}

ApiTesterForm ApiTesterPage::form() const {
    ApiTesterForm f;
    f.baseUrl = baseUrl_->text();
    f.storeId = storeId_->text();
    f.chainId = chainId_->text();
    f.token = token_->text();
    f.method = method_->currentText();
    f.endpoint = endpoint_->text();
    f.body = body_->toPlainText();
    return f;
}

void ApiTesterPage::methodChanged() {
    const QString method = method_->currentText();
    bodyBox_->setVisible(method == u"POST" || method == u"PUT");
    method_->setStyleSheet(QStringLiteral("QComboBox { color: %1; font-weight: bold; }").arg(apiTesterMethodColor(method).name()));
}

void ApiTesterPage::navigate(QWidget* context) {
    auto* page = new ApiTesterPage();
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    zt_core::AppNavigator::openAdaptivePush(context, page, options);
    page->baseUrl_->setFocus();
}

void ApiTesterPage::setLoading(bool loading) {
    loading_ = loading;
    send_->setEnabled(!loading && !unseeded_);
    copyCurl_->setEnabled(!loading);
    send_->setText(loading ? QStringLiteral("Sending\u2026") : QStringLiteral("SEND REQUEST"));
}

void ApiTesterPage::showResult(const ApiTesterResult& result) {
    status_->setText(result.statusText);
    status_->setStyleSheet(testerStatusStyle(result.success));
    elapsed_->setText(result.elapsedText);
    responseText_ = result.responseText;
    response_->setPlainText(result.responseText);
    resultBox_->show();
}

QCoro::Task<void> ApiTesterPage::sendRequest() {
    if (loading_ || unseeded_) co_return;
    const ApiTesterForm current = form();
    if (const std::optional<QString> refusal = apiTesterRefusal(seed_, current)) {
        ApiTesterResult refused;
        refused.statusText = *refusal;
        showResult(refused);
        co_return;
    }
    QPointer<ApiTesterPage> self(this);
    setLoading(true);
    showResult(ApiTesterResult{});
    resultBox_->hide();
    const std::shared_ptr<ApiTesterHistoryStore> store = store_;
    const ApiTesterResult result = co_await sendApiTesterRequest(client_, apiTesterRequest(seed_, current));
    ApiTesterHistoryEntry entry = apiTesterHistoryEntry(current, result.statusCode, QDateTime::currentDateTime());
    const bool recorded = !entry.endpoint.isEmpty();
    if (!self) {
        if (recorded) store->save(withRecorded(store->load(), std::move(entry)));
        co_return;
    }
    history_ = withRecorded(std::move(history_), std::move(entry));
    if (recorded) store_->save(history_);
    showResult(result);
    setLoading(false);
}

void ApiTesterPage::applyHistoryEntry(const ApiTesterHistoryEntry& entry) {
    const int index = method_->findText(entry.method);
    if (index >= 0) method_->setCurrentIndex(index);
    endpoint_->setText(entry.endpoint);
    if (!entry.body.isEmpty()) body_->setPlainText(entry.body);
}

void ApiTesterPage::clearHistory() {
    history_.clear();
    store_->save(history_);
}

void ApiTesterPage::copyToClipboard(const QString& text, const QString& message) {
    QApplication::clipboard()->setText(text);
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    options.durationMs = 2000;
    zt_core::showSnackBar(this, message, options);
}

QCoro::Task<void> ApiTesterPage::openInWindow() {
    const zt_core::ApiTesterWindowHook hook = zt_core::apiTesterWindowHook();
    if (!hook) co_return;
    QPointer<ApiTesterPage> self(this);
    co_await hook();
    if (self) zt_core::AppNavigator::pop(self);
}

void ApiTesterPage::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !body_->hasFocus()) {
        event->accept();
        // A held Enter repeats its press: a POST would go out again with
        // every repeat that comes after an answer.
        if (event->isAutoRepeat()) return;
        // On a focused button Enter is that button ("COPY cURL" copies).
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget()); button && isAncestorOf(button)) {
            if (button->isEnabled()) button->click();
            return;
        }
        zt_logging::runGuarded(sendRequest(), kTesterTag);
        return;
    }
    if (event->key() == Qt::Key_Escape && !ownSeed_ && !unseeded_) {
        zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- the history sheet ----

namespace {

// One request of the history: the whole row loads it, its button loads and
// sends it.
class ApiTesterHistoryRow : public QPushButton {
public:
    ApiTesterHistoryRow(const ApiTesterHistoryEntry& entry, QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("apiTesterHistoryRow"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(56);
        setStyleSheet(QStringLiteral("QPushButton#apiTesterHistoryRow { background: white; border: 1px solid #E5E7EB;"
                                     " border-radius: 8px; text-align: left; }"
                                     " QPushButton#apiTesterHistoryRow:focus { border: 2px solid %1; }")
                          .arg(zt_widgets::themePrimary().name()));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 10, 6);
        auto* badge = zt_widgets::plainStyledLabel(entry.method, testerBadgeStyle(entry.method), this, QStringLiteral("apiTesterHistoryMethod"));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumWidth(badge->fontMetrics().horizontalAdvance(QStringLiteral("DELETE")) + 24);
        row->addWidget(badge, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        endpoint = zt_widgets::plainStyledLabel(QString(), QStringLiteral("font-size: 13px; color: #1F2937;"), this,
                             QStringLiteral("apiTesterHistoryEndpoint"));
        endpoint->setAttribute(Qt::WA_TransparentForMouseEvents);
        endpoint->setMinimumWidth(40);
        endpoint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        fullEndpoint = entry.endpoint;
        texts->addWidget(endpoint);
        const bool ok = entry.statusCode && *entry.statusCode >= 200 && *entry.statusCode <= 299;
        auto* status = zt_widgets::plainStyledLabel(entry.statusCode ? QStringLiteral("Status %1").arg(*entry.statusCode) : QStringLiteral("No response"),
                                 QStringLiteral("font-size: 12px; color: %1;").arg((ok ? kTesterGreen : kTesterRed).name()), this,
                                 QStringLiteral("apiTesterHistoryStatus"));
        status->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(status);
        row->addLayout(texts, 1);
        // The sheet is no child of the page: Enter on a focused row or button
        // is taken by the button itself.
        setAutoDefault(true);
        loadAndSend = testerButton(QStringLiteral("Load && send"), QStringLiteral("apiTesterHistoryLoadSend"), this);
        loadAndSend->setAutoDefault(true);
        row->addWidget(loadAndSend, 0, Qt::AlignVCenter);
    }
    QLabel* endpoint = nullptr;
    QPushButton* loadAndSend = nullptr;
    QString fullEndpoint;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        // One line, cut with an ellipsis.
        endpoint->setText(endpoint->fontMetrics().elidedText(fullEndpoint, Qt::ElideRight, endpoint->width()));
    }
};

}  // namespace

void ApiTesterPage::showHistorySheet() {
    if (historySheet_) return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("apiTesterHistorySheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QWidget#apiTesterHistorySheet { background: #F9FAFB; }"));
    sheet->setMinimumHeight(360);
    historySheet_ = sheet;
    QPointer<ApiTesterPage> self(this);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    auto* handle = new QWidget(sheet);
    handle->setFixedSize(40, 4);
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setStyleSheet(QStringLiteral("background: #D1D5DB; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    auto* title = zt_widgets::plainStyledLabel(QString(), testerSectionStyle(), sheet, QStringLiteral("apiTesterHistoryTitle"));
    head->addWidget(title, 1);
    auto* clear = testerButton(QStringLiteral("Clear"), QStringLiteral("apiTesterHistoryClear"), sheet);
    clear->setAutoDefault(true);
    head->addWidget(clear);
    column->addLayout(head);
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("apiTesterHistoryList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    const auto close = [sheet] { zt_core::AppNavigator::pop(sheet); };
    const auto fill = [self, sheet, title, clear, rows, list, close] {
        if (!self) return;
        while (QLayoutItem* item = rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        title->setText(QStringLiteral("History (%1)").arg(self->history_.size()));
        clear->setVisible(!self->history_.empty());
        if (self->history_.empty()) {
            auto* none = zt_widgets::plainStyledLabel(QStringLiteral("No requests yet"), testerCaptionStyle(), list, QStringLiteral("apiTesterHistoryEmpty"));
            none->setAlignment(Qt::AlignCenter);
            rows->addWidget(none);
        }
        QWidget* previous = clear;
        for (const ApiTesterHistoryEntry& entry : self->history_) {
            auto* row = new ApiTesterHistoryRow(entry, list);
            rows->addWidget(row);
            QObject::connect(row, &QPushButton::clicked, sheet, [self, entry, close] {
                close();
                if (self) self->applyHistoryEntry(entry);
            });
            QObject::connect(row->loadAndSend, &QPushButton::clicked, sheet, [self, entry, close] {
                close();
                if (!self) return;
                self->applyHistoryEntry(entry);
                zt_logging::runGuarded(self->sendRequest(), kTesterTag);
            });
            QWidget::setTabOrder(previous, row);
            QWidget::setTabOrder(row, row->loadAndSend);
            previous = row->loadAndSend;
        }
        rows->addStretch(1);
        if (!self->history_.empty()) {
            sheet->findChild<ApiTesterHistoryRow*>()->setFocus();
        }
    };
    connect(clear, &QPushButton::clicked, sheet, [self, fill, sheet] {
        if (!self) return;
        self->clearHistory();
        fill();
        sheet->setFocus();
    });
    fill();
    connect(sheet, &QObject::destroyed, this, [self] {
        if (self) self->historySheet_ = nullptr;
    });
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.barrierDismissible = true;
    zt_core::Navigator* navigator = nullptr;
    for (QWidget* w = parentWidget(); w && !navigator; w = w->parentWidget()) navigator = qobject_cast<zt_core::Navigator*>(w);
    if (!navigator) {
        delete sheet;
        return;
    }
    navigator->pushOverlay(sheet, options);
    if (history_.empty()) sheet->setFocus();
}

}  // namespace zt_app_shell

#include "moc_api_tester_page.cpp"
