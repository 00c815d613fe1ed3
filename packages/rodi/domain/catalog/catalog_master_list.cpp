/*
 * Logs why a master list read gave no answer: the exception's text, or "no answer" for a null
 * pointer, which failureText must not rethrow.
 */
#include "rodi/domain/catalog/catalog_master_list.h"

#include "zt_logging/engine/log_engine.h"

namespace rodi::catalog_master_list {

void noteUnanswered(const QString& what, std::exception_ptr failure) {
    const QString why = failure ? catalog_name_list::failureText(failure) : QStringLiteral("no answer");
    zt_logging::LogEngine::instance().warning(what + QStringLiteral(": ") + why, QStringLiteral("CatalogMasterList"));
}

}  // namespace rodi::catalog_master_list
