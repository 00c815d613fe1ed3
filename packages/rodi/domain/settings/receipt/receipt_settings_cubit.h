#pragma once

// The read-only receipt configuration: the store's stored receipt settings
// (the first row by id, as the printed receipt takes it) as 66 rows in five
// groups, with the viewer's search.

#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/peripherals/printer_data.h"

namespace rodi {

struct ReceiptSettingsInitial {};
struct ReceiptSettingsLoading {};
struct ReceiptSettingsResult {
    zt_core::ReceiptSettingData settings;
};
struct ReceiptSettingsEmpty {};
struct ReceiptSettingsError {
    QString message;
};
using ReceiptSettingsState = std::variant<ReceiptSettingsInitial, ReceiptSettingsLoading, ReceiptSettingsResult,
                                          ReceiptSettingsEmpty, ReceiptSettingsError>;

class ReceiptSettingsCubit : public zt_core::Cubit<ReceiptSettingsState> {
    Q_OBJECT
public:
    explicit ReceiptSettingsCubit(QObject* parent = nullptr) : Cubit(ReceiptSettingsInitial{}, parent) {}

    // Reads through the locator's ReceiptSettingUseCase at each call.
    QCoro::Task<void> load();
};

// One row of the viewer: a flag row when `flag` is set; a flag without a
// value has neither and shows as a text row without text.
struct ReceiptSettingEntry {
    QString label;
    QString description;
    std::optional<bool> flag;
    std::optional<QString> text;

    bool isFlag() const { return flag.has_value(); }
    // "Enabled"/"Disabled", or the text trimmed; "—" when nothing remains.
    QString shownValue() const;
    // `query` trimmed and in lower case (receiptSettingsQuery): empty
    // matches; otherwise label, description and value (the flag's word, the
    // text as stored) in lower case contain it.
    bool matches(const QString& query) const;
};

struct ReceiptSettingGroup {
    QString title;
    std::vector<ReceiptSettingEntry> entries;
};

// The typed search as the rows are matched against it.
QString receiptSettingsQuery(const QString& typed);
// The five groups of the settings' JSON form (`ReceiptSettingData::toJson`),
// every row, in display order; a key absent or of another kind is a missing value.
std::vector<ReceiptSettingGroup> receiptSettingGroups(const zt_core::Json& settings);
// The groups with only their matching rows; groups left empty are dropped.
std::vector<ReceiptSettingGroup> matchingReceiptSettingGroups(const std::vector<ReceiptSettingGroup>& groups,
                                                              const QString& query);
// The stored logo path with a query part ("?v=2") cut off.
QString receiptLogoFilePath(const QString& storedPath);

}  // namespace rodi
