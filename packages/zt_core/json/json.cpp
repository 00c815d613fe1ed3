/*
 * Emits the Json member code that the header's extern declaration leaves for linking.
 */
#include "zt_core/json/json.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
