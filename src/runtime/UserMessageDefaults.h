#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace qz::runtime {

// How a shipped text is reached: the short lookup (dictionary only) or the full lookup.
enum class MessageLookup { Dictionary, Full };

// A user message for which the module ships a text, shown when no source holds one.
struct ShippedUserMessage {
    QStringView key;
    QStringView text;
    MessageLookup lookup = MessageLookup::Dictionary;
};

// Captions and messages of the search panel.
extern const std::array<ShippedUserMessage, 38> searchPanelMessages;
// Pop-up menu items, refusals and file dialog filters of the grid.
extern const std::array<ShippedUserMessage, 15> gridMessages;

// The shipped text of `key` in `table`; nothing when the table has none.
template <std::size_t N>
std::optional<QString> shippedText(const std::array<ShippedUserMessage, N>& table,
                                   QStringView key) {
    for (const ShippedUserMessage& message : table)
        if (message.key == key)
            return message.text.toString();
    return std::nullopt;
}

// The key under which the search panel looks up a relation symbol ("=" is "Equal", "<>"
// "NotEqual", ...); every other text is its own key.
QString relationMessageKey(const QString& relation);

} // namespace qz::runtime
