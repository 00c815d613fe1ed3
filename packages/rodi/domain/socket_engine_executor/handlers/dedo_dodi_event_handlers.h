#pragma once

// The handlers of the events other devices send: each repeats here, through
// the repositories, the change the sender made, inside its executor (so any
// failure becomes "Socket event handling failed for <event>: <error>" and
// nothing is acknowledged). An acknowledgement deletes the queued row of
// the event's key; a key still queued is this terminal's own event coming
// back, which the handlers of changes already made here skip; so is a key the
// key record holds as sent here.

#include <memory>

#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/socket_engine_executor/models/dedo_dodi_socket_events.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/socket_engine/socket_event_handler.h"

namespace zt_core {
class IDGenerator;
}
namespace zt_data_source {
class DedoDodiOrderRepository;
class DedoDodiSocketSyncRepository;
class TableRepository;
class WebSocketSyncRepository;
}  // namespace zt_data_source

namespace rodi {

class DedoDodiEventHandler : public zt_core::SocketEventHandler<SocketEventPtr> {
public:
    virtual bool canHandle(const SocketEventPtr& event) const = 0;
};

struct DedoDodiHandlerParts {
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders;
    std::shared_ptr<zt_data_source::TableRepository> tables;
    std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> queue;
    std::shared_ptr<zt_core::IDGenerator> ids;  // a voided order without reference id draws one
    std::shared_ptr<zt_data_source::WebSocketSyncRepository> sync;  // a table's whole state
    // The print jobs of the tickets printed here on a device connection;
    // each value left unset takes the product's default.
    PrintHelperOptions kotPrintOptions;
};

// The shared steps: the echo check and the acknowledgement.
class DedoDodiHandlerBase : public DedoDodiEventHandler {
public:
    explicit DedoDodiHandlerBase(DedoDodiHandlerParts parts) : parts_(std::move(parts)) {}

protected:
    QCoro::Task<bool> isLocalEcho(std::optional<QString> key) const;
    QCoro::Task<void> acknowledge(std::optional<QString> key) const;
    // The acknowledgement as the executor's success step.
    zt_core::SocketEventExecutor::Action acknowledgement(std::optional<QString> key) const;
    // The action in the executor, acknowledged on success.
    QCoro::Task<zt_core::SocketResult> execute(QString eventName, zt_core::SocketEventExecutor::Action action,
                                               std::optional<QString> key) const;
    // The number a received ticket is stored under: its own when the order
    // does not hold it; none when the ticket is this terminal's own, stored
    // already; on a clash with another ticket of that number the earlier key
    // keeps it and the other moves with its lines to the highest + 1.
    QCoro::Task<std::optional<qint64>> settleTicketNumber(QString prefix, zt_core::CreateKotCommand command,
                                                          QString key, bool own) const;
    // The ticket on this terminal's kitchen printers, over a printer list of
    // its own; true when the print reports success.
    QCoro::Task<bool> printTicket(zt_core::CreateKotCommand command) const;
    // A received ticket that asks for paper, printed when tickets print here
    // and it is not on paper here yet, then marked "PRINTED".
    QCoro::Task<void> printReceivedTicket(zt_core::CreateKotCommand command) const;

    DedoDodiHandlerParts parts_;
};

template <typename E>
class DedoDodiHandlerOf : public DedoDodiHandlerBase {
public:
    using DedoDodiHandlerBase::DedoDodiHandlerBase;
    bool canHandle(const SocketEventPtr& event) const override {
        return event && dynamic_cast<const E*>(event.get()) != nullptr;
    }
    QCoro::Task<zt_core::SocketResult> handle(SocketEventPtr event) override {
        auto typed = std::dynamic_pointer_cast<E>(event);
        if (!typed) co_return zt_core::SocketResult::fromError("Wrong event for its handler: " + event->eventName);
        auto running = run(std::move(typed));
        co_return co_await std::move(running);
    }

protected:
    virtual QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<E> event) = 0;
};

class HandleOpenTableEvent : public DedoDodiHandlerOf<OpenTableSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<OpenTableSocketEvent> event) override;
};

class HandleReserveTableEvent : public DedoDodiHandlerOf<ReserveTableSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<ReserveTableSocketEvent> event) override;
};

class HandleMergeTableEvent : public DedoDodiHandlerOf<MergeTableSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<MergeTableSocketEvent> event) override;
};

class HandleSplitTableEvent : public DedoDodiHandlerOf<SplitTableSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<SplitTableSocketEvent> event) override;
};

class HandleChangeTableEvent : public DedoDodiHandlerOf<ChangeTableSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<ChangeTableSocketEvent> event) override;
};

class HandleReOpenTableEvent : public DedoDodiHandlerOf<ReOpenTableSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<ReOpenTableSocketEvent> event) override;
};

// Deletes the refused event's row and answers the server's text as a failure.
class HandleServerErrorEvent : public DedoDodiHandlerOf<ServerErrorSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<ServerErrorSocketEvent> event) override;
};

class HandleKotPreparedEvent : public DedoDodiHandlerOf<KotPreparedSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<KotPreparedSocketEvent> event) override;
};

class HandleKotDeliveredEvent : public DedoDodiHandlerOf<KotDeliveredSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<KotDeliveredSocketEvent> event) override;
};

class HandleKotVoidEvent : public DedoDodiHandlerOf<KotVoidSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<KotVoidSocketEvent> event) override;
};

class HandleBillPrintEvent : public DedoDodiHandlerOf<BillPrintSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<BillPrintSocketEvent> event) override;
};

class HandleCompleteOrderEvent : public DedoDodiHandlerOf<CompleteOrderSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<CompleteOrderSocketEvent> event) override;
};

// A ticket another device made, stored with the saves a local ticket uses
// unless the order holds its number already (then only the table is marked
// running), and printed on this terminal's kitchen printers when it asks
// for paper and tickets print here.
class HandleKotPrintEvent : public DedoDodiHandlerOf<KotPrintSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<KotPrintSocketEvent> event) override;
};

class HandleTakeAwayOrderEvent : public DedoDodiHandlerOf<TakeAwayOrderSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<TakeAwayOrderSocketEvent> event) override;
};

// Customer, billing user and pax, adjustments, amounts and line prices of
// an order this terminal holds.
class HandleUpdateOrderEvent : public DedoDodiHandlerOf<UpdateOrderSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<UpdateOrderSocketEvent> event) override;
};

// The bills another device split off an order: the moved lines become new
// "BILL_PRINTED" orders in one transaction of the order repository.
class HandleSplitOrderEvent : public DedoDodiHandlerOf<SplitOrderSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<SplitOrderSocketEvent> event) override;
};

// A table's whole state from another device (the answer to this terminal's
// table fetch among others): the table's orders, tickets, lines and voids
// brought up to it. Acknowledged only for this terminal's own fetch key.
class HandleTableDetailsEvent : public DedoDodiHandlerOf<TableDetailsSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<TableDetailsSocketEvent> event) override;
};

// An integration produced something new: the online-order screens are told
// on the app-wide bus. Nothing is stored, nothing acknowledged.
class HandleSyncIntegrationEvent : public DedoDodiHandlerOf<SyncIntegrationSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<SyncIntegrationSocketEvent> event) override;
};

// The whole store's state on connecting: stored in one transaction, then,
// when kitchen tickets are printed here, every ticket still waiting is
// printed one after the other and marked printed once on paper. Nothing is
// acknowledged: the server sends it unasked.
class HandleDeviceConnectionEvent : public DedoDodiHandlerOf<DeviceConnectionSocketEvent> {
public:
    using DedoDodiHandlerOf::DedoDodiHandlerOf;

protected:
    QCoro::Task<zt_core::SocketResult> run(std::shared_ptr<DeviceConnectionSocketEvent> event) override;

private:
    QCoro::Task<void> printPendingKots() const;
};

}  // namespace rodi
