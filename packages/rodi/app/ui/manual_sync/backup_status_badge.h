#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QWidget>

namespace zt_database {
class WatchQuery;
}

namespace rodi {

// Whether everything done offline has reached the back office: "Backup
// Complete" when every outbox task is sent, else "Backup Incomplete" with
// the sent tasks over all. It follows the outbox live while it exists.
class BackupStatusBadge : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool hideWhenComplete = false;
        bool compact = false;
        // None: the tap opens the sync report page.
        std::function<void(QWidget* context)> onTap;
    };
    explicit BackupStatusBadge(Options options, QWidget* parent = nullptr);
    ~BackupStatusBadge() override;

    static constexpr QRgb kCompleteColour = 0xFF01B19D;
    static constexpr QRgb kIncompleteColour = 0xFFF68E1E;

    int total() const { return total_; }
    int synced() const { return synced_; }
    bool complete() const { return total_ == 0 || synced_ == total_; }
    // Which drawing shows now ("backupChip", "backupCompactText"), none when hidden.
    QWidget* drawing() const { return drawing_; }
    // The texts and colour drawn now.
    QString statusText() const;
    QString countText() const;
    QColor colour() const { return complete() ? QColor::fromRgba(kCompleteColour) : QColor::fromRgba(kIncompleteColour); }

    // Draws the counts (the outbox watch calls it on every change).
    void showCounts(int total, int synced);

private:
    void redraw();
    void tap();

    Options options_;
    std::unique_ptr<zt_database::WatchQuery> watch_;
    int total_ = 0;
    int synced_ = 0;
    QWidget* drawing_ = nullptr;
};

}  // namespace rodi
