#pragma once

// The running restaurant orders of this store: filter chips over a grid of
// order cards, newest first, and the chosen order's detail beside the grid
// on large windows or in a side page on smaller ones. The list follows the
// local tables as they change. Keys: the arrows move over the grid, Enter
// opens the chosen order, Escape closes the side page, then the page.

#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "zt_core/models/restaurant/dining_enums.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
}

namespace rodi {

class DedoDodiSocketOperationsBloc;
class GetPrinterCubit;
class OngoingCardGrid;
class OngoingOrderCard;
class OngoingOrderDetailPane;
struct OngoingPaneHolders;

// The detail of the selected order as the page's holder has it: the pane,
// or loading, an error, the placeholder (beside the grid) or nothing.
class OngoingOrdersDetailBody : public QWidget {
    Q_OBJECT
public:
    OngoingOrdersDetailBody(const OngoingPaneHolders& holders, bool showPlaceholder, QWidget* parent = nullptr);
    ~OngoingOrdersDetailBody() override;
    OngoingOrderDetailPane* pane() const;

private:
    void render();

    std::unique_ptr<OngoingPaneHolders> holders_;
    bool showPlaceholder_;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> message_;
    QPointer<OngoingOrderDetailPane> pane_;
};

class OngoingOrdersPage : public QWidget {
    Q_OBJECT
public:
    // Pushes a new page; done when it closes. The socket holder is the
    // opener's, else the app's.
    static QCoro::Task<void> navigate(QWidget* context, DedoDodiSocketOperationsBloc* socket = nullptr);
    // The page with a holder of its own over `services` (none: the stored
    // running orders), watching them at once.
    static OngoingOrdersPage* withBlocProvider(DedoDodiSocketOperationsBloc* socket = nullptr,
                                               std::optional<OngoingOrdersServices> services = std::nullopt);
    ~OngoingOrdersPage() override;

    OngoingOrdersCubit* cubit() const { return cubit_; }
    // The ids of the orders in the grid, in grid order.
    QStringList orderIds() const;
    // The cards made, in grid order: a card is made when its row comes into view.
    std::vector<OngoingOrderCard*> cards() const;
    // The order's card, once made.
    OngoingOrderCard* card(const QString& orderId) const;
    OngoingCardGrid* grid() const { return grid_; }
    OngoingOrderDetailPane* detailPane() const;
    QWidget* sidePage() const { return sidePage_; }
    int columns() const;
    bool isLarge() const;
    // Rendered grids since the page opened, for the benchmark.
    int renders() const { return renders_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    OngoingOrdersPage(DedoDodiSocketOperationsBloc* socket, OngoingOrdersServices services, QWidget* parent = nullptr);

    struct StatusChip {
        QString label;
        std::optional<zt_core::TableStatus> tableStatus;
        std::optional<QString> slot;
        QPushButton* button = nullptr;
    };
    void buildChips(QVBoxLayout* column);
    void render();
    void renderGrid();
    void showGridMessage(QWidget* message);
    void openOrder(const QString& orderId);
    QCoro::Task<void> openSidePage();
    void moveSelection(int step);
    void openSelected();
    void tapStatusChip(const StatusChip& chip);

    OngoingOrdersCubit* cubit_ = nullptr;
    std::unique_ptr<OngoingPaneHolders> holders_;
    bool quickService_ = false;
    bool started_ = false;
    int renders_ = 0;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QWidget* typeRow_ = nullptr;
    std::vector<std::pair<QString, QPushButton*>> typeChips_;
    std::vector<StatusChip> statusChips_;
    QVBoxLayout* messageSlot_ = nullptr;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<QWidget> message_;
    OngoingCardGrid* grid_ = nullptr;
    QPointer<QWidget> sidePage_;
    bool wasLarge_ = false;
};

}  // namespace rodi
