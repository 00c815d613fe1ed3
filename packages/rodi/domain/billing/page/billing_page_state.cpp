/*
 * Builds the billing page's state around one parameter, one host and one set of state holders, and
 * hands each concern class a reference back to it. initState starts the loads and connects the
 * listeners, afterFirstFrame replays a held order and runs the start checks, and the destructor
 * detaches the subscriptions. The concerns meet through the shared fields and holders, and
 * mounted() tells whether work may go on after a wait.
 */
#include "rodi/domain/billing/page/billing_page_state.h"

#include "rodi/domain/billing/page/billing_barcode_scanning.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "rodi/domain/billing/page/billing_channel_selection.h"
#include "rodi/domain/billing/page/billing_header.h"
#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_listeners.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/billing/page/billing_search.h"
#include "rodi/domain/billing/page/billing_start_checks.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_auth/session/session_manager.h"

namespace rodi {

namespace {

// Runs while the state is still being constructed. A null param or one of another kind gives no
// customer, since dynamic_cast yields null for both.
std::optional<zt_core::SelectedCustomer> initialCustomerOf(const BillingParam* param) {
    if (const auto* initial = dynamic_cast<const InitialCartBillingParam*>(param)) return initial->customer;
    return std::nullopt;
}

}  // namespace

// param_ is declared ahead of holders_, so the later initialisers can read it although the
// argument has been moved from. The concern objects receive a state that is still under
// construction, after its holders were built.
BillingPageState::BillingPageState(std::shared_ptr<const BillingParam> param, BillingPageHost& host,
                                   BillingCatalogueSources sources, QObject* parent)
    : QObject(parent),
      param_(std::move(param)),
      host_(host),
      holders_(std::move(sources), initialCustomerOf(param_.get()),
               param_ ? param_->billingMode() : BillingMode::sale),
      catalogue_(std::make_unique<BillingCatalogueLoader>(*this)),
      prefill_(std::make_unique<BillingPrefill>(*this)),
      selection_(std::make_unique<BillingCatalogueSelection>(*this)),
      startChecks_(std::make_unique<BillingStartChecks>(*this)),
      barcode_(std::make_unique<BillingBarcodeScanning>(*this)),
      search_(std::make_unique<BillingSearch>(*this)),
      cartReactions_(std::make_unique<BillingCartReactions>(*this)),
      channelSelection_(std::make_unique<BillingChannelSelection>(*this)),
      header_(std::make_unique<BillingHeader>(*this)),
      restaurant_(std::make_unique<BillingRestaurant>(*this)),
      cartOptions_(std::make_unique<BillingCartOptions>(*this)),
      listeners_(std::make_unique<BillingPageListeners>(*this)) {
    if (const auto* initial = paramAs<InitialCartBillingParam>()) sourceQuotationId = initial->sourceQuotationId;
    title = param_ ? param_->title() : QStringLiteral("New Sale");
}

BillingPageState::~BillingPageState() {
    // Set first, so mounted() answers false during the rest of the teardown.
    disposed_ = true;
    QObject::disconnect(syncRefresh_);
    listeners_.reset();  // before the holders they listen to
}

void BillingPageState::initState() {
    catalogue_->loadCategories();
    catalogue_->loadProducts();
    prefill_->loadDedoDodiTableOrder();
    catalogue_->fetchChannels();
    listeners_->install();
    // Asked after install(), so the count that comes back finds slot 14 connected and reaches
    // setHoldOrderCount.
    holders_.holdOrders().add(GetHoldOrderCount{});
    prefill_->loadCatalogues();
    syncRefresh_ = QObject::connect(&SyncRefreshBus::instance(), &SyncRefreshBus::refreshed, this,
                                    [this] { onSyncRefresh(); });
}

QCoro::Task<void> BillingPageState::afterFirstFrame() {
    QPointer<BillingPageState> self(this);
    if (const auto* held = paramAs<HoldOrderBillingParam>()) {
        if (mounted()) prefill_->restoreHoldOrderToCart(held->holdOrder);
    }
    // self is tested first: once the state is deleted, mounted() would read freed members.
    if (!self || !mounted()) co_return;
    co_await startChecks_->run();
}

bool BillingPageState::mounted() const { return !disposed_ && host_.stillShown(); }

bool BillingPageState::isQsr() const {
    return zt_auth::SessionManager::instance().industry().industrySubType == zt_core::IndustrySubType::qsr;
}

bool BillingPageState::isDedoDodiOrTakeaway() const {
    // A quick-service param is decided by its order id alone: without one the answer is false,
    // even for a take-away.
    if (const auto* qsr = paramAs<QsrBillingParam>()) return qsr->orderId.has_value();
    return param_ && (param_->isDineIn() || param_->isTakeaway());
}

void BillingPageState::setSelectedBrand(std::optional<zt_core::Brand> brand) {
    selectedBrand_ = std::move(brand);
    // Emitted after the store, so a slot reads the new brand; setting an equal value signals
    // again.
    emit selectedBrandChanged();
}

void BillingPageState::setCartQtyDisplay(QString text) {
    cartQtyDisplay_ = std::move(text);
    emit cartQtyDisplayChanged();
}

void BillingPageState::setHoldOrderCount(int count) {
    holdOrderCount_ = count;
    emit holdOrderCountChanged();
}

void BillingPageState::onSyncRefresh() {
    if (!mounted()) return;
    catalogue_->reloadAfterSync();
}

}  // namespace rodi

#include "moc_billing_page_state.cpp"
