/*
 * Joins the core's shortcut list with the texts, groups and icons the settings page shows, and
 * makes the manager that works on that list. The two sides meet only through the shortcut id, so
 * an id renamed on one side loses its description and icon without any error.
 */
#include "rodi/app/config/rodi_shortcuts.h"

#include <map>

#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/shortcut_repository.h"

namespace rodi {

namespace {

const std::map<QString, ShortcutCatalogueEntry>& shortcutCatalogue() {
    using G = ShortcutGroup;
    // Built on the first call and only read afterwards. The map sorts by id, so the order of these
    // lines has no effect, and an id can have only one entry.
    static const std::map<QString, ShortcutCatalogueEntry> catalogue{
        {"add_customer", {G::customer, "Open the add-customer form.", "customers"}},
        {"add_discount", {G::cart, "Apply a discount to the cart.", "add_discount"}},
        {"add_charges", {G::cart, "Apply additional charges to the cart.", "add_charges"}},
        {"open_payment", {G::payment, "Proceed to the payment screen.", "billing"}},
        {"focus_search", {G::navigation, "Focus the product search field.", "search"}},
        {"hold_sale", {G::cart, "Park the current sale and clear the cart.", "hold_order"}},
        {"clear_cart", {G::cart, "Clear all items from the current cart.", "delete"}},
        {"new_sale", {G::payment, "Start a new sale from the order-success screen.", "add_circle"}},
        {"print_bill", {G::payment, "Print the receipt on the order-success screen.", "print"}},
        {"pay_cash", {G::payment, "Select Cash on the payment screen.", "cash_icon"}},
        {"pay_card", {G::payment, "Select Card on the payment screen.", "card_icon"}},
        {"pay_upi", {G::payment, "Select UPI on the payment screen.", "upi_icon"}},
        {"split_payment", {G::payment, "Toggle split-payment mode on the payment screen.", "call_split"}},
        {"accept_payment", {G::payment, "Confirm the Accept button on the payment-confirm screen.", "check_circle"}},
        {"send_kot", {G::cart, "Send the table's new items to the kitchen and print the KOT.", "ic_fd_receipt"}},
        {"confirm_dialog", {G::navigation, "Confirm the active popup dialog.", "accepted"}},
        {"open_developer_page", {G::navigation, "Open the developer settings page.", "apps"}},
    };
    return catalogue;
}

}  // namespace

// The core keeps the one list of the defaults; the application adopts it.
const QList<zt_core::AppShortcut>& rodiShortcutDefaults() {
    // Kept in a static so that the returned reference stays valid and the core's list is fetched
    // once.
    static const QList<zt_core::AppShortcut> defaults = zt_core::defaultAppShortcuts();
    return defaults;
}

QString shortcutGroupText(ShortcutGroup group) { return zt_core::enumText(group); }

ShortcutCatalogueEntry shortcutCatalogueEntry(const QString& id) {
    const auto& catalogue = shortcutCatalogue();
    const auto found = catalogue.find(id);
    // Returns a copy. "pay_cash" gives the payment group with "cash_icon", while an unknown id
    // gets the struct's own member defaults.
    return found == catalogue.end() ? ShortcutCatalogueEntry{} : found->second;
}

// Each call makes a separate manager, owned by the caller, from the same defaults.
std::unique_ptr<zt_core::AppShortcutManager> makeRodiShortcutManager(std::shared_ptr<zt_core::AppPreference> preferences) {
    return std::make_unique<zt_core::AppShortcutManager>(rodiShortcutDefaults(),
                                                         zt_core::ShortcutRepository(std::move(preferences)));
}

zt_core::AppShortcutManager& rodiShortcutManager() {
    // The first call injects the preference store, so that store must be registered before
    // anything asks for the manager. Later calls skip the injection and return the same object.
    static const std::unique_ptr<zt_core::AppShortcutManager> manager =
        makeRodiShortcutManager(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>());
    return *manager;
}

}  // namespace rodi
