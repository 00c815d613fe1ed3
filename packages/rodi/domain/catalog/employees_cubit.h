#pragma once

#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/store/user_detail.h"

namespace rodi {

struct EmployeesInitial {};
struct EmployeesLoading {};
struct EmployeesLoaded {
    std::vector<zt_core::UserDetail> employees;  // those shown
};
// The staff read failed: without it the list stayed on its spinner for good.
struct EmployeesError {
    QString message;
};
using EmployeesState = std::variant<EmployeesInitial, EmployeesLoading, EmployeesLoaded, EmployeesError>;

// Every stored employee (inactive ones too: each row of the staff table is
// read), with a first-name filter over what was read.
class EmployeesCubit : public zt_core::Cubit<EmployeesState> {
    Q_OBJECT
public:
    explicit EmployeesCubit(QObject* parent = nullptr) : Cubit(EmployeesInitial{}, parent) {}

    // Loading, then Loaded with every stored employee, which replace those
    // kept (a second fetch never lists anyone twice) and are shown through
    // the last filter text (none at first), or Error with the failure's
    // text. Of two fetches out at once the later one decides.
    QCoro::Task<void> fetchEmployees();
    // Loaded with the kept employees whose first name holds the text, case
    // ignored, as typed (no trim); an empty text keeps all, and an employee
    // without first name matches no other text.
    void filterEmployees(const QString& text);

    static bool firstNameMatches(const zt_core::UserDetail& employee, const QString& text);

private:
    std::vector<zt_core::UserDetail> employees_;
    QString filter_;
    int generation_ = 0;
};

}  // namespace rodi
