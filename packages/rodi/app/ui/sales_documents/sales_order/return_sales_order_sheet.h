#pragma once

// The return sheet: what one return of a sales order takes back from one
// source, line by line or in whole bundles, with an optional reason and
// remarks. It posts through its state holder (ReturnSalesOrderCubit), runs
// the caller's callback and closes with true once the back office took the
// return; a failure leaves the selection as it was. It opens as a side sheet
// on windows from 600 points wide, as a page below, and cannot be closed
// while its post runs.

#include <functional>
#include <memory>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/return_sales_order_cubit.h"

class QGraphicsOpacityEffect;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

class FulfilQtyStepper;
class SheetPostFeedback;

// A card of the list: one line in no bundle, or one bundle. Dimmed to 55 %
// (over 150 ms) while it could give units back and gives none.
class ReturnCard : public QFrame {
    Q_OBJECT
public:
    double targetOpacity() const { return targetOpacity_; }
    double opacity() const;
    // None on a card that is fully returned or a bundle line.
    FulfilQtyStepper* stepper() const { return stepper_; }
    QPushButton* removeButton() const { return remove_; }
    QLabel* title() const { return title_; }
    QLabel* returnedText() const { return returned_; }
    QLabel* fullyReturnedText() const { return fully_; }

protected:
    ReturnCard(const QString& name, QWidget* parent);
    void fade(bool dimmed);
    // The stepper and the remove button, in a row with `label` before them.
    QWidget* controls(const QString& label, std::function<void()> onDecrement, std::function<void()> onIncrement,
                      std::function<void()> onRemove, std::function<void(double)> onTyped, bool allowDecimal);

    QLabel* title_ = nullptr;
    QLabel* returned_ = nullptr;
    QLabel* fully_ = nullptr;
    FulfilQtyStepper* stepper_ = nullptr;
    QPushButton* remove_ = nullptr;

private:
    QGraphicsOpacityEffect* effect_ = nullptr;
    double targetOpacity_ = 1.0;
};

class ReturnLineCard : public ReturnCard {
    Q_OBJECT
public:
    ReturnLineCard(ReturnSalesOrderCubit& holder, int index, const ReturnLineUi& line, QWidget* parent = nullptr);
    void showLine(const ReturnLineUi& line);
    QLabel* detailText() const { return detail_; }

private:
    QWidget* controls_ = nullptr;
    QLabel* detail_ = nullptr;
};

// One product row under a bundle's header.
struct ReturnBundleChild {
    QLabel* name = nullptr;
    QLabel* quantity = nullptr;
    QLabel* returned = nullptr;
};

class ReturnBundleCard : public ReturnCard {
    Q_OBJECT
public:
    ReturnBundleCard(ReturnSalesOrderCubit& holder, int groupIndex, const ReturnGroupUi& group, QWidget* parent = nullptr);
    void showGroup(const ReturnGroupUi& group);
    const std::vector<ReturnBundleChild>& children() const { return children_; }

private:
    QWidget* controls_ = nullptr;
    std::vector<ReturnBundleChild> children_;
};

class ReturnSalesOrderSheet : public QWidget {
    Q_OBJECT
public:
    struct Args {
        ReturnSalesOrderSource source;
        std::function<void()> onReturned;
        // The order offered only this source (no choice was asked).
        bool singleSource = false;
    };
    // Opens the sheet over `context`; completes with true after a return,
    // with an invalid value when it was left otherwise.
    static QCoro::Task<QVariant> open(QWidget* context, Args args,
                                      ReturnSalesOrderCubit::Services services = ReturnSalesOrderCubit::Services::fromLocator());

    ReturnSalesOrderSheet(Args args, ReturnSalesOrderCubit::Services services, QWidget* parent = nullptr);
    ~ReturnSalesOrderSheet() override;

    ReturnSalesOrderCubit& holder() const { return *holder_; }
    QLabel* title() const { return title_; }
    QPushButton* returnButton() const { return submit_; }
    QPushButton* reasonRow() const { return reason_; }
    QPlainTextEdit* remarksField() const { return remarks_; }
    QLabel* emptyText() const { return empty_; }
    // The issue rows in the footer, in the order of the state's issues.
    std::vector<QLabel*> issueTexts() const;
    // The cards in list order; each a ReturnLineCard or a ReturnBundleCard.
    const std::vector<ReturnCard*>& cards() const { return cards_; }

private:
    void onState();
    void submit();
    QCoro::Task<void> pickReason();

    ReturnSalesOrderCubit* holder_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* close_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* reason_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QWidget* issues_ = nullptr;
    QVBoxLayout* issueColumn_ = nullptr;
    QPushButton* submit_ = nullptr;
    std::vector<ReturnCard*> cards_;
    std::vector<QString> shownIssues_;
    std::unique_ptr<SheetPostFeedback> feedback_;
    bool picking_ = false;
};

}  // namespace rodi
