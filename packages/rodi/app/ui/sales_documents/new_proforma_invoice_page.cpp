/*
 * Builds the form in the constructor, then starts two tasks: one fetches the store list, the other
 * builds the order lines and learns whether a store is needed. State changes of the two cubits
 * redraw the store card and the save area, so a tap acts on a cubit and the screen follows its
 * signal. Saving is held back until loading_ is cleared and orderItems_ is set. handleSaveTap then
 * checks the fields and pops the page with a request, which the waiting navigate hands to its
 * caller.
 */
#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/proforma/invoice_summary_card.h"
#include "rodi/app/ui/sales_documents/sales_document_form_parts.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kProformaTag = QStringLiteral("NewProformaInvoicePage");

QString proformaDateText(QDate date) {
    return zt_core::DateTimeUtils::displayOrderDate(QDateTime(date, QTime::currentTime()));
}

}  // namespace

QCoro::Task<std::optional<RequestNewProforma>> NewProformaInvoicePage::navigate(QWidget* context,
                                                                              ProformaInvoiceParam param,
                                                                              NewProformaSources sources) {
    auto* page = new NewProformaInvoicePage(std::move(param), std::move(sources));
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page);
    // The type is compared first because value() on a QVariant of another type would return a
    // default-made request. A page closed without a value therefore gives nullopt.
    if (result.metaType() != QMetaType::fromType<RequestNewProforma>()) co_return std::nullopt;
    co_return result.value<RequestNewProforma>();
}

// Both arguments are moved into members, so the body reads param_ and sources_, not the emptied
// parameters. The widgets must exist before the tasks at the end start: a QCoro task runs at once
// up to its first real wait and may touch them inside this constructor.
NewProformaInvoicePage::NewProformaInvoicePage(ProformaInvoiceParam param, NewProformaSources sources, QWidget* parent)
    : QWidget(parent), param_(std::move(param)), sources_(std::move(sources)) {
    stores_ = new GetStoresCubit(sources_.stores, this);
    stock_ = new InventoryInvoiceStatusCubit(sources_.stock, this);
    connect(stores_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuildStoreCard(); });
    connect(stock_, &zt_core::StateNotifier::stateChanged, this, [this] {
        if (std::holds_alternative<InventoryInvoiceStatusNotAvailable>(stock_->state())) {
            zt_core::showSnackBar(this, QStringLiteral("Inventory Not Available"));
        }
        refreshSaveArea();
    });

    // QPointer turns null when the page is destroyed, so a callback that comes late from a form
    // part does nothing.
    QPointer<NewProformaInvoicePage> self(this);
    const sales_form::FormPage frame = sales_form::buildFormPage(
        this, QStringLiteral("newProformaInvoicePage"), QStringLiteral("Proforma Invoice"), QStringLiteral("New Proforma Invoice"),
        QStringLiteral("proformaSave"), [self] {
            if (self) self->handleSaveTap();
        });
    QWidget* content = frame.content;
    QVBoxLayout* column = frame.column;

    storeCard_ = sales_form::card(QString(), storeBody_, content);
    storeCard_->setObjectName(QStringLiteral("fulfilmentStoreCard"));
    storeCard_->setStyleSheet(QStringLiteral("#fulfilmentStoreCard { background: white; border-radius: 10px; }"));
    storeCard_->hide();
    column->addWidget(storeCard_);

    // The summary: the new number, the lines and the amount; a new invoice
    // has no date nor status yet, and its customer is chosen in the cart.
    InvoiceSummaryCard::Data summary;
    summary.itemCount = static_cast<int>(param_.cartItems.size());
    summary.amount = param_.amountDetail.total();
    summary.showAmount = true;
    summaryCard_ = new InvoiceSummaryCard(std::move(summary), content);
    column->addWidget(summaryCard_);

    QVBoxLayout* form = nullptr;
    column->addWidget(sales_form::card(QString(), form, content));
    form->addWidget(sales_form::fieldLabel(QStringLiteral("Invoice Date"), content));
    invoiceDateField_ = new sales_form::TapDateField(QStringLiteral("Invoice Date"), [self] {
        if (self) zt_logging::runGuarded(self->pickDate(false), kProformaTag);
    }, content);
    invoiceDateField_->setObjectName(QStringLiteral("invoiceDateField"));
    form->addWidget(invoiceDateField_);
    invoiceDateError_ = sales_form::errorLine(content);
    form->addWidget(invoiceDateError_);
    form->addWidget(sales_form::fieldLabel(QStringLiteral("Expiry Date"), content));
    expiryDateField_ = new sales_form::TapDateField(QStringLiteral("Expiry Date"), [self] {
        if (self) zt_logging::runGuarded(self->pickDate(true), kProformaTag);
    }, content);
    expiryDateField_->setObjectName(QStringLiteral("expiryDateField"));
    form->addWidget(expiryDateField_);
    form->addWidget(sales_form::fieldLabel(QStringLiteral("Add Note"), content));
    note_ = new QLineEdit(content);
    note_->setObjectName(QStringLiteral("proformaNote"));
    note_->setPlaceholderText(QStringLiteral("Add Note"));
    note_->setMinimumHeight(40);
    form->addWidget(note_);
    noteError_ = sales_form::errorLine(content);
    form->addWidget(noteError_);
    column->addStretch(1);

    // While the stock is checked the button gives way to a progress line.
    saveArea_ = new QStackedWidget(frame.save->parentWidget());
    save_ = frame.save;
    // The button leaves the bar before it joins the stack that takes its place. The order of
    // adding matters: the button becomes page 0 and the progress line page 1, the numbers
    // refreshSaveArea switches between.
    frame.bar->removeWidget(save_);
    save_->setParent(saveArea_);
    saveArea_->addWidget(save_);
    auto* busy = new QWidget(saveArea_);
    busy->setObjectName(QStringLiteral("proformaStockCheck"));
    busy->setFixedHeight(60);
    auto* busyRow = new QVBoxLayout(busy);
    auto* spinner = new QProgressBar(busy);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    busyRow->addWidget(spinner, 0, Qt::AlignVCenter);
    saveArea_->addWidget(busy);
    frame.bar->addWidget(saveArea_);

    setInvoiceDate((sources_.today ? sources_.today() : QDate::currentDate()));
    zt_logging::runGuarded(stores_->getStores(), kProformaTag);
    zt_logging::runGuarded(prepare(), kProformaTag);
}

NewProformaInvoicePage::~NewProformaInvoicePage() = default;

// The page may be closed during the wait, so after it self is checked before a member is touched.
// On failure loading_ stays true, which also keeps the store card hidden.
QCoro::Task<void> NewProformaInvoicePage::prepare() {
    QPointer<NewProformaInvoicePage> self(this);
    std::vector<zt_core::NewOrderItem> lines;
    try {
        auto building = sources_.orderLines(param_.cartItems, param_.lineAmounts, param_.bundleChildAmounts);
        lines = co_await std::move(building);
    } catch (const std::exception& e) {
        // Save keeps asking to wait: no invoice without its lines.
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("Proforma lines not built: %1").arg(QString::fromUtf8(e.what())), kProformaTag);
        if (self) zt_core::showSnackBar(self, QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self) co_return;
    orderItems_ = std::move(lines);
    recordPayment_ = sources_.recordPayment && sources_.recordPayment();
    proformaId_ = sources_.proformaId ? sources_.proformaId() : QString();
    // Cleared before the redraw below, since rebuildStoreCard shows the card only when loading_ is
    // false.
    loading_ = false;
    summaryCard_->setInvoiceId(proformaId_);
    rebuildStoreCard();
    refreshSaveArea();
}

// Runs on each change of stores_ and at the end of prepare. While recordPayment_ is still false it
// stops after the clearing, so a list that arrives before prepare is done gets drawn by prepare's
// own call, from the state kept in stores_.
void NewProformaInvoicePage::rebuildStoreCard() {
    storeCard_->setVisible(recordPayment_ && !loading_);
    // takeAt gives up the layout item, which is deleted here, and returns null once the layout is
    // empty. The widget waits for deleteLater because a click on the old Retry button can set off
    // this redraw while its signal is still running.
    while (QLayoutItem* item = storeBody_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    // The old widgets are about to go, so their pointers are cleared; the branches below set what
    // they draw, and other methods test for null.
    storePicker_ = nullptr;
    storeError_ = nullptr;
    if (!recordPayment_) return;
    const GetStoresState& state = stores_->state();
    if (const auto* error = std::get_if<GetStoresError>(&state)) {
        auto* text = new QLabel(error->message, storeCard_);
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("storeListError"));
        text->setWordWrap(true);
        storeBody_->addWidget(text);
        // The store stays required, so the cashier can ask for the list again.
        auto* retry = new QPushButton(QStringLiteral("Retry"), storeCard_);
        retry->setObjectName(QStringLiteral("storeListRetry"));
        retry->setCursor(Qt::PointingHandCursor);
        retry->setMinimumHeight(36);
        connect(retry, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(stores_->getStores(), kProformaTag); });
        storeBody_->addWidget(retry, 0, Qt::AlignLeft);
        storeError_ = sales_form::errorLine(storeCard_);
        storeBody_->addWidget(storeError_);
        return;
    }
    const auto* result = std::get_if<GetStoresResult>(&state);
    if (!result) {
        auto* waiting = new QLabel(QStringLiteral("Loading stores..."), storeCard_);
        waiting->setObjectName(QStringLiteral("storeListLoading"));
        storeBody_->addWidget(waiting);
        storeError_ = sales_form::errorLine(storeCard_);
        storeBody_->addWidget(storeError_);
        return;
    }
    storePicker_ = new QComboBox(storeCard_);
    storePicker_->setObjectName(QStringLiteral("fulfilmentStore"));
    storePicker_->setPlaceholderText(QStringLiteral("Fulfilment Store"));
    // Rows are found by their qint64 id through findData, not by position: with stores 7 and 9
    // added after this entry, id 9 is at index 2.
    storePicker_->addItem(QStringLiteral("All Locations"), QVariant::fromValue<qint64>(zt_core::StoreInfo::allLocationsId));
    for (const zt_core::StoreInfo& store : result->stores) {
        storePicker_->addItem(store.storeName, QVariant::fromValue<qint64>(store.id));
    }
    // Index -1 means no choice and shows the placeholder, so All Locations has to be picked like a
    // store.
    storePicker_->setCurrentIndex(-1);
    // A choice made before the redraw is shown again in the new picker; findData gives -1 for an
    // id the list lacks, which leaves the placeholder.
    if (fulfilmentStore_) storePicker_->setCurrentIndex(storePicker_->findData(QVariant::fromValue<qint64>(*fulfilmentStore_)));
    // activated comes from the user's choice and not from setCurrentIndex, so the call in
    // selectStore does not lead back here.
    connect(storePicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) selectStore(storePicker_->itemData(index).value<qint64>());
    });
    storeBody_->addWidget(storePicker_);
    storeError_ = sales_form::errorLine(storeCard_);
    storeBody_->addWidget(storeError_);
}

// The id is kept even when no picker is drawn, and rebuildStoreCard selects it later. A picker is
// drawn together with its error line, so one test covers both pointers. The outcome of the stock
// check arrives as a state of stock_, which refreshes the save area.
void NewProformaInvoicePage::selectStore(qint64 storeId) {
    fulfilmentStore_ = storeId;
    if (storePicker_) {
        storePicker_->setCurrentIndex(storePicker_->findData(QVariant::fromValue<qint64>(storeId)));
        sales_form::showError(storeError_, std::nullopt);
    }
    zt_logging::runGuarded(stock_->checkInventoryInvoice(orderItems_.value_or(std::vector<zt_core::NewOrderItem>{}), storeId),
                           kProformaTag);
}

bool NewProformaInvoicePage::saveBlocked() const { return NewProformaFormRules::saveBlocked(stock_->state()); }

void NewProformaInvoicePage::refreshSaveArea() {
    const bool checking = std::holds_alternative<InventoryInvoiceStatusLoading>(stock_->state());
    saveArea_->setCurrentIndex(checking ? 1 : 0);
    const bool dimmed = std::holds_alternative<InventoryInvoiceStatusNotAvailable>(stock_->state());
    if (dimmed) {
        // The button takes ownership of the effect and deletes the one it replaces, and null
        // brings back the full look. Dimming does not stop a tap; handleSaveTap asks saveBlocked
        // for that.
        auto* effect = new QGraphicsOpacityEffect(save_);
        effect->setOpacity(0.6);
        save_->setGraphicsEffect(effect);
    } else {
        save_->setGraphicsEffect(nullptr);
    }
}

QString NewProformaInvoicePage::fieldError(const QString& field) const {
    // An unknown field name, or a store line that is not drawn, leaves this null and gives an
    // empty string.
    const QLabel* line = field == u"store" ? storeError_ : field == u"invoiceDate" ? invoiceDateError_
                                                         : field == u"note"        ? noteError_
                                                                                   : nullptr;
    // isHidden tells whether the line itself was hidden, so a message counts even while the page
    // is not on screen, where isVisible would be false.
    return line && !line->isHidden() ? line->text() : QString();
}

// The date is kept twice: invoiceDate_ goes into the request, while handleSaveTap checks the
// field's text, so both change together here.
void NewProformaInvoicePage::setInvoiceDate(QDate date) {
    invoiceDate_ = date;
    invoiceDateField_->setText(proformaDateText(date));
}

void NewProformaInvoicePage::setExpiryDate(QDate date) {
    expiryDate_ = date;
    expiryDateField_->setText(proformaDateText(date));
}

// Both dates use the same dialog and the same bounds, worked out from today; the flag decides
// which field gets the answer.
QCoro::Task<void> NewProformaInvoicePage::pickDate(bool expiry) {
    QPointer<NewProformaInvoicePage> self(this);
    const QDate today = sources_.today ? sources_.today() : QDate::currentDate();
    const auto [first, last] = NewProformaFormRules::pickerBounds(today);
    const std::optional<QDate> picked =
        co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(this, false, today, first, last);
    // The page may be gone by the time the dialog closes, and a dismissed dialog gives no date, so
    // the earlier one stays.
    if (!self || !picked) co_return;
    if (expiry) {
        self->setExpiryDate(*picked);
    } else {
        self->setInvoiceDate(*picked);
    }
}

// An unready form answers with a message, a blocked stock state ends the tap silently, and field
// errors appear under their fields. Past the first test orderItems_ holds a value, which the
// dereference near the end relies on.
void NewProformaInvoicePage::handleSaveTap() {
    if (loading_ || !orderItems_) {
        zt_core::showSnackBar(this, QStringLiteral("Please wait..."));
        return;
    }
    if (saveBlocked()) return;
    const std::optional<QString> dateError = NewProformaFormRules::invoiceDateError(invoiceDateField_->text());
    const std::optional<QString> noteError = NewProformaFormRules::noteError(note_->text());
    // The store is required whether or not its list has arrived: a form
    // saved while the list loads, or after it failed, would give an invoice
    // whose stock nobody checked.
    const std::optional<QString> storeError = NewProformaFormRules::storeError(recordPayment_, fulfilmentStore_);
    // The results are shown before the return below, so one tap marks the wrong fields together,
    // and a field put right since the last tap gets nullopt, which clears its line.
    sales_form::showError(invoiceDateError_, dateError);
    sales_form::showError(noteError_, noteError);
    // There is no such line when payments are not recorded, as rebuildStoreCard then draws
    // nothing.
    if (storeError_) sales_form::showError(storeError_, storeError);
    if (dateError || noteError || storeError) return;
    const QDate today = sources_.today ? sources_.today() : QDate::currentDate();
    RequestNewProforma request = NewProformaFormRules::request(proformaId_, expiryDate_, invoiceDate_, note_->text(),
                                                               param_.amountDetail, *orderItems_, today);
    zt_core::AppNavigator::pop(this, QVariant::fromValue(request));
}

}  // namespace rodi

#include "moc_new_proforma_invoice_page.cpp"
