/*
 * Gathers the session's store details and one cash declaration into a print record, then runs it
 * through a PrintHelper built for that single job. The dialog's route goes from the returned
 * function through printForDialog, which cuts the full response down to success and message; other
 * screens await printSessionCashDeclaration directly.
 */
#include "rodi/domain/print_helper/cash_declaration_printing.h"

#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

// Everything it uses is its own, so the printer function may be replaced
// while a print runs.
QCoro::Task<GenericPrintResponse> printSessionCashDeclaration(PrintHelperOptions options, bool opening,
                                                              zt_auth::CashDeclarationResult result, QString userName) {
    auto& session = zt_auth::SessionManager::instance();
    const std::optional<zt_core::SessionMeta>& meta = session.cachedMeta();
    if (!meta) {
        // The meta is read as loaded, never loaded here: a print must not
        // wait on the database behind the dialog.
        zt_logging::debugConsolePrint(
            QStringLiteral("[PrintHelper] cash declaration not printed: the session's store is not loaded"));
        co_return GenericPrintResponse{false, tillprint::ErrorType::sessionError, std::nullopt, false};
    }
    // The meta is a reference into the session, so it is read out into a record of its own before
    // the first co_await, while it cannot change underneath.
    const zt_core::StorePrintData store = buildStorePrintData(meta->store, meta->chain, session.receiptImagePath());
    const zt_core::CashDeclarationPrintData data = CashDeclarationPrintDataHelper::getCashDeclarationPrintData(
        opening, result, userName, store, session.deviceId().value_or(QString()),
        zt_core::DateTimeUtils::getCurrentDate());
    GetPrinterCubit printers(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                             zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    // The helper keeps a reference to the printers holder, so the holder is declared first and
    // both stay in this frame until the awaited print ends.
    PrintHelper helper(printers, std::move(options));
    auto printing = helper.printCashDeclaration(data);
    co_return co_await std::move(printing);
}

namespace {

QCoro::Task<CashDeclarationPrintOutcome> printForDialog(PrintHelperOptions options, bool opening,
                                                        zt_auth::CashDeclarationResult result, QString userName) {
    auto printing = printSessionCashDeclaration(std::move(options), opening, std::move(result), std::move(userName));
    const GenericPrintResponse printed = co_await std::move(printing);
    co_return CashDeclarationPrintOutcome{printed.success, printed.message};
}

}  // namespace

CashDeclarationPrinter sessionCashDeclarationPrinter(PrintHelperOptions options) {
    return [options = std::move(options)](bool opening, zt_auth::CashDeclarationResult result, QString userName) {
        // The lambda is no coroutine itself: it hands a copy of the options to a task that owns
        // its arguments. A second call finds the options intact, which moving them out would
        // prevent.
        return printForDialog(options, opening, std::move(result), std::move(userName));
    };
}

}  // namespace rodi
