#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

// The seed files that a fuzz target keeps in the repository (corpus/NAME beside its source), in
// the order of their names. libFuzzer starts from the same folder; the runs without it check every
// file once and mutate them. A folder without files, or a file that cannot be read, ends the
// program with a failure, so that a missing corpus does not pass unnoticed.
inline QList<QByteArray> seedCorpus(const char* folderPath) {
    const QDir folder(QString::fromUtf8(folderPath));
    QList<QByteArray> files;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read the seed file %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        files.append(file.readAll());
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "no seed files in %s\n", folderPath);
        std::exit(1);
    }
    return files;
}

// The seed files as text, read as UTF-8 as libFuzzer's inputs are.
inline QStringList seedCorpusTexts(const char* folderPath) {
    QStringList texts;
    for (const QByteArray& file : seedCorpus(folderPath))
        texts.append(QString::fromUtf8(file));
    return texts;
}
