// moc-cache: the moc that automoc runs for this project's targets (set up by
// cmake/BuildTools.cmake).
//
// Every new build folder (build/default for the tests, build/run for
// scripts/run, build/asan, ...) runs moc again on every header with Q_OBJECT,
// and the compiler cache does not cover moc. This runs Qt's moc with two
// savings:
//
// - automoc hands moc the compiler's own include folders, so moc reads the
//   whole standard library for every header. moc needs only Qt's macros and
//   ours, so those folders are left out: the output is the same, only its
//   list of dependencies is shorter (a third of the time per header).
// - The output is kept in a cache shared by the build folders of a checkout,
//   keyed by moc's command line with the build and source folders replaced by
//   placeholders. An entry is used only when every file the run read (the
//   header and everything it included) still has the same SHA-256 and moc is
//   the same file, as the compiler cache does in its direct mode. Only clean
//   runs (no message from moc) are kept, and each command line keeps one
//   entry, the latest, so the cache does not grow with edits.
//
// Its settings are in moc-cache.conf beside the executable, one "key=value"
// a line: moc, source, build, cache and any number of drop-include.
// CCACHE_DISABLE turns the cache off, as it does the compiler cache.

#include <QByteArray>
#include <QByteArrayList>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr char kEntryFormat[] = "moc-cache 1";

struct Config
{
    QByteArray moc;
    QByteArray sourceDir;
    QByteArray buildDir;
    QByteArray cacheDir;
    QByteArrayList droppedIncludes;
};

// The settings beside the executable: found through /proc, or through the
// path it was started by (automoc gives the full path) when /proc is missing.
std::optional<Config> readConfig(const char *argv0)
{
    QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (exe.isEmpty())
        exe = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    QFile file(QFileInfo(exe).absoluteDir().filePath(QStringLiteral("moc-cache.conf")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Config config;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "moc")
            config.moc = value;
        else if (key == "source")
            config.sourceDir = value;
        else if (key == "build")
            config.buildDir = value;
        else if (key == "cache")
            config.cacheDir = value;
        else if (key == "drop-include")
            config.droppedIncludes.append(value);
    }
    if (config.moc.isEmpty() || config.sourceDir.isEmpty() || config.buildDir.isEmpty() || config.cacheDir.isEmpty())
        return std::nullopt;
    return config;
}

// The build and source folders to placeholders and back. The longer one goes
// first: the build folder is usually inside the source folder.
QByteArray toPlaceholders(QByteArray text, const Config &config)
{
    if (config.buildDir.size() >= config.sourceDir.size())
        return text.replace(config.buildDir, "<build>").replace(config.sourceDir, "<source>");
    return text.replace(config.sourceDir, "<source>").replace(config.buildDir, "<build>");
}

QByteArray fromPlaceholders(QByteArray text, const Config &config)
{
    return text.replace("<build>", config.buildDir).replace("<source>", config.sourceDir);
}

std::optional<QByteArray> fileHash(const QByteArray &path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

QByteArray mocIdentity(const Config &config)
{
    struct stat info{};
    if (::stat(config.moc.constData(), &info) != 0)
        return {};
    return config.moc + ' ' + QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec))
        + '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

// The files moc read, from its dependency file ("<output>: <file> \" and then
// a file a line). Nothing when a path has an escaped space or the file is not
// of that shape.
std::optional<QByteArrayList> dependencies(const QByteArray &depFile)
{
    const qsizetype colon = depFile.indexOf(": ");
    if (colon < 0 || depFile.contains("\\ "))
        return std::nullopt;
    QByteArray list = depFile.mid(colon + 2);
    list.replace("\\\n", " ");
    QByteArrayList files = list.simplified().split(' ');
    files.removeAll(QByteArray());
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

bool writeFile(const QByteArray &path, const QByteArray &content)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

std::optional<QByteArray> readFile(const QByteArray &path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// An entry: the format line, "<sha256> <file>" for every file the run read,
// an empty line, the length of moc's dependency file, a newline, that file
// and then moc's output. Paths carry the placeholders.
bool useEntry(const QByteArray &entryPath, const QByteArray &out, const Config &config)
{
    const std::optional<QByteArray> entry = readFile(entryPath);
    if (!entry)
        return false;
    qsizetype pos = 0;
    auto nextLine = [&](QByteArray &line) {
        const qsizetype end = entry->indexOf('\n', pos);
        if (end < 0)
            return false;
        line = entry->mid(pos, end - pos);
        pos = end + 1;
        return true;
    };
    QByteArray line;
    if (!nextLine(line) || line != kEntryFormat)
        return false;
    while (nextLine(line) && !line.isEmpty()) {
        const qsizetype space = line.indexOf(' ');
        if (space <= 0)
            return false;
        if (fileHash(fromPlaceholders(line.mid(space + 1), config)) != line.left(space))
            return false;
    }
    if (!line.isEmpty() || !nextLine(line))
        return false;
    bool ok = false;
    const qsizetype depLength = line.toLongLong(&ok);
    if (!ok || depLength <= 0 || depLength > entry->size() - pos)
        return false;
    const QByteArray depFile = fromPlaceholders(entry->mid(pos, depLength), config);
    return writeFile(out, entry->mid(pos + depLength)) && writeFile(out + ".d", depFile);
}

void storeEntry(const QByteArray &entryPath, const QByteArray &out, const Config &config)
{
    const std::optional<QByteArray> depFile = readFile(out + ".d");
    const std::optional<QByteArray> output = readFile(out);
    if (!depFile || !output)
        return;
    const std::optional<QByteArrayList> files = dependencies(*depFile);
    if (!files)
        return;
    QByteArray entry = QByteArray(kEntryFormat) + '\n';
    for (const QByteArray &file : *files) {
        const std::optional<QByteArray> hash = fileHash(file);
        if (!hash)
            return;
        entry += *hash + ' ' + toPlaceholders(file, config) + '\n';
    }
    const QByteArray storedDeps = toPlaceholders(*depFile, config);
    entry += '\n' + QByteArray::number(storedDeps.size()) + '\n' + storedDeps + *output;

    if (!QDir().mkpath(QString::fromLocal8Bit(config.cacheDir)))
        return;
    QSaveFile file(QString::fromLocal8Bit(entryPath));
    if (file.open(QIODevice::WriteOnly) && file.write(entry) == entry.size())
        file.commit();
}

std::vector<char *> argvOf(const QByteArray &program, QByteArrayList &args)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.constData()));
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs moc with its messages passed through; the exit status, and whether it
// said anything.
int runMoc(const Config &config, QByteArrayList args, bool &saidSomething)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return 127;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char *> argv = argvOf(config.moc, args);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, config.moc.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        std::fprintf(stderr, "moc-cache: cannot run %s: %s\n", config.moc.constData(), std::strerror(spawned));
        return 127;
    }
    saidSomething = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        saidSomething = true;
        std::fwrite(buffer, 1, size_t(got), stderr);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 127;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool cacheDisabled()
{
    const char *disable = std::getenv("CCACHE_DISABLE");
    if (!disable)
        return false;
    const QByteArray value = QByteArray(disable).toLower();
    return !(value.isEmpty() || value == "0" || value == "false" || value == "no");
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Config> config = readConfig(argc > 0 ? argv[0] : "");
    if (!config) {
        std::fprintf(stderr, "moc-cache: moc-cache.conf beside the executable is missing or incomplete\n");
        return 2;
    }

    QByteArrayList args;
    QByteArray out;
    bool wantsDeps = false;
    bool cacheable = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("-I") && config->droppedIncludes.contains(arg.mid(2)))
            continue;
        if (arg == "--output-dep-file")
            wantsDeps = true;
        else if (arg.startsWith("--dep-file-path") || arg.startsWith('@'))
            cacheable = false;
        if (!args.isEmpty() && args.last() == "-o")
            out = arg;
        args.append(arg);
    }

    if (!cacheable || !wantsDeps || out.isEmpty() || cacheDisabled()) {
        std::vector<char *> mocArgv = argvOf(config->moc, args);
        ::execv(config->moc.constData(), mocArgv.data());
        std::fprintf(stderr, "moc-cache: cannot run %s: %s\n", config->moc.constData(), std::strerror(errno));
        return 127;
    }

    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(QByteArrayView(kEntryFormat));
    key.addData(QByteArrayView("\n"));
    key.addData(mocIdentity(*config) + '\n');
    const QByteArray sourceFromBuild = QDir(QString::fromLocal8Bit(config->buildDir))
                                           .relativeFilePath(QString::fromLocal8Bit(config->sourceDir))
                                           .toLocal8Bit();
    key.addData(sourceFromBuild + '\n');
    for (const QByteArray &arg : args)
        key.addData(toPlaceholders(arg, *config) + '\n');
    const QByteArray entryPath = config->cacheDir + '/' + key.result().toHex();

    if (useEntry(entryPath, out, *config))
        return 0;

    bool saidSomething = false;
    const int status = runMoc(*config, args, saidSomething);
    if (status == 0 && !saidSomething)
        storeEntry(entryPath, out, *config);
    return status;
}
