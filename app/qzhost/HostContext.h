#pragma once

#include "LoginService.h"

namespace qz::db {
class Connection;
}

namespace qz::qzhost {

class HostResources;
class HostSettings;
class ModuleLibrary;

// What the main window works with; everything outlives the window.
struct HostContext {
    db::Connection& connection;
    ModuleLibrary& module;
    HostResources& resources;
    HostSettings& settings;
    LoggedInUser user;
};

} // namespace qz::qzhost
