/*
 * Shows a back bar above the proforma's body and closes itself in two ways: by the back button, or
 * when the shared delete holder reports a deletion. Either way the page is popped, which ends the
 * wait in navigate.
 */
#include "rodi/app/ui/sales_documents/proforma/proforma_detail_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"
#include "rodi/domain/sales_documents/proforma_invoices.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"

namespace rodi {

QCoro::Task<void> ProformaDetailPage::navigate(QWidget* context, std::function<void(const QString&)> onDelete,
                                               ProformaData proforma, DeleteProformaInvoiceCubit* deletes) {
    // The constructor takes the proforma before the callback, the other way round from navigate.
    // Both are moved, so they must not be used after this line.
    auto* page = new ProformaDetailPage(std::move(proforma), std::move(onDelete), deletes);
    auto pushing = zt_core::AppNavigator::push(context, page);
    co_await std::move(pushing);
}

ProformaDetailPage::ProformaDetailPage(ProformaData proforma, std::function<void(const QString&)> onDelete,
                                       DeleteProformaInvoiceCubit* deletes, QWidget* parent)
    : QWidget(parent), deletes_(deletes) {
    setObjectName(QStringLiteral("proformaDetailPage"));
    setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps this background off the bar and the body inside.
    setStyleSheet(QStringLiteral("QWidget#proformaDetailPage { background: #F5F7FA; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("proformaDetailBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#proformaDetailBar { background: white; }"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 4, 12, 4);
    auto* back = new QPushButton(QStringLiteral("←"), bar);
    back->setObjectName(QStringLiteral("proformaDetailBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFlat(true);
    back->setFixedSize(40, 40);
    connect(back, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    barRow->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Proforma Detail"), bar);
    title->setObjectName(QStringLiteral("proformaDetailTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    // The stretch of 1 gives the body the height left under the fixed bar of 56.
    body_ = new ProformaDetailBody(std::move(proforma), std::move(onDelete), deletes, this);
    column->addWidget(body_, 1);

    // Without a delete holder the page still works, but it closes by the back button alone.
    if (deletes_) {
        // Passing this as the context ends the connection when the page is destroyed, though the
        // holder may live on.
        connect(deletes_, &zt_core::StateNotifier::stateChanged, this, [this] {
            // Other states of the holder arrive here as well and leave the page open. The member
            // is a QPointer, so it reads as null if the holder has gone.
            if (!deletes_ || !std::holds_alternative<ProformaInvoiceDeleted>(deletes_->state())) return;
            zt_core::Navigator* navigator = zt_core::Navigator::of(this);
            // With no navigator, or nothing to pop, the page stays as it is.
            if (navigator && navigator->canPop()) zt_core::AppNavigator::pop(this);
        });
    }
}

}  // namespace rodi

#include "moc_proforma_detail_page.cpp"
