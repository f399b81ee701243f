#pragma once

namespace qz::db {

class Connection;

// Creates every system table, index and server function that is missing; safe to run again.
void installSchema(Connection& connection);

} // namespace qz::db
