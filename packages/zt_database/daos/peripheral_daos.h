#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/peripherals/mapped_payment_terminal.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/peripheral_rows.h"

// The accessors of the routing rules, remarks and mapped terminals: records
// of the back office upserted by their ids (a null text keeps the stored
// value), never deleted here.

namespace zt_database {

class PrinterConfigurationDao
    : public BaseDao<PrinterConfiguration, zt_core::PrinterConfigurationDto, PrinterConfigurationEntityTable> {
public:
    using BaseDao::BaseDao;
    PrinterConfigurationEntityTable& table() override { return attachedDatabase().printerConfigurationEntity(); }

    QCoro::Task<std::vector<PrinterConfiguration>> getAll();
    QCoro::Task<std::optional<PrinterConfiguration>> getById(qint64 id);
    QCoro::Task<qint64> insert(PrinterConfiguration row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::PrinterConfigurationDto dto) override { return insertOnWorker(std::move(dto)); }

    static PrinterConfiguration toRow(const zt_core::PrinterConfigurationDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::PrinterConfigurationDto& dto) override;
};

class GlobalRemarkDao : public BaseDao<GlobalRemarks, zt_core::GlobalRemarkDTO, GlobalRemarkEntityTable> {
public:
    using BaseDao::BaseDao;
    GlobalRemarkEntityTable& table() override { return attachedDatabase().globalRemarkEntity(); }

    // The remarks of one type code, compared exactly (letter case too),
    // active or not.
    QCoro::Task<std::vector<GlobalRemarks>> getByType(QString remarkTypeVal);
    QCoro::Task<qint64> insert(GlobalRemarks row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::GlobalRemarkDTO dto) override { return insertOnWorker(std::move(dto)); }

    // Both flags are on above 0.
    static GlobalRemarks toRow(const zt_core::GlobalRemarkDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::GlobalRemarkDTO& dto) override;
};

class MappedPaymentTerminalDao
    : public BaseDao<MappedPaymentTerminal, zt_core::MappedPaymentTerminalDTO, MappedPaymentTerminalEntityTable> {
public:
    using BaseDao::BaseDao;
    MappedPaymentTerminalEntityTable& table() override { return attachedDatabase().mappedPaymentTerminalEntity(); }

    // Every terminal, inactive and other stores' ones too, by device id.
    QCoro::Task<std::vector<MappedPaymentTerminal>> getAll();
    QCoro::Task<qint64> insert(MappedPaymentTerminal row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::MappedPaymentTerminalDTO dto) override { return insertOnWorker(std::move(dto)); }

    static MappedPaymentTerminal toRow(const zt_core::MappedPaymentTerminalDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::MappedPaymentTerminalDTO& dto) override;
};

}  // namespace zt_database
