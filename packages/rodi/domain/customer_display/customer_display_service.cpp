/*
 * Keeps one immutable display state and hands each new version to a host that shows it in a
 * window. The push, exit and notify operations describe a change and pass it to update(), which
 * swaps the state in and, while the service is enabled, pushes it to the host. The window is
 * opened and closed by attachment passes, which enable(), disable() and monitor events request and
 * refreshAttachment() runs one at a time. Coroutines that use members after an await first test a
 * weak pointer to alive_, since the service may be gone by then.
 */
#include "rodi/domain/customer_display/customer_display_service.h"

#include <exception>
#include <utility>

#include "zt_logging/console/developer_console.h"

namespace rodi {


QString DisplayInfo::toString() const {
    // The three-argument arg() fills all places in one pass, so a monitor name that itself
    // contains "%3" is not filled in again.
    return QStringLiteral("DisplayInfo(%1, %2, primary=%3)").arg(id, name, primary ? "true" : "false");
}

DisplayInfo singleMonitorPreviewDisplay() {
    return DisplayInfo{QStringLiteral("debug-sim"), QStringLiteral("Single-monitor preview (right half of primary)"),
                       false};
}

// The host's listing order decides between several secondary monitors. With only the primary
// listed the result is the preview, whose `primary` is false; with an empty list there is no
// target and the pass detaches.
std::optional<DisplayInfo> SecondaryDisplayHost::pickSecondary(const std::vector<DisplayInfo>& displays) {
    for (const DisplayInfo& display : displays)
        if (!display.primary) return display;
    if (!displays.empty()) return singleMonitorPreviewDisplay();
    return std::nullopt;
}

QCoro::Task<std::vector<DisplayInfo>> NoopSecondaryDisplayHost::enumerate() { co_return {}; }
QCoro::Task<void> NoopSecondaryDisplayHost::attach(DisplayInfo, CustomerDisplayStatePtr) { co_return; }
QCoro::Task<void> NoopSecondaryDisplayHost::detach() { co_return; }

CustomerDisplayService::~CustomerDisplayService() {
    *alive_ = false;
    // The listener captures this service, so the host must drop it before the members go.
    if (host_) host_->onChange({});
}

CustomerDisplayService& CustomerDisplayService::instance() {
    static auto* service = new CustomerDisplayService;  // never destroyed: its window outlives no one
    return *service;
}

CustomerDisplayService::HostMaker& CustomerDisplayService::hostMaker() {
    // A local static exists from the first call on, so the program can install its maker at any
    // point of start-up without depending on the order in which globals are built.
    static HostMaker maker;
    return maker;
}

SecondaryDisplayHost& CustomerDisplayService::host() {
    // The maker is asked once: whatever comes out of it, the no-op host included, stays until
    // setHost() replaces it. A maker installed after the first call therefore has no effect on
    // this service.
    if (!host_) {
        try {
            if (hostMaker()) host_ = hostMaker()();
        } catch (...) {
            host_.reset();
        }
        // Covers an empty maker, one that threw and one that returned null, so the reference
        // returned below has an object behind it.
        if (!host_) host_ = std::make_unique<NoopSecondaryDisplayHost>();
    }
    return *host_;
}

void CustomerDisplayService::setHost(std::unique_ptr<SecondaryDisplayHost> host) {
    // The old host loses its listener before it is destroyed. The new one gets none here; enable()
    // installs it, which is why the host is to be set first. Passing null makes host() build one
    // again on its next use.
    if (host_) host_->onChange({});
    host_ = std::move(host);
}

QCoro::Task<void> CustomerDisplayService::enable() {
    if (enabled_) co_return;
    const std::weak_ptr<bool> alive = alive_;
    try {
        // Set before the first await for two reasons: a second enable() during the wait returns at
        // once, and the pass below reads the flag to choose between attaching and detaching.
        enabled_ = true;
        SecondaryDisplayHost& shown = host();
        zt_logging::debugConsolePrint(QStringLiteral("CFD: service enabled, host=") + shown.className());
        co_await refreshAttachment();
        // The wait may have seen the service destroyed or switched off, and a listener installed
        // then would start passes nobody wants.
        if (alive.expired() || !enabled_) co_return;
        shown.onChange([this, alive](const DisplayChange&) {
            // The weak pointer is a copy held by the lambda, so it can be tested even when `this`
            // no longer points to a service.
            if (alive.expired()) return;
            refreshAttachment();  // not awaited: the pass runs on its own
        });
    } catch (...) {
        // Writing enabled_ below needs a living service.
        if (alive.expired()) co_return;
        zt_logging::debugConsolePrint(QStringLiteral("CFD: enable() threw ") + zt_logging::describeException(std::current_exception()));
        enabled_ = false;
    }
}

QCoro::Task<void> CustomerDisplayService::disable() {
    // Cleared first, so that a pass already waiting on the monitor list sees it and detaches. If
    // such a pass is running, the await below returns at once and the closing is left to that pass
    // or its repeat.
    enabled_ = false;
    try {
        host().onChange({});
        // Through the passes, so that a pass still running cannot open a
        // window after the switch went off.
        co_await refreshAttachment();
    } catch (...) {
    }
}

QCoro::Task<void> CustomerDisplayService::refreshAttachment() {
    // Requests made during a pass merge into one: three monitor events while a pass runs lead to a
    // single further pass, which lists the monitors afresh.
    if (passRunning_) {
        passAgain_ = true;
        co_return;
    }
    const std::weak_ptr<bool> alive = alive_;
    passRunning_ = true;
    do {
        // Cleared before the pass and not after it, or a request arriving during the pass would be
        // lost.
        passAgain_ = false;
        co_await attachmentPass();
        // The loop condition reads a member, so this test has to come before it.
        if (alive.expired()) co_return;
    } while (passAgain_);
    passRunning_ = false;
}

QCoro::Task<void> CustomerDisplayService::attachmentPass() {
    SecondaryDisplayHost& shown = host();
    const std::weak_ptr<bool> alive = alive_;
    try {
        if (!enabled_) {
            co_await shown.detach();
            co_return;
        }
        // Listing may suspend, and both enabled_ and state_ can change meanwhile. They are read
        // again afterwards, so attach() gets the state of that moment and not the one from the
        // start of the pass.
        const std::vector<DisplayInfo> displays = co_await shown.enumerate();
        if (alive.expired()) co_return;
        const std::optional<DisplayInfo> target = SecondaryDisplayHost::pickSecondary(displays);
        zt_logging::debugConsolePrint(QStringLiteral("CFD: refreshAttachment found %1 displays, pickedSecondary=%2/%3")
                                          .arg(displays.size())
                                          .arg(target ? target->id : QStringLiteral("null"),
                                               target ? target->name : QStringLiteral("null")));
        // Switched off while the monitors were listed: the window goes.
        if (!target || !enabled_) {
            co_await shown.detach();
        } else {
            co_await shown.attach(*target, state_);
        }
    } catch (...) {
        if (alive.expired()) co_return;
        zt_logging::debugConsolePrint(QStringLiteral("CFD: refreshAttachment failed ") +
                                      zt_logging::describeException(std::current_exception()));
    }
}

void CustomerDisplayService::update(
    const std::function<CustomerDisplayStatePtr(const CustomerDisplayState&)>& change) {
    // The state follows the till while the display is off, so that a sale's
    // latch ends with its sale and a switch-on shows the till's screen of now,
    // never the one it had when it went off; only the sending stops.
    try {
        CustomerDisplayStatePtr next = change(*state_);
        // Pointers are compared, not contents: copyWith() makes a new object each time, so a
        // change that alters no value is still sent.
        if (!next || next == state_) return;
        // Stored before the push, so a host that throws leaves the service with the new state.
        state_ = std::move(next);
        if (enabled_) host().push(state_);
    } catch (...) {
        // The display then simply does not change.
    }
}

void CustomerDisplayService::updateUnlatched(const CustomerDisplayChange& change) {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        // Null tells update() to keep the current state, so nothing is sent either.
        if (successLatched_) return nullptr;
        return current.copyWith(change);
    });
}

bool CustomerDisplayService::isPaymentScreen(Screen screen) {
    return screen == Screen::payment || screen == Screen::paymentSelected || screen == Screen::paymentConfirm;
}

CustomerDisplayService::Screen CustomerDisplayService::cartOrWelcome(const CustomerDisplayState& state) const {
    // The selling page's check is called only when the state's own cart is empty. If it throws
    // during an exit, update() swallows that and the screen stays as it was.
    const bool lines = !state.cart.empty() || (cartHasLines_ && cartHasLines_());
    return lines ? Screen::cart : Screen::welcome;
}

void CustomerDisplayService::enterWelcome() {
    update([&](const CustomerDisplayState& current) {
        // The latch is lifted here because this change goes through update() directly; the
        // unlatched route would have refused it.
        successLatched_ = false;
        return current.copyWith({.screen = Screen::welcome,
                                 .cart = std::vector<CustomerCartLine>{},
                                 .cartTotal = 0.0,
                                 .cartTotalKnown = true,
                                 .methods = std::vector<CustomerPaymentMethod>{},
                                 .selected = std::nullopt,
                                 .collected = std::vector<CustomerCollectedPayment>{},
                                 .amountDue = 0.0,
                                 .paymentPurpose = CfdPaymentPurpose::sale,
                                 .paidAmount = std::nullopt,
                                 .creditDue = std::nullopt,
                                 .customerForm = std::nullopt,
                                 .modifierSnapshot = std::nullopt,
                                 .bundleSnapshot = std::nullopt});
    });
}

void CustomerDisplayService::setCustomer(std::optional<CustomerDisplayCustomer> customer) {
    // The lambda may move from the parameter because update() calls it once, before this method
    // returns.
    update([&](const CustomerDisplayState& current) { return current.copyWith({.customer = std::move(customer)}); });
}

void CustomerDisplayService::setBrand(CustomerDisplayBrand brand) {
    update([&](const CustomerDisplayState& current) { return current.copyWith({.brand = std::move(brand)}); });
}

void CustomerDisplayService::pushCart(std::vector<CustomerCartLine> lines, std::optional<double> priced) {
    // For example, a price of 120 gives total 120, known, and 120 due; no price gives total 0,
    // marked unknown, and 0 due.
    const double total = priced.value_or(0);
    const bool known = priced.has_value();
    // A cart change under the payment page (a customer attached there) keeps
    // the customer on the payment and its amount due; leaving the payment
    // returns to the cart.
    if (isPaymentScreen(state_->screen) && !lines.empty()) {
        // amountDue is left out on purpose of the change: with 500 due on the payment screen and a
        // cart repriced to 480, the total becomes 480 and 500 stays due. An empty cart does not
        // come here and leads to the welcome screen.
        updateUnlatched({.cart = std::move(lines), .cartTotal = total, .cartTotalKnown = known});
        return;
    }
    const Screen screen = lines.empty() ? Screen::welcome : Screen::cart;
    updateUnlatched(
        {.screen = screen, .cart = std::move(lines), .cartTotal = total, .cartTotalKnown = known, .amountDue = total});
}

void CustomerDisplayService::pushLoyalty(const CustomerLoyaltySnapshot& snapshot) {
    updateUnlatched({.screen = Screen::loyalty, .loyaltySnapshot = snapshot});
}

void CustomerDisplayService::exitLoyalty() {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        if (successLatched_) return nullptr;
        return current.copyWith({.screen = cartOrWelcome(current), .loyaltySnapshot = std::nullopt});
    });
}

void CustomerDisplayService::pushCustomerForm(const CustomerFormDraft& draft) {
    // Both parts must hold: the same draft is sent again when another screen has taken the display
    // in between.
    if (state_->screen == Screen::customerForm && state_->customerForm == draft) return;
    // Holding the old state keeps its address in use, so the comparison below reliably tells
    // whether the update took effect. It did not if the success was latched, and then the sender
    // is not told.
    const CustomerDisplayStatePtr before = state_;
    updateUnlatched({.screen = Screen::customerForm, .customerForm = draft});
    if (state_ == before || !enabled_ || !sendCustomerForm_) return;
    // The form must not fail because its listener did.
    try {
        sendCustomerForm_(draft.toJson());
    } catch (...) {
    }
}

void CustomerDisplayService::exitCustomerForm() {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        if (successLatched_) return nullptr;
        return current.copyWith({.screen = cartOrWelcome(current), .customerForm = std::nullopt});
    });
}

void CustomerDisplayService::pushModifierSelection(CustomerModifierSnapshot snapshot) {
    updateUnlatched({.screen = Screen::modifierSelection, .modifierSnapshot = std::move(snapshot)});
}

void CustomerDisplayService::exitModifierSelection() {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        if (successLatched_) return nullptr;
        // An add-on page opened from inside a bundle hands the display back to
        // the bundle being composed.
        const Screen screen = current.bundleSnapshot ? Screen::bundleSelection : cartOrWelcome(current);
        return current.copyWith({.screen = screen, .modifierSnapshot = std::nullopt});
    });
}

void CustomerDisplayService::pushBundleSelection(CustomerBundleSnapshot snapshot) {
    updateUnlatched({.screen = Screen::bundleSelection, .bundleSnapshot = std::move(snapshot)});
}

void CustomerDisplayService::exitBundleSelection() {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        if (successLatched_) return nullptr;
        return current.copyWith({.screen = cartOrWelcome(current), .bundleSnapshot = std::nullopt});
    });
}

void CustomerDisplayService::pushPaymentMethods(std::vector<CustomerPaymentMethod> methods, double amountDue,
                                                CfdPaymentPurpose purpose) {
    updateUnlatched({.screen = Screen::payment, .methods = std::move(methods), .selected = std::nullopt,
                     .amountDue = amountDue, .paymentPurpose = purpose});
}

void CustomerDisplayService::pushSelectedPayment(CustomerPaymentMethod method, double amountDue,
                                                 CfdPaymentPurpose purpose) {
    updateUnlatched({.screen = Screen::paymentSelected, .selected = std::move(method), .amountDue = amountDue,
                     .paymentPurpose = purpose});
}

void CustomerDisplayService::pushCollectedPayments(std::vector<CustomerCollectedPayment> collected, double amountDue,
                                                   CfdPaymentPurpose purpose) {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        if (successLatched_) return nullptr;
        // Chosen before `collected` is moved from below. Two tenders give the confirm screen; once
        // the last is removed, offered modes bring back the payment screen, and without modes the
        // current screen remains.
        const Screen screen = !collected.empty()        ? Screen::paymentConfirm
                              : !current.methods.empty() ? Screen::payment
                                                         : current.screen;
        return current.copyWith({.screen = screen, .selected = std::nullopt, .collected = std::move(collected),
                                 .amountDue = amountDue, .paymentPurpose = purpose});
    });
}

void CustomerDisplayService::exitPayment() {
    update([&](const CustomerDisplayState& current) -> CustomerDisplayStatePtr {
        if (successLatched_) return nullptr;
        // The purpose returns to a sale, so a finished refund or top-up does not linger in the
        // state.
        return current.copyWith({.screen = cartOrWelcome(current), .selected = std::nullopt,
                                 .collected = std::vector<CustomerCollectedPayment>{},
                                 .paymentPurpose = CfdPaymentPurpose::sale});
    });
}

void CustomerDisplayService::notifySuccess(double paidAmount, std::optional<double> creditDue) {
    update([&](const CustomerDisplayState& current) {
        // Going through update() directly lets a second call while latched replace the amounts
        // shown. Cart, tenders and purpose stay in the state until enterWelcome() clears them.
        successLatched_ = true;
        return current.copyWith({.screen = Screen::success, .paidAmount = paidAmount, .creditDue = creditDue});
    });
}

}  // namespace rodi
