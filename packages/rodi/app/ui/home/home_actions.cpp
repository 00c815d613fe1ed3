/*
 * Opens pages by path, runs a till money movement from declaration to printed slip, and builds and
 * opens the chat support links. The flows are coroutines that suspend while a dialog, a request or
 * a page is awaited, so the till and chat flows hold the calling widget in a QPointer and test it
 * before they show anything after a wait. Chat support falls back on openHomeRoute when neither
 * link opens. What those two flows catch ends as a snack bar on the calling page, through
 * homeSnack, as long as that page still stands.
 */
#include "rodi/app/ui/home/home_actions.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrlQuery>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/quick_bill/quick_bill_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/tavoro/transaction_history_page.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/domain/print_helper/cash_declaration_printing.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kHomeActionsTag = QStringLiteral("HomeActions");

// A null context or an empty message shows nothing, so an answer without text stays silent. Error
// is the default type; success has to be asked for.
void homeSnack(QWidget* context, const QString& message, zt_core::AlertType type = zt_core::AlertType::error) {
    if (!context || message.isEmpty()) return;
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

// The service's refusals read "Exception: <message>"; the cashier sees the message.
QString refusalText(const std::exception& e) {
    QString text = QString::fromUtf8(e.what());
    // The prefix is 11 characters long: "Exception: Date is blank" becomes "Date is blank", and a
    // text without it comes back whole.
    if (text.startsWith(QStringLiteral("Exception: "))) text = text.mid(11);
    return text;
}

}  // namespace

// The special paths are tried before the route table, so the table is only the last resort for
// them. `replace` is handed on for billing, the transaction history and the pages of the table;
// the other special cases open without it.
QCoro::Task<void> openHomeRoute(QWidget* context, QString location, bool replace) {
    const RouteMatch match = routeMatch(location);
    const QString& path = match.path;
    // The floor screen is pushed with its own state holders, not built from the route table.
    if (path == QLatin1String("/tables")) {
        auto opening = TablesPage::navigate(context);
        co_await std::move(opening);
        co_return;
    }
    // A quick-service store with the captain app sells its orders as quick-service ones.
    if (path == QLatin1String("/billing") &&
        zt_auth::SessionManager::instance().industry().industrySubType == zt_core::IndustrySubType::qsr &&
        zt_core::SettingHelper::isCaptainAppEnabled()) {
        // Needs both the store type and the setting; otherwise "/billing" goes on to the route
        // table below.
        auto opening = BillingPage::navigate(context, std::make_shared<QsrBillingParam>(), replace);
        co_await std::move(opening);
        co_return;
    }
    // The language list is a dialog over the page it is opened from, not a page.
    if (path == QLatin1String("/language")) {
        auto showing = openLanguageSelection(context);
        co_await std::move(showing);
        co_return;
    }
    if (path == QLatin1String("/settings/shortcuts")) {
        auto opening = openShortcutSettings(context);
        co_await std::move(opening);
        co_return;
    }
    // The merchant's transaction history comes with its own state holders.
    if (path == QLatin1String("/payment-transactions")) {
        TransactionHistoryPage::navigate(context, replace);
        co_return;
    }
    // The quick bill makes its own cart and order holders at each opening.
    if (path == QLatin1String("/quick-bill")) {
        auto opening = QuickBillPage::navigate(context);
        co_await std::move(opening);
        co_return;
    }
    QWidget* page = nullptr;
    for (const RodiRoute& route : rodiRoutes()) {
        if (route.path == path) {
            page = route.build(match);
            break;
        }
    }
    // Null here means that no entry has this path or that its build gave no page. Both get the
    // placeholder, named by the path without its slash: "/reports" shows "reports".
    if (!page) page = new NotBuiltPage(path.mid(1), QStringLiteral("This screen is not available in this build yet."));
    if (!replace) {
        auto opening = rodiNavigate(context, path, page);
        co_await std::move(opening);
        co_return;
    }
    // A replacing page is pushed directly instead of through rodiNavigate, so its route name has
    // to be set by hand.
    zt_core::PushOptions options;
    options.routeName = path;
    options.replace = true;
    auto opening = zt_core::AppNavigator::push(context, page, options);
    co_await std::move(opening);
}

// Each step can end the flow: without an active shift there is no dialog, without a declaration no
// posting, without an accepted posting no slip and no `refreshed`. `options` is taken by value so
// that its callback lives in the coroutine frame until the end.
QCoro::Task<void> openTillManagement(QWidget* context, TillManagementOptions options) {
    QPointer<QWidget> page(context);
    const QString unavailable = QStringLiteral("Open shift details are unavailable.");
    zt_auth::OpenShiftCubit* shifts = nullptr;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(context)) shifts = scope->holder<zt_auth::OpenShiftCubit>();
    // `info` stays null without a scope, without a holder in it, or while the state is of another
    // kind; all three get the message of an inactive shift.
    const auto* info = shifts ? std::get_if<zt_auth::OpenShiftInfo>(&shifts->state()) : nullptr;
    if (!info || !info->shift || info->shift->isActive != 1) {
        homeSnack(context, unavailable);
        co_return;
    }
    // Copied because `info` points into the holder's state, which can change while the dialog is
    // open, and the shift's ids are read after that wait.
    const zt_core::StoreShiftRequest shift = *info->shift;
    auto declaring = CashDeclarationDialog::navigate(shift, context, false, true);
    const std::optional<zt_auth::CashDeclarationResult> result = co_await std::move(declaring);
    if (!page || !result || !result->bankingType) co_return;

    auto& session = zt_auth::SessionManager::instance();
    // The two fallbacks run in opposite directions: the session's user wins over the shift's, but
    // the shift's date wins over the session's. A shift date of only spaces counts as missing, so
    // the session's date is posted.
    const QString userName = session.userName().value_or(QString()).isEmpty() ? shift.userName : *session.userName();
    const QString posDate = shift.posDate.value_or(QString()).trimmed().isEmpty() ? session.posDate() : *shift.posDate;
    zt_core::GenericApiResponse answer;
    try {
        // Made inside the try so that a dependency that cannot be obtained is reported like a
        // failed request.
        CashDeclarationService service(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>(),
                                       zt_core::CoreDependencyInjection::inject<zt_network::ApiService>());
        auto posting = service.submitBankTransaction(shift.batchID, shift.deviceID, posDate, result->tenderDeclarations,
                                                     *result->bankingType, result->declaredAmount, userName);
        answer = co_await std::move(posting);
    } catch (const CashDeclarationError& e) {
        // A refused movement (a blank shift, date, device or user) is said,
        // never left to the uncaught-error log with the cashier unaware.
        if (page) homeSnack(page, refusalText(e));
        co_return;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QStringLiteral("Till movement failed: ") + QString::fromUtf8(e.what()),
                                                kHomeActionsTag);
        if (page) homeSnack(page, refusalText(e));
        co_return;
    }
    if (!page) co_return;
    // A request that went through can still be refused; nothing is printed then.
    if (!answer.status) {
        homeSnack(page, answer.message);
        co_return;
    }
    // Printing follows the posting and cannot undo it: whatever the printer answers, the success
    // message and `refreshed` still come after.
    auto printing = printSessionCashDeclaration(options.print, false, *result, userName);
    const GenericPrintResponse printed = co_await std::move(printing);
    if (!page) co_return;
    PrinterErrorHelper::showPrinterErrorMessage(page, printed);
    homeSnack(page, answer.message, zt_core::AlertType::success);
    if (options.refreshed) options.refreshed();
}

ChatSupportLinks chatSupportLinks(const QString& supportPhone, const QString& storeName, const QString& chainId,
                                  const QString& storeId, const QString& deviceId) {
    ChatSupportLinks links;
    links.message = QStringList{QStringLiteral("Hi Sellory Team!"), QStringLiteral("Here are my store details"),
                                QStringLiteral("Company Name: ") + storeName, QStringLiteral("Chain ID: ") + chainId,
                                QStringLiteral("Store ID: ") + storeId, QStringLiteral("Device ID: ") + deviceId}
                        .join(QLatin1Char('\n'));
    // The text goes percent-encoded as one query value; the phone as given.
    QUrlQuery query;
    // Both values are encoded: a phone of "+100" travels as "%2B100", since a bare plus in a query
    // is commonly read as a space, and the message's line breaks become "%0A".
    query.addQueryItem(QStringLiteral("phone"), QString::fromUtf8(QUrl::toPercentEncoding(supportPhone)));
    query.addQueryItem(QStringLiteral("text"), QString::fromUtf8(QUrl::toPercentEncoding(links.message)));
    links.app = QUrl(QStringLiteral("whatsapp://send"));
    links.app.setQuery(query);
    links.web = QUrl(QStringLiteral("https://api.whatsapp.com/send"));
    links.web.setQuery(query);
    return links;
}

// Hands out a reference to one shared object, so an assignment holds for the whole program until
// the next one.
UrlOpener& homeUrlOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QCoro::Task<void> openChatSupport(QWidget* context) {
    QPointer<QWidget> page(context);
    try {
        auto& session = zt_auth::SessionManager::instance();
        QString phone;
        if (zt_core::CoreDependencyInjection::locator().isRegistered<zt_core::AppConfig>()) {
            const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
            if (config && config->supportPhone) phone = *config->supportPhone;
        }
        const auto text = [](const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); };
        const ChatSupportLinks links = chatSupportLinks(phone, session.storeName().value_or(QString()),
                                                        text(session.chainID()), text(session.storeID()),
                                                        session.deviceId().value_or(QString()));
        const UrlOpener& open = homeUrlOpener();
        // The first link the opener accepts ends the flow. An empty opener skips both and leads to
        // the help page.
        if (open && open(links.app)) co_return;
        if (open && open(links.web)) co_return;
        if (!page) co_return;
        auto helping = openHomeRoute(page, QStringLiteral("/help-support"));
        co_await std::move(helping);
    } catch (const std::exception&) {
        if (page) homeSnack(page, zt_widgets::textsOf(page.data())->not_implemented());
    }
}

}  // namespace rodi
