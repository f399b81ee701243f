#pragma once

#include <QString>
#include <optional>

namespace qz::qzhost {

// The desktop's keyring (Secret Service or KWallet, through QtKeychain) as a place for database
// passwords, by the connection text without its password. A build without QtKeychain, or a
// session whose desktop runs no keyring, finds nothing and keeps nothing.
namespace PasswordKeyring {

// Whether the program was built with QtKeychain.
bool builtIn();
// The password kept for `connection`; none when there is none or no keyring answers.
std::optional<QString> read(const QString& connection);
// Keeps the password for `connection`; false when no keyring took it.
bool write(const QString& connection, const QString& password);

} // namespace PasswordKeyring

} // namespace qz::qzhost
