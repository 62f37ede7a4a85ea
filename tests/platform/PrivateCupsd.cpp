/*
 * Runs a cupsd of its own for tests, with configuration, spool, logs and printer output all below
 * the temporary folder m_root. start() finds the programs, writes the configuration, launches the
 * server, waits for its socket and then adds two printers through lpadmin. A printed document
 * passes through a small shell filter into a file under out, which output() and lastJobOptions()
 * read back once waitUntilIdle() has seen the queue empty. The steps of the setup report by text:
 * an empty string means success, anything else is the reason for the failure.
 */
#include "PrivateCupsd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace {

// Searched only when PATH has no match: cupsd and lpadmin often live in the sbin folders, which an
// ordinary user's PATH may leave out.
const QStringList kSystemPrograms = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

QString findProgram(const QString& name)
{
    const QString inPath = QStandardPaths::findExecutable(name);
    return inPath.isEmpty() ? QStandardPaths::findExecutable(name, kSystemPrograms) : inPath;
}

// cupsd starts print filters through this helper of its own package.
QString findFilterLauncher()
{
    for (const char* folder : {"/usr/lib/cups/daemon", "/usr/libexec/cups/daemon", "/usr/local/lib/cups/daemon"}) {
        const QString launcher = QLatin1String(folder) + QStringLiteral("/cups-exec");
        if (QFileInfo(launcher).isExecutable())
            return launcher;
    }
    return {};
}

// Empty permissions leave the mode the new file was created with. The filter script passes
// kOpenFolder, since it has to be executable.
bool writeText(const QString& path, const QString& text, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        return false;
    file.close();
    return permissions == QFileDevice::Permissions() || file.setPermissions(permissions);
}

// Mode 0755: the owner may write, everybody else may read and enter.
constexpr QFileDevice::Permissions kOpenFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;
// The filters write their notes of each job into the output folder as another user.
constexpr QFileDevice::Permissions kSharedFolder = kOpenFolder | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// A printer description whose only print filter passes documents of one type through unchanged.
QString printerDescription(const QString& acceptedType)
{
    // Both %1 marks on the cupsFilter2 line take the same type, so source and destination are
    // equal at cost 0: image/jpeg gives "image/jpeg image/jpeg 0 pass-through". The last word
    // names the script that writeConfiguration puts into bin/filter.
    return QStringLiteral(
               "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n"
               "*Product: \"(Test)\"\n*ModelName: \"Test file printer\"\n*ShortNickName: \"Test file printer\"\n"
               "*NickName: \"Test file printer\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
               "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
               "*cupsFilter2: \"%1 %1 0 pass-through\"\n"
               "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
               "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
               "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*PageRegion Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
               "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
               "*ImageableArea Letter/Letter: \"0 0 612 792\"\n*DefaultPaperDimension: A4\n"
               "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n")
        .arg(acceptedType);
}

} // namespace

// This body runs before the members are destroyed, so the server is stopped while m_root still
// exists. It is first asked to end, and killed only if it has not done so within kPatience; the
// last wait then collects the killed process.
PrivateCupsd::~PrivateCupsd()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(kPatience))
        m_cupsd.kill();
    m_cupsd.waitForFinished(kPatience);
}

QString PrivateCupsd::path(const QString& name) const
{
    return m_root.filePath(name);
}

QString PrivateCupsd::start()
{
    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    if (cupsd.isEmpty())
        return QStringLiteral("cupsd is not installed (Debian package cups-daemon)");
    // Checked before anything is launched, though lpadmin is needed only at the end, so a missing
    // package is reported without a server having been started.
    if (findProgram(QStringLiteral("lpadmin")).isEmpty())
        return QStringLiteral("lpadmin is not installed (Debian package cups-client)");
    if (!m_root.isValid())
        return QStringLiteral("no temporary folder: ") + m_root.errorString();
    const QString configured = writeConfiguration();
    if (!configured.isEmpty())
        return configured;

    // Set in this process's own environment, so lpadmin and lpstat inherit it when started below
    // and talk to the private socket instead of the system's server. It must come before the first
    // client call.
    qputenv("CUPS_SERVER", QFile::encodeName(path(QStringLiteral("cups.sock"))));
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground. Without it the server would detach, and m_cupsd would no
    // longer stand for the process that the destructor has to stop.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("etc/cupsd.conf")),
                          QStringLiteral("-s"), path(QStringLiteral("etc/cups-files.conf"))});
    if (!m_cupsd.waitForStarted(kPatience))
        return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
    // The server is ready once it answers on its socket.
    const QDeadlineTimer deadline(kPatience);
    while (!QFileInfo::exists(path(QStringLiteral("cups.sock")))) {
        if (m_cupsd.state() == QProcess::NotRunning)
            return QStringLiteral("cupsd stopped at start: %1 %2").arg(QString::fromLocal8Bit(m_cupsd.readAll()), logTail());
        if (deadline.hasExpired())
            return QStringLiteral("cupsd does not answer: ") + logTail();
        QThread::msleep(50);
    }

    // The two queues differ in the one type their filter accepts, so a test can print JPEG to
    // "test" and PDF to "pdfonly". The first printer that cannot be added ends the start.
    for (const auto& printer : {std::pair{"test", "image/jpeg"}, std::pair{"pdfonly", "application/pdf"}}) {
        const QString added = addPrinter(QLatin1String(printer.first), QLatin1String(printer.second));
        if (!added.isEmpty())
            return added;
    }
    return {};
}

QString PrivateCupsd::writeConfiguration()
{
    const QString launcher = findFilterLauncher();
    if (launcher.isEmpty())
        return QStringLiteral("cupsd's filter launcher cups-exec is missing (Debian package cups-daemon)");
    // The server runs its filters as an unprivileged user: it must reach the filter and the output.
    QFile::setPermissions(m_root.path(), kOpenFolder);
    const QDir root(m_root.path());
    // mkpath makes missing parents too, which is how bin itself comes to exist.
    for (const char* folder : {"etc", "etc/ppd", "spool", "cache", "state", "log", "out", "bin/filter", "bin/daemon"})
        if (!root.mkpath(QLatin1String(folder)))
            return QStringLiteral("cannot make %1").arg(QLatin1String(folder));
    // mkpath leaves the modes to the umask, so every folder on the way to the filter gets its mode
    // set outright.
    for (const char* folder : {"bin", "bin/filter", "bin/daemon"})
        QFile::setPermissions(path(QLatin1String(folder)), kOpenFolder);
    QFile::setPermissions(path(QStringLiteral("out")), kSharedFolder);
    // ServerBin points at the private bin folder, and cupsd looks for daemon/cups-exec below it,
    // so the installed helper has to appear there.
    if (!QFile::link(launcher, path(QStringLiteral("bin/daemon/cups-exec"))))
        return QStringLiteral("cannot link cups-exec");

    const QString log = path(QStringLiteral("log/error_log"));
    const QString cupsdConf = QStringLiteral(
        "Listen %1\nLogLevel debug\nErrorLog %2\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                                  .arg(path(QStringLiteral("cups.sock")), log);
    // FileDevice Yes permits the file: devices that addPrinter uses. The spool folder (%3) also
    // serves for temporary files, and the access and page logs share one file (%7).
    const QString filesConf = QStringLiteral(
        "FileDevice Yes\nServerRoot %1\nServerBin %2\nRequestRoot %3\nCacheDir %4\nStateDir %5\nTempDir %3\n"
        "ErrorLog %6\nAccessLog %7\nPageLog %7\n")
                                  .arg(path(QStringLiteral("etc")), path(QStringLiteral("bin")),
                                       path(QStringLiteral("spool")), path(QStringLiteral("cache")),
                                       path(QStringLiteral("state")), log, path(QStringLiteral("log/access_log")));
    // The document goes to the output unchanged; the options beside it (argument 5 of a filter).
    const QString filter = QStringLiteral("#!/bin/sh\nprintf '%s' \"$5\" > '%1/'\"$PRINTER\".options\nexec cat \"$6\"\n")
                               .arg(path(QStringLiteral("out")));
    // The chain stops at the first file that cannot be written. The name pass-through must match
    // the one in printerDescription.
    const bool written = writeText(path(QStringLiteral("etc/cupsd.conf")), cupsdConf)
        && writeText(path(QStringLiteral("etc/cups-files.conf")), filesConf)
        && writeText(path(QStringLiteral("bin/filter/pass-through")), filter, kOpenFolder);
    return written ? QString() : QStringLiteral("cannot write cupsd's configuration");
}

QString PrivateCupsd::addPrinter(const QString& name, const QString& acceptedType)
{
    const QString description = path(name + QStringLiteral(".ppd"));
    if (!writeText(description, printerDescription(acceptedType)))
        return QStringLiteral("cannot write the description of printer ") + name;
    const QString device = QStringLiteral("file://") + path(QStringLiteral("out/") + name + QStringLiteral(".out"));
    // -E has to follow -p: there it enables the printer and lets it accept jobs, while ahead of
    // the printer name it would ask for encryption.
    return runClient(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"), device,
                                                 QStringLiteral("-P"), description, QStringLiteral("-E")});
}

// Returns an empty string only for a normal exit with code 0. Merged channels put the program's
// error output into the returned reason.
QString PrivateCupsd::runClient(const QString& program, const QStringList& arguments) const
{
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(findProgram(program), arguments);
    // Also false when the program could not be started at all, so "did not finish" covers that
    // case too.
    if (!client.waitForFinished(kPatience))
        return QStringLiteral("%1 did not finish").arg(program);
    if (client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0)
        return {};
    return QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(QLatin1Char(' ')),
                                                  QString::fromLocal8Bit(client.readAll()));
}

// An empty result can mean a file that cannot be opened as well as an empty one.
QByteArray PrivateCupsd::output(const QString& printer) const
{
    QFile file(path(QStringLiteral("out/") + printer + QStringLiteral(".out")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The filter writes this file anew for each job, so it holds the options of the latest one alone.
QByteArray PrivateCupsd::lastJobOptions(const QString& printer) const
{
    QFile file(path(QStringLiteral("out/") + printer + QStringLiteral(".options")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lpstat -o lists the jobs still queued, so no output together with exit code 0 means idle. A
// failed lpstat counts as still busy and is tried again. The deadline is checked only between
// rounds, and a round may itself wait kPatience, so the call can last about twice that long.
bool PrivateCupsd::waitUntilIdle() const
{
    const QDeadlineTimer deadline(kPatience);
    while (!deadline.hasExpired()) {
        QProcess lpstat;
        lpstat.start(findProgram(QStringLiteral("lpstat")), {QStringLiteral("-o")});
        if (lpstat.waitForFinished(kPatience) && lpstat.exitCode() == 0 && lpstat.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

QString PrivateCupsd::logTail() const
{
    QFile file(path(QStringLiteral("log/error_log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    return QString::fromLocal8Bit(lines.mid(std::max<qsizetype>(0, lines.size() - 20)).join('\n'));
}
