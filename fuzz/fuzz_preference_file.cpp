// The preference file as it may be found on disk: opened, read and written back.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QTemporaryDir>

#include "zt_core/preference/shared_pref_impl.h"

using namespace zt_core;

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
    for (const char* key : {"lastInvoiceNumber", "lastOrderID", "enableKotPrint", "scale", "pending_coupons"}) {
        (void)prefs.getDynamic(key);
        (void)prefs.containKey(key);
    }
    prefs.putInt(QStringLiteral("lastInvoiceNumber"), 1);
    SharedPrefImpl::close();
    return 0;
}
