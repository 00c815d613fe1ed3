/*
 * Runs the opening checks of a billing page in sequence and fills the cart only when they let it
 * through. The host does the checks, and the page is looked at again after each wait because it
 * may have closed meanwhile.
 */
#include "rodi/domain/billing/page/billing_start_checks.h"

#include <QPointer>

#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

QCoro::Task<void> BillingStartChecks::run() {
    QPointer<BillingPageState> page(&page_);
    BillingPageHost& host = page_.host();
    auto syncing = host.ensureMandatorySync();
    co_await std::move(syncing);
    if (!page || !page->mounted()) co_return;
    // Not awaited: its dialog may follow the day and shift dialogs.
    zt_logging::runGuarded(page->startChecks().ensureCounterSelection(), QStringLiteral("BillingPage"));
    auto opening = host.ensureDayAndShiftOpened();
    const bool opened = co_await std::move(opening);
    // A refused day or shift never initialises the cart (its guard closed the page).
    if (!opened || !page || !page->mounted()) co_return;
    BillingPrefill& prefill = page->prefill();
    // Reached only with the day and shift opened and the page still mounted; the counter check may
    // still be running at this point.
    prefill.initializeCart();
    prefill.handleInitialCartItems();
    prefill.tryApplyInitialDiscounts();
    prefill.tryApplyInitialCharges();
}

QCoro::Task<bool> BillingStartChecks::ensureCounterSelection() {
    QPointer<BillingPageState> page(&page_);
    BillingPageHost& host = page_.host();
    auto ensuring = host.ensureCounterSelectedAndResync();
    const bool selected = co_await std::move(ensuring);
    // A page that closed during the wait gets no message and no second close, but the caller still
    // receives false.
    if (!selected && page && page->mounted()) {
        page->host().showSnackBar(QStringLiteral("Counter is not selected"));
        page->host().closePage();
    }
    co_return selected;
}

}  // namespace rodi
