/*
 * Keeps the owner interface by pointer; the QObject parent, not the owner, frees the object.
 */
#include "data/options/TgwxOptions.h"

namespace qz::data {

TgwxOptions::TgwxOptions(IOptionsOwner& owner, QObject* parent)
    : QObject(parent)
    , m_owner(&owner) {}

} // namespace qz::data
