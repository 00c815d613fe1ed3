/*
 * Keeps the preferences in a map in memory and mirrors them to a JSON file. Reads are answered
 * from the map; a change updates the map first and then rewrites the whole file, so putMany is the
 * way to store many values at the cost of one. The SharedPrefImpl methods forward to a single
 * store for the process, which initSync or init must create before any value is read or written.
 * At load the file, its last-good copy and the counter file are combined into the starting state.
 */
#include "zt_core/preference/shared_pref_impl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/owner_only_file.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kTag = QStringLiteral("SharedPrefImpl");

// The counters of issued numbers. A number must never be issued twice, so they
// are also kept in a small file of their own: a general file that is lost, or
// read back from an older copy, cannot take them below a number already used.
const std::array<QString, 4> kCounterKeys = {QStringLiteral("lastOrderNumber"), QStringLiteral("lastNCOrderID"),
                                             QStringLiteral("lastInvoiceNumber"),
                                             QStringLiteral("lastRefundOrderID")};

bool isCounterKey(const QString& key) {
    return std::find(kCounterKeys.begin(), kCounterKeys.end(), key) != kCounterKeys.end();
}

void logError(const QString& message, const QString& error = {}) {
    zt_logging::LogEngine::instance().error(message, kTag, zt_logging::LogContext::object(), error);
}

template <typename T>
const char* kindName() {
    if constexpr (std::is_same_v<T, bool>) return "a truth value";
    else if constexpr (std::is_same_v<T, qint64>) return "an integer";
    else if constexpr (std::is_same_v<T, double>) return "a number";
    else if constexpr (std::is_same_v<T, QString>) return "a text";
    else return "a list of texts";
}

const char* kindOf(const PrefValue& value) {
    return std::visit([](const auto& v) { return kindName<std::decay_t<decltype(v)>>(); }, value);
}

// Tells a missing file, which is normal at a first start, from one that is there but does not hold
// a JSON object. The raw bytes are kept so that the last-good copy equals what was read.
struct FileDocument {
    enum class State { missing, unreadable, read } state = State::missing;
    QByteArray bytes;
    Json doc;
};

// A file that exists but cannot be opened throws instead of counting as unreadable: its content
// may be sound, so load must not set it aside and start from something else.
FileDocument readDocument(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) {
        throw PreferenceStoreError("Cannot open the preference file " + path.toStdString());
    }
    FileDocument out;
    out.bytes = file.readAll();
    out.doc = parseJsonText(std::string_view(out.bytes.constData(), static_cast<size_t>(out.bytes.size())));
    // Valid JSON with another root, such as [1, 2], counts as unreadable too, since preferences
    // need keys.
    out.state = out.doc.is_object() ? FileDocument::State::read : FileDocument::State::unreadable;
    return out;
}

// Counts successful writes of the preference file; the counter file and the last-good copy are
// left out.
int fileWrites = 0;

// Owns the values and the files beside them. The map is the authority while the program runs: a
// write that fails is logged and the value stays readable, and the next save that succeeds brings
// the file up to date, as it writes the whole map.
class PreferenceStore {
public:
    explicit PreferenceStore(QString path) : path_(std::move(path)) { load(); }

    QStringList keys() const {
        QStringList out;
        out.reserve(static_cast<qsizetype>(values_.size()));
        for (const auto& entry : values_) out.push_back(entry.first);
        return out;
    }
    // The pointer leads into the map, so it must not be kept past a removal of the key, and a
    // later put changes what it shows.
    const PrefValue* find(const QString& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void put(const QString& key, PrefValue value) {
        values_.insert_or_assign(key, std::move(value));
        // The key has a new value, so a mismatch with that one is worth logging again.
        mistypedLogged_.erase(key);
        save();
        // Follows the main file. If the program stops between the two writes, the counter file is
        // merely behind, and load takes the higher number.
        if (isCounterKey(key)) saveCounters();
    }
    // Applies the whole batch in memory before writing: eighty entries with two counters among
    // them cost one write of each file. An empty batch writes nothing.
    void putMany(const std::vector<std::pair<QString, PrefValue>>& entries) {
        if (entries.empty()) return;
        bool counters = false;
        for (const auto& [key, value] : entries) {
            values_.insert_or_assign(key, value);
            mistypedLogged_.erase(key);
            counters = counters || isCounterKey(key);
        }
        save();
        if (counters) saveCounters();
    }
    void remove(const QString& key) {
        if (values_.erase(key) > 0) save();
        // Done even when the key was not in the map: a number left in the counter file would bring
        // the counter back at the next start.
        if (isCounterKey(key)) saveCounters();
    }
    // A read of another kind than the one stored, logged the first time only:
    // the readers on the sale path run on every sale.
    void noteMistyped(const QString& key, const char* asked, const PrefValue& stored) const {
        // The set is mutable because reads are const; insert reports whether the key is new to it.
        if (!mistypedLogged_.insert(key).second) return;
        zt_logging::LogContext context = zt_logging::LogContext::object();
        context["key"] = key.toStdString();
        context["stored"] = kindOf(stored);
        context["asked"] = asked;
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("Preference \"%1\" holds %2, read as %3: read as absent")
                .arg(key, QString::fromLatin1(kindOf(stored)), QString::fromLatin1(asked)),
            kTag, context);
    }
    // The copies beside the file go too: a wiped store must not come back
    // from its last-good copy when the next start finds the file unreadable,
    // nor linger in a set-aside one.
    void clear() { clearExcept({}); }
    // Memory is reduced to the kept keys first and saved once, so the file goes straight from the
    // full set to the kept one.
    void clearExcept(const QStringList& kept) {
        for (auto it = values_.begin(); it != values_.end();) {
            // erase returns the following element, as the iterator to the erased one is no longer
            // valid.
            it = kept.contains(it->first) ? std::next(it) : values_.erase(it);
        }
        mistypedLogged_.clear();
        save();
        // Rewrites the counter file from what is left, so a counter that was not kept is not
        // raised again at the next start.
        saveCounters();
        QFile::remove(lastGoodPath());
        QFile::remove(path_ + QStringLiteral(".corrupt"));
    }

private:
    QString lastGoodPath() const { return path_ + QStringLiteral(".last-good"); }
    QString countersPath() const { return path_ + QStringLiteral(".counters"); }

    // The file as it was at the last start that read it is kept beside it; an
    // unreadable file is set aside (for support, never overwritten) and the
    // store comes back from that copy, then the counters from their own file.
    void load() {
        // A missing file leads into neither branch below: the store starts empty, apart from
        // counters found in their own file.
        const FileDocument primary = readDocument(path_);
        bool restored = false;
        if (primary.state == FileDocument::State::read) {
            fill(primary.doc);
            // The copy is taken after the file was parsed, so an unreadable file never replaces a
            // good copy. A failure here is logged and the start goes on.
            if (const QString error = writeOwnerOnlyFile(lastGoodPath(), primary.bytes); !error.isEmpty()) {
                logError(QStringLiteral("The last-good copy of the preferences could not be written to ") +
                             lastGoodPath(),
                         error);
            }
        } else if (primary.state == FileDocument::State::unreadable) {
            // QFile::rename does not overwrite an existing file, so an earlier set-aside one has
            // to go first.
            QFile::remove(path_ + QStringLiteral(".corrupt"));
            QFile::rename(path_, path_ + QStringLiteral(".corrupt"));
            const FileDocument copy = readDocument(lastGoodPath());
            if (copy.state == FileDocument::State::read) {
                fill(copy.doc);
                restored = true;
                logError(QStringLiteral("The preference file %1 is unreadable; set aside as .corrupt and restored "
                                        "from its last-good copy")
                             .arg(path_));
            } else {
                logError(QStringLiteral("The preference file %1 is unreadable and has no readable last-good copy; "
                                        "set aside as .corrupt, the store starts empty")
                             .arg(path_));
            }
        }
        // The counter call stands first because || would skip it once restored is true. A save is
        // needed just when memory differs from the disk: after a counter was raised, or after a
        // restore, when the main file has been moved away.
        if (raiseCountersFromTheirFile() || restored) save();
    }

    // Maps each JSON value to the matching kind of PrefValue. A null or a nested object fits no
    // branch, so its key reads as absent and is missing from the next save.
    void fill(const Json& doc) {
        for (const auto& [key, v] : doc.items()) {
            const QString k = QString::fromStdString(key);
            if (v.is_boolean()) {
                values_.emplace(k, v.get<bool>());
            } else if (v.is_number_unsigned() &&
                       v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                // Read as a signed integer it would wrap (18446744073709551615 to -1).
                logError(QStringLiteral("Preference \"%1\" holds %2, past the largest integer: read as absent")
                             .arg(k)
                             .arg(v.get<std::uint64_t>()));
            } else if (v.is_number_integer()) {
                // Unsigned numbers pass the integer test as well, which is why the range test has
                // to come before it. 9223372036854775807 is the largest value that gets here.
                values_.emplace(k, static_cast<qint64>(v.get<std::int64_t>()));
            } else if (v.is_number_float()) {
                values_.emplace(k, v.get<double>());
            } else if (v.is_string()) {
                values_.emplace(k, QString::fromStdString(v.get<std::string>()));
            } else if (v.is_array()) {
                QStringList list;
                for (const auto& e : v) {
                    // Elements that are not texts are dropped: ["a", 1, "b"] becomes a and b, and
                    // an array of numbers becomes an empty list.
                    if (e.is_string()) list.push_back(QString::fromStdString(e.get<std::string>()));
                }
                values_.emplace(k, list);
            }
        }
    }

    // Whether a counter was raised: each takes the higher of the two files.
    bool raiseCountersFromTheirFile() {
        const FileDocument counters = readDocument(countersPath());
        if (counters.state == FileDocument::State::unreadable) {
            logError(QStringLiteral("The counter file %1 is unreadable; the counters come from the preference file")
                         .arg(countersPath()));
        }
        // A missing or unreadable counter file raises nothing, and the values from the main file
        // stand.
        if (counters.state != FileDocument::State::read) return false;
        bool raised = false;
        for (const QString& key : kCounterKeys) {
            const auto it = counters.doc.find(key.toStdString());
            // One missing or odd entry is skipped on its own; the other counters are still
            // compared.
            if (it == counters.doc.end() || !it->is_number_integer()) continue;
            const qint64 kept = it->get<std::int64_t>();  // parsed from a qint64, so in range
            const auto current = values_.find(key);
            // Counters never go down here. With 120 in the main file and 125 in the counter file
            // the result is 125; with 130 and 125 it stays 130. A main value that is missing or
            // not an integer gives way to the counter file.
            if (current == values_.end() || !std::holds_alternative<qint64>(current->second) ||
                std::get<qint64>(current->second) < kept) {
                values_.insert_or_assign(key, kept);
                raised = true;
            }
        }
        return raised;
    }

    // Writes the complete map each time, so a key that was removed from memory disappears from the
    // file as well.
    void save() const {
        Json doc = Json::object();
        for (const auto& [key, value] : values_) {
            // Init-capture: clang 14 cannot capture a structured binding by name.
            std::visit([&doc, &key = key](const auto& v) { doc[key.toStdString()] = v; }, value);
        }
        // The value stays readable in memory; a counter that did not reach the
        // disk must at least be visible in the log.
        if (const QString error = writeOwnerOnlyFile(path_, QByteArray::fromStdString(doc.dump(1))); !error.isEmpty()) {
            logError(QStringLiteral("Preferences could not be written to ") + path_, error);
            return;
        }
        ++fileWrites;
    }

    // Also writes the file whole. A counter that is absent or holds another kind is left out, and
    // so loses its entry.
    void saveCounters() const {
        Json doc = Json::object();
        for (const QString& key : kCounterKeys) {
            const auto it = values_.find(key);
            if (it != values_.end() && std::holds_alternative<qint64>(it->second)) {
                doc[key.toStdString()] = std::get<qint64>(it->second);
            }
        }
        if (const QString error = writeOwnerOnlyFile(countersPath(), QByteArray::fromStdString(doc.dump()));
            !error.isEmpty()) {
            logError(QStringLiteral("The counters could not be written to ") + countersPath(), error);
        }
    }

    QString path_;
    std::map<QString, PrefValue> values_;
    // Keys whose mismatch was already logged; put, putMany and the clearing calls take keys out
    // again.
    mutable std::set<QString> mistypedLogged_;
};

// A static inside a function is created at its first use, so the handle does not depend on the
// order in which globals are set up.
std::unique_ptr<PreferenceStore>& storeHandle() {
    static std::unique_ptr<PreferenceStore> handle;
    return handle;
}

// Single way to the store for reads and writes. It throws before initialisation and again after
// close(), instead of answering with defaults.
PreferenceStore& store() {
    auto& handle = storeHandle();
    if (!handle) throw std::logic_error("AppPreference used before SharedPrefImpl::init completed");
    return *handle;
}

// Returns the value when the stored kind is the one asked for. The one conversion goes from
// integer to real: a stored 5 reads as 5.0, but a stored 5.0 asked for as an integer is logged and
// reads as absent, and so is a truth value.
template <typename T>
std::optional<T> typed(const QString& key) {
    const PreferenceStore& s = store();
    const PrefValue* v = s.find(key);
    if (!v) return std::nullopt;
    if (const T* t = std::get_if<T>(v)) return *t;
    if constexpr (std::is_same_v<T, double>) {
        // Whole amounts are written as integers by JSON writers.
        if (const qint64* i = std::get_if<qint64>(v)) return static_cast<double>(*i);
    }
    s.noteMistyped(key, kindName<T>(), *v);
    return std::nullopt;
}

// JSON has no number that is not finite: it would be written as null and the
// key lost at the next start.
bool refusedNumber(const QString& key, double value) {
    if (std::isfinite(value)) return false;
    logError(QStringLiteral("Preference \"%1\" cannot hold a number that is not finite (%2): nothing stored")
                 .arg(key)
                 .arg(value));
    return true;
}

// Entries that hold another kind than a real always pass.
bool refusedEntry(const std::pair<QString, PrefValue>& entry) {
    const double* d = std::get_if<double>(&entry.second);
    return d != nullptr && refusedNumber(entry.first, *d);
}

}  // namespace

// Qt builds this location from the organisation and application names, so they must be set before
// the call if they are to be part of the path.
QString SharedPrefImpl::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
}

// The new store is loaded before it replaces the old one, so if loading throws, the earlier store
// stays in use. A repeated call reads the file afresh.
void SharedPrefImpl::initSync(const QString& filePath) {
    storeHandle() = std::make_unique<PreferenceStore>(filePath.isEmpty() ? defaultFilePath() : filePath);
}

// Awaits nothing: the file is read during the call, on the caller's thread. The path is taken by
// value so that the coroutine owns it.
QCoro::Task<void> SharedPrefImpl::init(QString filePath) {
    initSync(filePath);
    co_return;
}

// Nothing needs flushing, as every change was written when it was made. The files stay where they
// are.
void SharedPrefImpl::close() { storeHandle().reset(); }

bool SharedPrefImpl::isInitialised() { return storeHandle() != nullptr; }

// A stored false is returned as false; the default answers for a missing key or another kind.
bool SharedPrefImpl::getBool(const QString& key, bool defaultValue) const {
    return typed<bool>(key).value_or(defaultValue);
}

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

// Returns a copy whatever its kind and logs no mismatch, which lets seedBool look at the kind
// itself.
std::optional<PrefValue> SharedPrefImpl::getDynamic(const QString& key) const {
    const PrefValue* v = store().find(key);
    if (!v) return std::nullopt;
    return *v;
}

void SharedPrefImpl::putBool(const QString& key, bool value) { store().put(key, value); }
void SharedPrefImpl::putInt(const QString& key, qint64 value) { store().put(key, value); }
void SharedPrefImpl::putDouble(const QString& key, double value) {
    if (refusedNumber(key, value)) return;
    store().put(key, value);
}
void SharedPrefImpl::putString(const QString& key, const QString& value) { store().put(key, value); }
void SharedPrefImpl::putDynamic(const QString& key, const QStringList& value) { store().put(key, value); }

// True for a value of any kind, so a typed read of the same key can still come back as absent.
bool SharedPrefImpl::containKey(const QString& key) const { return store().find(key) != nullptr; }
QStringList SharedPrefImpl::keys() const { return store().keys(); }
void SharedPrefImpl::removeKey(const QString& key) { store().remove(key); }
void SharedPrefImpl::clear() { store().clear(); }
void SharedPrefImpl::clearExcept(const QStringList& kept) { store().clearExcept(kept); }
// Filters before storing, so one refused number does not cost the rest of the batch: of three
// entries with one NaN, two are stored. A refused entry leaves the key's earlier value in place.
void SharedPrefImpl::putMany(const std::vector<std::pair<QString, PrefValue>>& entries) {
    std::vector<std::pair<QString, PrefValue>> kept;
    kept.reserve(entries.size());
    for (const auto& entry : entries) {
        if (!refusedEntry(entry)) kept.push_back(entry);
    }
    store().putMany(kept);
}

// A running total for the process, which neither initSync nor close resets: compare the values
// before and after a step.
int SharedPrefImpl::fileWritesForTesting() { return fileWrites; }

}  // namespace zt_core
