#pragma once

// One marketplace return's lines, asked for when the page opens: the return
// id (when the first line has one) and the PI number on top, then each line's
// SKU, item, status and its type, reason and created time, each left out when
// empty. A failed fetch says why and offers "Retry". The page only reads.

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/unicommerce_return_cubit.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace rodi {

class UnicommerceReturnOrderDetailsPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page full screen; done once it is pushed.
    static QCoro::Task<void> navigate(QWidget* context, QString orderId, QString piNumber);

    UnicommerceReturnOrderDetailsPage(QString orderId, QString piNumber,
                                      std::shared_ptr<UnicommerceUseCase> useCase = {}, QWidget* parent = nullptr);

    UnicommerceReturnCubit* cubit() const { return cubit_; }
    void fetch();

private:
    void onState();
    void showLines(const std::vector<zt_core::UnicommerceReturnDetailItem>& lines);

    QString orderId_;
    QString piNumber_;
    UnicommerceReturnCubit* cubit_;
    QStackedWidget* body_ = nullptr;
    QLabel* returnId_ = nullptr;
    QLabel* piLine_ = nullptr;
    QStackedWidget* linesArea_ = nullptr;
    QWidget* lines_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QPushButton* retry_ = nullptr;
};

}  // namespace rodi
