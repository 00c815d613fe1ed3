/*
 * Collects the reference date and note of a sales order or quotation and returns them as a draft,
 * or goes through the delivery plan page instead when a sales order is planned. The form opens
 * without waiting for the order lines: a separate guarded task builds them and leaves either the
 * lines or a failure text on the page. Save needs a date, finished lines and an accepted note,
 * checked in that order, before it pops the page with the draft. Code that resumes after a wait
 * reaches the page or its opener through a QPointer, since either may be destroyed meanwhile.
 */
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/sales_documents/sales_document_form_parts.h"
#include "rodi/domain/sales_documents/delivery_plan_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kDetailsTag = QStringLiteral("SalesTransactionDetails");

// An exception with an empty message gets a fixed sentence, so the cashier is not shown a blank
// snack bar.
QString failureText(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("Could not prepare the order lines.") : text;
}

// The lines built while the page is shown; the page may be gone by then.
QCoro::Task<void> buildLinesInto(QPointer<SalesTransactionDetailsPage> page, OrderLinesBuilder build,
                                 std::vector<zt_core::CartItem> lines, zt_core::LineAmounts amounts,
                                 zt_core::BundleChildAmounts children) {
    try {
        // The builder is a by-value parameter, so it lives in this coroutine's frame for as long
        // as the task it returned is awaited.
        auto building = build(std::move(lines), std::move(amounts), std::move(children));
        std::vector<zt_core::NewOrderItem> built = co_await std::move(building);
        if (page) page->setOrderItems(std::move(built));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Order lines not built: %1").arg(failureText(e)),
                                                  kDetailsTag);
        // The failure is stored, not shown: the cashier may still be filling in the form, and Save
        // tells it when pressed.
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
    // A quotation skips this question and goes straight to the form.
    if (type == OrderTransactionType::salesOrder) planned = co_await SalesDocumentDrafts::isDeliveryPlanEnabled(sources);
    if (!caller) co_return std::nullopt;
    if (planned) {
        std::vector<zt_core::NewOrderItem> lines;
        try {
            // The plan page is given the built lines, so here they are awaited before anything
            // opens. No form exists yet to keep a failure, so it goes to the opener's snack bar
            // and the result is none.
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
    // The page is created first because the task stores its result there. QCoro tasks start at
    // once, so a builder that finishes without suspending has its lines on the page before the
    // page is even pushed.
    zt_logging::runGuarded(buildLinesInto(page, sources.orderLines, std::move(cartItems), std::move(lineAmounts),
                                          std::move(bundleChildAmounts)),
                           kDetailsTag);
    zt_core::AdaptivePushOptions options;
    options.sidePanelBreakpoint = zt_core::ContextExt::isLargeWidth;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(caller, page, options);
    // Only the pop in handleSave carries a SalesTransactionDraft. A close with no result, or with
    // a value of another type, counts as backing out.
    if (result.metaType() != QMetaType::fromType<SalesTransactionDraft>()) co_return std::nullopt;
    co_return result.value<SalesTransactionDraft>();
}

SalesTransactionDetailsPage::SalesTransactionDetailsPage(OrderTransactionType type, zt_core::AmountDetail amountDetail,
                                                         std::optional<QString> initialNotes,
                                                         std::optional<QDateTime> initialReferenceDate, QWidget* parent)
    : QWidget(parent), type_(type), amountDetail_(std::move(amountDetail)) {
    const bool order = type_ == OrderTransactionType::salesOrder;
    QPointer<SalesTransactionDetailsPage> self(this);
    const sales_form::FormPage frame = sales_form::buildFormPage(
        this, QStringLiteral("salesTransactionDetailsPage"),
        order ? QStringLiteral("Create Sales Order") : QStringLiteral("Create Sales Quotation"), QString(),
        QStringLiteral("salesDetailsSave"), [self] {
            if (self) self->handleSave();
        });
    save_ = frame.save;
    save_->setAutoDefault(true);
    // Appended to the sheet the button already has, because setStyleSheet replaces the whole text
    // and would drop its normal look.
    save_->setStyleSheet(save_->styleSheet() +
                         QStringLiteral(" QPushButton:disabled { background: #C7C9D9; color: #F3F4F6; }"));
    QWidget* content = frame.content;
    QVBoxLayout* column = frame.column;
    QVBoxLayout* body = nullptr;
    column->addWidget(sales_form::card(QString(), body, content));
    dateLabel_ = sales_form::fieldLabel(order ? QStringLiteral("Expected Delivery Date") : QStringLiteral("Valid Until"),
                                        content);
    dateLabel_->setObjectName(QStringLiteral("referenceDateLabel"));
    body->addWidget(dateLabel_);
    dateField_ = new sales_form::TapDateField(QStringLiteral("Select date"), [self] {
        if (self) zt_logging::runGuarded(self->pickReferenceDate(), kDetailsTag);
    }, content);
    dateField_->setObjectName(QStringLiteral("referenceDateField"));
    dateField_->setAccessibleName(dateLabel_->text());
    body->addWidget(dateField_);
    body->addWidget(sales_form::fieldLabel(zt_widgets::textsOf(this)->add_note(), content));
    notes_ = new QPlainTextEdit(content);
    notes_->setObjectName(QStringLiteral("notesField"));
    notes_->setPlaceholderText(zt_widgets::textsOf(this)->add_note());
    // Tab moves on to the next control instead of typing a tab into the note.
    notes_->setTabChangesFocus(true);
    notes_->setFixedHeight(96);
    body->addWidget(notes_);
    noteError_ = sales_form::errorLine(content);
    noteError_->setObjectName(QStringLiteral("noteError"));
    body->addWidget(noteError_);
    column->addStretch(1);

    // Initial values are filled in last, because setReferenceDate writes into the date field built
    // above. An invalid date is passed over, and only the day of a valid one is kept, not its
    // time.
    if (initialReferenceDate && initialReferenceDate->isValid()) setReferenceDate(initialReferenceDate->date());
    if (initialNotes && !initialNotes->isEmpty()) notes_->setPlainText(*initialNotes);
    save_->setEnabled(referenceDate_.has_value());
}

// Lines that arrive clear an earlier failure, so the two results do not stand side by side.
void SalesTransactionDetailsPage::setOrderItems(std::vector<zt_core::NewOrderItem> lines) {
    orderItems_ = std::move(lines);
    buildFailure_.reset();
}

void SalesTransactionDetailsPage::setBuildFailure(QString message) { buildFailure_ = std::move(message); }

// Shared by the initial value and the picker. It is also what unlocks Save, which stays disabled
// while no date is set.
void SalesTransactionDetailsPage::setReferenceDate(QDate date) {
    referenceDate_ = date;
    // The formatter is given a date and time, so the day is paired with midnight.
    dateField_->setText(zt_core::DateTimeUtils::displayOrderDate(QDateTime(date, QTime(0, 0))));
    if (save_) save_->setEnabled(true);
}

QCoro::Task<void> SalesTransactionDetailsPage::pickReferenceDate() {
    QPointer<SalesTransactionDetailsPage> self(this);
    // Read once, so the fallback date and the limits come from the same day even if midnight
    // passes between the calls.
    const QDate today = QDate::currentDate();
    const std::optional<QDate> picked = co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(
        this, false, referenceDate_.value_or(today), today, salesDocumentLastDate(today));
    // A picker closed without an answer leaves the earlier date, and the Save state, as they were.
    if (self && picked) self->setReferenceDate(*picked);
}

void SalesTransactionDetailsPage::handleSave() {
    // The button is disabled without a date, but this method is public and can be called directly.
    if (!referenceDate_) return;
    if (!orderItems_) {
        // A failed build never ends: say why instead of asking to wait.
        zt_core::showSnackBar(this, buildFailure_.value_or(zt_widgets::textsOf(this)->please_wait()));
        return;
    }
    // The note is checked only here, never while it is typed; it goes as typed.
    const QString note = notes_->toPlainText();
    const zt_core::FormValidator::Message refused = zt_core::FormValidator::validateText(note);
    // The result goes to the error line whether or not the note is refused, so the line follows
    // the latest check.
    sales_form::showError(noteError_, refused);
    if (refused) return;
    SalesTransactionDraft draft = SalesDocumentDrafts::detailsDraft(*orderItems_, amountDetail_, referenceDate_, note);
    // The variant must hold exactly this type, because navigate compares the type before it reads
    // the value.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(draft));
}

}  // namespace rodi

#include "moc_sales_transaction_details_page.cpp"
