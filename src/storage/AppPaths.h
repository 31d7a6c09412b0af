// Every file the program reads or writes is addressed through these paths: the program's own files beside
// the executable (ExeDir), and the per-user files under the XDG data folder.
#pragma once

#include <QString>

struct AppPaths {
    QString ExeFile;         // the running executable
    QString ExeName;         // its file name
    QString ExeDir;          // its folder, ending with "/"; also the folder of the language files
    QString HelpDir;         // ExeDir + "Help/"
    QString MainIni;         // ExeDir + "Skins/Main.ini"
    QString SkinDir;         // ExeDir + "Skins/": images of all dialogs
    QString CompositeIni;    // ExeDir + "Skins/Composite.ini"
    QString ProfileIni;      // ExeDir + "Skins/Profile.ini"
    QString UpdateIni;       // ExeDir + "Skins/UpdateDlg.ini"
    QString SkinColourBase;  // ExeDir + "Skins/UserDengColor_": the skin's colour preset files
    QString PackageDir;      // ExeDir + "Package", no trailing "/"
    QString DaemonFile;      // ExeDir + "Vessik"

    QString UserDir;             // XDG data folder + "/Kelvane TX90 Keyboard"
    QString UserIni;             // UserDir + "/wskb.ini"
    QString UserColourBase;      // UserDir + "/UserDengColor_"
    QString WorkingProfileFile;  // UserDir + "/$Profile0"
};

// The paths beside the executable; the per-user ones stay empty.
AppPaths ComputeAppPaths(const QString& exeFile);

// Fills the per-user paths (after ComputeAppPaths). When the per-user folder does not exist yet it is
// created, private to the user (0700), and given the three user colour files, copies of the skin's preset
// file 3; an existing folder keeps its files, even when those are missing from it, and is closed to other
// users when it is this user's own. Nothing is reported when the folder cannot be made or the template is
// absent or refused.
void ComputeUserPaths(AppPaths& paths);

// Whether files can be kept in the per-user folder: it is a folder (or a link to one) that takes new files.
[[nodiscard]] bool UserFolderUsable(const AppPaths& paths);

// The skin's colour preset file 3, which new user colour files are copies of.
QString ColourTemplateFile(const AppPaths& paths);

// Colour preset file n of a base: base + n + ".userd".
QString ColourFilePath(const QString& base, int n);
