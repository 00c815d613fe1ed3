/*
 * Builds the table of default key bindings that a shortcut manager starts from and resets to.
 */
#include "zt_core/shortcuts/app_shortcut.h"

namespace zt_core {

QList<AppShortcut> defaultAppShortcuts() {
    // Fills the aggregate in member order, with Shift on and Alt off. The key is the character's
    // code, so 'c' is stored as 99; letters are written in lower case because combinations are
    // compared by exact number.
    auto withShift = [](const char* id, const char* label, char key) {
        return AppShortcut{QString::fromLatin1(id), QString::fromLatin1(label), static_cast<quint64>(key), true, false};
    };
    // The ids are what stored re-bindings are looked up by, so renaming one orphans its saved
    // override. Confirm Dialog is built by hand because it takes no Shift.
    return {
        withShift("add_customer", "Add Customer", 'c'),
        withShift("add_discount", "Apply Discount", 'd'),
        withShift("add_charges", "Apply Charges", 'g'),
        withShift("open_payment", "Open Payment", 'p'),
        withShift("focus_search", "Focus Search", 'f'),
        withShift("hold_sale", "Hold Sale", 'h'),
        withShift("clear_cart", "Clear Cart", 'x'),
        withShift("new_sale", "New Sale", 'n'),
        withShift("print_bill", "Print Receipt", 'b'),
        withShift("pay_cash", "Pay with Cash", '1'),
        withShift("pay_card", "Pay with Card", '2'),
        withShift("pay_upi", "Pay with UPI", '3'),
        withShift("split_payment", "Split Payment", '4'),
        withShift("accept_payment", "Payment Accept", 'a'),
        withShift("send_kot", "Send KOT", 'k'),
        AppShortcut{QStringLiteral("confirm_dialog"), QStringLiteral("Confirm Dialog"), LogicalKey::enter, false, false},
        withShift("open_developer_page", "Developer Page", '0'),
    };
}

}  // namespace zt_core
