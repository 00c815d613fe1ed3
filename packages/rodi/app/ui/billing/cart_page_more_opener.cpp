/*
 * Awaits the cart sheet and sorts its answer: the proforma text is returned, an empty answer is
 * dropped, and the rest goes to the page's cart options.
 */
#include "rodi/app/ui/billing/cart_page_more_opener.h"

#include <QWidget>

#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_page_state.h"

namespace rodi {

namespace {

QCoro::Task<std::optional<QString>> openCartPageMore(QPointer<BillingPageState> page, QWidget* context) {
    if (!page || !context) co_return std::nullopt;
    auto opening = BillingOptionMenu::openMoreOptionCart(context, page, false, false, std::nullopt);
    CartOptionAnswer answer = co_await std::move(opening);
    if (const auto* text = std::get_if<QString>(&answer); text && *text == u"Proforma Invoice") co_return *text;
    // The page may have gone while the sheet was open, so it is tested again before use; returning
    // the text above needs no page.
    if (!page || std::holds_alternative<std::monostate>(answer)) co_return std::nullopt;
    auto applying = page->cartOptions().handleCartOptionResult(std::move(answer));
    co_await std::move(applying);
    co_return std::nullopt;
}

}  // namespace

std::function<QCoro::Task<std::optional<QString>>(QWidget*)> cartPageMoreOpener(QPointer<BillingPageState> page) {
    // Holds the page weakly, so the function may outlive it and then answers nothing.
    return [page](QWidget* context) { return openCartPageMore(page, context); };
}

}  // namespace rodi
