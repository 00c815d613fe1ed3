#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_requests.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/peripheral_rows.h"

namespace zt_database {

// The terminal's printers. The settings page writes a row after the back
// office took the change; the download writes the back office's view without
// touching the device the terminal stored.
class PrintersDao : public BaseDao<Printer, zt_core::PrinterSettingDto, PrintersTable> {
public:
    using BaseDao::BaseDao;
    PrintersTable& table() override { return attachedDatabase().printers(); }

    QCoro::Task<std::vector<Printer>> getAll();
    QCoro::Task<qint64> insert(Printer row) { return upsertOnWorker(std::move(row)); }
    // Looks the printer up and upserts it in one worker job: an empty print
    // size keeps the stored one (a new printer gets ""); the address, product
    // and vendor ids are never written by a download, the device meta only
    // where the terminal stored none; a dotted IPv4 address (the IP address,
    // the device's) is stored normalised.
    QCoro::Task<qint64> insertDto(zt_core::PrinterSettingDto dto) override { return insertOnWorker(std::move(dto)); }
    // The settings page's edit: rows changed (0 for an unknown id). A request
    // without a printer id throws NullValueError before any statement.
    QCoro::Task<int> updatePrinter(zt_core::PrinterRequest request);
    QCoro::Task<int> deletePrinterById(qint64 printerId);
    // The printers download: every printer written as insertDto writes it and
    // every local printer the list lacks deleted, in one transaction, so the
    // table holds the back office's printers and no others (a printer deleted
    // there, from this terminal or another, stops printing here).
    // `storedBefore` are the printer ids stored when the list was asked for:
    // the list was written at the back office before anything stored here
    // since, so only those are deleted for lacking from it, and one of them
    // that is gone by now (deleted here meanwhile) is not written back.
    QCoro::Task<qint64> mirrorFromNetwork(std::vector<zt_core::PrinterSettingDto> printers,
                                          std::vector<qint64> storedBefore);

    // The edit's change set: printer id, address, product and vendor ids
    // absent; automatic print, copies, description and IP address cleared.
    static PrintersCompanion updateOf(const zt_core::PrinterRequest& request);

protected:
    bool writesOnWorker() const override { return true; }
    QCoro::Task<qint64> writeAndSweep(std::shared_ptr<std::vector<zt_core::PrinterSettingDto>> printers,
                                      std::shared_ptr<const std::vector<qint64>> storedBefore);
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::PrinterSettingDto& dto) override;
};

}  // namespace zt_database
