/*
 * Takes a refund from the choice of lines to the printed slip. Cards and the refund-all box change
 * the choice held in the cubit, whose stateChanged signal leads to onState, which redraws through
 * render and starts the follow-up of an outcome. The refund button runs handleRefundPressed, where
 * the order of steps matters: build the request, read the order again if a reader is given, pay
 * the money back, then post the refund. returnAll_ and paying_ live in the page and not in the
 * cubit, so code that changes them calls render itself.
 */
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"

#include <cmath>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/orders/get_enable_kot_getting_cubit.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kRefundPageTag = QStringLiteral("RefundItemSelectionPage");

// The line's own item is asked first, then the first of its grouped items. Without either the unit
// is an empty string, which countsInPieces treats as not pieces.
QString refundUnitOf(const zt_core::RefundItem& item) {
    std::optional<QString> unit;
    if (item.item) unit = item.item->soldInValue;
    if (!unit && !item.items.empty()) unit = item.items.front().soldInValue;
    return unit.value_or(QString()).trimmed().toLower();
}

// Decides between the +/- stepper and the decimal dialog. Three pieces are stepped; 2.5 pieces are
// not, because steps of one could never reach the full quantity.
bool countsInPieces(const zt_core::RefundItem& item) {
    const QString unit = refundUnitOf(item);
    return (unit == QLatin1String("piece") || unit == QLatin1String("pieces")) &&
           std::fabs(item.quantity - std::trunc(item.quantity)) < 1e-9;
}

// Fixed notation with six decimals, so no exponent can appear. 1.5 becomes "1.500000" and then
// "1.5"; 2 becomes "2.000000", "2." and then "2". The point goes after the zeros, since it is last
// only once they are gone.
QString refundPlainDecimal(double value) {
    QString text = QString::number(value, 'f', 6);
    text.remove(QRegularExpression(QStringLiteral("0+$")));
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace

// One row of the list: the checkbox, the name, the maximum and price, and
// the quantity control.
class RefundItemCard : public QFrame {
public:
    RefundItemCard(RefundItemSelectionPage* page, zt_core::RefundItem item, QWidget* parent)
        : QFrame(parent), page_(page), item_(std::move(item)) {
        setObjectName(QStringLiteral("refundItemCard"));
        setProperty("itemId", item_.id);
        // The card itself takes the keyboard focus and the controls inside it take none, so Tab
        // moves from card to card and the keys reach keyPressEvent below.
        setFocusPolicy(Qt::StrongFocus);
        setStyleSheet(QStringLiteral("#refundItemCard { background: white; border: 1px solid #EAECF0; border-radius: 8px; }"
                                     "#refundItemCard:focus { border: 2px solid #1570EF; }"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        check_ = new QCheckBox(this);
        check_->setObjectName(QStringLiteral("refundItemCheck"));
        check_->setFocusPolicy(Qt::NoFocus);
        row->addWidget(check_);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(item_.name, this);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("refundItemName"));
        name->setWordWrap(true);
        // Room for two lines of text plus a little slack; a longer name is cut off there instead
        // of stretching the card.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
        name->setStyleSheet(QStringLiteral("font-weight: 700;"));
        texts->addWidget(name);
        auto* price = new QLabel(RefundItemSelectionPage::formatMaxQty(item_.quantity) + QStringLiteral(" × ") +
                                     zt_core::NumberFormatter::price(item_.price),
                                 this);
        price->setObjectName(QStringLiteral("refundItemPrice"));
        price->setStyleSheet(QStringLiteral("color: #667085;"));
        texts->addWidget(price);
        row->addLayout(texts, 1);
        control_ = new QWidget(this);
        // A fixed width keeps the name column from shifting when update() swaps the button for a
        // stepper or a label.
        control_->setFixedWidth(140);
        new QHBoxLayout(control_);
        control_->layout()->setContentsMargins(0, 0, 0, 0);
        row->addWidget(control_);
        // Uses clicked, not toggled: update() calls setChecked, which emits toggled but not
        // clicked, so redrawing the box does not send the change back to the cubit.
        connect(check_, &QCheckBox::clicked, this, [this](bool ticked) {
            if (page_->partialCancellationDisabled_) return;
            if (ticked) {
                page_->cubit_->startRefund(item_.id);
            } else {
                page_->cubit_->removeRefund(item_.id);
            }
            page_->updateReturnAll();
        });
    }

    qint64 id() const { return item_.id; }
    const zt_core::RefundItem& item() const { return item_; }

    // Brings the card in line with the state. The checkbox is set on each call; the quantity
    // control is rebuilt only when its signature changes, so an unrelated redraw leaves its
    // buttons alone.
    void update(const OrderRefundState& state) {
        const double* count = state.refundCounts.find(item_.id);
        const bool chosen = count && *count > 0;
        const bool locked = page_->partialCancellationDisabled_;
        check_->setChecked(chosen);
        check_->setEnabled(!locked);
        // The chosen flag and the count, such as "1|2" or "0|0". The store switches are not part
        // of it because the page reads them once, before it builds the first card. shown_ starts
        // empty, so the first call always builds the control.
        const QString signature = QStringLiteral("%1|%2").arg(chosen).arg(chosen ? *count : 0);
        if (signature == shown_) return;
        shown_ = signature;
        QLayout* box = control_->layout();
        while (QLayoutItem* child = box->takeAt(0)) {
            // The click being handled may come from one of these buttons, so the widget is deleted
            // later, from the event loop. The layout item does not own its widget and is deleted
            // separately.
            if (child->widget()) child->widget()->deleteLater();
            delete child;
        }
        auto* line = static_cast<QHBoxLayout*>(box);
        if (!chosen) {
            auto* start = new QPushButton(zt_widgets::textsOf(this)->refund(), control_);
            start->setObjectName(QStringLiteral("refundItemStart"));
            start->setFocusPolicy(Qt::NoFocus);
            start->setStyleSheet(locked ? QStringLiteral("color: #98A2B3; border: 1px solid #D0D5DD; padding: 4px 10px;")
                                        : QStringLiteral("color: #1570EF; border: 1px solid #1570EF; padding: 4px 10px;"));
            // A locked store gets the same button in grey with nothing connected to it.
            if (!locked) connect(start, &QPushButton::clicked, this, [this] { page_->toggleItem(item_.id); });
            line->addStretch();
            line->addWidget(start);
            return;
        }
        const double c = *count;
        // Disabled partial cancellation fixes the count of each line. Disabled partial product
        // refunds fix it for single products but leave bundles adjustable. Either way the count is
        // a plain label without controls.
        if (locked || (page_->partialProductRefundDisabled_ && !item_.isBundle)) {
            auto* fixed = new QLabel(QString::number(static_cast<qint64>(std::trunc(c))), control_);
            fixed->setObjectName(QStringLiteral("refundItemFixedCount"));
            line->addStretch();
            line->addWidget(fixed);
            return;
        }
        auto* number = new QPushButton(RefundItemSelectionPage::formatQty(c), control_);
        number->setObjectName(QStringLiteral("refundItemCount"));
        number->setFocusPolicy(Qt::NoFocus);
        number->setFlat(true);
        // Weighed or otherwise fractional lines have no stepper. The number forwards its click to
        // the pencil, so both open the same decimal dialog.
        if (!countsInPieces(item_) && !item_.isBundle) {
            auto* edit = new QPushButton(QStringLiteral("✎"), control_);
            edit->setObjectName(QStringLiteral("refundItemEdit"));
            edit->setFocusPolicy(Qt::NoFocus);
            connect(edit, &QPushButton::clicked, this, [this] {
                zt_logging::runGuarded(page_->editQuantity(item_.id, false), kRefundPageTag);
            });
            connect(number, &QPushButton::clicked, edit, &QPushButton::click);
            line->addStretch();
            line->addWidget(number);
            line->addWidget(edit);
            return;
        }
        auto* minus = new QPushButton(QStringLiteral("−"), control_);
        minus->setObjectName(QStringLiteral("refundItemMinus"));
        auto* plus = new QPushButton(QStringLiteral("+"), control_);
        plus->setObjectName(QStringLiteral("refundItemPlus"));
        // Without focus on the buttons, a click leaves the keyboard with the card and its + and -
        // keys go on working.
        for (auto* b : {minus, plus}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedWidth(32);
        }
        connect(minus, &QPushButton::clicked, this, [this] { step(-1); });
        connect(plus, &QPushButton::clicked, this, [this] { step(1); });
        connect(number, &QPushButton::clicked, this, [this] {
            zt_logging::runGuarded(page_->editQuantity(item_.id, true), kRefundPageTag);
        });
        line->addWidget(minus);
        line->addWidget(number, 1);
        line->addWidget(plus);
    }

    // The +/- keys and buttons; counts that cannot change here ignore them.
    void step(int direction) {
        // The count is read from the cubit at the moment of the step, not from what the card last
        // drew. A line that is not chosen has no count and is left alone, so + never starts a
        // refund.
        const double* count = page_->cubit_->state().refundCounts.find(item_.id);
        if (!count || page_->partialCancellationDisabled_) return;
        if (page_->partialProductRefundDisabled_ && !item_.isBundle) return;
        if (!countsInPieces(item_) && !item_.isBundle) return;
        if (direction > 0) {
            page_->cubit_->increment(item_.id, item_.quantity);
        } else {
            page_->cubit_->decrement(item_.id);
            // The count may have gone down to nothing, so the refund-all tick is worked out again.
            // An increment starts from a line that is already chosen and does not need this.
            page_->updateReturnAll();
        }
    }

protected:
    // A press on the card outside its buttons chooses or drops the line; the labels let the press
    // through to here. The focus moves as well, so the keys then act on the card just pressed.
    void mousePressEvent(QMouseEvent* event) override {
        QFrame::mousePressEvent(event);
        setFocus(Qt::MouseFocusReason);
        page_->toggleItem(item_.id);
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Space:
                page_->toggleItem(item_.id);
                return;
            case Qt::Key_Plus:
            // On many layouts "+" is Shift with "=", so the bare key counts as plus too.
            case Qt::Key_Equal:
                step(1);
                return;
            case Qt::Key_Minus:
                step(-1);
                return;
            case Qt::Key_Down:
                focusNextChild();
                return;
            case Qt::Key_Up:
                focusPreviousChild();
                return;
            default:
                // Enter is not handled here. The base class ignores it, so it travels up to the
                // page, whose keyPressEvent presses the refund button.
                QFrame::keyPressEvent(event);
        }
    }

private:
    RefundItemSelectionPage* page_;
    // A copy, so the card does not depend on the cubit's list, which may be replaced while the
    // card still waits for its deletion.
    zt_core::RefundItem item_;
    QCheckBox* check_ = nullptr;
    QWidget* control_ = nullptr;
    // The signature of the quantity control now on show; see update().
    QString shown_;
};

namespace {

// A static inside the function is made on first use, so installHooks can run at any point of the
// start-up. The reference lets it assign the stored hook.
RefundPageServices::Pay& refundPayHook() {
    static RefundPageServices::Pay hook;
    return hook;
}
RefundPageServices::ShowSuccess& refundSuccessHook() {
    static RefundPageServices::ShowSuccess hook;
    return hook;
}

}  // namespace

// Replaces both hooks for the whole process. fromLocator copies them, so services made before this
// call keep the hooks they had.
void RefundPageServices::installHooks(Pay pay, ShowSuccess showSuccess) {
    refundPayHook() = std::move(pay);
    refundSuccessHook() = std::move(showSuccess);
}

// Collects what the page needs from the locator, the session and the installed hooks. Something
// not registered leaves its function unset or answering off, and the page checks for that before
// use. refund and printers are not set here.
RefundPageServices RefundPageServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    RefundPageServices s;
    std::shared_ptr<zt_core::AppPreference> prefs;
    if (CoreDependencyInjection::locator().isRegistered<zt_core::AppPreference>()) {
        prefs = CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    s.storeFlag = [prefs](const char* key) {
        // A switch is on when its stored number is above 0. A missing key, or no preferences at
        // all, reads as off.
        return prefs && prefs->getInt(QString::fromLatin1(key), 0).value_or(0) > 0;
    };
    s.pay = refundPayHook();
    s.showSuccess = refundSuccessHook();
    // Asked at the time of the call, not when the services are made, so it follows the session; 0
    // stands for no store.
    s.sessionStoreId = [] { return zt_auth::SessionManager::instance().storeID().value_or(0); };
    // Without the use case detail stays unset, and handleRefundPressed then skips reading the
    // order a second time.
    if (CoreDependencyInjection::isRegistered<GetOrderDetailUseCase>()) {
        s.detail = [](zt_core::OrderDetailRequest request) -> QCoro::Task<zt_core::Resource<zt_core::OrderDetail>> {
            // The lambda captures nothing, and both the use case and the task are locals of the
            // coroutine, so they last until the awaited call is done.
            auto useCase = CoreDependencyInjection::inject<GetOrderDetailUseCase>();
            auto call = useCase->call(std::move(request));
            co_return co_await std::move(call);
        };
    }
    return s;
}

// Finishes when adaptivePush does and always returns an empty QVariant; a caller learns nothing
// about the refund from it.
QCoro::Task<QVariant> RefundItemSelectionPage::navigate(QWidget* context, zt_core::OrderDetail detail,
                                                        std::map<qint64, double> preselectByProductId,
                                                        bool unicommerceReverse, GetEnableKotGettingCubit* kot,
                                                        RefundPageServices services) {
    auto* page = new RefundItemSelectionPage(std::move(detail), std::move(preselectByProductId), unicommerceReverse, kot,
                                             std::move(services));
    zt_core::AdaptivePushOptions options;
    co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    co_return QVariant();
}

RefundItemSelectionPage::RefundItemSelectionPage(zt_core::OrderDetail detail, std::map<qint64, double> preselect,
                                                 bool unicommerceReverse, GetEnableKotGettingCubit* kot,
                                                 RefundPageServices services, QWidget* parent)
    : QWidget(parent), detail_(std::move(detail)), preselect_(std::move(preselect)), kot_(kot), services_(std::move(services)) {
    setObjectName(QStringLiteral("refundItemSelectionPage"));
    setProperty("orderID", detail_.summary.orderID);
    setAutoFillBackground(true);
    // The set of product ids is handed over for a unicommerce reverse alone. Unset is not the same
    // as empty: a reverse without preselected products passes a set with nothing in it.
    std::optional<std::set<qint64>> visible;
    if (unicommerceReverse) {
        visible.emplace();
        for (const auto& [productId, quantity] : preselect_) visible->insert(productId);
    }
    // Built from detail_, because the parameter was moved from in the initializer list. The page
    // is the cubit's parent, so the cubit lives as long as the page.
    cubit_ = new OrderRefundCubit(zt_core::buildRefundItems(detail_.items), detail_, visible, services_.refund, this);
    // Both switches are read once, before the first cards are built, and hold for the life of the
    // page. Without a storeFlag function both are off.
    partialCancellationDisabled_ = services_.storeFlag && services_.storeFlag("disablePartialOrderCancellation");
    partialProductRefundDisabled_ = services_.storeFlag && services_.storeFlag("disablePartialProductRefund");

    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->refundItems(), {}, true, this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 16);
    column->addLayout(body, 1);

    zt_widgets::SearchFieldOptions search;
    search.showClear = true;
    search.onChanged = [this](const QString& text) {
        cubit_->filterItems(text.trimmed());
        // A full-only store refunds the whole order whatever the search
        // shows: the search narrows the list, never the choice.
        if (partialCancellationDisabled_) {
            // Queued so that it runs after the current change of the search text is done. With the
            // page as context it is dropped if the page goes away first.
            QTimer::singleShot(0, this, [this] {
                selectVisible();
                returnAll_ = !cubit_->visibleItems().empty();
                render();
            });
        }
    };
    auto* field = new zt_widgets::SearchField(search, this);
    field->setObjectName(QStringLiteral("refundSearch"));
    body->addWidget(field);

    returnAllBox_ = new QCheckBox(texts->refund_all(), this);
    returnAllBox_->setObjectName(QStringLiteral("refundAll"));
    // clicked and not toggled, because render() sets the box from returnAll_ and must not trigger
    // toggleReturnAll.
    connect(returnAllBox_, &QCheckBox::clicked, this, [this](bool ticked) { toggleReturnAll(ticked); });
    body->addWidget(returnAllBox_);
    const auto info = [this, body](const QString& text, const char* name) {
        auto* label = new QLabel(QStringLiteral("ⓘ  ") + text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #475467; background: #F2F4F7; border-radius: 6px; padding: 6px;"));
        body->addWidget(label);
    };
    if (partialCancellationDisabled_) info(texts->partial_order_cancellation_disabled(), "refundInfoCancellation");
    if (partialProductRefundDisabled_) info(texts->partial_product_refunds_disabled(), "refundInfoProduct");

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listHost_ = new QWidget(scroll);
    list_ = new QVBoxLayout(listHost_);
    list_->setContentsMargins(0, 8, 0, 8);
    list_->setSpacing(12);
    scroll->setWidget(listHost_);
    body->addWidget(scroll, 1);
    empty_ = new QLabel(texts->no_product_found(), this);
    empty_->setObjectName(QStringLiteral("refundNoProduct"));
    empty_->setAlignment(Qt::AlignCenter);
    body->addWidget(empty_, 1);

    refundButton_ = new QPushButton(this);
    refundButton_->setObjectName(QStringLiteral("refundButton"));
    refundButton_->setMinimumHeight(44);
    refundButton_->setStyleSheet(QStringLiteral("QPushButton { background: #1570EF; color: white; border-radius: 8px; font-weight: 700; }"
                                                "QPushButton:disabled { background: #98A2B3; }"));
    connect(refundButton_, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(handleRefundPressed(), kRefundPageTag); });
    unreadable_ = new QLabel(QString::fromLatin1(kRefundUnreadableMessage), this);
    unreadable_->setObjectName(QStringLiteral("refundUnreadable"));
    unreadable_->setWordWrap(true);
    unreadable_->setStyleSheet(QStringLiteral("color: #D92D20;"));
    unreadable_->hide();
    body->addWidget(unreadable_);
    body->addWidget(refundButton_);

    // Kept out of the layouts so it can lie over the whole page; render() gives it its size and
    // brings it to the front.
    dimmer_ = new QLabel(QStringLiteral("…"), this);
    dimmer_->setObjectName(QStringLiteral("refundLoading"));
    static_cast<QLabel*>(dimmer_)->setAlignment(Qt::AlignCenter);
    dimmer_->setStyleSheet(QStringLiteral("background: rgba(0,0,0,90); color: white; font-size: 32px;"));
    dimmer_->hide();

    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    // No state change has been signalled yet, so the first drawing is started by hand.
    rebuildCards();
    render();

    // Queued to run once the constructor has returned and the event loop is back. The lock goes
    // first: a store that refunds whole orders selects all lines and ignores the preselected
    // quantities.
    if (partialCancellationDisabled_) {
        QTimer::singleShot(0, this, [this] {
            if (cubit_->visibleItems().empty()) return;
            cubit_->selectAll(cubit_->visibleItems());
            returnAll_ = true;
            render();
        });
    } else if (!preselect_.empty()) {
        QTimer::singleShot(0, this, [this] {
            cubit_->preselectByProductId(preselect_);
            const auto& s = cubit_->state();
            // Ticked when the preselection covers all the items. The check for an empty list is
            // needed because all_of is true on an empty range.
            returnAll_ = !s.items.empty() && std::all_of(s.items.begin(), s.items.end(), [&s](const auto& item) {
                return s.refundCounts.contains(item.id);
            });
            render();
        });
    }
    // Asked on opening because the answer is not used until printVoid reads isEnabled() after a
    // refund.
    if (kot_) kot_->checkIsKotPrintEnabled();
}

// The sold quantity on a card: whole numbers are padded to two digits, so 2 gives "02" and 12
// gives "12", while 1.5 stays "1.5".
QString RefundItemSelectionPage::formatMaxQty(double quantity) {
    if (std::fabs(quantity - std::trunc(quantity)) < 1e-9) {
        return QStringLiteral("%1").arg(static_cast<qint64>(quantity), 2, 10, QLatin1Char('0'));
    }
    return refundPlainDecimal(quantity);
}

// The chosen count, like formatMaxQty but without padding: 2 gives "2" and 0.75 gives "0.75".
QString RefundItemSelectionPage::formatQty(double quantity) {
    if (std::fabs(quantity - std::trunc(quantity)) < 1e-9) return QString::number(static_cast<qint64>(quantity));
    return refundPlainDecimal(quantity);
}

// Returns the message to show, or nullopt when the text is accepted. The limit is cut to a whole
// number: with a max of 2.5, "2" passes and "3" exceeds. "1.5" does not parse as an integer and
// gets the whole-number message.
std::optional<QString> RefundItemSelectionPage::integerQuantityError(const QString& text, double max) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("Please enter a valid quantity");
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok) return QStringLiteral("Only whole numbers are allowed");
    if (n > static_cast<qint64>(std::trunc(max))) return QStringLiteral("Quantity Exceeds");
    return std::nullopt;
}

std::optional<QString> RefundItemSelectionPage::decimalQuantityError(const QString& text, double max) {
    const QString t = text.trimmed();
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (t.isEmpty() || !ok) return QStringLiteral("Please enter a valid quantity");
    if (!(n > 0)) return QStringLiteral("Quantity must be greater than 0");
    if (n > max) return QStringLiteral("Enter quantity less than ") + refundPlainDecimal(max);
    return std::nullopt;
}

// With nothing refundable the present choice is left as it is.
void RefundItemSelectionPage::selectVisible() {
    const std::vector<zt_core::RefundItem> refundable = cubit_->visibleItems();
    if (!refundable.empty()) cubit_->selectAll(refundable);
}

void RefundItemSelectionPage::toggleReturnAll(bool ticked) {
    if (partialCancellationDisabled_) {
        // Qt has already flipped the box by the time clicked arrives, so it is put back to the
        // state the page holds.
        returnAllBox_->setChecked(returnAll_);
        return;
    }
    if (ticked) {
        // Every refundable line, also those a search hides.
        cubit_->selectAll(cubit_->visibleItems());
        returnAll_ = true;
    } else {
        cubit_->clearAllRefunds();
        returnAll_ = false;
    }
    render();
}

// A line that is already in refundCounts leaves the choice, any other enters it. Ignored while the
// cubit is loading, so the choice cannot change under a running refund.
void RefundItemSelectionPage::toggleItem(qint64 id) {
    if (partialCancellationDisabled_ || cubit_->state().isLoading) return;
    if (cubit_->state().refundCounts.contains(id)) {
        cubit_->removeRefund(id);
    } else {
        cubit_->startRefund(id);
    }
    updateReturnAll();
}

// Judged over the lines the search shows, unlike toggleReturnAll, which acts on visibleItems(). An
// empty result counts as not ticked; all_of alone would say true.
void RefundItemSelectionPage::updateReturnAll() {
    const auto& s = cubit_->state();
    returnAll_ = !s.filteredItems.empty() && std::all_of(s.filteredItems.begin(), s.filteredItems.end(),
                                                         [&s](const auto& item) { return s.refundCounts.contains(item.id); });
    render();
}

void RefundItemSelectionPage::rebuildCards() {
    std::vector<qint64> ids;
    for (const auto& item : cubit_->state().filteredItems) ids.push_back(item.id);
    // render() calls this each time, so cards are kept while the ids and their order are the same;
    // otherwise each new count would lose the focused card. The test for no cards lets the first
    // call through.
    if (ids == cardIds_ && !cards_.empty()) return;
    // A card may be in the middle of handling the very key or click that led here, so it is
    // deleted later.
    for (RefundItemCard* card : cards_) card->deleteLater();
    cards_.clear();
    while (QLayoutItem* child = list_->takeAt(0)) delete child;
    for (const auto& item : cubit_->state().filteredItems) {
        auto* card = new RefundItemCard(this, item, listHost_);
        list_->addWidget(card);
        cards_.push_back(card);
    }
    // Takes up the spare height so that a few cards stay at the top.
    list_->addStretch();
    cardIds_ = ids;
}

// Draws the page from the cubit's state plus returnAll_ and paying_, and may be called at any
// time. The cards are brought up to date first, so that update() runs on the lines now listed.
void RefundItemSelectionPage::render() {
    const OrderRefundState& s = cubit_->state();
    rebuildCards();
    for (RefundItemCard* card : cards_) card->update(s);
    const bool none = s.filteredItems.empty();
    // The list host sits in the scroll area's viewport, so its grandparent is the scroll area.
    // Hiding that gives the space to the message shown in its place.
    listHost_->parentWidget()->parentWidget()->setVisible(!none);
    empty_->setVisible(none);
    returnAllBox_->setChecked(returnAll_);
    // Lines, not quantities: one line with a count of 3 reads "Refund 1 Item".
    const auto n = static_cast<int>(s.refundCounts.size());
    // Once there is an outcome, whether booked, queued or unkept, the button goes, so the same
    // refund cannot be started again from here.
    refundButton_->setVisible(n > 0 && !s.isQueued && !s.isSuccess && !s.isUnkept);
    refundButton_->setText(QStringLiteral("Refund %1 %2").arg(n).arg(n == 1 ? QStringLiteral("Item") : QStringLiteral("Items")));
    refundButton_->setEnabled(!s.isLoading && !paying_ && !s.linesUnreadable);
    unreadable_->setVisible(n > 0 && s.linesUnreadable);
    // Not closed while the refund is checked or posted (Escape, a tap
    // beside the sheet): the slip and the outcome follow the answer here.
    setProperty("barrierLocked", s.isLoading || paying_);
    dimmer_->setGeometry(rect());
    dimmer_->setVisible(s.isLoading);
    if (s.isLoading) dimmer_->raise();
}

// Runs on each state change. The handled flags let each outcome start its receipt once, because a
// later signal may still carry the same outcome. The state is copied so that the code below works
// on one fixed picture of it.
void RefundItemSelectionPage::onState() {
    const OrderRefundState s = cubit_->state();
    render();
    if (s.isSuccess && s.request && !successHandled_) {
        successHandled_ = true;
        zt_logging::runGuarded(onSuccess(s), kRefundPageTag);
        return;
    }
    if (s.isQueued && s.request && !queuedHandled_) {
        // The money went back: the customer gets the void receipt now; the
        // booking follows from the outbox.
        queuedHandled_ = true;
        zt_core::showSnackBar(this, QString::fromLatin1(kRefundWaitingMessage));
        zt_logging::runGuarded(printVoid(*s.request, s.invoiceNumber.value_or(QString()), true), kRefundPageTag);
        return;
    }
    if (s.isUnkept && s.request && !queuedHandled_) {
        // Paid back with nothing kept to book it: said as it is, with its
        // figures; the customer still gets the slip of what went back.
        queuedHandled_ = true;
        zt_core::showSnackBar(this, s.errorMessage.value_or(QString::fromLatin1(kRefundUnkeptMessage)));
        zt_logging::runGuarded(printVoid(*s.request, s.invoiceNumber.value_or(QString()), true), kRefundPageTag);
        return;
    }
    // The queued and unkept outcomes have told their own message above and are left out here, so
    // neither is announced as a failed refund.
    if (s.errorMessage && !s.isQueued && !s.isUnkept)
        zt_core::showSnackBar(this, QStringLiteral("Refund failed: ") + *s.errorMessage);
}

// Spreads the amount over the order's payments. An empty result means that nothing can be
// refunded, and handleRefundPressed stops on it.
std::vector<zt_core::PaymentSplit> RefundItemSelectionPage::paymentSplits(double amount) const {
    return buildRefundPaymentSplits(detail_.payments, amount);
}

zt_core::PaymentRequest RefundItemSelectionPage::paymentRequest(const std::vector<zt_core::PaymentSplit>& splits,
                                                                double amount) const {
    zt_core::PaymentRequest r;
    const qint64 store = services_.sessionStoreId ? services_.sessionStoreId() : 0;
    // The payment ids are listed only when the order belongs to the store of this session. The
    // splits go along in either case.
    if (detail_.summary.storeID == store) {
        for (const auto& split : splits) r.paymentIds << split.paymentId;
    }
    r.amountDetail = zt_core::AmountDetail::amount(amount);
    if (detail_.customer) {
        r.customerName = detail_.customer->customerName;
        r.customerPhone = detail_.customer->phone;
    }
    r.transactionType = QStringLiteral("voidPayment");
    r.validatePan = false;
    r.transactionId = detail_.summary.orderID;
    r.paymentSplits = splits;
    // The references come from the order's first payment, even when the refund is split over
    // several.
    if (!detail_.payments.empty()) {
        r.referenceID = detail_.payments.front().referenceID;
        r.transactionNumber = detail_.payments.front().transactionId;
    }
    r.orderCreationTimeLocal = detail_.summary.orderCreationTimeLocal;
    r.orderStoreId = detail_.summary.storeID;
    return r;
}

// Each step may end the refund, and up to the call of pay no money has moved. Once paying_ is set,
// each way out must clear it and redraw, or the button would stay disabled and the page locked.
QCoro::Task<void> RefundItemSelectionPage::handleRefundPressed() {
    const OrderRefundState s = cubit_->state();
    // One payment per refund: a second press while the payment screen is
    // open, or after the refund went through, does nothing.
    if (paying_ || s.isLoading || s.isSuccess || s.isQueued || s.isUnkept || s.refundCounts.empty()) co_return;
    if (s.linesUnreadable) {
        zt_core::showSnackBar(this, QString::fromLatin1(kRefundUnreadableMessage));
        co_return;
    }
    // Fixed at the press: the splits and the payment request are both made from this one figure.
    const double amount = s.totalRefundAmount;
    const std::vector<zt_core::PaymentSplit> splits = paymentSplits(amount);
    if (splits.empty()) {
        zt_core::showSnackBar(this, QStringLiteral("No refundable payment balance available"));
        co_return;
    }
    if (detail_.customer && !detail_.customer->customerName.isEmpty()) {
        bool ok = false;
        // A customerId of "42" gives 42; "C-17" does not parse and gives 0, which the check after
        // the payment turns into no id.
        const qint64 id = detail_.customer->customerId.trimmed().toLongLong(&ok);
        zt_core::SelectedCustomer c;
        // A customer without a numeric id is named on the screen but sent with no id.
        c.id = ok ? id : 0;
        c.firstName = detail_.customer->customerName;
        c.phone = detail_.customer->phone;
        customer_ = c;
    }
    // The page may be destroyed during any of the waits below, so self is tested after each one
    // before a member is touched.
    QPointer<RefundItemSelectionPage> self(this);
    // Set before the first wait, so that a second press finds it set.
    paying_ = true;
    render();
    // The whole refund is built and checked before any money goes back: a
    // request that cannot be built after the payout would leave the money
    // paid with nothing to book.
    auto checking = cubit_->prepareRequest();
    const bool ready = co_await std::move(checking);
    if (!self) co_return;
    if (!ready) {
        paying_ = false;
        render();
        zt_core::showSnackBar(this, QString::fromLatin1(kRefundUnreadableMessage));
        co_return;
    }
    // Another terminal may have refunded this sale since its detail was
    // read: it is read again just before any money goes back, and new
    // refunds on it stop this one (its lines and amounts are stale). Unread
    // (offline, a failure) the refund goes on: the back office refuses one
    // past the order's total.
    if (services_.detail) {
        zt_core::OrderDetailRequest request;
        request.orderID = detail_.summary.orderID;
        request.storeID = QString::number(services_.sessionStoreId ? services_.sessionStoreId() : detail_.summary.storeID);
        auto reading = services_.detail(std::move(request));
        const zt_core::Resource<zt_core::OrderDetail> now = co_await std::move(reading);
        if (!self) co_return;
        const auto* read = std::get_if<zt_core::Result<zt_core::OrderDetail>>(&now);
        // A failed read, or an answer for another order, does not stop the refund. The 0.005
        // absorbs rounding: against a voidAmount of 120.00, 120.004 counts as unchanged and 120.01
        // as a new refund.
        if (read && read->data.summary.orderID == detail_.summary.orderID &&
            read->data.summary.voidAmount > detail_.summary.voidAmount + 0.005) {
            paying_ = false;
            render();
            zt_core::showSnackBar(this, QString::fromLatin1(kRefundChangedElsewhereMessage));
            co_return;
        }
    }
    // Without a pay function the outcome stays empty, fails the success test below, and nothing is
    // posted.
    RefundPaymentOutcome outcome;
    if (services_.pay) {
        auto paying = services_.pay(this, paymentRequest(splits, amount), customer_);
        outcome = co_await std::move(paying);
    }
    if (!self) co_return;
    paying_ = false;
    render();
    // Anything but a success ends here with the choice kept, so the cashier can press again.
    if (!outcome.result.canConvert<zt_payment::ZTPaymentSuccess>()) co_return;
    const auto paid = outcome.result.value<zt_payment::ZTPaymentSuccess>();
    // The payment screen may have changed the customer, so its answer replaces the one sent to it.
    customer_ = outcome.customer;
    std::optional<qint64> customerId;
    if (const auto& c = customer_; c && !c->firstName.isEmpty() && c->id > 0) customerId = c->id;
    // Posts the payments that were really made, as the payment screen reports them, not the splits
    // planned before.
    co_await cubit_->refundOrder(detail_, paid.payments, paid.remark, customerId);
}

// Prints the void receipt and then, if asked, the kitchen slip. The request and the invoice number
// are taken by value because they must outlast the waits. Without a printer cubit it ends
// silently.
QCoro::Task<void> RefundItemSelectionPage::printVoid(zt_core::VoidOrderRequest request, QString invoiceNumber,
                                                     bool reportErrors, bool withKitchen) {
    QPointer<RefundItemSelectionPage> self(this);
    GetPrinterCubit* printers = services_.printers;
    if (!printers) co_return;
    const auto& session = zt_auth::SessionManager::instance();
    zt_core::StorePrintData store;
    // Without cached store data the receipt is still printed, with the store fields left at their
    // defaults.
    if (const auto& meta = session.cachedMeta()) store = buildStorePrintData(meta->store, meta->chain, session.receiptImagePath());
    const zt_core::VoidPrintData data = VoidPrintItems::getVoidPrintData(
        request, detail_.summary.orderCreationTimeLocal, std::nullopt, invoiceNumber, store, PrintSessionValues::fromSession());
    PrintHelper helper(*printers);
    auto printing = helper.printVoid(data);
    const GenericPrintResponse outcome = co_await std::move(printing);
    // A silent print ends here, so it never gets as far as the kitchen slip either.
    if (!self || !reportErrors) co_return;
    // The money went back whether the slip printed or not: the cashier may
    // print it again once the printer is back (a refund waiting in the
    // outbox has no success page to print it from).
    PrinterErrorHelper::showPrinterErrorMessage(self, outcome, [self, request, invoiceNumber] {
        // The retry reports errors again but passes false for the kitchen: that slip is handled by
        // the first run and must not come out twice.
        if (self) zt_logging::runGuarded(self->printVoid(request, invoiceNumber, true, false), kRefundPageTag);
    });
    // Does not depend on how the receipt went: the kitchen is told of the void even if the
    // customer's slip failed.
    if (withKitchen && self->kot_ && self->kot_->isEnabled()) {
        const zt_core::KotPrintData kot = KotPrintDataHelper().getVoidKotPrintData(self->detail_, request);
        auto kitchen = helper.printVoidKot(kot);
        const GenericPrintResponse kotOutcome = co_await std::move(kitchen);
        if (self) PrinterErrorHelper::showPrinterErrorMessage(self, kotOutcome);
    }
}

// Takes the state by value so it survives the waits. onState calls this only with a request
// present, which is why it is dereferenced without a test. The slip is printed before the success
// screen opens.
QCoro::Task<void> RefundItemSelectionPage::onSuccess(OrderRefundState state) {
    QPointer<RefundItemSelectionPage> self(this);
    co_await printVoid(*state.request, state.invoiceNumber.value_or(QString()), true);
    if (!self) co_return;
    // The tenders the refund went back through, by their display names.
    QStringList modes;
    for (const zt_core::OrderPayment& p : state.request->refundPayments) {
        // A payment without a name falls back to its type, and repeats are dropped: Cash, Card and
        // Cash again give "Cash, Card". With no name at all the mode reads "Cash".
        const QString name = p.paymentName.trimmed().isEmpty() ? p.paymentType : p.paymentName.trimmed();
        if (!name.isEmpty() && !modes.contains(name)) modes << name;
    }
    zt_core::RefundOrderSuccessParam param;
    param.totalRefunded = state.totalRefundAmount;
    param.refundMode = modes.isEmpty() ? QStringLiteral("Cash") : modes.join(QStringLiteral(", "));
    param.refundTime = state.voidTimeLocal.value_or(QString());
    param.orderId = state.orderId;
    param.refundOrderId = state.refundOrderId;
    const zt_core::VoidOrderRequest request = *state.request;
    const QString invoice = state.invoiceNumber.value_or(QString());
    if (!services_.showSuccess) co_return;
    // Named, not built in the co_await: g++ 12 destroys a lambda converted there twice.
    std::function<void()> printAgain = [self, request, invoice] {
        // Passing false prints the receipt alone, with no error message and no kitchen slip.
        if (self) zt_logging::runGuarded(self->printVoid(request, invoice, false), kRefundPageTag);
    };
    auto showing = services_.showSuccess(self, param, std::move(printAgain));
    co_await std::move(showing);
}

// Asks for a quantity in a dialog and stores it once accepted. With whole set, integers alone are
// taken, as for pieces and bundles; otherwise decimals are.
QCoro::Task<void> RefundItemSelectionPage::editQuantity(qint64 id, bool whole) {
    QPointer<RefundItemSelectionPage> self(this);
    const zt_core::RefundItem* item = nullptr;
    for (const auto& candidate : cubit_->state().items) {
        if (candidate.id == id) item = &candidate;
    }
    if (!item) co_return;
    // item and count point into the cubit's state, which may change while the dialog is open.
    // Their numbers are copied here, and the pointers are not used after the wait.
    const double max = item->quantity;
    const double* count = cubit_->state().refundCounts.find(id);
    const double current = count ? *count : 0;
    const auto texts = zt_widgets::textsOf(this);
    auto* dialog = new QDialog(this);
    dialog->setObjectName(whole ? QStringLiteral("refundWholeQuantityDialog") : QStringLiteral("refundQuantityDialog"));
    dialog->setWindowTitle(texts->quantity());
    // Not deleted on close: the wait below resumes through a queued call
    // addressed to the dialog, which a deletion posted first would drop.
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(new QLabel(texts->quantity(), dialog));
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("refundQuantityField"));
    field->setPlaceholderText(QStringLiteral("0"));
    if (whole) {
        const QString digits = QString::number(static_cast<qint64>(std::trunc(max)));
        // No more digits than the limit has: a max of 12 allows two characters. The validator
        // accepts an empty field, which integerQuantityError refuses on Done.
        field->setMaxLength(static_cast<int>(digits.size()));
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        field->setText(QString::number(static_cast<qint64>(std::trunc(current))));
    } else {
        // A whole count is shown with one decimal, 2 as "2.0", which tells the cashier that
        // fractions are allowed here; 1.25 stays "1.25".
        field->setText(std::fabs(current - std::trunc(current)) < 1e-9 ? QString::number(current, 'f', 1)
                                                                       : refundPlainDecimal(current));
    }
    field->selectAll();
    column->addWidget(field);
    auto* error = new QLabel(dialog);
    error->setObjectName(QStringLiteral("refundQuantityError"));
    error->setStyleSheet(QStringLiteral("color: #D92D20;"));
    error->hide();
    column->addWidget(error);
    auto* buttons = new QDialogButtonBox(dialog);
    auto* cancel = buttons->addButton(texts->cancel(), QDialogButtonBox::RejectRole);
    auto* done = buttons->addButton(texts->done_button(), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("refundQuantityCancel"));
    done->setObjectName(QStringLiteral("refundQuantityDone"));
    done->setDefault(true);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Carries the accepted text out of the dialog's handler to the code after the wait.
    auto entered = std::make_shared<QString>();
    // Done closes the dialog only when the text passes; otherwise the reason appears and the field
    // stays open for correction.
    connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, field, error, whole, max, entered] {
        const auto problem = whole ? integerQuantityError(field->text(), max) : decimalQuantityError(field->text(), max);
        if (problem) {
            error->setText(*problem);
            error->show();
            return;
        }
        *entered = field->text().trimmed();
        dialog->accept();
    });
    // open() returns at once, so there is no nested event loop; the coroutine goes on when
    // finished is emitted, for Done and Cancel alike.
    dialog->open();
    field->setFocus();
    const int outcome = co_await qCoro(dialog, &QDialog::finished);
    dialog->deleteLater();
    if (!self || outcome != QDialog::Accepted) co_return;
    const QString text = *entered;
    // The text has passed the matching check, so neither conversion can fail here.
    const double value = whole ? static_cast<double>(text.toLongLong()) : text.toDouble();
    self->cubit_->setRefundQuantity(id, value);
    self->updateReturnAll();
}

void RefundItemSelectionPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() also works on a hidden button, so visibility is tested as well. Enter thus obeys
        // the same conditions as the mouse, and it is swallowed even when nothing can be refunded.
        if (refundButton_->isVisible() && refundButton_->isEnabled()) refundButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_refund_item_selection_page.cpp"
