#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QWidget>

#include "zt_core/models/restaurant/dining_enums.h"

namespace zt_widgets {

// The keyboard label of the "open_payment" shortcut, none without a
// shortcut manager or without that shortcut.
std::optional<QString> openPaymentShortcutLabel();

// The buttons the cart's action area shows, decided from the billing
// situation; the elements draw them. Void mode comes first, then a
// fine-dining table, then a takeaway-style order, else the retail layout.
struct CartButton {
    enum class Kind {
        deleteCart,
        charge,     // to payment; carries the amount when there is one
        save,       // "Save Order" / "Save and Charge"
        printKot,   // "Print KOT"
        kotSplit,   // "Save & Print KOT" / "Save KOT"
        reOpen,
        printBill,  // "Save & Print Bill"
        billSplit,  // "Save & Print Bill" / "Save Order"
        voidCancel,
        voidReprint,
        moreDetail,
    };
    Kind kind;
    QString text;
    bool enabled = true;
};

struct CartSituation {
    bool isVoidMode = false;
    bool isDedoDodi = false;
    bool isTakeaway = false;
    bool isQsr = false;
    bool isSlaveDevice = false;
    bool showDeleteCart = false;
    bool showMoreDetail = false;
    bool disableAutomaticPrint = false;  // the store setting "disableAutomaticPrint"
    std::optional<zt_core::TableStatus> tableStatus;
    bool hasKot = false;        // onKot given
    bool hasPrintBill = false;  // onPrintBill given
    bool hasReOpen = false;
};

std::vector<CartButton> cartBarButtons(const CartSituation& s);

// The dark bar along the bottom of the billing screen: the option buttons
// (label, icon name) on the left, the cart's buttons on the right. A button
// whose action is not given is disabled.
struct CartActionBarOptions {
    std::vector<std::pair<QString, QString>> options;  // label -> icon name (inventory: label -> value)
    std::optional<QString> chargeText;
    std::optional<double> amount;
    QString chargeLabel = QStringLiteral("Charge");
    std::function<void()> onDeleteCart;
    std::function<void()> onCharge;
    std::function<void(bool)> onKot;
    std::function<void(bool)> onPrintBill;
    std::function<void()> onReOpen;
    std::function<void(const QString&)> onOptionTap;
    std::function<void()> onMoreDetail;
    std::function<void()> onVoidCancel;
    std::function<void()> onVoidReprint;
    bool isInventory = false;
    bool disableDelete = false;
    CartSituation situation;  // its has* flags are set from the actions given
    QColor kotColor = QColor(0xFFF68E1Eu);
};

class CartActionBar : public QWidget {
    Q_OBJECT
public:
    explicit CartActionBar(CartActionBarOptions options, QWidget* parent = nullptr);
    const std::vector<CartButton>& buttons() const { return buttons_; }

private:
    std::vector<CartButton> buttons_;
};

}  // namespace zt_widgets
