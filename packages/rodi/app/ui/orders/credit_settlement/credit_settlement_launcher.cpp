/*
 * Takes one credit settlement from the amount dialog to the success display in a single coroutine.
 * The dialog yields a payment, CreditSettlementPosting settles it, and the outcome picks what is
 * shown: the refusal dialog, a snack bar, or a success display. A flag shared by all callers
 * admits one run at a time. The caller's widget is held through a QPointer and tested again after
 * the waits, because it can be deleted while the coroutine is suspended.
 */
#include "rodi/app/ui/orders/credit_settlement/credit_settlement_launcher.h"

#include <algorithm>

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "zt_core/models/order/status_screen_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

// Returned by reference so that LauncherRun writes and isRunning() reads the same flag.
bool& launcherRunning() {
    static bool running = false;
    return running;
}

// Holds the flag for the life of one run. As a local of the coroutine it is destroyed on each
// co_return and on an exception, so no exit path has to reset the flag. A copy would clear the
// flag when it died, while the run was still on.
struct LauncherRun {
    LauncherRun() { launcherRunning() = true; }
    ~LauncherRun() { launcherRunning() = false; }
    LauncherRun(const LauncherRun&) = delete;
    LauncherRun& operator=(const LauncherRun&) = delete;
};

// The refusal as the back office gave it, and what the cashier does: give
// the money back. Confirmed, the stopped task is removed; left, it stays in
// the outbox with its reason and the orders stay out of reach.
QCoro::Task<void> offerGivingBack(QWidget* screen, CreditSettlementOutcome outcome, double paid,
                                  std::shared_ptr<zt_database::SyncOutboxDao> outbox) {
    // Both values go into one arg() call, which fills the markers in a single pass: a "%2" inside
    // the back office's message stays text.
    const QString message =
        QStringLiteral("The back office refused the settlement: %1\n\nGive the customer the %2 paid back.")
            .arg(outcome.message, zt_core::NumberFormatter::price(paid, zt_widgets::sessionCurrencyCode()));
    zt_widgets::ConfirmDialog::Labels labels;
    labels.cancel = QStringLiteral("Later");
    labels.confirm = QStringLiteral("Money Given Back");
    const QString key = outcome.key;
    QWidget* view = zt_widgets::ConfirmDialog::open(
        screen, QStringLiteral("Settlement Refused"), message,
        [outbox = std::move(outbox), key] {
            zt_logging::runGuarded(CreditSettlementPosting::withdrawRefused(outbox, key), QStringLiteral("CreditSettlement"));
        },
        labels);
    // QLabel guesses rich text by default; plain text keeps markup in the back office's reason
    // from being interpreted.
    if (auto* text = view->findChild<QLabel*>(QStringLiteral("confirmMessage"))) text->setTextFormat(Qt::PlainText);
    // Waiting for the dialog's route keeps start() suspended, and with it the running flag set,
    // until the cashier has answered.
    zt_core::Navigator* navigator = zt_core::Navigator::of(view);
    auto closed = zt_core::Navigator::result(navigator ? navigator->routeOf(view) : nullptr);
    co_await std::move(closed);
}

}  // namespace

bool CreditSettlementLauncher::isRunning() { return launcherRunning(); }

QCoro::Task<bool> CreditSettlementLauncher::start(QWidget* context, CreditSettlementContext settlement,
                                                  CreditSettlementSuccessDisplay success,
                                                  CreditSettlementPostingServices services) {
    if (!context || settlement.orderIds.isEmpty() || toHundredths(settlement.dueAmount) <= 0) co_return false;
    if (launcherRunning()) co_return false;
    // Constructed after the check above: made earlier, its destructor would clear the flag of the
    // run already on when this call returns.
    const LauncherRun run;
    QPointer<QWidget> screen(context);
    const auto texts = zt_widgets::textsOf(context);

    auto* dialog = new SettleAmountDialog(settlement.dueAmount, settlement.customerId, settlement.customerName,
                                          settlement.customerPhone);
    zt_core::AdaptiveDialogOptions options;
    const int windowWidth = context->window() ? context->window()->width() : 0;
    // Aims at a width of 460: a 1000 wide window gives 0.46, a 400 wide one gives 1.15, clamped to
    // 0.95. A width of 0 takes 0.95 without dividing.
    options.dialogWidthRatio = windowWidth > 0 ? std::clamp(460.0 / windowWidth, 0.0, 0.95) : 0.95;
    options.isScrollControlled = true;
    auto asking = zt_core::AppNavigator::adaptiveDialog(context, dialog, options);
    const QVariant result = co_await std::move(asking);
    // A dialog closed without a payment gives no convertible value, and the run ends before
    // anything is posted.
    if (!result.canConvert<zt_payment::ZTPaymentSuccess>()) co_return false;
    const auto payment = result.value<zt_payment::ZTPaymentSuccess>();

    // The money is taken: the settlement is kept and posted whatever happens
    // to the screen from here on; only what is shown waits for it.
    if (screen) zt_core::ProgressHelper::showProgress(screen, texts->please_wait());
    CreditSettlementPosting posting(services);
    auto settling = posting.settle(payment, settlement);
    const CreditSettlementOutcome outcome = co_await std::move(settling);
    if (screen) zt_core::ProgressHelper::hideProgress(screen);

    if (outcome.kind == CreditSettlementOutcome::Kind::refused) {
        if (screen) {
            // The sum to give back is the payment's own amount, not the due amount of the
            // settlement.
            auto offering = offerGivingBack(screen, outcome, payment.amount(), services.outbox);
            co_await std::move(offering);
        }
        co_return false;
    }
    if (!outcome.settled()) {
        if (screen) {
            const QString message = outcome.kind == CreditSettlementOutcome::Kind::waiting
                                        ? QString::fromLatin1(kCreditSettlementWaitingMessage)
                                        : outcome.message;
            zt_core::showSnackBar(screen, message);
        }
        co_return false;
    }
    // The answer tells whether the settlement was acknowledged, not whether it was displayed, so a
    // vanished screen still gives true.
    if (!screen) co_return true;
    if (success == CreditSettlementSuccessDisplay::liteDialog) {
        co_await zt_widgets::LiteSuccessDialog::show(screen, texts->success());
        co_return true;
    }
    zt_core::CreditSettlementSuccessModel model;
    // The success page shows the due of the first updated order, or 0.0 when the response lists
    // none.
    const auto& updates = outcome.response->orderSummaryUpdateArray;
    model.amountDue = updates.empty() ? 0.0 : updates.front().amountDue;
    co_await OrderSuccessPage::navigate(screen, model, false);
    co_return true;
}

}  // namespace rodi
