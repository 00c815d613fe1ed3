/*
 * Shows an order's document by following the state of a ViewInvoiceCubit. The page asks the cubit
 * to load when it is first shown, and each state change runs a render that picks one of three
 * stacked views: a message, a loading indicator or the document. The document view comes from a
 * replaceable factory and is created at the first result, since the address is not known before.
 * Errors from the cubit appear in the message view, while the default document view reports its
 * own download errors in itself.
 */
#include "rodi/app/ui/orders/invoice/order_invoice_page.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// The document as rich text: only http(s) addresses are fetched, nothing in
// the document runs, and its links stay where they are.
QWidget* invoiceTextView(const QUrl& url, QWidget* parent) {
    auto* view = new QTextBrowser(parent);
    view->setObjectName(QStringLiteral("invoiceDocumentView"));
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    const QString scheme = url.scheme().toLower();
    // Other schemes, such as "file", stop here before any request is made.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        view->setPlainText(QStringLiteral("The document cannot be shown."));
        return view;
    }
    // As a child of the view, the manager goes away with it, and a reply still running goes with
    // the manager.
    auto* network = new QNetworkAccessManager(view);
    QNetworkReply* reply = network->get(QNetworkRequest(url));
    QPointer<QTextBrowser> guard(view);
    QObject::connect(reply, &QNetworkReply::finished, view, [guard, reply] {
        // A reply must not be deleted directly inside its own finished signal, so this is
        // deferred; it comes first to cover the early returns too.
        reply->deleteLater();
        if (!guard) return;
        if (reply->error() != QNetworkReply::NoError) {
            guard->setPlainText(QStringLiteral("The document cannot be shown: ") + reply->errorString());
            return;
        }
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        const QString body = QString::fromUtf8(reply->readAll());
        // A prefix test, because the header often carries a charset, as in "text/html;
        // charset=utf-8". Other types are shown as plain text, and the bytes are read as UTF-8 in
        // both cases.
        if (type.startsWith(QLatin1String("text/html"))) {
            guard->setHtml(body);
        } else {
            guard->setPlainText(body);
        }
        guard->setProperty("loaded", true);
    });
    return view;
}

}  // namespace

// Returns a reference to the one shared factory, so assigning to it replaces the view for pages
// that have not yet created theirs.
OrderInvoicePage::DocumentViewFactory& OrderInvoicePage::documentViewFactory() {
    static DocumentViewFactory factory = &invoiceTextView;
    return factory;
}

// The cubit has to exist before the page, which takes it in its constructor, so it gets its parent
// afterwards and is then deleted with the page. Code that calls the constructor directly keeps the
// ownership question to itself. The task ends with the value the push returns.
QCoro::Task<QVariant> OrderInvoicePage::navigate(QWidget* context, QString id, InvoiceType type) {
    auto* cubit = new ViewInvoiceCubit(ViewInvoiceServices::fromLocator());
    auto* page = new OrderInvoicePage(std::move(id), type, cubit);
    cubit->setParent(page);
    zt_core::PushOptions push;
    push.routeName = QStringLiteral("orderInvoice");
    co_return co_await zt_core::AppNavigator::push(context, page, push);
}

OrderInvoicePage::OrderInvoicePage(QString id, InvoiceType type, ViewInvoiceCubit* cubit, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), type_(type), cubit_(cubit) {
    setObjectName(QStringLiteral("orderInvoicePage"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QLabel(texts->viewInvoice(), this);
    bar->setObjectName(QStringLiteral("orderInvoiceTitle"));
    bar->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F; padding: 16px;"
                                      " border-bottom: 1px solid #E4E7EC;"));
    column->addWidget(bar);
    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    message_ = new QLabel(texts->please_wait(), body);
    message_->setObjectName(QStringLiteral("orderInvoiceMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    // The order of adding counts: the message is index 0 and the loading view index 1, and
    // render() selects loading by that number.
    stack_->addWidget(message_);
    QWidget* loading = zt_widgets::CommonStates::loading(body);
    loading->setObjectName(QStringLiteral("orderInvoiceLoading"));
    stack_->addWidget(loading);
    column->addWidget(body, 1);
    QPointer<OrderInvoicePage> self(this);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->render(); });
    // The signal reports only later changes, so the state the cubit already has is drawn once
    // here.
    render();
}

void OrderInvoicePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown again, for instance after being hidden; the flag keeps that from loading
    // a second time.
    if (asked_) return;
    asked_ = true;
    cubit_->load(type_, id_);
}

void OrderInvoicePage::render() {
    const ViewInvoiceState& state = cubit_->state();
    if (std::holds_alternative<ViewInvoiceLoading>(state)) {
        stack_->setCurrentIndex(1);
        return;
    }
    if (const auto* result = std::get_if<ViewInvoiceResult>(&state)) {
        // Created once and then reused, so a later result brings back the same view and its `url`
        // is not opened. Adding it to the stack moves it from the page to the stack's own widget.
        if (!document_) {
            document_ = documentViewFactory()(QUrl(result->url), this);
            stack_->addWidget(document_);
        }
        stack_->setCurrentWidget(document_);
        return;
    }
    const auto texts = zt_widgets::textsOf(this);
    if (const auto* error = std::get_if<ViewInvoiceError>(&state)) {
        // The page says what went wrong in its body, not in an alert.
        message_->setText(QStringLiteral("Error: ") + error->message);
    } else {
        message_->setText(texts->please_wait());
    }
    stack_->setCurrentWidget(message_);
}

}  // namespace rodi

#include "moc_order_invoice_page.cpp"
