#pragma once

// Creates an expense or changes a listed one: the category comes with the
// first line, lines are added, edited and deleted through the item dialog, a
// remark is written, and Save sends it once through SaveExpenseOrderCubit.
// A successful save shows its dialog and closes the page with true, so the
// list reloads. While a save is out the page cannot be left; otherwise the
// back arrow and Escape ask before a draft with lines is thrown away. An
// expense sent earlier without an answer is offered again by the next editor
// of a new expense (or of that expense), with the id it went under.

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/expense_management/expense_draft.h"
#include "zt_core/models/inventory/expense_responses.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace rodi {

class SaveExpenseOrderCubit;

class ExpenseEditorPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideSheetWidth = 560;

    // A side sheet 560 wide on medium and wider windows, a page otherwise;
    // true after a save, none when left without one.
    static QCoro::Task<std::optional<bool>> navigate(QWidget* context, std::vector<zt_core::ExpenseCategoryDto> categories,
                                                     std::optional<qint64> expenseOrderId);

    // The holder is adopted (a new one when none is given).
    ExpenseEditorPage(std::vector<zt_core::ExpenseCategoryDto> categories, std::optional<qint64> expenseOrderId,
                      SaveExpenseOrderCubit* saver = nullptr, QWidget* parent = nullptr);

    const ExpenseDraft& draft() const { return draft_; }
    SaveExpenseOrderCubit* saver() const { return saver_; }
    // The id a new expense goes under, made at its first Save.
    std::optional<qint64> newExpenseId() const { return newId_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> editItem(std::optional<int> number);
    QCoro::Task<void> deleteItem(int number);
    QCoro::Task<void> leave();
    QCoro::Task<void> succeeded(QString message, bool voided);
    void save();
    void onSaveState();
    void render();
    void takeUpHeld();

    std::vector<zt_core::ExpenseCategoryDto> categories_;
    std::optional<qint64> orderId_;
    SaveExpenseOrderCubit* saver_ = nullptr;
    ExpenseDraft draft_;
    std::optional<qint64> newId_;
    bool loading_ = false;
    bool started_ = false;
    bool busy_ = false;  // a dialog of the page is open
    bool resumedHeld_ = false;

    QLabel* title_ = nullptr;
    QLabel* heldNotice_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* progress_ = nullptr;
    QWidget* empty_ = nullptr;
    QPushButton* emptySave_ = nullptr;
    QWidget* items_ = nullptr;
    QLabel* categoryName_ = nullptr;
    QLabel* orderNumber_ = nullptr;
    QLabel* limit_ = nullptr;
    QWidget* lines_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QPushButton* newItem_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace rodi
