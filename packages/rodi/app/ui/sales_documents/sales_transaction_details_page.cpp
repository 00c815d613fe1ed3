#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/sales_documents/sales_document_form_parts.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kDetailsTag = QStringLiteral("SalesTransactionDetails");

QString failureText(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("Could not prepare the order lines.") : text;
}

// The lines built while the page is shown; the page may be gone by then.
QCoro::Task<void> buildLinesInto(QPointer<SalesTransactionDetailsPage> page, OrderLinesBuilder build,
                                 std::vector<zt_core::CartItem> lines, zt_core::LineAmounts amounts,
                                 zt_core::BundleChildAmounts children) {
    try {
        auto building = build(std::move(lines), std::move(amounts), std::move(children));
        std::vector<zt_core::NewOrderItem> built = co_await std::move(building);
        if (page) page->setOrderItems(std::move(built));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Order lines not built: %1").arg(failureText(e)),
                                                  kDetailsTag);
        if (page) page->setBuildFailure(failureText(e));
    }
}

}  // namespace

QCoro::Task<std::optional<SalesTransactionDraft>> SalesTransactionDetailsPage::navigate(
    QWidget* context, zt_core::AmountDetail amountDetail, zt_core::BundleChildAmounts bundleChildAmounts,
    std::vector<zt_core::CartItem> cartItems, zt_core::LineAmounts lineAmounts, OrderTransactionType type,
    std::vector<zt_core::DeliveryPlanDetail> initialDeliveryPlan, std::optional<QString> initialNotes,
    std::optional<QDateTime> initialReferenceDate, SalesTransactionDetailsSources sources) {
    QPointer<QWidget> caller(context);
    bool planned = false;
    if (type == OrderTransactionType::salesOrder) planned = co_await SalesDocumentDrafts::isDeliveryPlanEnabled(sources);
    if (!caller) co_return std::nullopt;
    if (planned) {
        std::vector<zt_core::NewOrderItem> lines;
        try {
            auto building = sources.orderLines(std::move(cartItems), std::move(lineAmounts), std::move(bundleChildAmounts));
            lines = co_await std::move(building);
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().warning(QStringLiteral("Order lines not built: %1").arg(failureText(e)),
                                                      kDetailsTag);
            if (caller) zt_core::showSnackBar(caller, failureText(e));
            co_return std::nullopt;
        }
        if (!caller) co_return std::nullopt;
        const std::optional<std::vector<zt_core::DeliveryPlanDetail>> plan =
            co_await DeliveryPlanPage::navigate(caller, std::move(initialDeliveryPlan), lines);
        if (!plan) co_return std::nullopt;
        co_return SalesDocumentDrafts::deliveryPlanOnlyDraft(std::move(lines), std::move(amountDetail), *plan);
    }
    auto* page = new SalesTransactionDetailsPage(type, amountDetail, std::move(initialNotes), initialReferenceDate);
    zt_logging::runGuarded(buildLinesInto(page, sources.orderLines, std::move(cartItems), std::move(lineAmounts),
                                          std::move(bundleChildAmounts)),
                           kDetailsTag);
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(caller, page);
    if (result.metaType() != QMetaType::fromType<SalesTransactionDraft>()) co_return std::nullopt;
    co_return result.value<SalesTransactionDraft>();
}

SalesTransactionDetailsPage::SalesTransactionDetailsPage(OrderTransactionType type, zt_core::AmountDetail amountDetail,
                                                         std::optional<QString> initialNotes,
                                                         std::optional<QDateTime> initialReferenceDate, QWidget* parent)
    : QWidget(parent), type_(type), amountDetail_(std::move(amountDetail)) {
    const bool quotation = type_ == OrderTransactionType::salesQuotation;
    QPointer<SalesTransactionDetailsPage> self(this);
    const sales_form::FormPage frame = sales_form::buildFormPage(
        this, QStringLiteral("salesTransactionDetailsPage"),
        quotation ? QStringLiteral("Sales Quotation Details") : QStringLiteral("Sales Order Details"),
        QStringLiteral("Reference date and notes"), QStringLiteral("salesDetailsSave"), [self] {
            if (self) self->handleSave();
        });
    QWidget* content = frame.content;
    QVBoxLayout* column = frame.column;
    QVBoxLayout* body = nullptr;
    column->addWidget(sales_form::card(QString(), body, content));
    body->addWidget(sales_form::fieldLabel(QStringLiteral("Reference Date"), content));
    dateField_ = new sales_form::TapDateField(QStringLiteral("Select date"), [self] {
        if (self) zt_logging::runGuarded(self->pickReferenceDate(), kDetailsTag);
    }, content);
    dateField_->setObjectName(QStringLiteral("referenceDateField"));
    body->addWidget(dateField_);
    body->addWidget(sales_form::fieldLabel(QStringLiteral("Notes"), content));
    notes_ = new QPlainTextEdit(content);
    notes_->setObjectName(QStringLiteral("notesField"));
    notes_->setPlaceholderText(QStringLiteral("Add notes"));
    notes_->setFixedHeight(96);
    body->addWidget(notes_);
    column->addStretch(1);

    if (initialReferenceDate && initialReferenceDate->isValid()) setReferenceDate(initialReferenceDate->date());
    if (initialNotes && !initialNotes->isEmpty()) notes_->setPlainText(*initialNotes);
}

void SalesTransactionDetailsPage::setOrderItems(std::vector<zt_core::NewOrderItem> lines) {
    orderItems_ = std::move(lines);
    buildFailure_.reset();
}

void SalesTransactionDetailsPage::setBuildFailure(QString message) { buildFailure_ = std::move(message); }

void SalesTransactionDetailsPage::setReferenceDate(QDate date) {
    referenceDate_ = date;
    dateField_->setText(zt_core::DateTimeUtils::displayOrderDate(QDateTime(date, QTime(0, 0))));
}

QCoro::Task<void> SalesTransactionDetailsPage::pickReferenceDate() {
    QPointer<SalesTransactionDetailsPage> self(this);
    const QDate today = QDate::currentDate();
    const std::optional<QDate> picked =
        co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(this, false, referenceDate_.value_or(today));
    if (self && picked) self->setReferenceDate(*picked);
}

void SalesTransactionDetailsPage::handleSave() {
    if (!orderItems_) {
        // A failed build never ends: say why instead of asking to wait.
        zt_core::showSnackBar(this, buildFailure_.value_or(QStringLiteral("Please wait...")));
        return;
    }
    SalesTransactionDraft draft =
        SalesDocumentDrafts::detailsDraft(*orderItems_, amountDetail_, referenceDate_, notes_->toPlainText());
    zt_core::AppNavigator::pop(this, QVariant::fromValue(draft));
}

}  // namespace rodi

#include "moc_sales_transaction_details_page.cpp"
