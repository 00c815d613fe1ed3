#pragma once

// The layout shell of the billing screen: the header, the catalogue pane
// (search, category column, sub-category chips, product area) in a box that
// blocks it while adding is not allowed, the cart pane on large windows
// (65/35) and the cart bar. It holds no state: everything it shows and does
// is handed in. Sizes follow the window-size classes: below 600 mobile,
// below 840 medium, from 1200 large; 1000 is neither medium nor large.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "rodi/domain/models/billing_param.h"
#include "zt_widgets/textfields/search_field.h"

class QLabel;
class QToolButton;

namespace zt_widgets {
class CartActionBar;
class CartActionWidget;
}  // namespace zt_widgets

namespace zt_core {
class DisabledBox;
class BillingHeaderTitle;
}  // namespace zt_core

namespace rodi {

class HoldOrderCountWidget;

// A restaurant order's ticket, bill, re-open and void buttons on the cart
// bar, with what decides which of them show; an action left empty is a
// disabled button.
struct BillingTableActions {
    std::function<void(bool shouldPrint)> onCreateKot;
    std::function<void(bool shouldPrint)> onPrintBill;
    std::function<void()> onReopenBill;
    std::function<void()> onToggleVoidMode;
    std::function<void()> onSubmitVoid;
    std::optional<zt_core::TableStatus> tableStatus;
    bool isVoidMode = false;
    bool hasNewItems = false;
};

struct BillingScaffoldParams {
    QString title;
    QWidget* productArea = nullptr;
    QWidget* categoryColumn = nullptr;
    QWidget* subCategoryRow = nullptr;
    bool showSubCategories = false;
    std::optional<QColor> categoryColumnColor;
    bool showCartBar = false;
    std::optional<QString> cartBarLabel;
    double cartAmount = 0;
    QString cartQtyDisplay = QStringLiteral("0 items");
    std::function<void()> onProceed;
    // Whether onProceed opens the payment page in a large window (true) or a
    // smaller one; none: it does in both. The proceed button shows the payment
    // shortcut only where it does, since elsewhere the two part ways.
    std::function<bool(bool large)> proceedOpensPayment;
    std::function<void()> onViewCart;
    std::function<void()> onClearCart;
    std::function<void()> onMoreOptions;
    std::function<void()> onCartMoreOptions;
    std::function<void()> onFilterTap;
    std::function<void()> onBack;
    std::function<void()> onOpenDrawer;
    int leftInset = 0;
    QWidget* cartPanel = nullptr;
    zt_widgets::TypeAheadParam searchParam;
    bool showDrawerButton = true;
    bool disableAddProduct = false;
    std::shared_ptr<const BillingParam> param;
    std::optional<QString> proceedText;
    // What a tap on the blocked catalogue says.
    std::function<void(const QString&)> onBlockedTap;
    // The held-order count; the strip under the search shows while above 0.
    int holdOrderCount = 0;
    // The strip's held-order type: the document's code, "ORDER" for a sale.
    QString holdOrderType = QStringLiteral("ORDER");
    // Beside the search field when the store manages channels; none: not shown.
    QWidget* channelDropdown = nullptr;
    // The large header's pills, offline icon and live clock; none: the
    // header shows none of them (a plain time label for the clock).
    QWidget* headerPills = nullptr;
    QWidget* offlineIndicator = nullptr;
    QWidget* headerClock = nullptr;
    // The held-order strip's "View All".
    std::function<void()> onViewHeldOrders;
    // The large cart bar's options (label -> icon) and their tap.
    std::vector<std::pair<QString, QString>> actionBarOptions;
    std::function<void(const QString&)> onCartOption;
    // The fine-dine socket's chip: in the large header, or with the actions
    // below large; none: not shown.
    QWidget* socketStatusChip = nullptr;
    // The price detail toggle, given the tapped element.
    std::function<void(QWidget*)> onViewDetail;
    // The search field's camera action (its button is not shown here).
    std::function<void()> onScanTap;
    // The tile above the category column when open items are allowed.
    QWidget* customSalesButton = nullptr;
    BillingTableActions tableActions;
};

class BillingScaffoldPage : public QWidget {
    Q_OBJECT
public:
    enum class WidthClass { mobile, medium, between, large };
    static WidthClass widthClassOf(int width);

    explicit BillingScaffoldPage(BillingScaffoldParams params, QWidget* parent = nullptr);

    // The header's title: an own title of a prefilled cart, else the mode's.
    static QString resolveBaseTitle(const QString& title, const BillingParam* param);
    // The order-type code of the pill: the mode's document code, or "ORDER".
    static QString orderTypeCode(const BillingParam* param);
    // The blocked catalogue's message for the parameter.
    static QString blockedMessageFor(const BillingParam* param);

    void setDisableAddProduct(bool disabled);
    bool addProductDisabled() const { return params_.disableAddProduct; }
    void setShowSubCategories(bool show);
    void setShowCartBar(bool show);
    // While no bar is shown: makes one as the first line would, draws it
    // once off screen and drops it (once a page).
    void warmCartBar();
    // The shown bar takes the amount and the quantity text in place.
    void setCartBar(double amount, const QString& qtyDisplay);
    void setHoldOrderCount(int count);
    // The large cart bar's options and the proceed button's text.
    void setActionBarOptions(std::vector<std::pair<QString, QString>> options);
    void setProceedText(const QString& text);
    // The smaller bar's header ("Create Purchase Order (₹15.00)"): built
    // again only when the text changes.
    void setCartBarLabel(const QString& text);
    // The bar is built again only when the buttons it shows change; its
    // buttons always run the actions given last.
    void setTableActions(BillingTableActions actions);
    zt_widgets::SearchField* searchField() const { return search_; }
    WidthClass widthClass() const { return widthClass_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildCatalogue();
    void applyWidthClass(WidthClass widthClass);
    void rebuildCartBars();
    // The bar for the width class and the parameters, in the holder, not yet
    // laid out there.
    QWidget* makeCartBar();
    bool proceedShowsShortcut() const;

    BillingScaffoldParams params_;
    bool barShowsShortcut_ = true;  // what the bars shown were built with
    bool barWarmed_ = false;
    WidthClass widthClass_ = WidthClass::large;
    QWidget* leading_ = nullptr;
    QWidget* largeHeader_ = nullptr;
    QWidget* mobileActions_ = nullptr;
    zt_core::DisabledBox* catalogueBox_ = nullptr;
    QWidget* cartPane_ = nullptr;
    QWidget* subCategoryHolder_ = nullptr;
    HoldOrderCountWidget* holdStrip_ = nullptr;
    QWidget* cartBarHolder_ = nullptr;
    // The shown cart bar: the large window's, or the smaller windows'.
    zt_widgets::CartActionBar* largeBar_ = nullptr;
    zt_widgets::CartActionWidget* smallBar_ = nullptr;
    QWidget* categoryHolder_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
};

}  // namespace rodi
