/*
 * Recovers an exception's text by rethrowing and catching it, so the pointer must not be null;
 * other thrown types get a fixed text.
 */
#include "rodi/domain/catalog/catalog_name_list.h"

namespace rodi::catalog_name_list {

QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Could not read the stored list");
    }
}

}  // namespace rodi::catalog_name_list
