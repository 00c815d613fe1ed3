#pragma once

#include <optional>

#include <QWidget>

#include "rodi/domain/inventory/forms/add_stock_cubit.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "rodi/domain/inventory/inventory_operation_mode.h"

class QStackedWidget;
class QTabBar;

namespace rodi {

class AddStockFormPage;
class AddStockReasonPage;
class SideSheetActionButtons;

// Receiving stock ("/inventory/stock-in"): "Add Stock" over two tabs that a
// tap or Next switches, never a swipe: "Add Stock Via" (the reason) and
// "Stock Information" (only for new stock; a tap on it under another reason
// stays on the first tab). Next stays off until the employee's restrictions
// have answered. New stock opens the operation page over the sheet; a source
// document closes the sheet first and opens its lines locked.
class AddStockFormTabPage : public QWidget {
    Q_OBJECT
public:
    explicit AddStockFormTabPage(add_stock::PermissionAsk ask = add_stock::registeredPermissionAsk(),
                                 AddStockCubit::Sources sources = {}, QWidget* parent = nullptr);
    // As a side sheet 500 wide on medium and wider windows, a page otherwise.
    static void navigate(QWidget* context);

    QTabBar* tabs() const { return tabs_; }
    AddStockReasonPage* reasonPage() const { return reason_; }
    AddStockFormPage* informationPage() const { return information_; }
    SideSheetActionButtons* actions() const { return actions_; }
    // The mode the stock information built last (none before).
    const std::optional<AddStockMode>& builtMode() const { return builtMode_; }

    void handleNext();

protected:
    void showEvent(class QShowEvent* event) override;

private:
    void onTab(int index);
    bool inFront() const;

    QTabBar* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    AddStockReasonPage* reason_ = nullptr;
    AddStockFormPage* information_ = nullptr;
    SideSheetActionButtons* actions_ = nullptr;
    std::optional<AddStockMode> builtMode_;
};

}  // namespace rodi
