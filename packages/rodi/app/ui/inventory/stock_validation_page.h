#pragma once

#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QVBoxLayout;

namespace rodi {

class StockTransactionCubit;

// The review of a count's discrepancies: one row per line off the back
// office's stock ("Expected Stock: " and "Stock added: "), a remark of type
// "STOCK_VARIANCE" picked for each (a tap, Enter or Space on its field), and
// Save, which sends them through the shared holder once every line has one
// ("Please select remarks for all discrepant items" otherwise). It keeps
// nothing itself: the lines live in the holder. While the remarks are out
// it shows the loading view and Save does nothing; a refused send shows its
// message and the lines come back with their remarks; on success it closes.
// Closed without Save the document stays waiting: Proceed opens it again.
class StockValidationPage : public QWidget {
    Q_OBJECT
public:
    StockValidationPage(StockTransactionCubit* cubit, bool isSideSheet, QWidget* parent = nullptr);
    // A side sheet 500 wide from 600 px, a page below; done when it closes.
    static QCoro::Task<QVariant> navigate(QWidget* context, StockTransactionCubit* cubit);

    QWidget* saveButton() const { return save_; }
    const std::vector<QLineEdit*>& remarkFields() const { return fields_; }

    void handleProceed();
    QCoro::Task<void> pickRemark(std::size_t line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();

    QPointer<StockTransactionCubit> cubit_;
    QVBoxLayout* bodyColumn_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* save_ = nullptr;
    std::vector<QLineEdit*> fields_;
    qint64 shownTransaction_ = -2;
    bool picking_ = false;
};

}  // namespace rodi
