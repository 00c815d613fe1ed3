#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"

#include <stdexcept>

#include "zt_core/models/restaurant/split_bill_save_request.h"

namespace zt_data_source {

// Split, close and reset of the running orders.

QCoro::Task<void> DedoDodiOrderRepositoryImpl::splitBill(zt_core::SplitBillSaveRequest) {
    throw std::logic_error("not built");
    co_return;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::closeOrder(QString, qint64) {
    throw std::logic_error("not built");
    co_return;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::closeTakeawayOrder(QString) {
    throw std::logic_error("not built");
    co_return;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::resetTable(qint64) {
    throw std::logic_error("not built");
    co_return;
}

QCoro::Task<void> DedoDodiOrderRepositoryImpl::resetOrders(qint64) {
    throw std::logic_error("not built");
    co_return;
}

}  // namespace zt_data_source
