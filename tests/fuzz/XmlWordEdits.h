#pragma once

#include <QByteArray>
#include <QList>
#include <cctype>

// Edits for the form-file fuzz targets that keep a file mostly well-formed, so that mutated
// inputs reach the property machinery instead of stopping at the XML parser.

// The words of the seeds: names of classes, properties, values and components.
inline QList<QByteArray> wordsOf(const QList<QByteArray>& texts) {
    QList<QByteArray> words;
    for (const QByteArray& text : texts) {
        QByteArray word;
        const QByteArray ended = text + ' ';
        for (const char c : ended) {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '-') {
                word += c;
            } else if (!word.isEmpty()) {
                words << word;
                word.clear();
            }
        }
    }
    return words;
}

// Replaces the word around `at` (or inserts one there) by `word`.
inline void replaceWord(QByteArray& text, qsizetype at, const QByteArray& word) {
    qsizetype begin = at;
    qsizetype end = at;
    while (begin > 0 && std::isalnum(static_cast<unsigned char>(text[begin - 1])))
        --begin;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])))
        ++end;
    text.replace(begin, end - begin, word);
}
