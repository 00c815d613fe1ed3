/*
 * Lets the user deal an order's lines out to several bills, then stores the split and hands back
 * one print job per bill. All of the page's state is one SplitBillPageData value: a button asks it
 * for a changed copy, updatePageData swaps that in and rebuild draws every control again. Saving
 * goes through saveAndPrint, which has a request built and passes it to the cubit; the cubit's
 * states come back through onSplitBillStateChanged, which syncs the other terminals and closes the
 * page. navigate wraps this for callers: it gathers prices and services from the cart, pushes the
 * page and turns its answer into print jobs.
 */
#include "rodi/app/ui/billing/split_bill/split_bill_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/theme/app_colors.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

constexpr const char* kSplitBillTag = "SplitBillPage";

// Empties one of the page's rows so rebuild can fill it again. It deals with widgets and
// stretches, which is what rebuild puts in; for a stretch widget() is null and just the item goes.
// A nested layout added here would lose its item but leave its widgets on the page.
void clearSplitLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the page at once: a redraw never finds the old controls.
            w->hide();
            w->setParent(nullptr);
            // Not deleted on the spot: the redraw usually runs inside the clicked or toggled
            // signal of one of these very controls, and Qt still returns into that object
            // afterwards.
            w->deleteLater();
        }
        // takeAt hands over the layout item, and deleting it doesn't delete the widget it held.
        delete item;
    }
}

// The colour as #rrggbb text, the form the style sheets below paste in.
QString splitColorName(int billIndex) { return splitBillColor(billIndex).name(); }

// A bill's part of the order's discounts: a flat order discount, an order
// discount's cap and its minimum order value go by the bill's share, so the
// bills together give what the whole order gives; percentages and the lines'
// own discounts apply to each bill's lines as they are.
std::vector<zt_core::DiscountPtr> splitSharedDiscounts(const std::vector<zt_core::DiscountPtr>& discounts,
                                                       const SplitBillShare& share) {
    // The order of the discounts is kept, and those that aren't order discounts go on as the same
    // shared object.
    std::vector<zt_core::DiscountPtr> out;
    for (const auto& discount : discounts) {
        const auto* order = dynamic_cast<const zt_core::OrderDiscount*>(discount.get());
        if (!order) {
            out.push_back(discount);
            continue;
        }
        // Works on a copy. The original belongs to the whole order and is read again for the next
        // bill, so scaling it in place would take a share of a share.
        auto part = std::make_shared<zt_core::OrderDiscount>(*order);
        // Percentages keep their value because they already add up: 10% on bills of 250 and 750
        // gives 25 and 75, the 100 that 10% on 1000 gives. A flat 100 left whole would be taken
        // off twice.
        if (part->value.type == zt_core::DiscountValueType::amount) part->value.value = share.of(part->value.value);
        if (part->value.maxDiscount) part->value.maxDiscount = share.of(*part->value.maxDiscount);
        // Without this a bill could fall below a minimum that the order itself meets: for a
        // quarter of a 1000 order, a minimum of 1000 has to become 250.
        if (part->scope.minCartValue) part->scope.minCartValue = share.of(*part->scope.minCartValue);
        out.push_back(std::move(part));
    }
    return out;
}

// A flat charge on the order goes by the bill's share; a percentage or a
// charge on the lines applies to each bill's lines.
std::vector<zt_core::ApplyCharge> splitSharedCharges(const std::vector<zt_core::ApplyCharge>& charges,
                                                     const SplitBillShare& share) {
    // The caller's list serves every bill in turn, so the shares are taken on this copy.
    std::vector<zt_core::ApplyCharge> out = charges;
    for (auto& charge : out) {
        // Both must hold for a charge to be divided: it lies on the order and is a fixed sum. A
        // fixed charge on a line stays whole, since the line itself goes to a bill.
        if (charge.scope != zt_core::AdjustmentScope::order || charge.type != zt_core::AdjustmentType::absolute) {
            continue;
        }
        charge.value = share.of(charge.value);
        // The charge carries its value a second time in chargeData; both have to say the same once
        // the share is taken.
        if (charge.chargeData) charge.chargeData->value = charge.value;
    }
    return out;
}

}  // namespace

QColor splitBillColor(int billIndex) {
    // Colours repeat from the fourth bill on: index 3 gives 0 again and so the primary colour of
    // Bill 1. Bill numbers, not colours, tell bills apart.
    switch (billIndex % 3) {
        case 1: return QColor(0xFF15803Du);
        case 2: return QColor(0xFFF68E1Eu);
        default: return zt_core::PrimaryColor{}.main;
    }
}

// Collects the adjustments once, when the page opens, and freezes them in the pricer: later
// changes to the cart's discounts or charges don't reach a page already open. Each of the three
// pointers may be null; the result then prices from the stored order, adds up plain line prices or
// sends no sync.
SplitBillPage::Dependencies SplitBillPage::dependenciesFor(cart::CartBloc* cart, cart::CalculateCartCubit* calculate,
                                                          DedoDodiSocketOperationsBloc* socket,
                                                          const OrderAdjustments& stored) {
    Dependencies deps;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    bool igst = false, discountManual = false, chargeManual = false;
    // Null both without a cart and while the bloc is in some state other than a loaded cart; the
    // two cases are treated alike from here on.
    const cart::CartItemState* state = cart ? std::get_if<cart::CartItemState>(&cart->state()) : nullptr;
    if (state) {
        discounts = state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
        charges = state->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{});
        igst = state->canApplyIGST();
        discountManual = state->discountAppliedManually;
        chargeManual = state->chargeAppliedManually;
    }
    // A cart not loaded with the order still splits what the order holds.
    if (discounts.empty()) discounts = stored.discounts;
    // Discounts and charges fall back one by one. A cart with a discount but no charge is priced
    // with its own discount and the stored order's charges.
    if (charges.empty()) charges = stored.charges;
    // Without a cart state there are no flags to read, so whatever the stored order holds counts
    // as applied by hand. With a cart state its own flags stand, even if the lists came from the
    // stored order.
    if (!state) {
        discountManual = !discounts.empty();
        chargeManual = !charges.empty();
    }
    // Written on every bill's order and sent with the split, so that a
    // reopened bill and the other terminals price it as its slip reads.
    if (!discounts.empty()) deps.context.discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(discounts);
    // These two texts hold the whole order's amounts. The forms with one bill's share are made in
    // the pricer below and travel in that bill's snapshot.
    if (!charges.empty()) deps.context.chargesDetails = HoldOrderRestoreMapper::serializeChargesDetails(charges);
    // The pricer runs long after this function, so it must be able to notice that the calculation
    // holder has gone.
    QPointer<cart::CalculateCartCubit> calc(calculate);
    const bool roundOff = zt_core::SettingHelper::isDisableRoundingOfFinalAmount();
    // Every bill is priced on its own lines with the whole order's discounts
    // and charges, flat amounts by its share; the bill's own share is what
    // its order stores and the other terminals receive.
    deps.price = [calc, discounts, charges, igst, discountManual, chargeManual, roundOff](
                     std::vector<zt_core::CartItem> bill,
                     SplitBillShare share) -> QCoro::Task<zt_core::SplitBillAmountSnapshot> {
        zt_core::SplitBillAmountSnapshot snapshot;
        // With no calculator left, the bill is its plain line total: 2 at 50 and 1 at 30 give 130.
        // Discounts, charges and rounding are left out, and the snapshot's detail texts stay
        // unset.
        if (!calc) {
            double sum = 0;
            for (const auto& l : bill) sum += l.perItemPrice() * l.qty;
            snapshot.amount = zt_core::AmountDetail::amount(sum);
            co_return snapshot;
        }
        // Locals of the coroutine, so they outlive the wait below. After that wait the code
        // touches the snapshot alone, which also lives in the coroutine's frame, and no longer the
        // lambda's captures.
        const std::vector<zt_core::DiscountPtr> ownDiscounts = splitSharedDiscounts(discounts, share);
        const std::vector<zt_core::ApplyCharge> ownCharges = splitSharedCharges(charges, share);
        // An empty list leaves the field unset instead of storing the text of an empty list.
        if (!ownDiscounts.empty()) snapshot.discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(ownDiscounts);
        if (!ownCharges.empty()) snapshot.chargesDetails = HoldOrderRestoreMapper::serializeChargesDetails(ownCharges);
        snapshot.amount = co_await calc->calculateAmountDetail(std::move(bill), ownCharges, ownDiscounts, roundOff, igst,
                                                               discountManual, chargeManual);
        co_return snapshot;
    };
    deps.orders = zt_core::CoreDependencyInjection::inject<DedoDodiOrderUseCase>();
    deps.prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    deps.ids = zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>();
    QPointer<DedoDodiSocketOperationsBloc> sockets(socket);
    // Left empty without a socket, which the page checks before it builds an event. The weak
    // pointer inside covers a socket that goes away while the page is open.
    if (socket) {
        deps.syncSplitOrder = [sockets](SyncSplitOrderEvent event) {
            if (sockets) sockets->add(std::move(event));
        };
    }
    deps.currency = zt_auth::SessionManager::instance().currencyCode();
    return deps;
}

// Completes when the page closes. An empty result covers cancelling, dismissing and a split
// without print jobs, so a caller that gets a value has at least one job.
QCoro::Task<std::optional<std::vector<SplitBillPrintJob>>> SplitBillPage::navigate(
    QWidget* context, std::vector<zt_core::CartItem> lines, QString orderId, std::optional<QString> orderRefId,
    cart::CartBloc* cart, cart::CalculateCartCubit* calculate, DedoDodiSocketOperationsBloc* socket,
    OrderAdjustments stored) {
    Dependencies deps = dependenciesFor(cart, calculate, socket, stored);
    // Made without a parent and handed to the navigator, which shows it; the page closes itself
    // through AppNavigator::pop, and that answer arrives here.
    auto* page = new SplitBillPage(std::move(lines), std::move(orderId), std::move(orderRefId), std::move(deps));
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 520;
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    // A cancelled page answers with an invalid QVariant, which doesn't convert and so falls
    // through to the empty result.
    if (answer.canConvert<std::vector<SplitBillPrintJob>>()) {
        auto jobs = answer.value<std::vector<SplitBillPrintJob>>();
        if (!jobs.empty()) co_return jobs;
    }
    co_return std::nullopt;
}

SplitBillPage::SplitBillPage(std::vector<zt_core::CartItem> lines, QString orderId, std::optional<QString> orderRefId,
                             Dependencies deps, QWidget* parent)
    : QWidget(parent),
      orderId_(std::move(orderId)),
      orderRefId_(std::move(orderRefId)),
      deps_(std::move(deps)),
      data_(SplitBillPageData::start(lines)) {
    // The initialiser list has already set deps_ and data_, which the cubit and the first drawing
    // below read.
    setObjectName(QStringLiteral("splitBillPage"));
    setAutoFillBackground(true);
    // Child of the page, so both end together and the state handler can't be called on a page
    // that's gone.
    cubit_ = new SplitBillCubit(deps_.orders, this);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onSplitBillStateChanged(); });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 16);
    root->setSpacing(12);
    auto* title = new QLabel(tr("Split Bill"), this);
    title->setObjectName(QStringLiteral("splitBillTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    root->addWidget(title);
    // The three rows and the item column start empty and keep their place; rebuild changes just
    // what's inside them.
    strip_ = new QHBoxLayout;
    strip_->setSpacing(8);
    root->addLayout(strip_);
    moveBar_ = new QHBoxLayout;
    moveBar_->setSpacing(8);
    root->addLayout(moveBar_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* itemsHost = new QWidget(scroll);
    itemsHost->setObjectName(QStringLiteral("splitBillItems"));
    items_ = new QVBoxLayout(itemsHost);
    items_->setSpacing(6);
    scroll->setWidget(itemsHost);
    // The item list alone gets the spare height and scrolls; the bill cards, move buttons and
    // totals stay in view.
    root->addWidget(scroll, 1);
    bottom_ = new QHBoxLayout;
    bottom_->setSpacing(8);
    root->addLayout(bottom_);
    // Has to come last: it clears and fills all four layouts created above.
    rebuild();
}

QString SplitBillPage::price(double amount) const { return zt_core::NumberFormatter::price(amount, deps_.currency); }

// After construction this is the one place that assigns data_, so the drawn controls can't lag
// behind the data. Each call replaces those controls, so a caller must not keep a pointer to one
// across it.
void SplitBillPage::updatePageData(SplitBillPageData next) {
    data_ = std::move(next);
    // While the split saves, neither a click outside nor Escape closes the
    // sheet: its sync to the other terminals and its print come after the
    // save and would be lost with the page.
    setProperty("barrierLocked", data_.isSaving);
    rebuild();
}

void SplitBillPage::toggleItemSelection(qint64 lineId, bool selected) {
    // Looks among the shown bill's lines alone; an id that isn't there is ignored. The loop ends
    // with the update, as data_ has been replaced by then.
    for (const auto& line : data_.visibleItems()) {
        if (line.id == lineId) return updatePageData(data_.toggleItemSelection(line, selected));
    }
}

void SplitBillPage::toggleVisibleItems(bool selected) { updatePageData(data_.toggleVisibleItems(selected)); }
void SplitBillPage::showBill(int billIndex) { updatePageData(data_.showBill(billIndex)); }
void SplitBillPage::addBill() { updatePageData(data_.addBill()); }

void SplitBillPage::deleteSelectedSplitBill() {
    // Bill 1, index 0, can't be removed: it stands for the running order, and saveAndPrint insists
    // that it keeps items.
    if (data_.selectedBillIndex == 0) return;
    auto next = data_.deleteSelectedSplitBill();
    // No next state means the bill couldn't be deleted; the page then stays as it is and tells the
    // user to move the items first.
    if (!next) {
        zt_core::showSnackBar(this, tr("Move bill items before deleting this bill"));
        return;
    }
    updatePageData(std::move(*next));
}

void SplitBillPage::moveSelectedItems(int targetBillIndex) {
    // A move to the shown bill, or with nothing ticked, would change nothing and is dropped before
    // it causes a redraw.
    if (targetBillIndex == data_.selectedBillIndex || data_.selectedItemIds.empty()) return;
    updatePageData(data_.moveSelectedItems(targetBillIndex));
}

// Runs in three steps that may each wait: a question about empty bills, building the priced
// request, and the save. The page can be closed during a wait, so self is checked before members
// are used again.
QCoro::Task<void> SplitBillPage::saveAndPrint() {
    QPointer<SplitBillPage> self(this);
    if (data_.isSaving) co_return;
    // The first bill keeps the original order; the other bills may be empty, subject to the
    // question below.
    if (!data_.billHasItems(0)) {
        zt_core::showSnackBar(this, tr("Bill 1 can't be empty."));
        co_return;
    }
    // Held from the press: a second press while the request is built would
    // start a second split of lines that have already moved.
    updatePageData(data_.withSaving(true));
    // For the ways out that end before the cubit is called. From saveAndSync on, the cubit's state
    // changes lift the saving flag instead.
    const auto release = [self] {
        if (self) self->updatePageData(self->data_.withSaving(false));
    };
    const auto empty = data_.emptyBillIndexes();
    if (!empty.empty()) {
        // Lives in the coroutine's frame, which stays while the dialog is open, so the callback
        // may hold it by reference. Dismissing the dialog leaves it false and counts as a no.
        bool proceed = false;
        zt_widgets::ConfirmDialog::Labels labels;
        labels.confirm = tr("Proceed");
        std::function<void()> onProceed = [&proceed] { proceed = true; };
        auto asking = zt_widgets::ConfirmDialog::show(
            this, tr("Empty bills found"),
            splitBillEmptyBillsMessage(empty, static_cast<int>(data_.nonEmptyBillIndexes().size())),
            std::move(onProceed), labels);
        co_await std::move(asking);
        if (!self) co_return;
        if (!proceed) {
            release();
            co_return;
        }
    }
    auto outcome = co_await buildSplitBillRequest(data_, orderId_, orderRefId_, deps_.context, deps_.price,
                                                  deps_.prefs, deps_.ids);
    if (!self) co_return;
    // No request means it couldn't be built; the bills stay as the user arranged them and can be
    // saved again. The message may be empty, and then nothing is shown.
    if (!outcome.request) {
        if (!outcome.message.isEmpty()) zt_core::showSnackBar(this, outcome.message);
        release();
        co_return;
    }
    // A statement of its own because the next one moves the request away: the lines must be read
    // from it first.
    auto lines = data_.printItemsByOrderId(*outcome.request);
    // Nothing follows this wait on purpose: the success state closes the page, so this object may
    // be gone when it resumes.
    co_await cubit_->saveAndSync(std::move(*outcome.request), std::move(lines));
}

// Turns the cubit's state into what the page shows. Saving locks it, failure unlocks it and keeps
// the bills for another try, success syncs and closes; other states change nothing.
void SplitBillPage::onSplitBillStateChanged() {
    const SplitBillState& state = cubit_->state();
    if (std::holds_alternative<SplitBillSaving>(state)) {
        // saveAndPrint has normally set the flag already, and the check spares a second redraw.
        if (!data_.isSaving) updatePageData(data_.withSaving(true));
        return;
    }
    if (const auto* failure = std::get_if<SplitBillFailure>(&state)) {
        updatePageData(data_.withSaving(false));
        zt_core::showSnackBar(this, failure->message);
        return;
    }
    const auto* success = std::get_if<SplitBillSuccess>(&state);
    if (!success) return;
    updatePageData(data_.withSaving(false));
    // A warning comes with a split that was stored, so the sync and the closing still follow.
    if (success->warning) {
        zt_core::SnackBarOptions warn;
        warn.alertType = zt_core::AlertType::warning;
        zt_core::showSnackBar(this, *success->warning, warn);
    }
    // Sent before close, since closing may take the page and its deps_ with it.
    if (deps_.syncSplitOrder) {
        SyncSplitOrderEvent event;
        event.orderID = orderId_;
        // The reference and the table come from the order as saved, not from the values the page
        // was opened with.
        event.orderRefID = success->order.orderRefID;
        event.tableID = success->order.tableID;
        event.targets = success->request.targets;
        event.mainBillItems = success->request.mainBillItems.value_or(std::vector<zt_core::SplitBillItem>{});
        event.mainBillAmount = success->request.mainBillAmount;
        deps_.syncSplitOrder(std::move(event));
    }
    // Copied, because the state belongs to the cubit and is const here.
    auto jobs = success->printJobs;
    close(jobs.empty() ? std::nullopt : std::optional(std::move(jobs)));
}

void SplitBillPage::close(std::optional<std::vector<SplitBillPrintJob>> jobs) {
    // With onClose set the navigator isn't involved at all, so the page works without having been
    // pushed.
    if (onClose) {
        onClose(std::move(jobs));
        return;
    }
    // navigate unpacks the same vector type from this QVariant; an invalid one is its sign for no
    // jobs.
    zt_core::AppNavigator::pop(this, jobs ? QVariant::fromValue(*jobs) : QVariant());
}

QWidget* SplitBillPage::billCard(int billIndex) {
    const bool shown = billIndex == data_.selectedBillIndex;
    auto* card = new QPushButton(this);
    // Object names and labels count from 1 while the data counts from 0: index 0 is splitBillCard1
    // and reads Bill 1.
    card->setObjectName(QStringLiteral("splitBillCard%1").arg(billIndex + 1));
    card->setText(QStringLiteral("\u25A0 %1   %2\n%3")
                      .arg(tr("Bill %1").arg(billIndex + 1),
                           zt_core::NumberFormatter::compactNumber(data_.billItemCount(billIndex)),
                           price(data_.billAmount(billIndex))));
    card->setMinimumSize(120, 56);
    // The shown bill has a 2px border in its own colour, the others a 1px grey one; the text keeps
    // the bill's colour either way.
    card->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:6px 10px;border-radius:8px;background:white;"
                                       "color:%1;border:%2px solid %3;}")
                            .arg(splitColorName(billIndex))
                            .arg(shown ? 2 : 1)
                            .arg(shown ? splitColorName(billIndex) : QStringLiteral("#D0D5DD")));
    connect(card, &QPushButton::clicked, this, [this, billIndex] { showBill(billIndex); });
    return card;
}

// One line of the shown bill, with its tick box. Its colour comes from the shown bill, so a line
// changes colour when it's moved.
QWidget* SplitBillPage::itemTile(const SplitBillLine& line) {
    const bool selected = data_.isSelected(line.id);
    const QString color = splitColorName(data_.selectedBillIndex);
    auto* tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("splitItem%1").arg(line.id));
    // The rule names this one frame, so its border and background don't spread to the labels
    // inside.
    tile->setStyleSheet(QStringLiteral("QFrame#splitItem%1{border-radius:8px;border:1px solid %2;background:%3;}")
                            .arg(line.id)
                            .arg(selected ? color : QStringLiteral("#E4E7EC"))
                            .arg(selected ? QColor(color).lighter(190).name() : QStringLiteral("white")));
    auto* row = new QHBoxLayout(tile);
    auto* check = new QCheckBox(tile);
    // Set before the signal is connected. The other way round, drawing a ticked line would fire
    // toggled and start another redraw from within this one.
    check->setChecked(selected);
    // The id is copied: line refers to an element of rebuild's local list, which is gone when the
    // user clicks.
    connect(check, &QCheckBox::toggled, this, [this, id = line.id](bool on) { toggleItemSelection(id, on); });
    row->addWidget(check);
    auto* info = new QVBoxLayout;
    auto* name = new QLabel(line.displayName(), tile);
    // A product name with angle brackets is shown as typed and not read as rich text.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-weight:600;border:none;background:transparent;"));
    info->addWidget(name);
    auto* chips = new QLabel(QStringLiteral("%1   \u2022   %2")
                                 .arg(tr("Qty %1").arg(line.formatQtyWithUnit(line.qty)),
                                      line.formatPriceWithUnit(deps_.currency)),
                             tile);
    chips->setObjectName(QStringLiteral("splitItemChips"));
    chips->setStyleSheet(QStringLiteral("color:#475467;border:none;background:transparent;"));
    info->addWidget(chips);
    row->addLayout(info, 1);
    auto* amount = new QLabel(price(line.lineTotal()), tile);
    amount->setStyleSheet(QStringLiteral("color:%1;font-weight:700;border:none;background:transparent;").arg(color));
    row->addWidget(amount);
    return tile;
}

// Draws the page from data_ alone: bill cards, move row, item list, then totals and buttons. Each
// part is cleared just before it's filled, and no control holds state that isn't in data_.
void SplitBillPage::rebuild() {
    clearSplitLayout(strip_);
    for (int index : data_.billIndexes()) strip_->addWidget(billCard(index));
    strip_->addStretch(1);
    auto* add = new QPushButton(QStringLiteral("+\n%1").arg(tr("Add")), this);
    add->setObjectName(QStringLiteral("splitBillAdd"));
    add->setMinimumSize(64, 56);
    connect(add, &QPushButton::clicked, this, [this] { addBill(); });
    strip_->addWidget(add);

    clearSplitLayout(moveBar_);
    const auto visible = data_.visibleItems();
    auto* all = new QCheckBox(this);
    all->setObjectName(QStringLiteral("splitBillSelectAll"));
    // As with the tiles, the tick is set before connecting, or the redraw would trigger itself.
    all->setChecked(data_.allVisibleSelected());
    all->setEnabled(!visible.empty());
    connect(all, &QCheckBox::toggled, this, [this](bool on) { toggleVisibleItems(on); });
    moveBar_->addWidget(all);
    auto* count = new QLabel(splitBillSelectionText(static_cast<int>(data_.selectedItemIds.size())), this);
    count->setObjectName(QStringLiteral("splitBillSelectedCount"));
    moveBar_->addWidget(count);
    moveBar_->addStretch(1);
    moveBar_->addWidget(new QLabel(tr("Move to"), this));
    const bool anySelected = !data_.selectedItemIds.empty();
    for (int index : data_.billIndexes()) {
        // The shown bill is no target, so with a single bill the row has no move buttons.
        if (index == data_.selectedBillIndex) continue;
        auto* target = new QPushButton(QStringLiteral("\u25A0 %1").arg(index + 1), this);
        target->setObjectName(QStringLiteral("splitMoveTo%1").arg(index + 1));
        target->setEnabled(anySelected);
        target->setStyleSheet(QStringLiteral("QPushButton{color:%1;padding:4px 10px;}")
                                  .arg(anySelected ? splitColorName(index) : QStringLiteral("#98A2B3")));
        connect(target, &QPushButton::clicked, this, [this, index] { moveSelectedItems(index); });
        moveBar_->addWidget(target);
    }

    clearSplitLayout(items_);
    if (visible.empty()) {
        auto* none = new QLabel(tr("No items"), this);
        none->setObjectName(QStringLiteral("splitBillNoItems"));
        none->setAlignment(Qt::AlignCenter);
        items_->addWidget(none);
    }
    for (const auto& line : visible) items_->addWidget(itemTile(line));
    // Keeps a short list at the top of the scroll area; the next clear removes it along with the
    // tiles.
    items_->addStretch(1);

    clearSplitLayout(bottom_);
    const auto bills = data_.billIndexes();
    auto* summary = new QLabel(
        QStringLiteral("%1\n%2").arg(splitBillCombinedText(static_cast<int>(bills.size())), price(data_.combinedAmount())),
        this);
    summary->setObjectName(QStringLiteral("splitBillSummary"));
    summary->setStyleSheet(QStringLiteral("font-weight:700;"));
    bottom_->addWidget(summary, 1);
    if (data_.selectedBillIndex != 0) {
        auto* remove = new QPushButton(tr("Delete"), this);
        remove->setObjectName(QStringLiteral("splitBillDelete"));
        // The lines being saved must keep their bill until the cubit answers, so Delete is off
        // meanwhile, as are Cancel and Save.
        remove->setEnabled(!data_.isSaving);
        connect(remove, &QPushButton::clicked, this, [this] { deleteSelectedSplitBill(); });
        bottom_->addWidget(remove);
    }
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("splitBillCancel"));
    cancel->setFixedWidth(112);
    cancel->setEnabled(!data_.isSaving);
    connect(cancel, &QPushButton::clicked, this, [this] { close(std::nullopt); });
    bottom_->addWidget(cancel);
    // The doubled ampersand shows as one; a single one would mark the next character as a
    // shortcut.
    auto* save = new QPushButton(data_.isSaving ? tr("Saving...") : tr("Save && print all"), this);
    save->setObjectName(QStringLiteral("splitBillSave"));
    save->setFixedWidth(180);
    save->setEnabled(data_.hasSplitItems() && !data_.isSaving);
    save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;padding:8px;border-radius:8px;}"
                                       "QPushButton:disabled{background:#D0D5DD;}")
                            .arg(zt_core::PrimaryColor{}.main.name()));
    // A click handler can't wait for a coroutine, so the task goes to runGuarded under this page's
    // tag.
    connect(save, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(saveAndPrint(), kSplitBillTag); });
    bottom_->addWidget(save);
}

}  // namespace rodi

#include "moc_split_bill_page.cpp"
