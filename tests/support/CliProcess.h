#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace testsupport {

// What a run of the command-line tool ended with.
struct CliOutcome {
    int status;
    QByteArray out, err;
};

// Runs the command-line tool built with the tests (EWALDLAB_CLI) and waits for it.
inline CliOutcome RunCli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(EWALDLAB_CLI), args);
    p.waitForFinished(180000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// The whole of a file a run wrote; empty when there is none.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
