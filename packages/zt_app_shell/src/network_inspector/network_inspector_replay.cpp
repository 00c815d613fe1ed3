#include "zt_app_shell/src/network_inspector/network_inspector_replay.h"
#include "zt_widgets/common/plain_text_label.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>

#include "zt_app_shell/src/api_tester/api_tester_request.h"
#include "zt_app_shell/src/api_tester/api_tester_seed.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_app_shell/src/network_inspector/json_view.h"
#include "zt_app_shell/src/network_inspector/network_inspector_style.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/network/http_exception.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/same_origin_redirects.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_app_shell {

namespace {

const QColor kReplayGreen(0x15, 0x80, 0x3D);
const QColor kReplayRed(0xDC, 0x26, 0x26);

QString replayQuote(const QString& text) { return shellQuote(text); }

bool isAuthorization(const QString& name) {
    return name.compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) == 0;
}

// The session's headers, as the API tester of the till sends them.
zt_core::HttpHeaders sessionHeaders() {
    const ApiTesterSeed seed = ApiTesterSeed::fromEnvironment();
    ApiTesterForm form;
    form.storeId = seed.storeId;
    form.chainId = seed.chainId;
    form.token = seed.token;
    return apiTesterHeaders(seed, form);
}

QPlainTextEdit* replayEdit(const QString& text, int lines, const QString& name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(text, parent);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #D1D5DB; border-radius: 6px; }"
                                       " QPlainTextEdit:focus { border: 2px solid %1; }")
                            .arg(zt_widgets::themePrimary().name()));
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 14);
    return edit;
}

}  // namespace

QString buildCurlCommand(const zt_core::NetworkCall& call) {
    QStringList parts;
    parts << QStringLiteral("curl -X ") + call.method;
    parts << replayQuote(call.baseUrl + call.path);
    for (const auto& [name, value] : call.requestHeaders) {
        // Stored masked already; the token keeps its scheme so the line reads
        // as the header it stands for.
        QString shown = value;
        if (isAuthorization(name)) {
            shown = QStringLiteral("Bearer ") + zt_core::kMaskedValue;
        } else if (zt_core::isSecretName(name)) {
            shown = zt_core::kMaskedValue;
        }
        parts << QStringLiteral("-H ") + replayQuote(name + QStringLiteral(": ") + shown);
    }
    if (call.requestBody && !call.requestBody->isEmpty()) parts << QStringLiteral("--data ") + replayQuote(*call.requestBody);
    return parts.join(QStringLiteral(" \\\n  "));
}

std::optional<zt_core::HttpRequest> replayRequestOf(const zt_core::NetworkCall& call, const QString& urlText,
                                                    const QString& bodyText, QString* refusal) {
    const QString backOffice = originOf(QUrl(AppManager::instance().appConfig().baseUrl));
    const QString origin = originOf(QUrl(call.baseUrl));
    const auto refuse = [&](const QString& why) -> std::optional<zt_core::HttpRequest> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    if (origin.isEmpty() || origin != backOffice) return refuse(kOnlyBackOfficeText + backOffice);
    const QString url = urlText.trimmed();
    if (addressRefusal(origin, QUrl(url))) return refuse(kOnlyBackOfficeText + origin);
    QString cut;
    std::optional<zt_core::HttpRequest> recorded = zt_core::NetworkInspector::replayRequest(call, &cut);
    const QString body = bodyText.trimmed();
    if (!recorded) {
        // A body kept cut is refused only as it was kept; an edited one is
        // the developer's own.
        if (call.requestBody && body == call.requestBody->trimmed()) return refuse(cut);
        zt_core::NetworkCall whole = call;
        whole.requestBody.reset();
        recorded = zt_core::NetworkInspector::replayRequest(whole);
        if (!recorded) return refuse(cut);
    }
    zt_core::HttpRequest request;
    request.method = call.method;
    request.baseUrl = url;
    for (const auto& [name, value] : recorded->headers) {
        const QString lower = name.toLower();
        if (lower == u"host" || lower == u"content-length") continue;
        request.headers.emplace_back(name, value);
    }
    for (const auto& [name, value] : sessionHeaders()) {
        if (!zt_core::headerValue(request.headers, name)) request.headers.emplace_back(name, value);
    }
    if (!body.isEmpty()) {
        zt_core::Json decoded = zt_core::parseJsonText(body.toStdString());
        if (decoded.is_discarded()) {
            request.body = body;
        } else {
            request.body = std::move(decoded);
        }
    }
    // The request's own address, joined again, stays on the call's origin,
    // and so does any redirect its answer asks for.
    if (addressRefusal(origin, request.uri())) return refuse(kOnlyBackOfficeText + origin);
    zt_core::keepRedirectsOnOrigin(request);
    return request;
}

NetworkInspectorReplayTab::NetworkInspectorReplayTab(zt_core::NetworkCall call, QWidget* parent)
    : QWidget(parent), call_(std::move(call)) {
    setObjectName(QStringLiteral("replayTab"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    const QColor methodColor = NetworkInspectorStyle::methodColor(call_.method);
    auto* chip = zt_widgets::plainStyledLabel(call_.method.toUpper(),
                             QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 2px 8px;"
                                            " font-weight: bold; font-size: 12px; }")
                                 .arg(methodColor.name(), zt_widgets::cssColor(zt_widgets::withOpacity(methodColor, 0.12))),
                             this, QStringLiteral("replayMethodChip"));
    head->addWidget(chip);
    head->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Replay request"), QStringLiteral("font-size: 15px; font-weight: bold; color: #1F2937;"),
                                this, QStringLiteral("replayTitle")),
                    1);
    column->addLayout(head);

    QString refusal;
    const bool offered = replayRequestOf(call_, call_.uri(), QString(), &refusal).has_value() ||
                         !refusal.startsWith(kOnlyBackOfficeText);
    column->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("URL"), QStringLiteral("color: #6B7280; font-size: 12px;"), this));
    url_ = replayEdit(call_.uri(), 2, QStringLiteral("replayUrl"), this);
    column->addWidget(url_);
    column->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Body"), QStringLiteral("color: #6B7280; font-size: 12px;"), this));
    body_ = replayEdit(call_.requestBody.value_or(QString()), 5, QStringLiteral("replayBody"), this);
    column->addWidget(body_);
    send_ = new QPushButton(inspector_painting::widgetSetIcon(QStringLiteral("arrow_forward")), QStringLiteral("Send"), this);
    send_->setObjectName(QStringLiteral("replaySend"));
    send_->setMinimumHeight(38);
    send_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; font-weight: bold; }"
                                        " QPushButton:disabled { background: #9CA3AF; }"
                                        " QPushButton:focus { border: 2px solid #1F2937; }")
                             .arg(zt_widgets::themePrimary().name()));
    connect(send_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(send(), QStringLiteral("NetworkInspector")); });
    column->addWidget(send_);
    if (!offered) {
        // Another service's call: replayed with the session's headers it
        // would hand them a stranger, so it is not offered.
        url_->setReadOnly(true);
        body_->setReadOnly(true);
        send_->hide();
        auto* note = zt_widgets::plainStyledLabel(refusal, QStringLiteral("QLabel { color: #92400E; background: #FFFBEB; border: 1px solid #FDE68A;"
                                                         " border-radius: 8px; padding: 8px; }"),
                                 this, QStringLiteral("replayNotOffered"));
        note->setWordWrap(true);
        column->addWidget(note);
    }

    result_ = new QWidget(this);
    result_->setObjectName(QStringLiteral("replayResult"));
    resultColumn_ = new QVBoxLayout(result_);
    resultColumn_->setContentsMargins(0, 6, 0, 0);
    auto* resultHead = new QHBoxLayout;
    resultHead->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Response"), QStringLiteral("font-size: 14px; font-weight: bold; color: #1F2937;"),
                                      result_),
                          1);
    status_ = zt_widgets::plainStyledLabel(QString(), QString(), result_, QStringLiteral("replayStatus"));
    resultHead->addWidget(status_);
    elapsed_ = zt_widgets::plainStyledLabel(QString(), QStringLiteral("color: #6B7280; font-size: 12px;"), result_, QStringLiteral("replayElapsed"));
    resultHead->addWidget(elapsed_);
    resultColumn_->addLayout(resultHead);
    result_->hide();
    column->addWidget(result_, 1);
    column->addStretch(0);
}

void NetworkInspectorReplayTab::keyPressEvent(QKeyEvent* event) {
    // The focused "Send" passes Enter on; held down, it replays once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && send_->hasFocus()) {
        event->accept();
        if (!event->isAutoRepeat() && send_->isEnabled() && send_->isVisible()) send_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NetworkInspectorReplayTab::setSending(bool sending) {
    sending_ = sending;
    send_->setEnabled(!sending);
    send_->setText(sending ? QStringLiteral("Sending\u2026") : QStringLiteral("Send"));
}

QCoro::Task<void> NetworkInspectorReplayTab::send() {
    if (sending_) co_return;
    QPointer<NetworkInspectorReplayTab> self(this);
    result_->hide();
    QString refusal;
    std::optional<zt_core::HttpRequest> request =
        replayRequestOf(call_, url_->toPlainText(), body_->toPlainText(), &refusal);
    if (!request) {
        showOutcome({std::nullopt, std::nullopt, std::nullopt, refusal});
        co_return;
    }
    setSending(true);
    QElapsedTimer timer;
    timer.start();
    Outcome outcome;
    std::optional<zt_core::ResponseData> answer;
    try {
        const zt_core::HttpResponse response = co_await client_.fetch(std::move(*request));
        outcome.statusCode = response.statusCode;
        answer = zt_core::decodedData(response);
    } catch (const zt_core::HttpException& e) {
        // A 4xx or 5xx answer is shown as the answer it is.
        if (e.response() && e.response()->statusCode) {
            outcome.statusCode = e.response()->statusCode;
            answer = zt_core::decodedData(*e.response());
        } else {
            outcome.error = e.message();
        }
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
    }
    outcome.elapsedMs = timer.elapsed();
    if (answer && !std::holds_alternative<std::monostate>(*answer)) {
        outcome.responseBody = QString::fromStdString(
            zt_core::safeResponseBody(*answer).dump(2, ' ', false, zt_core::Json::error_handler_t::replace));
    }
    if (!self) co_return;
    showOutcome(outcome);
    setSending(false);
}

void NetworkInspectorReplayTab::showOutcome(const Outcome& outcome) {
    const bool ok = outcome.statusCode && *outcome.statusCode >= 200 && *outcome.statusCode <= 299 && !outcome.error;
    status_->setText(outcome.statusCode ? QString::number(*outcome.statusCode) : QString());
    status_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px; color: %1;").arg((ok ? kReplayGreen : kReplayRed).name()));
    elapsed_->setText(outcome.elapsedMs ? QString::number(*outcome.elapsedMs) + QStringLiteral(" ms") : QString());
    delete view_;
    auto* view = new JsonView(outcome.error ? *outcome.error : outcome.responseBody.value_or(QString()), result_);
    view->setObjectName(QStringLiteral("replayResponse"));
    view->setMinimumHeight(200);
    view_ = view;
    resultColumn_->addWidget(view, 1);
    result_->show();
}

}  // namespace zt_app_shell

#include "moc_network_inspector_replay.cpp"
