/*
 * Gives tests real paths to CIF text on disk; QTemporaryDir removes the folder with its contents
 * when the object is destroyed, so a returned path is good only while the object lives.
 */
#pragma once

#include "support/CifTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace testsupport {

// CIF texts written into a temporary folder for one test.
class StructureFiles {
public:
    std::string Write(const char* name, const std::string& text) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
        return path.toStdString();
    }
    std::string PathOf(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
