// The application update: "v1/merchant/checkBuildUpdate" answers from
// SimState::buildUpdate in the check reply's keys, and
// "v1/merchant/downloadBuildUpdate" hands out the package's address under
// this simulator's own "files/<name>" with its SHA-256 (hex), after putting
// the package among the served downloads. Open routes, as before.

#include <QCryptographicHash>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// Must stay equal to the number checkBuildUpdate sends as "downloadId"; it is text here because
// the posted field is compared as text.
constexpr const char* kUpdateDownloadId = "42";

QByteArray updatePackage(const SimState::BuildUpdate& update) {
    if (!update.package.isEmpty()) return update.package;
    // An installer-sized stand-in whose bytes differ from chunk to chunk.
    QByteArray bytes(256 * 1024, '\0');
    // A shift-and-xor generator with a fixed start value: each call gives the same bytes, so the
    // digest sent in one reply still fits the package served after another.
    quint32 x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    return bytes;
}

SimReply checkBuildUpdate(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    const SimState::BuildUpdate& update = state.buildUpdate;
    // An update is offered only when it is switched on, the flavor is equal, the platform is
    // listed and the version text differs. Versions are compared for difference, not order, so a
    // client reporting a higher number is offered the update too.
    const bool offered = update.offered && fieldText(fields, "flavor") == update.flavor &&
                         update.platforms.contains(fieldText(fields, "platform")) &&
                         fieldText(fields, "currentVersion") != update.version;
    if (!offered) return jsonReply({{"updateAvailable", false}});
    return jsonReply({{"updateAvailable", true},
                      {"latestVersion", update.version.toStdString()},
                      {"forceUpdate", update.forceUpdate},
                      {"releaseNotes", update.releaseNotes.toStdString()},
                      {"downloadId", 42}});
}

SimReply downloadBuildUpdate(const SimRequest& request, const QStringList&, SimState& state) {
    if (fieldText(bodyFields(request), "downloadId") != QLatin1String(kUpdateDownloadId)) {
        return errorReply(404, QStringLiteral("Unknown download"));
    }
    const SimState::BuildUpdate& update = state.buildUpdate;
    Json reply{{"version", update.version.toStdString()}, {"fileName", update.fileName.toStdString()}};
    // This fault returns early: the reply has no digest, and nothing is added to the downloads.
    if (update.fault == SimState::BuildUpdate::Fault::storeAddress) {
        reply["downloadUrl"] = "https://apps.apple.com/app/sellory-pos/id1000000000";
        return jsonReply(reply);
    }
    const QByteArray package = updatePackage(update);
    // The key is the file name that also ends the download address, so the two must stay the same.
    // A repeated request overwrites its own entry.
    state.downloads[update.fileName] = {200, "application/octet-stream", {}, package};
    // The address reuses the host and port the client called, so it reaches this simulator under
    // whatever name the client knows it by.
    const QByteArray host = request.header("Host");
    reply["downloadUrl"] = ("http://" + host + "/files/" + update.fileName.toUtf8()).toStdString();
    QByteArray digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
    if (update.fault == SimState::BuildUpdate::Fault::wrongDigest) {
        // The digest is a well-formed SHA-256 of other bytes, so only a client that hashes the
        // download and compares notices the difference.
        digest = QCryptographicHash::hash(package + "tampered", QCryptographicHash::Sha256).toHex();
    }
    // For the missing digest the key is left out altogether instead of being sent empty.
    if (update.fault != SimState::BuildUpdate::Fault::missingDigest) reply["sha256"] = digest.toStdString();
    return jsonReply(reply);
}

}  // namespace

void registerAppUpdateRoutes(RouteTable& table) {
    table.addOpen("POST", QStringLiteral("v1/merchant/checkBuildUpdate"), checkBuildUpdate);
    table.addOpen("POST", QStringLiteral("v1/merchant/downloadBuildUpdate"), downloadBuildUpdate);
}

}  // namespace backoffice_sim
