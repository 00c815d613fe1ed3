/*
 * Keeps the selected channel, the grid and the cart in agreement. Loaded states of the channel
 * holder enter through the two listeners; the cashier's choice enters through changeChannel and
 * ends in the same selectChannel call. Selecting a channel produces a new state that runs the
 * listeners again, so the prefill is guarded by a flag on the page and the running order's channel
 * by a comparison of ids.
 */
#include "rodi/domain/billing/page/billing_channel_selection.h"

#include <QPointer>

#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kChannelTag = QStringLiteral("BillingChannelSelection");

const BillingChannelLoaded* loadedOf(BillingPageState& page) {
    return std::get_if<BillingChannelLoaded>(&page.holders().channels().state());
}

// Returns a copy, so the caller can pass it to selectChannel without pointing into the list of the
// state being replaced.
std::optional<zt_database::Channel> channelWithId(const BillingChannelLoaded& loaded, qint64 id) {
    for (const zt_database::Channel& c : loaded.channels) {
        if (c.channelID == id) return c;
    }
    return std::nullopt;
}

QCoro::Task<void> confirmThenSelect(QPointer<BillingPageState> page, zt_database::Channel channel) {
    auto asking = page->host().confirmChannelChange();
    const bool proceed = co_await std::move(asking);
    // The page may have been closed while the question was open, which is why it is held by
    // QPointer and checked before use. The clear is added to the cart before the channel is
    // selected.
    if (!page || !page->mounted() || !proceed) co_return;
    page->holders().cart().add(cart::ClearCartEvent{});
    page->holders().channels().selectChannel(std::move(channel));
}

}  // namespace

zt_database::Channel BillingChannelSelection::defaultChannel() {
    zt_database::Channel c;
    c.channelID = -1;
    c.channelName = QStringLiteral("Default Channel");
    return c;
}

void BillingChannelSelection::preselectParamChannel() {
    if (page_.paramChannelPreselected) return;
    const auto* initial = page_.paramAs<InitialCartBillingParam>();
    if (!initial || !initial->channelId) return;
    const BillingChannelLoaded* loaded = loadedOf(page_);
    if (!loaded) return;
    // Set only once a loaded state exists, so an earlier call does not use up the single chance.
    // It is set before selectChannel, and also when the channel is not in the list, so a later
    // state cannot pull the choice back over the cashier's.
    page_.paramChannelPreselected = true;
    if (loaded->selectedChannel && loaded->selectedChannel->channelID == *initial->channelId) return;
    if (auto found = channelWithId(*loaded, *initial->channelId)) page_.holders().channels().selectChannel(*found);
}

void BillingChannelSelection::onChannelLoaded() {
    if (!loadedOf(page_)) return;
    preselectParamChannel();
    // The grid again, priced for the channel now selected.
    page_.catalogue().reloadProductsForSelection();
}

void BillingChannelSelection::onChannelOfRunningOrder() {
    const BillingChannelLoaded* loaded = loadedOf(page_);
    if (!loaded) return;
    // A copy, because selectChannel below may replace the state that `loaded` points into.
    const std::optional<zt_database::Channel> selected = loaded->selectedChannel;
    if (page_.param() && page_.param()->isRestaurantOrder()) {
        const std::optional<qint64> orderChannel = page_.holders().tableOrder().current().channelId;
        if (orderChannel && (!selected || selected->channelID != *orderChannel)) {
            // The new state comes back here; its channel is checked then.
            if (auto found = channelWithId(*loaded, *orderChannel)) page_.holders().channels().selectChannel(*found);
        }
    }
    if (selected) page_.holders().cart().add(cart::ValidateCartAgainstChannelEvent{{}, *selected});
}

bool BillingChannelSelection::isLocked() const {
    const auto* loaded = std::get_if<BillingChannelLoaded>(&page_.holders().channels().state());
    return loaded && loaded->isAutoSelected;
}

void BillingChannelSelection::changeChannel(zt_database::Channel channel) {
    if (isLocked()) {
        page_.host().showSnackBar(lockedMessage(), BillingPageHost::SnackKind::warning);
        return;
    }
    // Without an item state or without lines there is nothing to lose, so the change goes through
    // unasked.
    const cart::CartItemState* lines = page_.holders().cart().itemState();
    if (lines && !lines->allLineItems().empty()) {
        zt_logging::runGuarded(confirmThenSelect(QPointer<BillingPageState>(&page_), std::move(channel)), kChannelTag);
        return;
    }
    page_.holders().channels().selectChannel(std::move(channel));
}

}  // namespace rodi
