#pragma once

#include "Mutations.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <cctype>
#include <cstdio>
#include <functional>

// What the form-file fuzz targets share: edits that keep a file mostly well-formed, so that mutated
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

// Form files need widgets; without a display the offscreen platform stands in.
inline void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The run without libFuzzer: every seed whole, every third prefix of the seeds, then `rounds`
// seeded mutations (characters of `alphabet` inserted, runs deleted, seeds spliced, words
// exchanged). Prints how many files `check` accepted; the exit code fails when none was, as the
// seeds must pass.
inline int runSeededPass(const QList<QByteArray>& seeds, const QByteArray& alphabet, int rounds,
                         quint32 seed, const char* what,
                         const std::function<bool(const QByteArray&)>& check) {
    qsizetype runs = 0;
    qsizetype accepted = 0;
    for (const QByteArray& text : seeds) {
        accepted += check(text);
        ++runs;
    }
    for (const QByteArray& text : seeds) {
        for (qsizetype length = 0; length <= text.size(); length += 3, ++runs)
            accepted += check(text.left(length));
    }
    const QList<QByteArray> words = wordsOf(seeds);
    QRandomGenerator random(seed);
    for (int round = 0; round < rounds; ++round, ++runs) {
        accepted += check(
            mutated<QByteArray>(seeds, alphabet, random, 3, [&](QByteArray& text, qsizetype at) {
                replaceWord(text, at, words[random.bounded(int(words.size()))]);
            }));
    }
    std::printf("%lld %s (%lld accepted) without a fault\n", static_cast<long long>(runs), what,
                static_cast<long long>(accepted));
    return accepted > 0 ? 0 : 1;
}
