#pragma once

// One line of an expense: its category (chosen with the first line only,
// shown and locked afterwards), its name and its amount. The fields are
// checked when Add or Update is pressed (or Enter in a field), never while
// typing; Cancel and Escape close it without a result, a tap beside it does
// not. A dialog on wide windows, a bottom sheet on narrow ones.

#include <optional>
#include <vector>

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/expense_responses.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace rodi {

struct AddExpenseItemResult {
    zt_core::ExpenseCategoryDto category;
    QString name;  // trimmed
    double amount = 0;
    std::optional<int> number;  // the edited line's; none for a new line
};

}  // namespace rodi

Q_DECLARE_METATYPE(rodi::AddExpenseItemResult)

namespace rodi {

class AddExpenseItemDialog : public QWidget {
    Q_OBJECT
public:
    // Its width as a dialog (a bottom sheet takes the window's).
    static constexpr int kWidth = 420;

    static QCoro::Task<std::optional<AddExpenseItemResult>> show(QWidget* context,
                                                                 std::vector<zt_core::ExpenseCategoryDto> categories,
                                                                 std::optional<int> number, std::optional<double> amount,
                                                                 std::optional<QString> name,
                                                                 std::optional<zt_core::ExpenseCategoryDto> category);

    AddExpenseItemDialog(std::vector<zt_core::ExpenseCategoryDto> categories, std::optional<int> number,
                         std::optional<double> amount, std::optional<QString> name,
                         std::optional<zt_core::ExpenseCategoryDto> category, QWidget* parent = nullptr);

    QComboBox* categoryBox() const { return categoryBox_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* amountField() const { return amount_; }

private:
    // Runs the three checks; closes with the result when all pass.
    void confirm();
    void showLimit();

    std::vector<zt_core::ExpenseCategoryDto> categories_;
    std::optional<int> number_;
    std::optional<zt_core::ExpenseCategoryDto> selected_;
    QComboBox* categoryBox_ = nullptr;
    QLabel* categoryError_ = nullptr;
    QLabel* limit_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* nameError_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLabel* amountError_ = nullptr;
};

}  // namespace rodi
