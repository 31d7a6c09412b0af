#include "storage/AppPaths.h"

#include "platform/FileAccess.h"
#include "platform/WholeFile.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int UserColourFileCount = 3;
constexpr int TemplateColourFile = 3;

// The folder holds recorded keystrokes (the working profile file): no one else may even list it.
constexpr mode_t kPrivateFolderMode = 0700;

// A folder of an earlier version, made with the umask's permissions, is closed to others too; anything
// that is not this user's own folder is left as it is.
void MakeOwnFolderPrivate(const QByteArray& folder)
{
    struct stat status {};
    if (::lstat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & 077) != 0)
        ::chmod(folder.constData(), status.st_mode & kPrivateFolderMode);
}

}  // namespace

AppPaths ComputeAppPaths(const QString& exeFile)
{
    const QFileInfo exe(exeFile);
    AppPaths paths;
    paths.ExeFile = exe.absoluteFilePath();
    paths.ExeName = exe.fileName();
    paths.ExeDir = exe.absolutePath();
    if (!paths.ExeDir.endsWith(u'/'))
        paths.ExeDir += u'/';
    paths.HelpDir = paths.ExeDir + QStringLiteral("Help/");
    paths.SkinDir = paths.ExeDir + QStringLiteral("Skins/");
    paths.MainIni = paths.SkinDir + QStringLiteral("Main.ini");
    paths.CompositeIni = paths.SkinDir + QStringLiteral("Composite.ini");
    paths.ProfileIni = paths.SkinDir + QStringLiteral("Profile.ini");
    paths.UpdateIni = paths.SkinDir + QStringLiteral("UpdateDlg.ini");
    paths.SkinColourBase = paths.SkinDir + QStringLiteral("UserDengColor_");
    paths.PackageDir = paths.ExeDir + QStringLiteral("Package");
    paths.DaemonFile = paths.ExeDir + QStringLiteral("Vessik");
    return paths;
}

void ComputeUserPaths(AppPaths& paths)
{
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty() || paths.SkinColourBase.isEmpty())
        return;
    QDir().mkpath(dataFolder);
    paths.UserDir = dataFolder + QStringLiteral("/Kelvane TX90 Keyboard");
    paths.UserIni = paths.UserDir + QStringLiteral("/wskb.ini");
    paths.UserColourBase = paths.UserDir + QStringLiteral("/UserDengColor_");
    paths.WorkingProfileFile = paths.UserDir + QStringLiteral("/$Profile0");

    // Seeding only a new folder keeps the user's own colours: a second start never overwrites them.
    const QByteArray folder = QFile::encodeName(paths.UserDir);
    if (::mkdir(folder.constData(), kPrivateFolderMode) != 0) {
        if (errno == EEXIST)
            MakeOwnFolderPrivate(folder);
        return;
    }
    // The umask may have taken bits away from the new folder.
    ::chmod(folder.constData(), kPrivateFolderMode);
    QByteArray colourTemplate;
    if (ReadSmallFile(ColourTemplateFile(paths), MaxIniFileBytes, colourTemplate) != SmallFile::Ok)
        return;
    for (int n = 0; n < UserColourFileCount; ++n)
        static_cast<void>(WriteWholeFile(ColourFilePath(paths.UserColourBase, n), colourTemplate));
}

bool UserFolderUsable(const AppPaths& paths)
{
    const QByteArray folder = QFile::encodeName(paths.UserDir);
    struct stat status {};
    return !paths.UserDir.isEmpty() && ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(folder.constData(), W_OK | X_OK) == 0;
}

QString ColourTemplateFile(const AppPaths& paths)
{
    return ColourFilePath(paths.SkinColourBase, TemplateColourFile);
}

QString ColourFilePath(const QString& base, int n)
{
    return base + QString::number(n) + QStringLiteral(".userd");
}
