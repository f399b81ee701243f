#pragma once

namespace qz::db {

class Connection;

// Creates every system table, index and server function that is missing; safe to run again.
// Log tables of an older database that lack their key uGUID get it, each row a new value.
void installSchema(Connection& connection);

} // namespace qz::db
