#pragma once

namespace backoffice_sim {

class RouteTable;

// One function per endpoint area; a new area adds a file and a line in
// registerAllRoutes.
void registerAuthRoutes(RouteTable& table);
void registerMasterDataRoutes(RouteTable& table);
void registerOrderRoutes(RouteTable& table);

void registerAllRoutes(RouteTable& table);

}  // namespace backoffice_sim
