/*
 * Connects the sale's screens and the stored settings to the customer display service. Switching
 * the display on saves the preference, enables the service and then sets the brand from the
 * session. If the receipt image is not on disk yet, a repeating timer looks for it and sets the
 * brand again once the file is there. The watcher's state is one process-wide object, so a new
 * start replaces the previous watcher. The payment functions convert the sale's data and pass it
 * straight on.
 */
#include "rodi/domain/customer_display/customer_display_host.h"

#include <chrono>

#include <QDateTime>
#include <QFileInfo>

#include "rodi/domain/customer_display/customer_display_payments.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/timer.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// Both texts are keys of stored preferences; changing one would leave the values already saved
// under it unread.
const QString kCustomerDisplayEnabledKey = QStringLiteral("customerDisplayEnabled");
const QString kChainReceiptImagePathKey = QStringLiteral("ChainReceiptImagePath");

// What the watcher keeps between its ticks, for the process.
struct CfdBrandWatcher {
    // Null until the watcher is started and again after it is stopped.
    std::unique_ptr<zt_core::Timer> timer;
    QString lastPath;
    qint64 lastModified = -1;
    // False until a file has been found, so the first one is reported whatever its path and time.
    bool seen = false;
    // The path whose "missing" lines were written: once per path.
    QString toldEmptyFor = QStringLiteral("\x01");
    // Starts as a marker unlike an ordinary path, so the first missing file is logged.
    QString toldMissingFor = QStringLiteral("\x01");
};

// Returns a reference to the one shared object, so assigning through it resets the watcher for
// every function here.
CfdBrandWatcher& cfdBrandWatcher() {
    static CfdBrandWatcher watcher;
    return watcher;
}

void cfdPrint(const QString& line) { zt_logging::debugConsolePrint(line); }

// One tick: the file the download wrote, when it is new or changed.
void cfdBrandWatcherTick(CustomerDisplayService& display, const QString& currencySymbol, const QString& storeName) {
    // The timer keeps running while the display is off. Nothing is recorded on such a tick, so a
    // file written meanwhile is picked up by the first tick after the display is on again.
    if (!display.isEnabled()) return;
    CfdBrandWatcher& watcher = cfdBrandWatcher();
    // A standard exception, such as one from the preference lookup, ends this tick only; the next
    // one tries again.
    try {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        const QString path = prefs->getString(kChainReceiptImagePathKey).value_or(QString());
        if (path.isEmpty()) {
            if (watcher.toldEmptyFor != path) cfdPrint(QStringLiteral("CFD: watcher — kChainReceiptImagePath empty, skipping"));
            watcher.toldEmptyFor = path;
            return;
        }
        const QFileInfo file(path);
        if (!file.isFile()) {
            if (watcher.toldMissingFor != path)
                cfdPrint(QStringLiteral("CFD: watcher — File(") + path + QStringLiteral(") does not exist"));
            watcher.toldMissingFor = path;
            return;
        }
        const qint64 modified = file.lastModified().toMSecsSinceEpoch();
        // Path and time are compared together, so a download that overwrites the same path still
        // counts as a change.
        if (watcher.seen && watcher.lastPath == path && watcher.lastModified == modified) return;
        watcher.seen = true;
        watcher.lastPath = path;
        watcher.lastModified = modified;
        // The time makes the logo text differ for each rewrite of one path: logo.png modified at
        // 5000 ms gives "logo.png?v=5000". The result is therefore no longer a plain file path.
        const QString logo = path + QStringLiteral("?v=") + QString::number(modified);
        cfdPrint(QStringLiteral("CFD: watcher — brand image changed, setBrand(logoPath=") + logo + QStringLiteral(")"));
        // The timer is not stopped here, so later changes of the image are followed too.
        display.setBrand(CustomerDisplayBrand{storeName, currencySymbol, logo});
    } catch (const std::exception& e) {
        cfdPrint(QStringLiteral("CFD: watcher — exception ") + QString::fromUtf8(e.what()));
    }
}

// The name and symbol are copied into the timer's callback and stay as they are until the next
// start. The display is held by address, so it has to outlive the timer.
void startCfdBrandWatcher(CustomerDisplayService& display, const QString& currencySymbol, const QString& storeName) {
    CfdBrandWatcher& watcher = cfdBrandWatcher();
    // The old timer is stopped before its state is replaced, so two watchers never run side by
    // side.
    if (watcher.timer) watcher.timer->stop();
    watcher = CfdBrandWatcher{};
    watcher.timer = customerDisplayTimerFactory()->create();
    CustomerDisplayService* shown = &display;
    watcher.timer->start(
        std::chrono::seconds(4), [shown, currencySymbol, storeName] { cfdBrandWatcherTick(*shown, currencySymbol, storeName); },
        /*repeating=*/true);
}

}  // namespace

// The key is tested first, so a preference never written reads as off without asking for its
// value.
bool isCustomerDisplayDevEnabled() {
    try {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        return prefs->containKey(kCustomerDisplayEnabledKey) && prefs->getBool(kCustomerDisplayEnabledKey);
    } catch (...) {
        return false;
    }
}

// `display` is a reference used across the awaits, so it must live until the task has finished.
QCoro::Task<void> setCustomerDisplayEnabled(bool on, CustomerDisplayService& display) {
    try {
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(kCustomerDisplayEnabledKey, on);
    } catch (...) {
        // The switch still acts for this run.
    }
    if (on) {
        // The brand waits until enabling has finished, and is not set if enabling throws.
        co_await display.enable();
        initializeCustomerDisplayBrand(display);
    } else {
        // The brand watcher is not stopped here; its ticks return early while the display is off.
        co_await display.disable();
    }
}

void initializeCustomerDisplayBrand(CustomerDisplayService& display) {
    try {
        auto& session = zt_auth::SessionManager::instance();
        const QString storeName = session.storeName().value_or(QString());
        QString symbol;
        // Has its own handler so that a currency without a symbol costs only the symbol; the store
        // name and logo are still set.
        try {
            symbol = zt_core::NumberFormatter::currencySymbol(session.currencyCode());
        } catch (...) {
            symbol.clear();
        }
        const QString path = session.receiptImagePath();
        cfdPrint(QStringLiteral("CFD: brand init — session.receiptImagePath=\"") + path + QStringLiteral("\""));
        std::optional<QString> logo;
        if (!path.isEmpty()) {
            const bool exists = QFileInfo(path).isFile();
            cfdPrint(QStringLiteral("CFD: brand init — File(") + path + QStringLiteral(").existsSync()=") +
                     (exists ? QStringLiteral("true") : QStringLiteral("false")));
            if (exists) logo = path;
        }
        cfdPrint(QStringLiteral("CFD: brand init — setBrand(storeName=") + storeName + QStringLiteral(", logoPath=") +
                 logo.value_or(QStringLiteral("null")) + QStringLiteral(")"));
        display.setBrand(CustomerDisplayBrand{storeName, symbol, logo});
        // The brand is already set without a logo at this point, so the store name does not wait
        // for the image. The watcher reads the path from the preferences on each tick, not from
        // the session value used above.
        if (!logo) startCfdBrandWatcher(display, symbol, storeName);
    } catch (...) {
        // The display keeps the brand it had.
    }
}

// Returns a reference, so the factory can be replaced. A replacement serves watchers started
// afterwards, while a running one keeps its timer. It must not be null when a watcher starts.
std::shared_ptr<zt_core::TimerFactory>& customerDisplayTimerFactory() {
    static std::shared_ptr<zt_core::TimerFactory> factory = zt_core::qtTimerFactory();
    return factory;
}

bool customerDisplayBrandWatcherRunning() {
    const CfdBrandWatcher& watcher = cfdBrandWatcher();
    return watcher.timer && watcher.timer->isActive();
}

// Clearing the state also forgets the last image, so a later start reports the same file again.
// Without a timer only the state is reset.
void stopCustomerDisplayBrandWatcher() {
    CfdBrandWatcher& watcher = cfdBrandWatcher();
    if (watcher.timer) watcher.timer->stop();
    watcher = CfdBrandWatcher{};
}

void pushPaymentMethodsFromList(const std::vector<zt_core::Payment>& modes, double amountDue,
                                CustomerDisplayService& display) {
    display.pushPaymentMethods(customerPaymentMethodsOf(modes), amountDue);
}

void pushSelectedPaymentFromKey(const zt_core::Payment& mode, double amountDue, CustomerDisplayService& display) {
    display.pushSelectedPayment(customerPaymentMethodOf(mode), amountDue);
}

// `sumAmount` is not worked out from `tenders`, so the caller has to keep the two in step. A
// payable total of 500 with 520 tendered gives -20.
void pushCollectedFromSelections(const std::vector<zt_core::SelectedPayment>& tenders, double sumAmount,
                                 double payableTotal, CustomerDisplayService& display) {
    display.pushCollectedPayments(customerCollectedPaymentsOf(tenders), payableTotal - sumAmount);
}

void notifyPaymentSuccess(double paidAmount, CustomerDisplayService& display) {
    display.notifySuccess(paidAmount);
}

}  // namespace rodi
