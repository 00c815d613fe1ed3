#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_app_shell/src/api_tester/api_tester_history_store.h"
#include "zt_app_shell/src/api_tester/api_tester_request.h"
#include "zt_core/network/http_client.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zt_app_shell {

// A hand-made request to the back office with the till's headers: the
// configuration fields, the method and endpoint (placeholders {storeId},
// {chainId}), a body for POST and PUT; "SEND REQUEST" (or Enter) sends it on
// the page's own client and shows the masked answer, "COPY cURL" copies it
// as a command with the token hidden; "History" lists the last 30 requests.
// Only the seed's back office is ever called.
class ApiTesterPage : public QWidget {
    Q_OBJECT
public:
    // In the till: the running application's seed, the history kept in the
    // preferences.
    explicit ApiTesterPage(QWidget* parent = nullptr);
    // In the tester's window: the seed it was handed, the history in memory.
    explicit ApiTesterPage(ApiTesterSeed seed, QWidget* parent = nullptr);
    // In a window whose seed is missing or unreadable: empty fields, a note,
    // nothing sent.
    static ApiTesterPage* withoutSeed(QWidget* parent = nullptr);

    // The till's page as an adaptive push (a side sheet 500 wide from 600 px).
    static void navigate(QWidget* context);

    bool hasOwnSeed() const { return ownSeed_; }
    bool isLoading() const { return loading_; }
    const std::vector<ApiTesterHistoryEntry>& history() const { return history_; }
    ApiTesterForm form() const;

    // The request of the fields, sent once at a time; its end shown.
    QCoro::Task<void> sendRequest();
    void showHistorySheet();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ApiTesterPage(std::optional<ApiTesterSeed> seed, bool seeded, QWidget* parent);
    void build();
    void showResult(const ApiTesterResult& result);
    void setLoading(bool loading);
    void methodChanged();
    void applyHistoryEntry(const ApiTesterHistoryEntry& entry);
    void clearHistory();
    QCoro::Task<void> openInWindow();
    void copyToClipboard(const QString& text, const QString& message);

    ApiTesterSeed seed_;
    bool ownSeed_ = false;
    bool unseeded_ = false;
    // Shared with a request in flight: a page closed meanwhile still keeps the
    // request in its history.
    std::shared_ptr<ApiTesterHistoryStore> store_;
    std::vector<ApiTesterHistoryEntry> history_;
    bool loading_ = false;
    zt_core::HttpClient client_;
    QString responseText_;

    QLineEdit* baseUrl_ = nullptr;
    QLineEdit* storeId_ = nullptr;
    QLineEdit* chainId_ = nullptr;
    QLineEdit* token_ = nullptr;
    QComboBox* method_ = nullptr;
    QLineEdit* endpoint_ = nullptr;
    QWidget* bodyBox_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* copyCurl_ = nullptr;
    QWidget* resultBox_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QPlainTextEdit* response_ = nullptr;
    QWidget* historySheet_ = nullptr;
};

// The colour of a method: GET green, POST blue, PUT orange, DELETE red.
QColor apiTesterMethodColor(const QString& method);

}  // namespace zt_app_shell
