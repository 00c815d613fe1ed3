// The printers the terminal registers, kept per device: the download is keyed
// by the device id, the configurations and the changes by the chain, and a
// change finds its printer by id on whichever device holds it.

#include <QUrl>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// A printer as the download lists it, from the posted request.
Json printerRow(qint64 id, const Json& request) {
    Json row = request;
    row["printerID"] = id;
    row["isAutomaticPrint"] = request.value("isAutomaticPrint", Json(false)) == Json(true) ? 1 : 0;
    row["isActive"] = request.value("isActive", Json(true)) == Json(false) ? 0 : 1;
    row.erase("prodList");
    row.erase("oldProdList");
    return row;
}

Json* findPrinter(SimState& state, qint64 id, QString* device = nullptr) {
    for (auto& [owner, printers] : state.printersByDevice) {
        for (Json& printer : printers) {
            if (printer.value("printerID", Json(-1)) == Json(id)) {
                if (device) *device = owner;
                return &printer;
            }
        }
    }
    return nullptr;
}

qint64 printerIdOf(const Json& body) {
    const auto it = body.find("printerID");
    return it != body.end() && it->is_number_integer() ? it->get<qint64>() : -1;
}

SimReply devicePrinters(const SimRequest&, const QStringList& captures, SimState& state) {
    const QString device = captures.isEmpty() ? QString() : QUrl::fromPercentEncoding(captures.first().toUtf8());
    const auto it = state.printersByDevice.find(device);
    return jsonReply({{"status", true}, {"data", it == state.printersByDevice.end() ? Json::array() : Json(it->second)}});
}

SimReply printerConfigs(const Json&, SimState&) {
    return jsonReply({{"status", true},
                      {"data", Json::array({{{"ID", 1}, {"configurationName", "Kitchen"}, {"entityType", "CATEGORY"},
                                             {"entityIDs", "1,2"}, {"isActive", true}}})}});
}

SimReply createPrinter(const Json& body, SimState& state) {
    const QString device = valueText(body, "deviceID");
    if (device.isEmpty()) return errorReply(400, QStringLiteral("A printer belongs to a device"));
    const qint64 id = ++state.lastPrinterId;
    state.printersByDevice[device].push_back(printerRow(id, body));
    return jsonReply({{"status", true}, {"printerID", id}, {"printerName", body.value("printerName", Json(""))},
                      {"message", "Printer created"}});
}

SimReply updatePrinter(const Json& body, SimState& state) {
    const qint64 id = printerIdOf(body);
    QString device;
    Json* printer = findPrinter(state, id, &device);
    if (!printer) return errorReply(404, QStringLiteral("Printer not found"));
    const QString target = valueText(body, "deviceID").isEmpty() ? device : valueText(body, "deviceID");
    Json row = printerRow(id, body);
    if (target == device) {
        *printer = std::move(row);
    } else {
        auto& old = state.printersByDevice[device];
        std::erase_if(old, [id](const Json& p) { return p.value("printerID", Json(-1)) == Json(id); });
        state.printersByDevice[target].push_back(std::move(row));
    }
    return jsonReply({{"status", true}, {"printerID", id}, {"printerName", body.value("printerName", Json(""))},
                      {"message", "Printer updated"}});
}

SimReply deletePrinter(const Json& body, SimState& state) {
    const qint64 id = printerIdOf(body);
    QString device;
    if (!findPrinter(state, id, &device)) return errorReply(404, QStringLiteral("Printer not found"));
    std::erase_if(state.printersByDevice[device],
                  [id](const Json& p) { return p.value("printerID", Json(-1)) == Json(id); });
    return statusOk("Printer deleted");
}

}  // namespace

void registerPrinterRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("GET", m + "getPrinters", devicePrinters);
    table.add("GET", m + "getPrinterConfigs", chainKeyed(printerConfigs));
    table.add("POST", m + "createPrinter", chainKeyed(createPrinter));
    table.add("POST", m + "updatePrinter", chainKeyed(updatePrinter));
    table.add("POST", m + "deletePrinter", chainKeyed(deletePrinter));
}

}  // namespace backoffice_sim
