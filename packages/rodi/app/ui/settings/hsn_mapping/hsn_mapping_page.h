#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/hsn_mapping/hsn_mapping_cubit.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// One HSN code's card: "HSN Code: <code>" over a table of its slabs (from
// and to amount in rupees, tax rate, cess rate or "N/A").
class HsnMappingCard : public QWidget {
    Q_OBJECT
public:
    HsnMappingCard(qint64 code, const std::vector<zt_core::HsnCodeTaxSlabMappingDTO>& slabs, QWidget* parent = nullptr);
    qint64 code() const { return code_; }
    // The texts of a slab's row, left to right.
    static QStringList slabTexts(const zt_core::HsnCodeTaxSlabMappingDTO& slab);

private:
    qint64 code_;
};

// "HSN Taxation Mapping": the tax and cess rates of each HSN code by amount,
// read-only, fifty codes at a time as the list is scrolled, with a search by
// part of the code (500 ms after the last key). Opened under
// "/settings/hsn-mapping".
class HsnMappingPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int searchPauseMs = 500;

    // Pushes the page under its route name.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // With the locator's GetHsnMappingsUseCase; starts the first page at once.
    explicit HsnMappingPage(QWidget* parent = nullptr);
    HsnMappingPage(std::shared_ptr<GetHsnMappingsUseCase> useCase, QWidget* parent);

    HsnMappingCubit& cubit() const { return *cubit_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    QScrollArea* list() const { return scroll_; }
    // A typed search still waits for its pause.
    bool searchPending() const;
    // The cards shown, in order.
    std::vector<HsnMappingCard*> cards() const;

private:
    void build();
    void render();
    void renderList();
    void maybeLoadMore();

    HsnMappingCubit* cubit_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QTimer* searchTimer_ = nullptr;
    QString typed_;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureText_ = nullptr;
    QLabel* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* cardColumn_ = nullptr;
    QWidget* progressRow_ = nullptr;
    struct ShownCard {
        qint64 code;
        std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs;
        HsnMappingCard* card;
    };
    std::vector<ShownCard> shown_;
};

}  // namespace rodi
