/*
 * Prepares a store with products, taxes, customers and two tenders, and lets a test drive a real
 * cart page together with the state holders behind it. Setup downloads and stores the records
 * first, then builds the holders and links the cart to its pricing, so lines can be added with or
 * without a page. A test embeds the page with its own options and services, and page and test then
 * act on the same holders. Pricing follows the cart's state changes, so a test waits for it before
 * reading amounts or rows. At the end the widgets are closed before the holders they use are
 * destroyed.
 */
#pragma once

// The retail cart page's fixture: the page over the billing screen's
// holders on the signed-in root, the demo catalogue, taxes and tenders
// downloaded, the cart priced after every state as the billing screen does.

#include <chrono>
#include <tuple>

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotimer.h>

#include "order_sale_support.h"
#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/app/ui/cart/cart_payment_launcher.h"
#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/nector/nector_balances_section.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "terminal_card_support.h"
#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "rodi/app/ui/billing/cart_page_more_opener.h"
#include "zt_data_source/repository/so_setting_repository.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/billing/page/payment_hand_over.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/shortcut_repository.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/textfields/search_field.h"

using namespace rodi::cart;
using zt_testing::await;
using zt_testing::spinUntil;

namespace cart_page_testing {

// Makes a line without the downloaded catalogue, which lets a test choose its own ids and fill a
// cart of any length. Lines meant to stay separate are given different ids by the callers.
inline zt_core::CartItem cartPageTestLine(qint64 id, const char* name, double qty, double price) {
    zt_core::CartItem c;
    c.productId = id;
    c.name = QString::fromUtf8(name);
    c.qty = qty;
    c.price = price;
    return c;
}

inline zt_core::MeasurementUnit cartPageTestUnit(const char* display) {
    zt_core::MeasurementUnit u;
    u.displayText = QString::fromUtf8(display);
    return u;
}

inline zt_core::SelectedModifier cartPageTestModifier(const char* name, double price) {
    zt_core::SelectedModifier m;
    m.product.name = QString::fromUtf8(name);
    m.product.price = price;
    return m;
}

template <typename W>
std::vector<W*> visibleChildren(QWidget* in, const QString& name) {
    // Visibility is judged relative to the given widget: a child counts if it would show once that
    // widget is shown, even if the widget itself is not on screen. A child hidden itself, or
    // through a parent in between, is left out.
    std::vector<W*> out;
    for (W* w : in->findChildren<W*>(name)) {
        if (w->isVisibleTo(in)) out.push_back(w);
    }
    return out;
}

}  // namespace cart_page_testing

using namespace cart_page_testing;

// The page over the billing screen's holders on the signed-in root: the
// demo catalogue, taxes and tenders downloaded, the cart priced after every
// state as the billing screen does.
class CartPageRoad : public UseCaseTest {
protected:
    void SetUp() override {
        // The base setup comes first, since the downloads and the repositories below are reached
        // through it.
        UseCaseTest::SetUp();
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
        // The store takes cash and UPI; no card tender is set up.
        auto payments = use<zt_data_source::PaymentAndAccountRepository>();
        std::vector<zt_core::AccountsInformationDTO> accounts;
        std::vector<zt_core::PaymentsDTO> modes;
        // Each tuple makes an account and a tender joined by the same account id. The first gives
        // account 40, named "Cash Account" with type PAYMENT_CASH, and a tender with key
        // PAYMENT_CASH that points to account 40 and is shown as "Cash".
        for (const auto& [account, key, name] : {std::tuple{40, "PAYMENT_CASH", "Cash"}, std::tuple{47, "PAYMENT_UPI", "UPI"}}) {
            accounts.push_back(zt_core::AccountsInformationDTO::fromJson(
                {{"accountID", account}, {"accountName", std::string(name) + " Account"}, {"accountType", key}}));
            modes.push_back(zt_core::PaymentsDTO::fromJson({{"accountID", account}, {"key", key}, {"printName", name},
                                                           {"paymentsUIDisplayText", name}, {"isSystemIntegrated", 0}}));
        }
        // The accounts are stored before the tenders that refer to them by id.
        await(payments->insertAccountsFromNetwork(accounts));
        await(payments->insertPaymentsFromNetwork(modes));
        download<zt_sync::SyncCustomer>();
        // Read after the product download above, as the list would otherwise miss the demo
        // products.
        for (const zt_core::Product& p :
             await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}))) {
            products.push_back(p);
        }
        // Built with empty catalogue sources; the tests take their products from the list filled
        // above.
        holders = std::make_unique<rodi::BillingStateHolders>(rodi::BillingCatalogueSources{}, std::nullopt);
        auto* cart = &holders->cart();
        auto* priced = &holders->calculateCart();
        // The cart is both sender and context, so the link ends with it. The lambda holds plain
        // pointers to two members of the holders, which is why the holders must stay in place for
        // as long as the cart can change.
        QObject::connect(cart, &zt_core::StateNotifier::stateChanged, cart,
                         [cart, priced] { priceCartState(priced, cart->state(), std::nullopt); });
    }
    void TearDown() override {
        // The order matters: the page works on the holders, so its widgets go first, then the
        // holders, and the base teardown comes last because the others may still need what it set
        // up.
        closeRoot();
        holders.reset();
        shortcuts.reset();
        UseCaseTest::TearDown();
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }

    // Starts from the registered services and empties the slot discount guard and the stock check,
    // so neither takes part unless a test sets it. Tests change single entries of the returned
    // copy to put in their own fakes.
    CartPageServices pageServices() {
        CartPageServices s = CartPageServices::fromLocator();
        s.slotDiscountGuard = {};
        s.stockCheck = {};
        return s;
    }
    // The page embedded in the host page, as the billing panel shows it.
    CartPage* embed(CartPageOptions options = {}, std::optional<CartPageServices> services = std::nullopt,
                    int width = 1280, int height = 800) {
        // Each call replaces the remembered host. A test that embeds the page several times, at
        // different sizes, closes the root between the rounds.
        host = saleHostPage(width, height);
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        // The host is the page's Qt parent and deletes it, so callers must not. Given services are
        // moved in whole; without them the defaults of the fixture are used.
        auto* page = new CartPage(std::move(options), CartPageHolders::of(*holders),
                                  services ? std::move(*services) : pageServices(), host);
        column->addWidget(page);
        settle();
        return page;
    }
    void add(const zt_core::CartItem& line) {
        // The quantity is passed beside the line as well as in it, and both come from the same
        // field so that they agree. No page is needed, so a cart can be filled before one is
        // opened.
        holders->cart().add(AddItemEvent(lineOf(line), line.qty));
        waitPriced();
    }
    void waitPriced() {
        settle(30);
        // Pricing counts as caught up when it has one amount entry per cart line: with 60 lines in
        // the cart, it waits for 60 entries. A cart without an item state has nothing to price and
        // passes at once. Since only the numbers are compared, a change that keeps the number of
        // lines is covered by the settling before and after.
        spinUntil([this] {
            const CartItemState* s = holders->cart().itemState();
            return !s || static_cast<std::size_t>(holders->calculateCart().state().lineAmountDetails.size()) ==
                              static_cast<std::size_t>(s->cartItems().size());
        }, 3000);
        settle(30);
    }
    // The index follows the order in which the repository returned the products; one past the end
    // throws instead of giving an empty line.
    zt_core::CartItem catalogue(std::size_t i, double qty = 1) { return zt_testing::catalogueLine(products.at(i), qty); }
    std::vector<CartTile*> tiles(QWidget* page) { return visibleChildren<CartTile>(page, QStringLiteral("cartTile")); }
    QString countText(QWidget* page) {
        auto* label = page->findChild<QLabel*>(QStringLiteral("cartCountText"));
        // An absent label gives an empty text, so a test can compare the result without a null
        // check.
        return label ? label->text() : QString();
    }

    std::vector<zt_core::Product> products;
    // Created anew for each test and shared by the page and the test, so a state set here directly
    // is what the page sees.
    std::unique_ptr<rodi::BillingStateHolders> holders;
    // Left empty by the setup; a test that needs shortcuts creates the manager, and the teardown
    // releases it.
    std::unique_ptr<zt_core::AppShortcutManager> shortcuts;
    // Not owned here. It stays null until a host page is made and must not be used after the root
    // is closed.
    QWidget* host = nullptr;
};
