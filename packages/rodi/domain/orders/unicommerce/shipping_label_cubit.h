#pragma once

// A marketplace order's shipping label: its PDF downloaded once and kept for
// the page's life, printed on a label of the chosen size through the system's
// print dialog, saved to the documents folder's "SELLORY" or shared. The
// chosen size is remembered under "label_print_size_index".

#include <array>
#include <memory>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

// Whole inches; the size index is the position in `kLabelSizes`.
struct LabelSize {
    int width;
    int height;
};
inline constexpr std::array<LabelSize, 4> kLabelSizes{{{4, 6}, {4, 5}, {4, 4}, {4, 3}}};

enum class ShippingLabelOutcome { printed, downloaded, downloadFailed, shareFailed, noPdf };

struct ShippingLabelIdle {
    int sizeIndex = 0;
};
struct ShippingLabelBusy {
    int sizeIndex = 0;
};
// One-shot, always followed at once by Idle.
struct ShippingLabelNotice {
    int sizeIndex = 0;
    ShippingLabelOutcome outcome = ShippingLabelOutcome::noPdf;
};
using ShippingLabelState = std::variant<ShippingLabelIdle, ShippingLabelBusy, ShippingLabelNotice>;
int sizeIndexOf(const ShippingLabelState& state);

class ShippingLabelCubit : public zt_core::Cubit<ShippingLabelState> {
    Q_OBJECT
public:
    // The label is a GET of a link the server gave: only an address the
    // system may open is fetched, a body of at most this size, and only one
    // that begins "%PDF-" counts as the label.
    static constexpr qint64 maxLabelBytes = 20LL * 1024 * 1024;

    // The preferences from the service locator; the stored size clamped to 0..3.
    explicit ShippingLabelCubit(QString link, QObject* parent = nullptr);
    ShippingLabelCubit(QString link, std::shared_ptr<zt_core::AppPreference> preferences, QObject* parent = nullptr);

    const QString& link() const { return link_; }
    // The label's bytes once downloaded; none before, and after a failed download.
    const std::optional<QByteArray>& bytes() const { return bytes_; }

    // 0..3 is stored and emitted as Idle; any other index is ignored.
    void selectSize(int index);
    // Each: Busy, the bytes (downloaded once), then Idle, through a Notice
    // when there is something to say. Ignored while another runs.
    void printLabel();  // a cancelled or failed print says nothing
    void download();    // saved under fileName(link)
    void share();
    // Busy, the bytes for showing, then Idle; `bytesChanged` tells the page.
    void load();

    // The link's last path segment when it is a plain "*.pdf" name (case
    // kept); "shipping_label.pdf" for anything else: no extension, a
    // separator, a leading "." or a control character.
    static QString fileName(const QString& link);

signals:
    void bytesChanged();

private:
    enum class Action { show, print, download, share };
    void start(Action action);
    QCoro::Task<void> run(Action action, int sizeIndex);
    QCoro::Task<std::optional<QByteArray>> ensureBytes();
    void notify(int sizeIndex, std::optional<ShippingLabelOutcome> outcome);

    QString link_;
    std::shared_ptr<zt_core::AppPreference> preferences_;
    std::optional<QByteArray> bytes_;
    bool running_ = false;
};

}  // namespace rodi
