/*
 * Mirrors the downloaded printers into the printers table while keeping what the terminal itself
 * stored or deleted in the meantime. mirrorFromNetwork opens a transaction around writeAndSweep,
 * which compares the ids stored before, stored now and listed in the download, then writes and
 * finally deletes. writeOnWorker merges a downloaded printer with its stored row. A printer edited
 * on the terminal takes a separate route through updatePrinter.
 */
#include "zt_database/daos/printers_dao.h"

#include <QSet>
#include <SQLiteCpp/Database.h>

#include "zt_core/models/peripherals/printer_device.h"
#include "zt_core/utils/ipv4_address.h"
#include "zt_database/entities/downloaded_values.h"

namespace zt_database {

QCoro::Task<std::vector<Printer>> PrintersDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Printer>(db, QStringLiteral("SELECT * FROM \"printers\"")); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> PrintersDao::mirrorFromNetwork(std::vector<zt_core::PrinterSettingDto> printers,
                                                   std::vector<qint64> storedBefore) {
    // Both lists are held by shared pointers, so the transaction body can be copied and still
    // reach them when it runs. The printers stay non-const because writeAndSweep moves records out
    // of them.
    auto items = std::make_shared<std::vector<zt_core::PrinterSettingDto>>(std::move(printers));
    auto before = std::make_shared<const std::vector<qint64>>(std::move(storedBefore));
    return attachedDatabase().transaction<qint64>([this, items, before]() { return writeAndSweep(items, before); });
}

// Example: before is {1, 2, 3}, now is {1, 3, 4} and the download lists 1, 2 and 5. Printers 1 and
// 5 are written, 2 is skipped and 3 is deleted, which leaves {1, 4, 5}.
QCoro::Task<qint64> PrintersDao::writeAndSweep(std::shared_ptr<std::vector<zt_core::PrinterSettingDto>> printers,
                                               std::shared_ptr<const std::vector<qint64>> storedBefore) {
    auto read = getAll();
    // Read inside the transaction, so the comparison rests on the same state that the writes and
    // deletes below change.
    const std::vector<Printer> stored = co_await std::move(read);
    QSet<qint64> now;
    for (const Printer& row : stored) now.insert(row.printerID);
    const QSet<qint64> before(storedBefore->cbegin(), storedBefore->cend());
    QSet<qint64> listed;
    std::vector<zt_core::PrinterSettingDto> written;
    for (auto& printer : *printers) {
        // Recorded before the skip and before the move, so listed holds the whole download,
        // skipped printers included.
        listed.insert(printer.printerID);
        // Stored before but gone now means the printer was deleted here in between; writing it
        // would bring it back.
        if (before.contains(printer.printerID) && !now.contains(printer.printerID)) continue;
        written.push_back(std::move(printer));
    }
    auto write = insertFromNetwork(std::move(written));
    const qint64 count = co_await std::move(write);
    // Runs over the earlier ids, not the current ones, so a printer added since then is never
    // deleted. An empty download removes all earlier printers that are still stored.
    for (const qint64 id : before) {
        if (listed.contains(id) || !now.contains(id)) continue;
        auto remove = deletePrinterById(id);
        co_await std::move(remove);
    }
    // The result of the insert alone; deleted printers are not counted in.
    co_return count;
}

qint64 PrintersDao::writeOnWorker(SQLite::Database& db, const zt_core::PrinterSettingDto& dto) {
    // Read before the upsert, because the stored print size and device decide what is written.
    const auto stored = readAll<Printer>(db, QStringLiteral("SELECT * FROM \"printers\" WHERE \"printer_i_d\" = ?"),
                                         {SqlValue(dto.printerID)});
    // A missing and an empty size are treated alike: both fall back to the stored size, and a new
    // printer gets an empty text. A size that is sent replaces the stored one.
    QString printSize = dto.printSize.value_or(QString());
    if (printSize.isEmpty() && !stored.empty()) printSize = stored.front().printSize;
    Printer row;
    row.printerID = dto.printerID;
    row.printerName = dto.printerName;
    row.printerModel = dto.printerModel;
    row.printerType = dto.printerType;
    row.printSize = printSize;
    row.connectionType = dto.connectionType;
    row.isAutomaticPrint = flagIsOne(dto.isAutomaticPrint);
    row.numberOfPrint = dto.numberOfPrint;
    row.description = dto.description;
    // The back office keeps an address as a terminal typed it; here it is
    // stored in the form the printer is reached at.
    row.ipAddress = zt_core::withNormalizedIpv4Address(dto.ipAddress);
    row.macAddress = dto.macAddress;
    row.printerConfigID = dto.printerConfigID;
    row.isActive = flagIsOne(dto.isActive);
    // The device the back office keeps for the printer makes a printer that
    // only the download brings usable on a terminal that has no page to save
    // it. A device the terminal already stored is kept: the download never
    // overwrites it.
    const bool storedDevice = !stored.empty() && !stored.front().printerDeviceMeta.value_or(QString()).trimmed().isEmpty();
    if (!storedDevice && dto.printerDeviceMeta && !dto.printerDeviceMeta->trimmed().isEmpty()) {
        row.printerDeviceMeta = zt_core::withNormalizedDeviceAddress(*dto.printerDeviceMeta);
    }
    return upsertRow<PrintersTable>(db, row);
}

// Besides the request's own values, an update sets fixed ones: automatic print off, print count 0,
// empty description and IP address, and active on. Whatever these columns held is replaced. The
// printer id is left out because it is the key of the update.
PrintersCompanion PrintersDao::updateOf(const zt_core::PrinterRequest& request) {
    PrintersCompanion c;
    c.set(QStringLiteral("printer_name"), request.printerName);
    c.set(QStringLiteral("printer_model"), optionalValue(request.printerModel));
    c.set(QStringLiteral("printer_type"), optionalValue(request.printerType));
    c.set(QStringLiteral("print_size"), optionalValue(request.printSize));
    c.set(QStringLiteral("connection_type"), optionalValue(request.connectionType));
    c.set(QStringLiteral("is_automatic_print"), SqlValue(false));
    c.set(QStringLiteral("number_of_print"), SqlValue(qint64{0}));
    c.set(QStringLiteral("description"), QString(""));
    c.set(QStringLiteral("ip_address"), QString(""));
    c.set(QStringLiteral("mac_address"), request.macAddress);
    // A request without a configuration id stores -1, while an id of 7 stays 7.
    c.set(QStringLiteral("printer_config_i_d"), SqlValue(request.printerConfigID.value_or(-1)));
    c.set(QStringLiteral("printer_device_meta"), request.printerDeviceMeta);
    c.set(QStringLiteral("is_active"), SqlValue(true));
    return c;
}

QCoro::Task<int> PrintersDao::updatePrinter(zt_core::PrinterRequest request) {
    // Tests for absence alone, so an id of 0 passes. As this is a coroutine, the error reaches the
    // caller when the task is awaited.
    if (!request.printerID) throw NullValueError("A printer update needs the printer id");
    const qint64 id = *request.printerID;
    table();
    auto statement = attachedDatabase().run([id, change = updateOf(request)](SQLite::Database& db) {
        // The lambda at the end builds the text form on demand; it refers to the closure's own
        // change, which outlives the call.
        return updateColumnsWhere(db, declarationOf<PrintersTable>(), change.toColumns(), QStringLiteral("printer_i_d"),
                                  SqlValue(id), [&change] { return change.toString(); });
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> PrintersDao::deletePrinterById(qint64 printerId) {
    auto statement = attachedDatabase().run([printerId](SQLite::Database& db) {
        // An id that is not stored matches no row, so the statement changes nothing.
        return execute(db, QStringLiteral("DELETE FROM \"printers\" WHERE \"printer_i_d\" = ?"), {SqlValue(printerId)});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
