/*
 * Decides whether a table order may be opened, and separately turns online-order status strings
 * into display text. The gate first asks the access use case; when that does not allow the order,
 * the role dialog decides instead. Both steps suspend, so the screen is tracked and looked at
 * again after each one. The status lookup runs without suspending and shares no state with the
 * gate.
 */
#include "rodi/app/utils/helpers/table_order_access_gate.h"

#include <QPointer>
#include <QWidget>

#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

QCoro::Task<bool> TableOrderAccessGate::ensure(QWidget* context, zt_core::OrderDTO order) {
    // A QPointer turns null when its widget is destroyed, which can happen while either await
    // below is suspended.
    QPointer<QWidget> page(context);
    TableOrderAccessUseCase access(zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>());
    auto evaluating = access.evaluate(order);
    const TableOrderAccess decision = co_await std::move(evaluating);
    // Checked before the decision is read, so even an allowed order gives false once the screen is
    // gone.
    if (!page) co_return false;
    if (decision == TableOrderAccess::allowed) co_return true;
    const QString message = zt_widgets::textsOf(page)->table_order_restricted_message(order.billingUserName.trimmed());
    auto asking = PermissionAuthDialog::showForRoles(page, message);
    const std::optional<zt_core::UserInfo> authorised = co_await std::move(asking);
    // An authorisation counts only while the screen that asked for it still exists.
    co_return authorised.has_value() && page;
}

// Goes from string to key to translation; an unknown string returns before the translations are
// fetched.
QString OnlineOrderStatuses::getLocalizedStatus(QWidget* context, const QString& status) {
    const std::optional<OnlineOrderStatusKey> key = onlineOrderStatusKeyFromString(status);
    if (!key) return status;
    const auto texts = zt_widgets::textsOf(context);
    switch (*key) {
    case OnlineOrderStatusKey::placed: return texts->placed();
    case OnlineOrderStatusKey::accepted: return texts->accepted();
    case OnlineOrderStatusKey::rejected: return texts->reject();
    // Both cancelled keys share one text, so the display does not tell them apart.
    case OnlineOrderStatusKey::cancelled:
    case OnlineOrderStatusKey::pistCancelled: return texts->cancel_order();
    case OnlineOrderStatusKey::invoiced: return texts->invoice();
    case OnlineOrderStatusKey::unpaid: return texts->unpaid();
    case OnlineOrderStatusKey::paid: return texts->paid();
    case OnlineOrderStatusKey::individual: return texts->individual();
    case OnlineOrderStatusKey::company: return texts->company();
    case OnlineOrderStatusKey::expired: return texts->expired();
    case OnlineOrderStatusKey::dispatched: return texts->dispatched();
    case OnlineOrderStatusKey::delivered: return texts->delivered();
    case OnlineOrderStatusKey::pistPending: return texts->pending();
    case OnlineOrderStatusKey::pistFulfilled: return texts->fulfilled();
    }
    return status;
}

}  // namespace rodi
