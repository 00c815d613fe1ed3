/*
 * Turns the holder's StockValidationRequired state into a column of remark fields and hands the
 * picked remarks back to the same holder. The constructor builds the fixed parts (header,
 * sentence, Save) and follows the cubit: an error shows a message, a result closes the page, and
 * other states go to render(), which refills the body. A tap or key on a field passes through
 * eventFilter to pickRemark, whose choice goes into the cubit and reaches the field through
 * render(). handleProceed checks the remarks in the state, not the field texts, before it sends
 * them. What the page holds besides the cubit pointer is about drawing: the fields, the id of the
 * review drawn and whether a picker is open.
 */
#include "rodi/app/ui/inventory/stock_validation_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kStockValidationTag = QStringLiteral("StockValidationPage");

// Counts are shown whole; a weighed product's fraction is kept.
QString reviewQuantity(double quantity) { return QString::number(quantity, 'g', 12); }

}  // namespace

// The cubit is not owned here. It is held through a QPointer, which turns null when the cubit is
// destroyed, so the methods test it before use. With a null cubit nothing is connected and the
// body stays on the loading view.
StockValidationPage::StockValidationPage(StockTransactionCubit* cubit, bool isSideSheet, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("stockValidationPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The shared header draws its heading on one elided line: "Remarks" goes
    // there and the sentence under it, wrapped, so it is read whole.
    auto* header = new zt_widgets::SideSheetHeaderAppBar(QString(), QStringLiteral("Remarks"), isSideSheet, true, this);
    header->setObjectName(QStringLiteral("stockValidationHeader"));
    header->setFixedHeight(isSideSheet ? 88 : 120);
    column->addWidget(header);
    auto* subtitle = plainLabel(
        QStringLiteral("There are some discrepancy in added item quantity. Please enter reason for discrepency "),
        QStringLiteral("stockValidationSubtitle"), 14, 400, QColor(0xFF4B5563u), this);
    subtitle->setWordWrap(true);
    subtitle->setContentsMargins(16, 0, 16, 8);
    column->addWidget(subtitle);
    body_ = new QWidget(this);
    bodyColumn_ = new QVBoxLayout(body_);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the body the spare height, so Save stays at the bottom edge whatever the
    // body holds.
    column->addWidget(body_, 1);
    auto* bottom = new QWidget(this);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 12, 16, 16);
    auto* save = new zt_core::PrimaryButton(QStringLiteral("Save"), true, {}, bottom);
    save->setObjectName(QStringLiteral("stockValidationSave"));
    // In a QDialog an auto-default button can be pressed by an Enter typed in another widget,
    // while on this page Enter on a field means picking its remark.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &StockValidationPage::handleProceed);
    save_ = save;
    bottomRow->addWidget(save);
    column->addWidget(bottom);
    if (cubit_) {
        connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] {
            if (!cubit_) return;
            // An error leaves the body as it is: what was drawn before stays until the cubit's
            // next state reaches render().
            if (const auto* failed = std::get_if<StockTransactionError>(&cubit_->state())) {
                zt_core::showSnackBar(this, failed->message);
                return;
            }
            if (std::holds_alternative<AddStockTransactionResult>(cubit_->state())) {
                // The true is the value that navigate() gives its caller. The return keeps a
                // closing page from being drawn once more.
                zt_core::AppNavigator::pop(this, true);
                return;
            }
            render();
        });
    }
    // stateChanged tells of later changes, but the cubit may hold the review already, so the first
    // drawing is made by hand.
    render();
}

QCoro::Task<QVariant> StockValidationPage::navigate(QWidget* context, StockTransactionCubit* cubit) {
    // Asked once, before the page exists: the same answer sets the header's form and its height,
    // 88 in a sheet and 120 on a page.
    const bool side = zt_core::ContextExt::isMediumAndUp(context);
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    auto opening = zt_core::AppNavigator::adaptivePush(context, new StockValidationPage(cubit, side), options);
    co_return co_await std::move(opening);
}

// Draws the cubit's current state. The rows are built anew when the transaction or the number of
// lines differs from what is shown. For example, transaction 7 with three fields drawn and again
// three products only refreshes the texts, while four products rebuild the list. The review
// pointer looks into the cubit's state and is not kept after the call.
void StockValidationPage::render() {
    const auto* review = cubit_ ? std::get_if<StockValidationRequired>(&cubit_->state()) : nullptr;
    // The same review again (a remark stored): its fields take the texts,
    // and the focus stays where it is.
    if (review && review->transactionId == shownTransaction_ && review->products.size() == fields_.size()) {
        for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(review->products[i].remarks);
        return;
    }
    // Asked before the old rows go, since hiding a focused field moves the focus away and the
    // answer would be lost.
    const bool hadFocus = focusWidget() && body_->isAncestorOf(focusWidget());
    // takeAt hands over the layout item but not its widget, so the two are freed separately.
    // hide() clears the screen at once, and deleteLater keeps the widget alive until the event
    // loop runs again, in case one of its handlers is still on the stack.
    while (QLayoutItem* item = bodyColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The fields die with their rows; keeping the pointers would leave pickRemark and the shortcut
    // above with dangling ones.
    fields_.clear();
    // -2 stands for no review drawn. When transaction 7 goes out, the loading view sets -2 here,
    // so the same 7 coming back no longer matches and its rows are built again.
    shownTransaction_ = review ? review->transactionId : -2;
    if (!review) {
        QWidget* loading = zt_widgets::CommonStates::loading(body_);
        loading->setObjectName(QStringLiteral("stockValidationLoading"));
        bodyColumn_->addWidget(loading);
        return;
    }
    auto* scroll = new QScrollArea(body_);
    scroll->setObjectName(QStringLiteral("stockValidationList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Made without a parent because setWidget below passes it to the scroll area, which then owns
    // it.
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(16, 8, 16, 8);
    listColumn->setSpacing(12);
    for (std::size_t i = 0; i < review->products.size(); ++i) {
        const zt_core::StockProductDTO& line = review->products[i];
        auto* row = new QFrame(list);
        row->setObjectName(QStringLiteral("stockValidationRow"));
        row->setStyleSheet(QStringLiteral("QFrame#stockValidationRow { background: white; border: 1px solid #E5E7EB;"
                                          " border-radius: 10px; }"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(12, 10, 12, 12);
        auto* top = new QHBoxLayout;
        auto* name = plainLabel(line.productName, QStringLiteral("stockValidationProduct"), 15, 600, QColor(0xFF111827u), row);
        name->setWordWrap(true);
        top->addWidget(name, 1);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(2);
        auto* expected = plainLabel(QStringLiteral("Expected Stock: ") + reviewQuantity(line.oldQuantity),
                                     QStringLiteral("stockValidationExpected"), 13, 400, QColor(0xFF111827u), row);
        auto* added = plainLabel(QStringLiteral("Stock added: ") + reviewQuantity(line.newQuantity),
                                  QStringLiteral("stockValidationAdded"), 13, 400, QColor(0xFF111827u), row);
        expected->setAlignment(Qt::AlignRight);
        added->setAlignment(Qt::AlignRight);
        figures->addWidget(expected);
        figures->addWidget(added);
        top->addLayout(figures);
        rowColumn->addLayout(top);
        rowColumn->addWidget(plainLabel(QStringLiteral("Remarks"), QStringLiteral("stockValidationRemarksLabel"), 12,
                                        500, QColor(0xFF374151u), row));
        auto* field = new QLineEdit(line.remarks, row);
        field->setObjectName(QStringLiteral("stockValidationRemark"));
        // The text is set from the state and not typed, so a key press is free to mean "open the
        // picker".
        field->setReadOnly(true);
        field->setPlaceholderText(QStringLiteral("Select a remark"));
        field->setCursor(Qt::PointingHandCursor);
        // The position in review->products travels with the field: eventFilter reads it back and
        // pickRemark passes it to setRemark.
        field->setProperty("line", static_cast<qulonglong>(i));
        field->installEventFilter(this);
        rowColumn->addWidget(field);
        fields_.push_back(field);
        listColumn->addWidget(row);
    }
    listColumn->addStretch(1);
    scroll->setWidget(list);
    bodyColumn_->addWidget(scroll);
    // The first field takes the focus when it was in the old body or nowhere on the page. Focus
    // resting on Save, for instance, is left there.
    if (hadFocus || !focusWidget() || !isAncestorOf(focusWidget())) {
        if (!fields_.empty()) fields_.front()->setFocus(Qt::OtherFocusReason);
    }
}

// Watches the remark fields. A mouse release, Enter or Space opens the picker and is swallowed;
// other keys go on to the field, so Tab still moves the focus.
bool StockValidationPage::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)) {
        bool open = event->type() == QEvent::MouseButtonRelease;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            open = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        }
        if (open) {
            const auto line = static_cast<std::size_t>(field->property("line").toULongLong());
            // An event filter cannot wait for a coroutine, so the pick carries on by itself after
            // this returns.
            zt_logging::runGuarded(pickRemark(line), kStockValidationTag);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> StockValidationPage::pickRemark(std::size_t line) {
    if (picking_ || !cubit_ || !std::holds_alternative<StockValidationRequired>(cubit_->state())) co_return;
    picking_ = true;
    QPointer<StockValidationPage> self(this);
    auto asking = RemarkSelectionBottomSheet::navigate(this, QStringLiteral("STOCK_VARIANCE"));
    const std::optional<zt_core::GlobalRemark> chosen = co_await std::move(asking);
    // The page can be destroyed while the sheet is open; past this point members are touched, so a
    // dead page must leave here.
    if (!self) co_return;
    picking_ = false;
    if (chosen && cubit_) cubit_->setRemark(line, chosen->remark);
    // The next line's field, so the remarks go one after another by keyboard.
    if (chosen && line + 1 < fields_.size()) fields_[line + 1]->setFocus(Qt::OtherFocusReason);
    else if (chosen) save_->setFocus(Qt::OtherFocusReason);
}

void StockValidationPage::handleProceed() {
    if (!cubit_) return;
    const auto* review = std::get_if<StockValidationRequired>(&cubit_->state());
    if (!review) return;  // the remarks are out: a second Save sends nothing
    for (const zt_core::StockProductDTO& line : review->products) {
        // Trimmed, so a remark of spaces counts as missing. The first such line stops the send
        // before anything has gone out.
        if (line.remarks.trimmed().isEmpty()) {
            zt_core::showSnackBar(this, QStringLiteral("Please select remarks for all discrepant items"));
            return;
        }
    }
    // review points into the cubit's state, which the send replaces. The copy keeps the products
    // valid for the whole call.
    const StockValidationRequired sending = *review;
    cubit_->validateRemarks(sending.transactionId, sending.products, sending.mode);
}

}  // namespace rodi

#include "moc_stock_validation_page.cpp"
