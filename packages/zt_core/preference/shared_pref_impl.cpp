#include "zt_core/preference/shared_pref_impl.h"

#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "zt_core/json/json.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

int fileWrites = 0;

class PreferenceStore {
public:
    explicit PreferenceStore(QString path) : path_(std::move(path)) { load(); }

    const PrefValue* find(const QString& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void put(const QString& key, PrefValue value) {
        values_.insert_or_assign(key, std::move(value));
        save();
    }
    void putMany(const std::vector<std::pair<QString, PrefValue>>& entries) {
        if (entries.empty()) return;
        for (const auto& [key, value] : entries) values_.insert_or_assign(key, value);
        save();
    }
    void remove(const QString& key) {
        if (values_.erase(key) > 0) save();
    }
    void clear() {
        values_.clear();
        save();
    }

private:
    void load() {
        QFile file(path_);
        if (!file.exists()) return;
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("Cannot open the preference file " + path_.toStdString());
        }
        const QByteArray bytes = file.readAll();
        file.close();
        const Json doc = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
        if (!doc.is_object()) {
            // Keep the unreadable file for support rather than overwriting it.
            QFile::remove(path_ + QStringLiteral(".corrupt"));
            QFile::rename(path_, path_ + QStringLiteral(".corrupt"));
            return;
        }
        for (const auto& [key, v] : doc.items()) {
            const QString k = QString::fromStdString(key);
            if (v.is_boolean()) {
                values_.emplace(k, v.get<bool>());
            } else if (v.is_number_integer()) {
                values_.emplace(k, static_cast<qint64>(v.get<std::int64_t>()));
            } else if (v.is_number_float()) {
                values_.emplace(k, v.get<double>());
            } else if (v.is_string()) {
                values_.emplace(k, QString::fromStdString(v.get<std::string>()));
            } else if (v.is_array()) {
                QStringList list;
                for (const auto& e : v) {
                    if (e.is_string()) list.push_back(QString::fromStdString(e.get<std::string>()));
                }
                values_.emplace(k, list);
            }
        }
    }

    void save() const {
        Json doc = Json::object();
        for (const auto& [key, value] : values_) {
            // Init-capture: clang 14 cannot capture a structured binding by name.
            std::visit([&doc, &key = key](const auto& v) { doc[key.toStdString()] = v; }, value);
        }
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QSaveFile file(path_);
        const std::string text = doc.dump(1);
        constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // The value stays readable in memory; a counter that did not reach the
        // disk must at least be visible in the log.
        // The rights go on the temporary file before a byte is written, so the
        // renamed file is never readable by others, not even for a moment.
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file.commit()) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("Preferences could not be written to ") + path_, QStringLiteral("SharedPrefImpl"),
                zt_logging::LogContext::object(), file.errorString());
            return;
        }
        ++fileWrites;
    }

    QString path_;
    std::map<QString, PrefValue> values_;
};

std::unique_ptr<PreferenceStore>& storeHandle() {
    static std::unique_ptr<PreferenceStore> handle;
    return handle;
}

PreferenceStore& store() {
    auto& handle = storeHandle();
    if (!handle) throw std::logic_error("AppPreference used before SharedPrefImpl::init completed");
    return *handle;
}

template <typename T>
std::optional<T> typed(const QString& key) {
    const PrefValue* v = store().find(key);
    if (!v) return std::nullopt;
    if (const T* t = std::get_if<T>(v)) return *t;
    throw PreferenceTypeError("Preference \"" + key.toStdString() + "\" holds a value of another type");
}

}  // namespace

QString SharedPrefImpl::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
}

void SharedPrefImpl::initSync(const QString& filePath) {
    storeHandle() = std::make_unique<PreferenceStore>(filePath.isEmpty() ? defaultFilePath() : filePath);
}

QCoro::Task<void> SharedPrefImpl::init(QString filePath) {
    initSync(filePath);
    co_return;
}

void SharedPrefImpl::close() { storeHandle().reset(); }

bool SharedPrefImpl::isInitialised() { return storeHandle() != nullptr; }

bool SharedPrefImpl::getBool(const QString& key) const { return typed<bool>(key).value_or(false); }

std::optional<qint64> SharedPrefImpl::getInt(const QString& key, std::optional<qint64> defaultValue) const {
    if (auto v = typed<qint64>(key)) return v;
    return defaultValue;
}

std::optional<double> SharedPrefImpl::getDouble(const QString& key, std::optional<double> defaultValue) const {
    if (auto v = typed<double>(key)) return v;
    return defaultValue;
}

std::optional<QString> SharedPrefImpl::getString(const QString& key, std::optional<QString> defaultValue) const {
    if (auto v = typed<QString>(key)) return v;
    return defaultValue;
}

std::optional<PrefValue> SharedPrefImpl::getDynamic(const QString& key) const {
    const PrefValue* v = store().find(key);
    if (!v) return std::nullopt;
    return *v;
}

void SharedPrefImpl::putBool(const QString& key, bool value) { store().put(key, value); }
void SharedPrefImpl::putInt(const QString& key, qint64 value) { store().put(key, value); }
void SharedPrefImpl::putDouble(const QString& key, double value) { store().put(key, value); }
void SharedPrefImpl::putString(const QString& key, const QString& value) { store().put(key, value); }
void SharedPrefImpl::putDynamic(const QString& key, const QStringList& value) { store().put(key, value); }

bool SharedPrefImpl::containKey(const QString& key) const { return store().find(key) != nullptr; }
void SharedPrefImpl::removeKey(const QString& key) { store().remove(key); }
void SharedPrefImpl::clear() { store().clear(); }
void SharedPrefImpl::putMany(const std::vector<std::pair<QString, PrefValue>>& entries) { store().putMany(entries); }

int SharedPrefImpl::fileWritesForTesting() { return fileWrites; }

}  // namespace zt_core
