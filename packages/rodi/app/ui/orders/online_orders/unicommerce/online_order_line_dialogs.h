#pragma once

// The dialogs of a marketplace order's lines: how much of each line is
// accepted and why the rest is refused (`PartialAcceptDialog`), and why each
// line of a refused order is refused (`RejectReasonDialog`), with their
// reason pill (`ReasonChip`). Nothing is sent from here: what the cashier
// chose reaches the callback once the dialog has closed.

#include <functional>
#include <map>
#include <vector>

#include <QPushButton>
#include <QWidget>

#include "rodi/domain/models/online_order_ui_model.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "zt_core/json/json.h"
#include "zt_core/models/restaurant/global_remark.h"

class QLabel;
class QVBoxLayout;

namespace rodi {

// A rounded light-red pill with its text in red; the whole pill is tappable.
class ReasonChip : public QPushButton {
    Q_OBJECT
public:
    ReasonChip(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);
};

// The common frame: title and close icon, the rows in a scrolling list,
// one button over the full width.
class OnlineOrderLinesDialog : public QWidget {
    Q_OBJECT
public:
    OnlineOrderLinesDialog(const QString& title, std::vector<zt_core::GlobalRemark> reasons, QWidget* parent);
    const std::vector<zt_core::GlobalRemark>& reasons() const { return reasons_; }
    // Closes without a result.
    void cancel();

protected:
    QVBoxLayout* rowsLayout() const { return rows_; }
    QPushButton* actionButton() const { return action_; }
    // The reasons in a sheet from the bottom; the chosen text, or none.
    void pickReason(std::function<void(const QString&)> chosen);
    QString defaultReason() const { return reasons_.empty() ? QString() : reasons_.front().remark; }
    // The row holding the focus, or -1.
    int focusedRow() const;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual void submit() = 0;
    virtual void step(int /*row*/, int /*by*/) {}
    // Once the rows are built, when shown and when a row changed: the list
    // as tall as its rows, within the dialog's height and the window's.
    void fitRows();

private:
    std::vector<zt_core::GlobalRemark> reasons_;
    class QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QPushButton* action_ = nullptr;
};

class PartialAcceptDialog : public OnlineOrderLinesDialog {
    Q_OBJECT
public:
    using OnSave = std::function<void(std::vector<OnlineOrderItemUi>)>;
    // A tap outside does not close it; cancelled, `onSave` is not called.
    static void show(QWidget* context, std::map<qint64, double> stock, std::vector<OnlineOrderItemUi> lines,
                     OnSave onSave, std::vector<zt_core::GlobalRemark> reasons);

    PartialAcceptDialog(std::map<qint64, double> stock, std::vector<OnlineOrderItemUi> lines, OnSave onSave,
                        std::vector<zt_core::GlobalRemark> reasons, QWidget* parent = nullptr);

    const std::vector<PartialAcceptRow>& rows() const { return rows_; }
    void minus(int row) { step(row, -1); }
    void plus(int row) { step(row, 1); }
    void removeLine(int row);
    void submit() override;

protected:
    void step(int row, int by) override;

private:
    void refreshRow(int row);

    std::map<qint64, double> stock_;
    std::vector<PartialAcceptRow> rows_;
    OnSave onSave_;
    std::vector<QLabel*> quantities_;
    std::vector<ReasonChip*> chips_;
};

class RejectReasonDialog : public OnlineOrderLinesDialog {
    Q_OBJECT
public:
    using OnSubmit = std::function<void(zt_core::Json itemTrackerList)>;
    static void show(QWidget* context, std::vector<OnlineOrderItemUi> lines, OnSubmit onSubmit,
                     std::vector<zt_core::GlobalRemark> reasons);

    RejectReasonDialog(std::vector<OnlineOrderItemUi> lines, OnSubmit onSubmit,
                       std::vector<zt_core::GlobalRemark> reasons, QWidget* parent = nullptr);
    void submit() override;

private:
    std::vector<OnlineOrderItemUi> lines_;
    std::vector<QString> reasonsChosen_;
    OnSubmit onSubmit_;
    std::vector<ReasonChip*> chips_;
};

}  // namespace rodi
