// The preference file as it may be found on disk: opened, read and written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <QFile>
#include <QTemporaryDir>

#include "zt_core/preference/shared_pref_impl.h"
#include "quiet_console.h"

using namespace zt_core;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    for (const QString& name : {path, path + ".last-good", path + ".counters", path + ".corrupt"}) QFile::remove(name);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SharedPrefImpl::initSync(path);
    SharedPrefImpl prefs;
    // The typed reads of the start-up, sale and sync paths: a value of another
    // kind reads as absent, never a throw.
    for (const char* key : {"lastInvoiceNumber", "lastOrderID", "lastOrderNumber", "lastNCOrderID", "lastRefundOrderID",
                            "enableKotPrint", "enable_file_logging", "enable_console_logging", "enableDedoDodiSocket",
                            "enable_uniqe_invoice_no", "device_no", "customOrderPrefix", "scale", "pending_coupons"}) {
        (void)prefs.getDynamic(key);
        (void)prefs.containKey(key);
        (void)prefs.getBool(key);
        (void)prefs.getInt(key);
        (void)prefs.getDouble(key);
        (void)prefs.getString(key);
    }
    prefs.putDouble(QStringLiteral("scale"), std::numeric_limits<double>::quiet_NaN());  // refused, logged
    prefs.putInt(QStringLiteral("lastInvoiceNumber"), 1);
    prefs.putString(QStringLiteral("fuzz_probe"), QStringLiteral("written"));
    SharedPrefImpl::close();
    // What the store wrote itself must open again, whole, without being set aside.
    QFile::remove(path + ".corrupt");
    SharedPrefImpl::initSync(path);
    SharedPrefImpl reopened;
    if (reopened.getString(QStringLiteral("fuzz_probe")) != std::optional<QString>(QStringLiteral("written"))) std::abort();
    if (QFile::exists(path + ".corrupt")) std::abort();
    SharedPrefImpl::close();
    return 0;
}
