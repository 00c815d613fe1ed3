#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The single-value readers of MapParse on a value already looked up (nullptr
// for absent or null), for readers that find their values another way:
// MapParse::parseString(map, key) is stringValueOf(MapParse::lookup(map, key)).
QString stringValueOf(const Json* v, const QString& emptyDefaultValue = {});
qint64 intValueOf(const Json* v, qint64 defaultValue = -1);
double doubleValueOf(const Json* v);
bool boolValueOf(const Json* v);

}  // namespace zt_core
