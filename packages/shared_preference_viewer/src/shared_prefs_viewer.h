#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared_preference_viewer/src/pref_entry.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace shared_preference_viewer {

// Every stored preference with its value and type, searchable and filtered
// by type, with copy, delete and clear-all, straight on the preference
// store. Secret-named and access-code keys show "***" only; the access-code
// keys have no Delete and outlive "Clear All". The search and the type
// filter stay through a reload.
class SharedPrefsViewer : public QWidget {
    Q_OBJECT
public:
    // As a full page over `context`.
    static void navigate(QWidget* context);

    // Without a store: the process-wide preference file.
    explicit SharedPrefsViewer(std::shared_ptr<zt_core::AppPreference> store = {}, QWidget* parent = nullptr);

    const std::vector<PrefEntry>& allEntries() const { return all_; }
    const std::vector<PrefEntry>& shownEntries() const { return shown_; }
    bool isLoading() const { return loading_; }
    const QString& searchText() const { return search_; }
    // Empty until a chip is chosen, which counts as "All".
    const QString& typeFilter() const { return typeFilter_; }

    // Reads every key again, then filters.
    void loadPrefs();
    // Asks, then removes the key and reloads; "\"<key>\" deleted" while shown.
    QCoro::Task<void> deleteKey(QString key);
    // Asks, then clears the store except the access-code keys, and reloads.
    QCoro::Task<void> clearAll();
    void copyValue(const PrefEntry& entry);

private:
    void applyFilter();
    void chooseType(const QString& option);
    void rebuildList();
    QWidget* entryCard(const PrefEntry& entry, int index);
    void snack(const QString& message);

    std::shared_ptr<zt_core::AppPreference> store_;
    std::vector<PrefEntry> all_;
    std::vector<PrefEntry> shown_;
    bool loading_ = true;
    QString search_;
    QString typeFilter_;
    QLabel* total_ = nullptr;
    QLabel* showing_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    std::vector<QWidget*> chips_;
    QWidget* spinner_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QPointer<QWidget> question_;
};

}  // namespace shared_preference_viewer
