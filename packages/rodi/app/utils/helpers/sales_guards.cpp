/*
 * Holds the checks that stand before billing: a counter must be chosen and its data synced, a
 * mandatory sync must be offered when it is due, and a requested quantity must fit the stock
 * limits. The counter flow offers the list, syncs on request and finally reloads the master data,
 * with runSteps() turning the callback-driven sync into something a coroutine can await. The
 * mandatory guard leads from a dialog to the sync page and stores the day once that sync
 * completes. The quantity helpers leave the verdict to InventoryLimits and add the message.
 * Settings, the chosen counter and the last sync day are read from the shared preferences.
 */
#include "rodi/app/utils/helpers/sales_guards.h"

#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/counter/counter_setup.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_l10n/app_localizations.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/counter_selection_widget.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_manager.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

std::shared_ptr<zt_core::AppPreference> preferences() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// A setting that was never stored reads as 0 and is therefore off; only values above 0 are on.
bool settingOn(const QString& key) { return preferences()->getInt(key, 0).value_or(0) > 0; }

// A missing value and one of blanks alone both come back empty, so callers need a single test for
// "not set".
QString storedText(const QString& key) { return preferences()->getString(key).value_or(QString()).trimmed(); }

// Ends a sync run for the awaiting coroutine.
class SyncRunEnd : public QObject {
    Q_OBJECT
signals:
    void ended();
};

struct SyncRunOutcome {
    // The first error the run reported; none means that it ended without one.
    std::optional<QString> failure;
};

// Starts the steps and suspends until the run reports its end. The subscription is a local, so it
// lives until the outcome is returned. The progress dialog may disappear on the way: the run then
// goes on without a display.
QCoro::Task<SyncRunOutcome> runSteps(zt_sync::SyncSteps steps, QPointer<CounterSyncProgressDialog> progress) {
    SyncRunEnd end;
    auto outcome = std::make_shared<SyncRunOutcome>();
    auto finished = std::make_shared<bool>(false);
    zt_sync::SyncSubscription subscription = zt_sync::ManualSync().call(std::move(steps)).listen(
        [progress, outcome](const zt_sync::SyncEvent& event) {
            // Later errors do not replace the first, which is the one shown to the user.
            if (event.error && !outcome->failure) outcome->failure = *event.error;
            if (event.information && progress) progress->show(*event.information);
        },
        [&end, finished] {
            *finished = true;
            emit end.ended();
        });
    // The run may already have ended inside listen(). Its signal would then have been emitted
    // before anyone waited for it, and this wait would never finish, so the flag is tested first.
    if (!*finished) co_await qCoro(&end, &SyncRunEnd::ended);
    co_return *outcome;
}

void closeDialog(QPointer<CounterSyncProgressDialog>& dialog) {
    // The pointer is null once the dialog has been destroyed, for instance together with its page,
    // and there is nothing left to pop.
    if (dialog) zt_core::AppNavigator::pop(dialog);
}

// Replaces the local data with that of the counter just chosen. A std::exception on the way, or a
// failure reported by a step, clears the counter and is thrown on to the caller.
QCoro::Task<void> resyncMasterDataForCounter(QPointer<QWidget> page) {
    QPointer<CounterSyncProgressDialog> dialog = new CounterSyncProgressDialog();
    // A window 1200 wide gets a panel of 420, while one of 480 gets a panel of 480 that fills its
    // width.
    const int width = page->window()->width() > 520 ? 420 : page->window()->width();
    zt_core::AppNavigator::openDialog(page, dialog, false, width);
    try {
        // Has to come before the sync steps; afterwards it would remove rows they had just brought
        // in.
        co_await clearCounterDependentTables(zt_database::DbHelper::instance().db());
        auto& locator = zt_core::CoreDependencyInjection::locator();
        const zt_sync::SyncSteps planned =
            zt_sync::SyncManager(locator).getPostSettingsSyncUseCases(zt_auth::SessionManager::instance().industry());
        // The image step is optional: when it is not registered, the pointer stays null and is
        // passed on that way.
        std::shared_ptr<zt_sync::SyncUseCase> images;
        if (locator.isRegistered<zt_sync::SyncProductImage>()) images = locator.get<zt_sync::SyncProductImage>();
        const SyncRunOutcome outcome = co_await runSteps(counterResyncSteps(planned, images), dialog);
        // A failure reported by a step becomes an exception here, so it takes the same way out as
        // a thrown one: counter cleared, dialog closed, message shown.
        if (outcome.failure) throw std::runtime_error(outcome.failure->toStdString());
        if (page) closeDialog(dialog);
        SyncRefreshBus::notifyManualSyncCompleted();
    } catch (const std::exception& e) {
        // The tables may be empty now: the counter is asked for again next
        // time rather than billed from missing data.
        zt_auth::SessionManager::instance().clearCounter();
        if (page) {
            closeDialog(dialog);
            zt_core::showSnackBar(page, QString::fromUtf8(e.what()));
        }
        // ensureCounterSelectedAndResync() does not catch this, so its caller sees the exception
        // and not a plain false.
        throw;
    }
}

// The counter list's "Sync now": the whole master data again, the settings
// first, behind its progress, so the counters the back office has for this
// user come in. False, with the reason shown, when a step failed.
QCoro::Task<bool> syncForCounters(QPointer<QWidget> page) {
    QPointer<CounterSyncProgressDialog> dialog = new CounterSyncProgressDialog(
        QStringLiteral("Syncing your data"), QStringLiteral("Please wait while we fetch your counters"));
    const int width = page->window()->width() > 520 ? 420 : page->window()->width();
    zt_core::AppNavigator::openDialog(page, dialog, false, width);
    const zt_sync::SyncManager manager(zt_core::CoreDependencyInjection::locator());
    SyncRunOutcome outcome = co_await runSteps(manager.getBootstrapSyncUseCases(), dialog);
    // The settings just downloaded decide which steps run.
    if (!outcome.failure) {
        // The second plan is built only after the first run has ended without failure, so
        // industry() is read at that point. Its outcome replaces the first, and the test below
        // covers both runs.
        outcome = co_await runSteps(
            manager.getPostSettingsSyncUseCases(zt_auth::SessionManager::instance().industry()), dialog);
    }
    closeDialog(dialog);
    if (outcome.failure) {
        if (page) zt_core::showSnackBar(page, *outcome.failure);
        co_return false;
    }
    // Reached only when both runs ended without a failure, so listeners do not refresh after a
    // partial download.
    SyncRefreshBus::notifyManualSyncCompleted();
    co_return true;
}

}  // namespace

// True at once when counter management is off or a counter is already stored. Otherwise it offers
// the list and answers true only after a counter was stored and its data synced. A vanished page
// or a list closed without a choice gives false, and a failed resync throws.
QCoro::Task<bool> CounterManagementFlow::ensureCounterSelectedAndResync(QWidget* context) {
    QPointer<QWidget> page(context);
    if (!settingOn(QStringLiteral("enableCounterManagement"))) co_return true;
    if (!storedText(QStringLiteral("counterID")).isEmpty()) co_return true;
    // "Sync now" closes the list, opens the manual sync page (or, where no
    // page can open, syncs in place) and offers what is there afterwards.
    for (bool offerAgain = true; offerAgain && page;) {
        // Cleared on each pass, so the list returns only after a sync that was asked for: list,
        // "Sync now", sync, list again.
        offerAgain = false;
        const std::vector<zt_core::CounterData> eligible = co_await eligibleCounters();
        if (!page) break;
        QList<zt_core::CounterData> counters(eligible.begin(), eligible.end());
        // Shared between this pass and the callback, so that the code after the list closes can
        // tell "Sync now" from an ordinary close.
        auto syncAsked = std::make_shared<bool>(false);
        QPointer<QWidget> from = page;
        // Named, not built in the co_await: g++ 12 destroys a lambda converted there twice.
        std::function<void()> onSyncNow = [from, syncAsked] {
            // A second click must not pop the lists again, and a page that has gone leaves no
            // window to search.
            if (!from || *syncAsked) return;
            *syncAsked = true;
            for (auto* list : from->window()->findChildren<zt_core::CounterSelectionWidget*>()) {
                zt_core::AppNavigator::pop(list, false);
            }
        };
        auto choosing = zt_core::CounterSelectionWidget::show(page, std::move(counters), std::move(onSyncNow));
        co_await std::move(choosing);
        // offerAgain is false at this point, so continue ends the loop: the user either chose a
        // counter or closed the list.
        if (!*syncAsked || !page) continue;
        if (zt_core::manualSyncPageHook()) {
            // The manual sync page: the user syncs what is needed, and back
            // from it the counters the download brought are offered.
            auto syncing = zt_core::manualSyncPageHook()(page);
            co_await std::move(syncing);
            offerAgain = true;
        } else {
            // A failed sync in place answers false, so the list is not offered again and the flow
            // ends without a counter.
            offerAgain = co_await syncForCounters(page);
        }
    }
    // The choice is read back from the preferences and not from the list's result: what counts is
    // that a counter was really stored.
    if (!page || storedText(QStringLiteral("counterID")).isEmpty()) co_return false;
    co_await resyncMasterDataForCounter(page);
    co_return true;
}

CounterSyncProgressDialog::CounterSyncProgressDialog(QWidget* parent)
    : CounterSyncProgressDialog(QStringLiteral("Setting up your counter"),
                                QStringLiteral("Please wait while we sync this counter's data"), parent) {}

CounterSyncProgressDialog::CounterSyncProgressDialog(const QString& heading, const QString& lineText, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("counterSyncProgress"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#counterSyncProgress { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("counterSyncTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-family: Gilroy; font-size: 18px; font-weight: 700; color: #161747;"));
    auto* line = new QLabel(lineText, this);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
    // An empty widget that only reserves 96 by 96 pixels in the layout. The dialog's own
    // paintEvent() draws the ring at this place, and it shows through because the widget paints
    // nothing itself.
    ring_ = new QWidget(this);
    ring_->setFixedSize(96, 96);
    ring_->setAttribute(Qt::WA_TransparentForMouseEvents);
    step_ = new QLabel(QStringLiteral("Preparing sync..."), this);
    step_->setObjectName(QStringLiteral("counterSyncStep"));
    step_->setAlignment(Qt::AlignCenter);
    step_->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #161747;"));
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("font-size: 12px; color: #737491;"));
    // Stays hidden until a report carries sub-progress with a text.
    message_->hide();
    column->addWidget(title);
    column->addWidget(line);
    column->addWidget(ring_, 0, Qt::AlignHCenter);
    column->addWidget(step_);
    column->addWidget(message_);
}

// Takes in one progress report; it does not make the dialog visible, which is left to the
// navigator that opened it.
void CounterSyncProgressDialog::show(const zt_sync::SyncInformation& information) {
    // A report equal to the last one is dropped, which spares the label changes and a repaint.
    if (shown_ && *shown_ == information) return;
    // Must be assigned before stepText() is called below, since that reads the step's name and
    // message from here.
    shown_ = information;
    percent_ = counterSyncPercent(information.progress, std::nullopt);
    step_->setText(stepText());
    message_->setVisible(information.isSubProgress && !information.message.isEmpty());
    message_->setText(information.message);
    // The labels repaint themselves when their text changes, but the ring is drawn by hand and
    // needs this request.
    update();
}

// Falls back from the step's name to its message and then to a general text. An empty name is
// treated like a missing one.
QString CounterSyncProgressDialog::stepText() const {
    if (!shown_) return QStringLiteral("Preparing sync...");
    if (shown_->stepName && !shown_->stepName->isEmpty()) return *shown_->stepName;
    if (!shown_->message.isEmpty()) return shown_->message;
    return QStringLiteral("Syncing...");
}

void CounterSyncProgressDialog::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring's geometry is in the dialog's coordinates, which are the painter's too. Taking 6
    // off each side leaves a circle 84 across, so the 8 wide pen, reaching 4 beyond the outline,
    // stays inside the reserved square.
    const QRectF box = QRectF(ring_->geometry()).adjusted(6, 6, -6, -6);
    painter.setPen(QPen(QColor(0xF0F9FF), 8));
    painter.drawEllipse(box);
    painter.setPen(QPen(QColor(0x2A6AB4), 8, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. 90 * 16
    // therefore starts at the top, and the negative span runs clockwise: 25 percent gives 25 * 360
    // * 16 / 100 = 1440, a quarter turn.
    painter.drawArc(box, 90 * 16, -static_cast<int>(percent_ * 360 * 16 / 100));
    painter.setPen(QColor(0x161747));
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("%1%").arg(percent_));
}

namespace {

// One flag for the whole process, true while the guard's dialog or sync page is open. It has no
// lock, so the guard is to be called from a single thread.
bool mandatoryRunning = false;

// "Mandatory Sync": closes with "Sync Now" only.
class MandatorySyncDialog : public QWidget {
public:
    explicit MandatorySyncDialog(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("mandatorySyncDialog"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#mandatorySyncDialog { background: white; }"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        auto* icon = new QLabel(QStringLiteral("\u21BB"), this);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("font-size: 40px; color: #2A6AB4;"));
        auto* title = new QLabel(QStringLiteral("Mandatory Sync"), this);
        title->setObjectName(QStringLiteral("mandatorySyncTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("font-family: Gilroy; font-size: 18px; font-weight: 700; color: #161747;"));
        auto* text = new QLabel(
            QStringLiteral("Mandatory sync is enabled for this store. Please sync your data to continue."), this);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
        auto* now = new QPushButton(QStringLiteral("Sync Now"), this);
        now->setObjectName(QStringLiteral("mandatorySyncNow"));
        now->setStyleSheet(QStringLiteral("QPushButton { background: #2A6AB4; color: white; border-radius: 12px; "
                                          "padding: 12px; font-weight: 700; }"));
        // Closing is all the button does; ensureForDateChange() waits for that and then opens the
        // sync page.
        connect(now, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this, true); });
        column->addWidget(icon);
        column->addWidget(title);
        column->addWidget(text);
        column->addWidget(now);
    }
};

}  // namespace

bool MandatorySyncGuard::isRunning() { return mandatoryRunning; }

// Returns nothing in either case, so a caller cannot tell from it whether a sync took place. A
// sync page left before completion stores no date, and the next call finds the sync still due.
QCoro::Task<void> MandatorySyncGuard::ensureForDateChange(QWidget* context) {
    if (mandatoryRunning) co_return;
    const QDate today = zt_core::DateTimeUtils::now().date();
    if (!mandatorySyncDue(settingOn(QStringLiteral("enableMandatorySyncOnDayOpen")),
                          preferences()->getString(QStringLiteral("lastMandatorySyncDate")).value_or(QString()),
                          today)) {
        co_return;
    }
    QPointer<QWidget> page(context);
    // Set before the first wait, so a second call made while the dialog is open turns back at the
    // top.
    mandatoryRunning = true;
    try {
        if (page) {
            // At most 420 wide, and narrower in a small window: a window of 360 gives 360.
            const int width = std::min(420, page->window()->width());
            co_await zt_core::AppNavigator::showDialog(page, new MandatorySyncDialog(), false, width);
            // The page may have been destroyed while the dialog was open, and the sync page needs
            // it as its starting point.
            if (page) {
                // The day is fixed before the sync page opens. A sync begun at 23:59 and finished
                // after midnight is stored under the day it began, so the new day is judged by
                // itself.
                const QString day = mandatorySyncDate(today);
                SyncPage::Options options;
                options.onSyncComplete = [day](QWidget* syncPage) {
                    // Stored before the page is popped, so the date is already in place when the
                    // waiting guard goes on.
                    preferences()->putString(QStringLiteral("lastMandatorySyncDate"), day);
                    zt_core::AppNavigator::pop(syncPage, true);
                };
                co_await zt_core::AppNavigator::push(page, SyncPage::withBlocProvider(std::move(options)));
            }
        }
    } catch (...) {
        // The failure path must reset the flag as well; left set, it would turn away later calls
        // for the rest of the process's life.
        mandatoryRunning = false;
        throw;
    }
    mandatoryRunning = false;
}

namespace {

// The refusal in the page's own language.
void showQuantityExceeds(QWidget* context) {
    zt_core::showSnackBar(context, zt_widgets::textsOf(context)->quantity_exceeds());
}

}  // namespace

// Runs without a wait, so the context needs no guarding here. The message appears only on refusal;
// an allowed quantity passes silently.
bool BillingInventoryLimitHelper::ensureProductQty(QWidget* context, std::optional<BillingMode> mode,
                                                   const std::vector<zt_core::CartItem>& cart,
                                                   const zt_core::CartItem* changed, const zt_core::Product& product,
                                                   double requested,
                                                   const std::optional<zt_core::MeasurementUnit>& measurementUnit) {
    if (InventoryLimits::productQtyAllowed(mode, cart, changed, product, requested, measurementUnit)) return true;
    showQuantityExceeds(context);
    return false;
}

// The same pattern for a line tied to a batch variant, which is judged against that variant and
// takes no measurement unit.
bool BillingInventoryLimitHelper::ensureBatchVariantQty(QWidget* context, std::optional<BillingMode> mode,
                                                        const zt_core::BatchVariant& variant,
                                                        const std::vector<zt_core::CartItem>& cart,
                                                        const zt_core::CartItem* changed,
                                                        const zt_core::Product& product, double requested) {
    if (InventoryLimits::batchVariantQtyAllowed(mode, variant, cart, changed, product, requested)) return true;
    showQuantityExceeds(context);
    return false;
}

// Loads the line's product and then hands over to one of the two checks above. The cart is taken
// by value: the line and the pointer to it refer to this coroutine's own copy, which stays put
// during the wait even if the caller's cart changes.
QCoro::Task<bool> BillingInventoryLimitHelper::ensureCartItemQty(QWidget* context, std::optional<BillingMode> mode,
                                                                 std::vector<zt_core::CartItem> cart,
                                                                 std::size_t lineIndex, double newQuantity) {
    // An index past the end is refused without a message; with three lines, index 3 is already out
    // of range.
    if (lineIndex >= cart.size()) co_return false;
    // Only a known mode that does not validate inventory skips the check; a missing mode goes on
    // to the limits.
    if (mode && !validatesInventory(*mode)) co_return true;
    // A line with a negative product id is let through before the look-up, so no stock limit
    // applies to it.
    if (cart[lineIndex].productId < 0) co_return true;
    QPointer<QWidget> page(context);
    auto products = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
    const auto loaded = co_await products->productById(cart[lineIndex].productId);
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::Product>>(&loaded)) {
        // The failed look-up refuses the change in either case; only the message depends on the
        // page still being there.
        if (page) zt_core::showSnackBar(page, failed->message);
        co_return false;
    }
    // Both checks below may show their refusal on the page, so a page that has gone must end the
    // call first.
    if (!page) co_return false;
    const zt_core::Product& product = std::get<zt_core::Result<zt_core::Product>>(loaded).data;
    const zt_core::CartItem& line = cart[lineIndex];
    // A batch variant takes precedence: only a line without one is measured against the product as
    // a whole, in the line's own unit.
    if (line.batchVariant) {
        co_return ensureBatchVariantQty(page, mode, *line.batchVariant, cart, &line, product, newQuantity);
    }
    co_return ensureProductQty(page, mode, cart, &line, product, newQuantity, line.unit);
}

}  // namespace rodi

#include "sales_guards.moc"

#include "moc_sales_guards.cpp"
