#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zt_core {

// One stored value: a truth value, an integer, a real, a text or a list of texts.
using PrefValue = std::variant<bool, qint64, double, QString, QStringList>;

// Reading a key as another type than the one stored: a fault of the writer.
// The store itself reads such a value as absent (and logs it); the type is
// kept for stores that cannot.
class PreferenceTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The key-value preference store. Writes are visible to the next read at once.
// A typed read of a value stored with another kind reads as absent: one wrong
// value (an old build, a hand-edited file) must not stop a start or a sale.
class AppPreference {
public:
    virtual ~AppPreference() = default;

    virtual bool getBool(const QString& key, bool defaultValue = false) const = 0;
    virtual std::optional<qint64> getInt(const QString& key, std::optional<qint64> defaultValue = std::nullopt) const = 0;
    virtual std::optional<double> getDouble(const QString& key, std::optional<double> defaultValue = std::nullopt) const = 0;
    virtual std::optional<QString> getString(const QString& key,
                                             std::optional<QString> defaultValue = std::nullopt) const = 0;
    virtual std::optional<PrefValue> getDynamic(const QString& key) const = 0;

    virtual void putBool(const QString& key, bool value) = 0;
    virtual void putInt(const QString& key, qint64 value) = 0;
    virtual void putDouble(const QString& key, double value) = 0;
    virtual void putString(const QString& key, const QString& value) = 0;
    virtual void putDynamic(const QString& key, const QStringList& value) = 0;

    // Writes `value` unless the key already holds a truth value: a default
    // replaces what is missing or of another kind (which is logged).
    void seedBool(const QString& key, bool value);

    virtual bool containKey(const QString& key) const = 0;
    // Every stored key, in the order the store keeps them.
    virtual QStringList keys() const = 0;
    virtual void removeKey(const QString& key) = 0;
    virtual void clear() = 0;
    // Every key gone but those named in `kept`. A store that writes through
    // to a file writes it once, so a stop half-way never leaves the file
    // without the kept keys.
    virtual void clearExcept(const QStringList& kept) {
        std::vector<std::pair<QString, PrefValue>> keep;
        for (const QString& key : kept) {
            if (auto value = getDynamic(key)) keep.emplace_back(key, std::move(*value));
        }
        clear();
        putMany(keep);
    }

    // Writes every entry, later entries winning over earlier ones of the same
    // key. A store that writes through to a file writes it once for the whole
    // batch (the settings download stores some eighty keys at a time).
    virtual void putMany(const std::vector<std::pair<QString, PrefValue>>& entries) {
        for (const auto& [key, value] : entries) {
            std::visit(
                [this, &key = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, bool>) putBool(key, v);
                    else if constexpr (std::is_same_v<V, qint64>) putInt(key, v);
                    else if constexpr (std::is_same_v<V, double>) putDouble(key, v);
                    else if constexpr (std::is_same_v<V, QString>) putString(key, v);
                    else putDynamic(key, v);
                },
                value);
        }
    }
};

}  // namespace zt_core
