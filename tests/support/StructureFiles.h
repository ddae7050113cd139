#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace testsupport {

// CIF texts written into a temporary folder for one test.
class StructureFiles {
public:
    std::string Write(const char* name, const char* text) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text);
        return path.toStdString();
    }
    std::string PathOf(const char* name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }

private:
    QTemporaryDir dir_;
};

// Rock salt as the example file gives it.
inline std::string RockSaltPath() {
    return EWALD_EXAMPLES_DIR "/rock-salt.cif";
}

} // namespace testsupport
