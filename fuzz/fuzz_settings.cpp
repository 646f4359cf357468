// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the setting reader: any file must give either a name
// the login window can use or a message that names the file, never a crash,
// a leak, undefined behaviour or a guessed value.
//
// The reader parses with QSettings, which reads files only, so every input
// is written to a file of its own first. Each file gets a new name:
// QSettings keeps parsed files in a cache keyed by path and would not always
// notice a rewrite with the same size within the same millisecond.

#include "AdminSetting.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workDir;

QTemporaryDir &directory()
{
    if (!workDir) {
        // A memory-backed directory where there is one: the files are many and small.
        if (QDir(QStringLiteral("/dev/shm")).exists())
            workDir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zarn-fuzz-settings-XXXXXX"));
        if (!workDir || !workDir->isValid())
            workDir = std::make_unique<QTemporaryDir>();
        if (!workDir->isValid()) {
            std::fprintf(stderr, "cannot make a temporary directory\n");
            std::abort();
        }
        std::atexit([] { workDir.reset(); });
    }
    return *workDir;
}

bool isUnusableCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

[[noreturn]] void fail(const char *what, const AdminSettingResult &result)
{
    std::fprintf(stderr, "%s\nok=%d value=[%s] error=[%s]\n", what, int(result.ok), result.value.toUtf8().constData(),
                 result.error.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static unsigned long long serial = 0;
    const QString path = directory().filePath(QStringLiteral("Project1-%1.ini").arg(++serial));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::abort();
        }
    }

    const AdminSettingResult result = readAdminSetting(path);
    QFile::remove(path);

    if (result.ok) {
        if (!result.error.isEmpty())
            fail("a usable setting came with a message", result);
        if (result.value.isEmpty())
            fail("an empty name was accepted", result);
        for (char32_t c : result.value.toUcs4()) {
            if (isUnusableCharacter(c))
                fail("a name with a line break or control character was accepted", result);
        }
        if (bytes.contains('\0'))
            fail("a file with a NUL byte was accepted", result);
        QStringDecoder decoder(QStringDecoder::Utf8);
        (void)decoder.decode(bytes);
        if (decoder.hasError())
            fail("a file that is not UTF-8 was accepted", result);
    } else {
        if (!result.value.isEmpty())
            fail("a refused setting came with a value", result);
        if (!result.error.contains(QDir::toNativeSeparators(path)))
            fail("the message does not name the file", result);
    }
    return 0;
}
