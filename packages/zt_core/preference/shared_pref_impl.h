#pragma once

#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

// The store's file is there but cannot be read: a failure of the machine, not
// of the caller (a PreferenceTypeError is that). A runtime_error, so older
// catch sites keep working.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one implementation of AppPreference. Every instance shares the one
// process-wide store opened by init: the values live in memory and each write
// goes through to one JSON file, replaced atomically, so that a counter written
// just before a crash is still there at the next start. The file is readable
// by its owner only: it holds session values.
class SharedPrefImpl : public AppPreference {
public:
    // Opens the store; must complete before any other operation. Without a
    // path the file is "preferences.json" in the application data folder.
    static QCoro::Task<void> init(QString filePath = {});
    static void initSync(const QString& filePath = {});
    // Drops the process-wide handle (a later init reopens the file).
    static void close();
    static bool isInitialised();
    static QString defaultFilePath();

    // A value of another kind reads as absent and is logged once per key
    // (until the key is written again); getDouble also reads an integer.
    bool getBool(const QString& key, bool defaultValue = false) const override;
    std::optional<qint64> getInt(const QString& key, std::optional<qint64> defaultValue = std::nullopt) const override;
    std::optional<double> getDouble(const QString& key, std::optional<double> defaultValue = std::nullopt) const override;
    std::optional<QString> getString(const QString& key,
                                     std::optional<QString> defaultValue = std::nullopt) const override;
    std::optional<PrefValue> getDynamic(const QString& key) const override;

    void putBool(const QString& key, bool value) override;
    void putInt(const QString& key, qint64 value) override;
    // A value that is not finite is not stored (JSON has no such number):
    // the key keeps what it held and the refusal is logged.
    void putDouble(const QString& key, double value) override;
    void putString(const QString& key, const QString& value) override;
    void putDynamic(const QString& key, const QStringList& value) override;

    bool containKey(const QString& key) const override;
    // Sorted by key, as the file lists them.
    QStringList keys() const override;
    void removeKey(const QString& key) override;
    // Every key gone, the last-good and set-aside copies beside the file too.
    void clear() override;
    // As clear, the kept keys in the same single replace of the file.
    void clearExcept(const QStringList& kept) override;
    // One replace of the file for the whole batch.
    void putMany(const std::vector<std::pair<QString, PrefValue>>& entries) override;

    // How many times the file has been replaced since the process started.
    static int fileWritesForTesting();
};

}  // namespace zt_core
