#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QFrame>
#include <QWidget>

#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/menu_option.h"

class QLabel;

namespace zt_widgets {

class PriceTextWrapper;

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
        viewCart,     // the footer's view-cart icon
        moreOptions,  // the footer's "apps" icon
        primary,      // the footer's primary (charge) button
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

// The footer's own switches besides the situation.
struct CartFooterFlags {
    bool showPrimary = false;
    bool showViewCart = false;
    bool showMoreOptions = false;
};
// The cart footer's buttons: as the bar's, but a fine-dining takeaway shows the
// takeaway buttons, the takeaway "Charge" carries no amount, and the icons and
// the primary button come from the footer's own switches.
std::vector<CartButton> cartFooterButtons(const CartSituation& s, const CartFooterFlags& flags);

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
    // The retail charge button's payment shortcut chip: only where the button
    // does what the shortcut does.
    bool chargeShowsPaymentShortcut = true;
    CartSituation situation;  // its has* flags are set from the actions given
    QColor kotColor = QColor(0xFFF68E1Eu);
};

class CartActionBar : public QWidget {
    Q_OBJECT
public:
    explicit CartActionBar(CartActionBarOptions options, QWidget* parent = nullptr);
    const std::vector<CartButton>& buttons() const { return buttons_; }
    // The charge button's amount, where it shows one; the rest stays.
    void setAmount(double amount);
    // The bar's ground: its white labels need it under them.
    static QColor ground();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CartButton> buttons_;
    PriceTextWrapper* amount_ = nullptr;
};

// The footer of the cart panel on small windows: the header line with its
// arrow, a dotted line, the option tiles, and the row of cart buttons.
struct CartActionWidgetOptions {
    QString primaryButtonText;
    QString headerText;
    std::optional<QString> headerSuffix;  // shown as " (" + suffix + ")"
    std::function<void()> onPrimary;
    std::function<void()> onHeaderTap;
    std::function<void()> onDeleteCart;
    std::function<void()> onMoreOptions;
    std::function<void(bool)> onKot;
    std::function<void(bool)> onPrintBill;
    std::function<void()> onReOpen;
    std::function<void()> onViewCart;  // none: onPrimary
    std::function<void()> onVoidCancel;
    std::function<void()> onVoidReprint;
    std::function<void(const QString&)> onOptionTap;
    std::vector<std::pair<QString, QString>> options;  // label -> icon name
    bool disableDelete = false;
    bool useSafeArea = false;
    // The primary button's payment shortcut chip: only where onPrimary opens
    // the payment page, as the shortcut does.
    bool primaryShowsPaymentShortcut = true;
    CartFooterFlags flags;
    CartSituation situation;  // its has* flags are set from the actions given
};

class CartActionWidget : public QWidget {
    Q_OBJECT
public:
    explicit CartActionWidget(CartActionWidgetOptions options, QWidget* parent = nullptr);
    const std::vector<CartButton>& buttons() const { return buttons_; }
    // The header line with another suffix; the rest stays.
    void setHeaderSuffix(std::optional<QString> suffix);

private:
    std::vector<CartButton> buttons_;
    QString headerText_;
    QLabel* header_ = nullptr;
};

// A row of the more-options sheet: an icon, the title, a tap.
class MenuOptionTile : public QFrame {
    Q_OBJECT
public:
    MenuOptionTile(const QString& title, QWidget* icon, std::function<void()> onTap, QColor color,
                   QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

// The content of the "More Cart Options" sheet: one tile per option and,
// always last under "Other Options", "Show DB". What "Show DB" opens, and
// whether it asks for the developer access code first, is the caller's.
class MoreCartOptionsWidget : public QWidget {
    Q_OBJECT
public:
    MoreCartOptionsWidget(std::vector<zt_core::MenuOption> options, std::function<void()> onClose,
                          std::function<void(const zt_core::MenuOption&)> onOptionSelected,
                          std::function<void()> onShowDb, QWidget* parent = nullptr);
};

}  // namespace zt_widgets
