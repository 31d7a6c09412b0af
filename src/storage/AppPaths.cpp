#include "storage/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int UserColourFileCount = 3;
constexpr int TemplateColourFile = 3;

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
    if (QFileInfo::exists(paths.UserDir) || !QDir().mkpath(paths.UserDir))
        return;
    const QString colourTemplate = ColourTemplateFile(paths);
    for (int n = 0; n < UserColourFileCount; ++n)
        QFile::copy(colourTemplate, ColourFilePath(paths.UserColourBase, n));
}

QString ColourTemplateFile(const AppPaths& paths)
{
    return ColourFilePath(paths.SkinColourBase, TemplateColourFile);
}

QString ColourFilePath(const QString& base, int n)
{
    return base + QString::number(n) + QStringLiteral(".userd");
}
