#pragma once

// The fulfilment sheet: what one fulfilment of a sales order hands over, line
// by line or in whole bundles, with its remarks. It posts through its state
// holder (FulfillSalesOrderCubit) and closes with true once the back office
// took it; a failure leaves every line, quantity and remark as it was. It
// opens as a side sheet on windows from 600 points wide, as a page below.
// It cannot be closed while its post runs: the progress overlay holds it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/fulfill_sales_order_cubit.h"

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

class SheetPostFeedback;

// A minus or plus of the stepper: the primary colour while it may be
// pressed, grey and deaf to taps when not.
class FulfilStepButton : public QPushButton {
    Q_OBJECT
public:
    FulfilStepButton(bool plus, std::function<void()> onTap, QWidget* parent = nullptr);
    void setPressable(bool pressable);
};

// Minus, the value (at least 40 wide, centred), plus. Minus may be pressed
// while the value is above 0, plus while it is below the upper bound.
class FulfilQtyStepper : public QWidget {
    Q_OBJECT
public:
    FulfilQtyStepper(const QString& name, std::function<void()> onDecrement, std::function<void()> onIncrement,
                     QWidget* parent = nullptr);
    void showValue(double value, double upperBound);
    FulfilStepButton* minus() const { return minus_; }
    FulfilStepButton* plus() const { return plus_; }
    QLabel* value() const { return value_; }

private:
    FulfilStepButton* minus_ = nullptr;
    FulfilStepButton* plus_ = nullptr;
    QLabel* value_ = nullptr;
};

// The card of one line or one bundle: a white card with a light-blue border,
// dimmed to 55 % (over 150 ms) while it hands nothing over and could; a long
// press opens the quantity prompt unless it is fully fulfilled.
class FulfilTileCard : public QFrame {
    Q_OBJECT
public:
    // The opacity the card is drawn at, or is moving to.
    double targetOpacity() const { return targetOpacity_; }
    double opacity() const;
    QPushButton* removeButton() const { return remove_; }
    FulfilQtyStepper* stepper() const { return stepper_; }
    QLabel* checkMark() const { return check_; }
    QLabel* title() const { return title_; }
    QLabel* bottomText() const { return bottom_; }
    // The fulfilment badge, none while nothing is fulfilled.
    QWidget* badge() const { return badge_; }
    static constexpr int kLongPressMs = 500;

protected:
    FulfilTileCard(const QString& name, QWidget* parent);
    // The parts every card has; the body goes between the title row and the divider.
    void build(QWidget* icon, QWidget* body, std::function<void()> onDecrement, std::function<void()> onIncrement,
               std::function<void()> onRemove);
    void showFigures(double ordered, double fulfilled, const QString& bottom, bool fullyFulfilled, double value,
                     double upper, bool dimmed);
    virtual void longPressed() = 0;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool fullyFulfilled_ = false;

private:
    QLabel* title_ = nullptr;
    QHBoxLayout* badgeSlot_ = nullptr;
    QWidget* badge_ = nullptr;
    double badgeOrdered_ = -1, badgeFulfilled_ = -1;
    QLabel* bottom_ = nullptr;
    QLabel* check_ = nullptr;
    FulfilQtyStepper* stepper_ = nullptr;
    QPushButton* remove_ = nullptr;
    QGraphicsOpacityEffect* effect_ = nullptr;
    double targetOpacity_ = 1.0;
    int pressGeneration_ = 0;
};

// One line that is in no bundle.
class FulfillLineTile : public FulfilTileCard {
    Q_OBJECT
public:
    FulfillLineTile(FulfillSalesOrderCubit& holder, int index, QWidget* parent = nullptr);
    void showLine(const FulfillLineUi& line);
    QLabel* detailText() const { return detail_; }

protected:
    void longPressed() override;

private:
    QCoro::Task<void> askQuantity();
    QPointer<FulfillSalesOrderCubit> holder_;
    int index_;
    QLabel* detail_ = nullptr;
};

// One product of a bundle: its name and the units the bundle count gives it.
class FulfilBundleChildLine : public QWidget {
    Q_OBJECT
public:
    explicit FulfilBundleChildLine(QWidget* parent = nullptr);
    void showLine(const FulfillLineUi& line);
    QLabel* name() const { return name_; }
    QLabel* quantity() const { return quantity_; }

private:
    QLabel* name_ = nullptr;
    QLabel* quantity_ = nullptr;
};

// The lines of one bundle, moved in whole bundles.
class FulfillBundleTile : public FulfilTileCard {
    Q_OBJECT
public:
    FulfillBundleTile(FulfillSalesOrderCubit& holder, int groupIndex, QWidget* parent = nullptr);
    void showGroup(const FulfillGroupUi& group);
    const std::vector<FulfilBundleChildLine*>& children() const { return children_; }

protected:
    void longPressed() override;

private:
    std::optional<FulfillGroupUi> current() const;
    QCoro::Task<void> askBundles();
    QPointer<FulfillSalesOrderCubit> holder_;
    int groupIndex_;
    QVBoxLayout* childColumn_ = nullptr;
    std::vector<FulfilBundleChildLine*> children_;
};

class FulfillSalesOrderSheet : public QWidget {
    Q_OBJECT
public:
    struct Args {
        zt_core::SalesOrderSummary summary;
        std::vector<zt_core::SalesOrderItem> items;
        std::function<void()> onFulfilled;
        std::optional<QString> deliveryPlanId;
        std::optional<std::vector<FulfillPlanLineContext>> planContexts;
    };
    // Opens the sheet over `context`; completes with true after a fulfilment,
    // with an invalid value when it was left otherwise.
    static QCoro::Task<QVariant> open(QWidget* context, Args args,
                                      FulfillSalesOrderCubit::Services services = FulfillSalesOrderCubit::Services::fromLocator());
    // The route `open` made, at once (for a caller that does not await).
    static FulfillSalesOrderSheet* openSheet(QWidget* context, Args args, FulfillSalesOrderCubit::Services services);

    FulfillSalesOrderSheet(Args args, FulfillSalesOrderCubit::Services services, QWidget* parent = nullptr);
    ~FulfillSalesOrderSheet() override;

    FulfillSalesOrderCubit& holder() const { return *holder_; }
    QLabel* title() const { return title_; }
    QPushButton* fulfilButton() const { return fulfil_; }
    QPlainTextEdit* remarksField() const { return remarks_; }
    QLabel* totalText() const { return total_; }
    QWidget* emptyList() const { return empty_; }
    QScrollArea* list() const { return scroll_; }
    // The tiles in list order; each is a FulfillLineTile or a FulfillBundleTile.
    const std::vector<FulfilTileCard*>& tiles() const { return tiles_; }

private:
    void onState();
    // Makes the tiles again when the groups changed their shape, else shows
    // the new figures on the tiles there are.
    void showGroups();
    void submit();

    FulfillSalesOrderCubit* holder_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* close_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* empty_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* fulfil_ = nullptr;
    std::vector<FulfilTileCard*> tiles_;
    std::vector<std::vector<int>> shape_;
    std::unique_ptr<SheetPostFeedback> feedback_;
};

}  // namespace rodi
