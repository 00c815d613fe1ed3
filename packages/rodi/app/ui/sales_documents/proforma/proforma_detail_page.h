#pragma once

// One proforma invoice on a page of its own, where the window is too narrow
// for the list to show it beside itself. It shares the list's delete holder
// (it neither owns nor closes it) and closes once an invoice is deleted; the
// list underneath tells the cashier and reloads.

#include <functional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/proforma_data.h"

namespace rodi {

class DeleteProformaInvoiceCubit;
class ProformaDetailBody;

class ProformaDetailPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page over `context`; done when it is closed.
    static QCoro::Task<void> navigate(QWidget* context, std::function<void(const QString&)> onDelete,
                                      ProformaData proforma, DeleteProformaInvoiceCubit* deletes);

    ProformaDetailPage(ProformaData proforma, std::function<void(const QString&)> onDelete,
                       DeleteProformaInvoiceCubit* deletes, QWidget* parent = nullptr);

    ProformaDetailBody* body() const { return body_; }

private:
    QPointer<DeleteProformaInvoiceCubit> deletes_;
    ProformaDetailBody* body_ = nullptr;
};

}  // namespace rodi
