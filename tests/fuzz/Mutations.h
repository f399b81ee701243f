#pragma once

#include <QList>
#include <QRandomGenerator>
#include <functional>

// The fuzz targets' own runs without libFuzzer: seeded random edits of seed texts (a character
// of the alphabet inserted, a run deleted, a piece of a seed spliced in, or an edit of the
// target's own). A fixed seed makes a failure repeat.
template <class Text, class Alphabet>
Text mutated(const QList<Text>& seeds, const Alphabet& alphabet, QRandomGenerator& random,
             int maxEdits, const std::function<void(Text&, qsizetype)>& ownEdit = {}) {
    Text text = seeds[random.bounded(int(seeds.size()))];
    const int edits = 1 + random.bounded(maxEdits);
    for (int edit = 0; edit < edits; ++edit) {
        const qsizetype at = random.bounded(int(text.size()) + 1);
        switch (random.bounded(ownEdit ? 4 : 3)) {
        case 0:
            text.insert(at, alphabet[random.bounded(int(alphabet.size()))]);
            break;
        case 1:
            text.remove(at, 1 + random.bounded(6));
            break;
        case 2:
            text.insert(at, seeds[random.bounded(int(seeds.size()))].mid(random.bounded(200), 60));
            break;
        default:
            ownEdit(text, at);
        }
    }
    return text;
}
